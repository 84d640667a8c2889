#pragma once
// CBlunderDia ("Blunder check"): before a blunder check the user sets the judged sides, how a
// finding is written (as text or as a variation, the whole line, training questions, stored
// evaluations), whether the main line and the variations are checked, whether old annotations
// go first, the time or depth of the searches and the threshold, and for games of a database
// whether the checked game replaces the stored one. The settings change only on OK.
#include "app/analysis/blunderchecker.h"
#include "app/dialogs/rzdialog.h"

#include <array>

class BlunderCheckParams;

class CBlunderDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 359;
    // Controls.
    static constexpr int kSideGroup = 1199;
    static constexpr int kWhite = 1194;
    static constexpr int kBlack = 1195;
    static constexpr int kBoth = 1196;
    static constexpr int kWinner = 1197;
    static constexpr int kLoser = 1198;
    static constexpr int kOutputGroup = 1205;
    static constexpr int kAsText = 1203;
    static constexpr int kAsVariations = 1204;
    static constexpr int kStorageGroup = 1188;
    static constexpr int kReplace = 1186;
    static constexpr int kAppend = 1187;
    static constexpr int kTimeRadio = 1206;
    static constexpr int kDepthRadio = 1207;
    static constexpr int kTime = 1168;
    static constexpr int kTimeSpin = 1171;
    static constexpr int kDepth = 1169;
    static constexpr int kDepthSpin = 1214;
    static constexpr int kThresholdLabel = 1102;
    static constexpr int kThreshold = 1170;
    static constexpr int kThresholdSpin = 1215;
    static constexpr int kFullVariations = 1208;
    static constexpr int kErase = 1209;
    static constexpr int kTraining = 1191;
    static constexpr int kStoreEvaluations = 1192;
    static constexpr int kMainline = 1211;
    static constexpr int kVariations = 1213;
    // Ranges of the numbers.
    static constexpr int kMaxTime = 99999;
    static constexpr int kMaxDepth = 99;
    static constexpr int kMaxThreshold = 999;

    // A dialog over the settings (edited in place on OK); in database mode the storage choice
    // is offered.
    CBlunderDia(plat::CWnd* parent, BlunderCheckParams& settings, bool databaseMode);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;

private:
    void SetTexts();
    void LoadValues();
    // The time or the depth field, as the radio says.
    void EnableTimeOrDepth();
    // The interplay of "Check variations", "Erase old annotations" and "Check mainline".
    void OnVariationsClicked();
    void OnEraseClicked();
    void KeepOneLineChecked();
    void SelectRadio(int id);
    int Number(int id, int low, int high) const;
    bool Checked(int id) const;
    void Check(int id, bool on);

    BlunderCheckParams& settings_;
    bool databaseMode_;
    bool inClick_ = false;                // a handler runs: the others do not re-enter
    std::array<int, 4> selectedRadios_{}; // per group: the selected button, 0 none
};

// Shows the dialog over the current frame window; true when the user pressed OK.
bool RunBlunderDialog(BlunderCheckParams& settings, bool databaseMode);

// What a blunder check reads from the settings (not a comparison).
BlunderCheckSettings BlunderSettingsOf(const BlunderCheckParams& settings);
