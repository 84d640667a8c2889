#pragma once
// CMateDialog ("Matesearch"): before a mate search the user picks the solving engine among the
// installed engines that solve mate problems, the kind of problem and whether the last move
// belongs to the solution, and may set the engine's parameters. The mate-search plug-in
// ("Solvane 2.1") is preselected when it is installed.
#include "app/dialogs/rzframedialog.h"
#include "app/engines/configuredengine.h"
#include "app/engines/enginelist.h"
#include "app/gamewindow/matedialogs/mateproblemsolver.h"

#include <functional>
#include <memory>

class Engine;

// Capability bits of an installed engine that solves mate problems.
constexpr std::uint32_t kSolvesClassicalMate = 0x100;
constexpr std::uint32_t kSolvesHelpmate = 0x200;
constexpr std::uint32_t kSolvesSelfmate = 0x400;

// The playing setting "MateWithLastMove": the dialog opens with it and keeps the last choice.
// It lives for the run of the program and is not stored.
bool GetMateWithLastMove();
void SetMateWithLastMove(bool on);

// The engine-option dialog behind "Parameters...": answers whether the user confirmed new
// options for the engine. Until that dialog exists the answer is injected; by default none
// is confirmed.
using MateEngineOptionsDialog = std::function<bool(Engine& engine)>;
void SetMateEngineOptionsDialog(MateEngineOptionsDialog dialog);

class CMateDialog : public RZChessDialog {
public:
    static constexpr unsigned kTemplate = 460;
    // Controls.
    static constexpr int kPicture = 1534;
    static constexpr int kEngines = 1587;
    static constexpr int kParameters = 1540;
    static constexpr int kLoad = 1539;
    static constexpr int kLastMove = 1046;
    static constexpr int kMateType = 1535;
    static constexpr int kClassical = 1536;
    static constexpr int kSelfmateRadio = 1538;
    static constexpr int kHelpmateRadio = 1537;
    // The display name the plug-in's entry begins with.
    static constexpr const char* kPreferredSolver = "Solvane 2.1";

    // The engines of the folders that solve mate problems.
    CMateDialog(plat::CWnd* parent, const EngineList::Folders& folders);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;

    // After OK: the chosen engine's entry (null when the list was empty), the kind and the
    // last-move choice.
    std::unique_ptr<ChessEngine64::EngineSpec> engineSpec;
    int kind = MateProblemSolver::kClassicalMate;
    bool lastMove = false;

private:
    void SetTexts();
    void FitListAboveGroup();
    void FillEngines();
    void SelectPreferredSolver();
    // Enables the kinds the selected engine solves; a tick on a disabled kind moves on.
    void OnEngineSelected();
    void OnParameters();
    int SelectedLine() const;
    std::unique_ptr<ChessEngine64::EngineSpec> SpecOfEntry(int line) const;
    bool Checked(int id) const;
    void Check(int id, bool on);

    EngineList engines;
    int specLine = -1;
    bool inParameters = false;
};

// Shows the dialog over the active frame window; on OK with a chosen engine the caller's
// the entry becomes a copy of it and kind and last move are filled. Answers whether OK was
// pressed; false on any failure.
bool RunMateDialog(std::unique_ptr<ChessEngine64::EngineSpec>& engineSpec, int& kind,
                   bool& lastMove);
