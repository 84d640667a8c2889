/*
 * Carries out the commands that start a game, enter positions and null moves, and move through the
 * game. Each Execute fetches the kernel or the window's target anew, returns false when there is
 * none, and otherwise makes its request and returns true. The IsEnabled overrides add a test of
 * the game's state to the base test. Execute does not call IsEnabled, so a caller that wants the
 * command's conditions respected must ask first.
 */
#include "app/gamewindow/commands/navigationcommands.h"

#include "app/chess/gamecursor.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/gamewindow/commands/gamecommandtarget.h"

namespace GameDocument {

namespace {

// The mode with which a null move is entered.
constexpr int kNullMoveMode = 64;

} // namespace

bool GameNewCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    if (!target)
        return false;
    target->NewGame();
    return true;
}

bool NewPositionCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    // The command counts as executed however the dialog ends, since no outcome is looked at.
    kernel->EnterPositionDialog();
    return true;
}

bool GameNullmoveCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    // A null move the kernel does not allow is skipped quietly, and the command still returns
    // true.
    if (kernel->CanEnterNullMove())
        kernel->ExecuteMove(GameDocument::CallerMoves::NullMoveRecord(), kNullMoveMode, true,
                            false);
    return true;
}

bool GameMoveNowCmd::IsEnabled() const {
    MiniGameKernel* kernel = GetKernel();
    // The kernel test stands first so that HasActiveEngine is not reached through a null pointer.
    // The base call must be qualified, because a plain IsEnabled would call this override again
    // without end. The other overrides below follow the same pattern.
    return kernel && GameCommand::IsEnabled() && kernel->HasActiveEngine();
}

bool GameMoveNowCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    kernel->PlayEngineMove();
    return true;
}

bool EditUndoMoveCmd::IsEnabled() const {
    MiniGameKernel* kernel = GetKernel();
    // Taking back a move depends on CanBack, the same test as stepping back, whereas EditUndoCmd
    // asks CanUndo. The two undo commands can therefore be enabled independently of each other.
    return kernel && GameCommand::IsEnabled() && kernel->CanBack();
}

bool EditUndoMoveCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    kernel->TakeBackMove();
    return true;
}

bool EditUndoCmd::IsEnabled() const {
    MiniGameKernel* kernel = GetKernel();
    return kernel && GameCommand::IsEnabled() && kernel->CanUndo();
}

bool EditUndoCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    kernel->Undo();
    return true;
}

bool MoveBeginCmd::IsEnabled() const {
    MiniGameKernel* kernel = GetKernel();
    // The jump to the start uses the test for a single step back, just as the jump to the end uses
    // the one for a single step forward.
    return kernel && GameCommand::IsEnabled() && kernel->CanBack();
}

bool MoveBeginCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    kernel->GotoStart();
    return true;
}

bool MoveEndCmd::IsEnabled() const {
    MiniGameKernel* kernel = GetKernel();
    return kernel && GameCommand::IsEnabled() && kernel->CanForward();
}

bool MoveEndCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    kernel->GotoEnd();
    return true;
}

bool MoveBackCmd::IsEnabled() const {
    MiniGameKernel* kernel = GetKernel();
    return kernel && GameCommand::IsEnabled() && kernel->CanBack();
}

bool MoveBackCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    kernel->Back();
    return true;
}

bool MoveExecCmd::IsEnabled() const {
    MiniGameKernel* kernel = GetKernel();
    return kernel && GameCommand::IsEnabled() && kernel->CanForward();
}

bool MoveExecCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    kernel->Forward();
    return true;
}

bool JumpToNextLineCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    // No result of the jump is examined, so true does not prove that another line was found.
    kernel->JumpToNextLine();
    return true;
}

bool JumpToPrevLineCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    kernel->JumpToPrevLine();
    return true;
}

bool GotoMoveCmd::IsEnabled() const {
    GameCommandTarget* target = GetTarget();
    // The training lock is asked of the window's target, so a window that offers no target leaves
    // this command disabled even if it has a kernel.
    return target && GameCommand::IsEnabled() && target->IsNotTrainingLocked();
}

bool GotoMoveCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    if (!target)
        return false;
    target->GoToMoveNumber();
    return true;
}

bool GameReplayCmd::IsEnabled() const {
    GameCommandTarget* target = GetTarget();
    return target && GameCommand::IsEnabled() && target->HasMoves();
}

bool GameReplayCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    if (!target)
        return false;
    target->AutoReplay(true);
    return true;
}

bool EndVariationCmd::IsEnabled() const {
    MiniGameKernel* kernel = GetKernel();
    // Depth 0 leaves the command disabled, and depth 1 is already enough to enable it.
    return kernel && GameCommand::IsEnabled() && kernel->GetCursor().GetDepth() > 0;
}

bool EndVariationCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    // The depth is not tested again here, so a direct call at depth 0 also reaches the kernel.
    kernel->EndVariation();
    return true;
}

} // namespace GameDocument
