#pragma once
// CCompareAnalDialog ("Compare analysis"): before an engine comparison the user sets the
// analysed sides, the time or depth of the searches, whether node counts are written and old
// annotations go first, for games of a database whether the compared game replaces the stored
// one, and the engines (at most 50) whose lines are written. The settings change only on OK.
#include "app/dialogs/rzdialog.h"
#include "app/engines/configuredengine.h"

#include <functional>
#include <vector>

class BlunderCheckParams;

class CCompareAnalDialog : public RZDialog {
public:
    static constexpr unsigned kTemplate = 418;
    // Controls.
    static constexpr int kSideGroup = 1199;
    static constexpr int kWhite = 1194;
    static constexpr int kBlack = 1195;
    static constexpr int kBoth = 1196;
    static constexpr int kStorageGroup = 1188;
    static constexpr int kReplace = 1186;
    static constexpr int kAppend = 1187;
    static constexpr int kTimeRadio = 1206;
    static constexpr int kDepthRadio = 1207;
    static constexpr int kTime = 1168;
    static constexpr int kTimeSpin = 1171;
    static constexpr int kDepth = 1169;
    static constexpr int kDepthSpin = 1214;
    static constexpr int kNodeCount = 1210;
    static constexpr int kErase = 1209;
    static constexpr int kEnginesLabel = 1710;
    static constexpr int kEngineList = 1318;
    static constexpr int kNew = 1319;
    static constexpr int kEdit = 1320;
    static constexpr int kDelete = 1046;
    // Ranges of the numbers and the most engines listed.
    static constexpr int kMaxTime = 99999;
    static constexpr int kMaxDepth = 99;
    static constexpr int kMaxEngines = 50;

    // Edits an engine entry (the engine dialog); true on OK.
    using EngineEditor = std::function<bool(ChessEngine64::EngineSpec& spec)>;

    // A dialog over the settings (edited in place on OK); in database mode the storage choice
    // is offered.
    CCompareAnalDialog(plat::CWnd* parent, BlunderCheckParams& settings, bool databaseMode);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;

    // "&New", "&Edit" and "&Delete" on the list.
    void OnNew();
    void OnEdit();
    void OnDelete();

    // The engine dialog of "&New" and "&Edit"; the program's CAnalEngineDialog unless set.
    EngineEditor editEngine;

private:
    void SetTexts();
    void LoadValues();
    void FillList(int selected);
    int SelectedEntry() const;
    void SelectSide(int id);
    void SelectLimit(bool depth);
    int Number(int id, int low, int high) const;
    bool Checked(int id) const;
    void Check(int id, bool on);
    bool EditEngine(ChessEngine64::EngineSpec& spec);

    BlunderCheckParams& settings_;
    bool databaseMode_;
    bool inEdit_ = false; // a field's change checks its radio without re-entering
    std::vector<ChessEngine64::EngineSpec> engines_;
};

// Shows the dialog over the current frame window; true when the user pressed OK.
bool RunCompareAnalDialog(BlunderCheckParams& settings, bool databaseMode);
