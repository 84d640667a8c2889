#pragma once
// CCheatingAnalysisDia ("Cheating Analysis"): the engine that judges the moves and the speed of
// its search. The side is shown but always both: OK stores side 2, loads the chosen engine into
// the analysis handle and takes the speed. Cancel keeps the engine that was configured before,
// also when another one was chosen in the dialog.
#include "app/dialogs/rzdialog.h"

#include <functional>
#include <memory>

class CheatingAnalysisSettings;
namespace ChessEngine64 {
class EngineSpec;
}

class CCheatingAnalysisDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 25026;
    // Controls.
    static constexpr int kWhite = 1194;
    static constexpr int kBlack = 1195;
    static constexpr int kBoth = 1196;
    static constexpr int kSideGroup = 1199;
    static constexpr int kSpeeds[3] = {1197, 1198, 1200};
    static constexpr int kSpeedGroup = 1201;
    static constexpr int kChooseEngine = 2066;
    static constexpr int kEngineText = 5089;

    // Edits the configured engine (the engine dialog); true on OK.
    using EngineChooser = std::function<bool(ChessEngine64::EngineSpec& engine)>;

    CCheatingAnalysisDia(plat::CWnd* parent, CheatingAnalysisSettings& settings);
    ~CCheatingAnalysisDia() override;

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    // The engine button: the chooser on the configured engine, then the title shown.
    void OnChooseEngine();

    EngineChooser chooseEngine;
    // Loads the configured engine into the analysis handle on OK; unset, the settings do it.
    std::function<void(CheatingAnalysisSettings& settings)> loadEngine;

private:
    void SetTexts();
    void ShowEngine();
    bool Checked(int id) const;
    void Check(int id, bool on);

    CheatingAnalysisSettings& settings;
    std::unique_ptr<ChessEngine64::EngineSpec> previous;
};

// Shows the dialog over the current frame window with the program's engine dialog; true on OK.
bool RunCheatingAnalysisDialog(plat::CWnd* parent, CheatingAnalysisSettings& settings);
