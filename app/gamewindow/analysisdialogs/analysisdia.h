#pragma once
// CAnalysisDia ("Analysis"): before a full analysis the user sets the time per move or per
// game, the threshold of judged moves, the move the analysis starts from, what it writes
// (texts, arrows, training questions, reference games, old annotations removed), the sides
// whose moves are judged, and for games of a database whether the analysed game replaces the
// stored one. The settings change only on OK.
#include "app/analysis/analysisrunsettings.h"
#include "app/dialogs/rzdialog.h"
#include "framework/base/sstring.h"

#include <array>
#include <functional>

class AnalysisParams;

class CAnalysisDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 358;
    // Controls.
    static constexpr int kTimeGroup = 2642;
    static constexpr int kPerMove = 2643;
    static constexpr int kPerGame = 2644;
    static constexpr int kSeconds = 1182;
    static constexpr int kSecondsSpin = 1171;
    static constexpr int kSecondsLabel = 2641;
    static constexpr int kMinutes = 1201;
    static constexpr int kMinutesSpin = 1174;
    static constexpr int kMinutesLabel = 2645;
    static constexpr int kThresholdLabel = 1102;
    static constexpr int kThreshold = 1183;
    static constexpr int kThresholdSpin = 1172;
    static constexpr int kLastMoveLabel = 1103;
    static constexpr int kLastMove = 1184;
    static constexpr int kLastMoveSpin = 1173;
    static constexpr int kReferenceButton = 1185;
    static constexpr int kAnnotationsGroup = 1192;
    static constexpr int kVerbose = 1189;
    static constexpr int kGraphical = 1190;
    static constexpr int kTraining = 1191;
    static constexpr int kReference = 1193;
    static constexpr int kDeleteOld = 1200;
    static constexpr int kSideGroup = 1199;
    static constexpr int kWhite = 1194;
    static constexpr int kBlack = 1195;
    static constexpr int kBoth = 1196;
    static constexpr int kWinner = 1197;
    static constexpr int kLoser = 1198;
    static constexpr int kStorageGroup = 1188;
    static constexpr int kReplace = 1186;
    static constexpr int kAppend = 1187;
    // Ranges of the numbers.
    static constexpr int kMaxSeconds = 9999;
    static constexpr int kMaxMinutes = 9999;
    static constexpr int kMaxThreshold = 999;
    static constexpr int kMaxLastMove = 999;

    // A dialog over the settings (edited in place on OK); in database mode the storage choice
    // is offered instead of the last move.
    CAnalysisDia(plat::CWnd* parent, AnalysisParams& settings, bool databaseMode);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;

    // Chooses a reference database; empty when the user cancelled. The file dialog unless
    // a test sets another.
    std::function<SString(const SString& folder)> chooseDatabase;

private:
    void SetTexts();
    void LoadValues();
    void OnReferenceDatabase();
    int Number(int id, int low, int high) const;
    bool Checked(int id) const;
    void Check(int id, bool on);
    void Show(int id, bool on);
    // Selects the radio button in its group and shows every group's selection again (the
    // buttons of all groups answer a click as one group otherwise).
    void SelectRadio(int id);

    AnalysisParams& settings_;
    SString referencePath_;
    bool databaseMode_;
    std::array<int, 3> selectedRadios_{}; // per group: the selected button, 0 none
};

// Shows the dialog over the current frame window; true when the user pressed OK (the settings
// are changed then).
bool RunAnalysisDialog(AnalysisParams& settings, bool databaseMode);

// What a run of the analysis reads from the settings.
AnalysisRunSettings RunSettingsOf(const AnalysisParams& settings);
