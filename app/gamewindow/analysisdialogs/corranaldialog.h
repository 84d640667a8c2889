#pragma once
// CCorrAnalDialog ("Correspondence Analysis"): before a deep correspondence analysis the user
// sets the time budget (a total time, a time per position or a fixed depth, each with an
// allowance at the root), the candidates of the first four levels, the branched side, the
// length of the lines, the evaluation window, alpha-beta cuts and optionally several engines
// that share the work. The settings change only on OK; their owner stores them.
#include "app/analysis/corranalyzer.h"
#include "app/dialogs/rzdialog.h"
#include "app/engines/configuredengine.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CorrAnalParams;

class CCorrAnalDialog : public RZDialog {
public:
    static constexpr unsigned kTemplate = 431;
    // Controls.
    static constexpr int kTotalTimeMode = 1208;
    static constexpr int kTimeMode = 1206;
    static constexpr int kDepthMode = 1207;
    static constexpr int kTotalMinutes = 1179;
    static constexpr int kTotalMinutesSpin = 1180;
    static constexpr int kTime = 1168;
    static constexpr int kTimeSpin = 1171;
    static constexpr int kDepth = 1169;
    static constexpr int kDepthSpin = 1214;
    static constexpr int kExtraTime = 1170;
    static constexpr int kExtraTimeSpin = 1333;
    static constexpr int kExtraDepth = 1172;
    static constexpr int kExtraDepthSpin = 1334;
    static constexpr std::array<int, 4> kBranches{1173, 1174, 1175, 1178};
    static constexpr std::array<int, 4> kBranchSpins{1335, 1338, 1340, 1347};
    static constexpr int kWhite = 1194;
    static constexpr int kBlack = 1195;
    static constexpr int kBoth = 1196;
    static constexpr int kLookAhead = 1176;
    static constexpr int kLookAheadSpin = 1343;
    static constexpr int kWindow = 1177;
    static constexpr int kWindowSpin = 1345;
    static constexpr int kAlphaBeta = 2623;
    static constexpr int kMultipleEngines = 2409;
    static constexpr int kEngineList = 2410;
    static constexpr int kAddEngine = 2411;
    static constexpr int kEditEngine = 2412;
    static constexpr int kRemoveEngine = 2124;

    // Edits an engine entry: the engine invitation with the names to leave out; true on OK.
    using EngineEditor =
        std::function<bool(ChessEngine64::EngineSpec& spec, const std::vector<SString>& taken)>;

    // A dialog over the settings (edited in place on OK).
    CCorrAnalDialog(plat::CWnd* parent, CorrAnalParams& settings);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;

    // The radios of the budget: each enables its own fields only.
    void OnDepthMode();
    void OnTimeMode();
    void OnTotalTimeMode();
    // "Multiple Engines": the list and "Add" follow the box; "Edit" and "Remove" also need a
    // selected entry.
    void OnMultipleEngines();
    void OnEngineSelected();
    void OnAddEngine();
    void OnEditEngine();
    void OnRemoveEngine();

    // The engine invitation of "Add" and "Edit"; unset, no engine is added or changed.
    EngineEditor editEngine;

private:
    void SetTexts();
    void LoadValues();
    void ApplyMode(int mode);
    void FillList();
    int SelectedEntry() const;
    int Number(int id, int low, int high) const;
    void SetNumber(int id, int value);
    bool Checked(int id) const;
    void Check(int id, bool on);

    CorrAnalParams& settings_;
    std::vector<std::unique_ptr<ChessEngine64::EngineSpec>> engines_;
    std::uint32_t hashKB_ = 0;
    int mode_ = 1;  // 0 total time, 1 time per position, 2 depth
    int side_ = -1; // 0 White, 1 Black, 2 both, -1 none selected
};

// Shows the dialog over the current frame window; true when the user pressed OK.
bool RunCorrAnalDialog(CorrAnalParams& settings);

// What a correspondence analysis reads from the settings.
CorrAnalysisSettings CorrSettingsOf(const CorrAnalParams& settings);
