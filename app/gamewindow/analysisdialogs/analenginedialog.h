#pragma once
// CAnalEngineDialog ("Specify analysis engine"): one engine of an engine comparison. The user
// picks an installed engine, its hash size, the colour its lines are marked with and its
// parameters. The engine entry changes only on OK, but for its colour and parameters, which
// change as soon as they are chosen.
#include "app/dialogs/rzdialog.h"
#include "app/engines/configuredengine.h"
#include "framework/draw/color.h"

#include <functional>
#include <vector>

class CAnalEngineDialog : public RZDialog {
public:
    static constexpr unsigned kTemplate = 419;
    // Controls.
    static constexpr int kEngineList = 1000;
    static constexpr int kHashLabel = 1296;
    static constexpr int kHash = 1297;
    static constexpr int kHashSpin = 1004;
    static constexpr int kColourButton = 1321;
    static constexpr int kParameters = 1322;
    static constexpr int kColourWindow = 1330;
    // The hash field's range in MB.
    static constexpr int kMaxHashMB = 4096;

    // An installed engine the list offers.
    struct Installed {
        SString name;
        SString path;
        SString ini;
    };

    // A dialog over the engine entry (edited in place).
    CAnalEngineDialog(plat::CWnd* parent, ChessEngine64::EngineSpec& spec);
    ~CAnalEngineDialog() override;

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;

    // The installed engines; when left empty the dialog lists the program's installed engines.
    std::vector<Installed> installed;
    // The colour chooser of "Variation color"; the shared colour dialog unless set.
    std::function<bool(Color& colour)> pickColour;
    // The engine parameter dialog of "Engine Parameter", given an entry of the selected engine
    // and the entry under edit; unset, the button does nothing.
    std::function<void(const ChessEngine64::EngineSpec& selected,
                       ChessEngine64::EngineSpec& edited)>
        editParameters;

    // The colour of the entry's lines.
    static Color ColourOf(const ChessEngine64::EngineSpec& spec);

private:
    void OnColour();
    void OnParameters();
    int SelectedEntry() const;
    void UpdateBrush();

    ChessEngine64::EngineSpec& spec_;
    plat::HBRUSH brush_ = nullptr;
};

// Edits the engine entry over the active frame window; true when the user pressed OK.
bool RunAnalEngineDialog(ChessEngine64::EngineSpec& spec);
