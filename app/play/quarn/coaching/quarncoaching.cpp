/*
 * Connects the coach and the evaluation feed to the play kernel by answering their questions from
 * the kernel, its engine manager and its windows. It also keeps the engine's held reply as two
 * pieces of state, moveHeld and heldEngine. HoldReply sets them when a reply arrives while the
 * coach holds; afterwards the reply is either played through PlayHeldMove or dropped by a
 * take-back or by giving up its engine.
 */
#include "app/play/quarn/coaching/quarncoaching.h"

#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/game/kernel/boardview.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/play/quarn/playquarngamekernelgamewinlink.h"

QuarnCoaching::QuarnCoaching(PlayQuarnGameKernel& kernel) : kernel(kernel) {}

// Runs before the members are destroyed, so the feed is unregistered while it and the coach are
// still whole. The coach then goes first, being declared after the feed whose links it clears.
QuarnCoaching::~QuarnCoaching() {
    feed.Unregister();
}

// ---- the engine's reply held back ----

bool QuarnCoaching::HoldReply(EngineWrapper& engine, bool fromDriver) {
    if (!coach.IsHolding())
        return false;
    // Recorded before the dialog opens, because a take-back chosen there has to find the reply in
    // order to drop it.
    moveHeld = true;
    heldEngine = fromDriver ? &engine : nullptr;
    // Holding without a warning means the dialog is already open from OnUpdate; the reply then
    // just waits, and OnUpdate plays it after the dialog closes.
    if (coach.IsWarning()) {
        coach.OpenCoachDialog();
        coach.SetWarning(false);
        // The user went on with the move the coach warned about: the reply comes now.
        PlayHeldReply();
    }
    return true;
}

void QuarnCoaching::PlayHeldMove() {
    // A null heldEngine is resolved only now, so the reply comes from whichever main engine the
    // kernel has at this moment, not the one that was running when it was held.
    EngineWrapper* engine = heldEngine != nullptr ? heldEngine : kernel.GetEngine();
    heldEngine = nullptr;
    if (engine == nullptr)
        return;
    // Cleared before the move is played, so that a further PlayHeldReply cannot play the same
    // reply twice.
    moveHeld = false;
    kernel.PlayEngineMove(*engine);
}

void QuarnCoaching::LeaveEngine(EngineWrapper& engine) {
    feed.LeaveEngine(engine);
    // A reply held back from the engine given up is not played any more.
    if (heldEngine == &engine) {
        // The pointer is not owned and must not stay behind after its engine is given up.
        heldEngine = nullptr;
        moveHeld = false;
    }
}

// ---- what the coach reads and asks ----

bool QuarnCoaching::IsFixedHandicapLevel() const {
    return kernel.GetQuarnLevel().IsHandicapLevel();
}

bool QuarnCoaching::IsSparringLevel() const {
    return kernel.IsSparring();
}

bool QuarnCoaching::IsTutorOn() const {
    return kernel.GetPlayValues().tutor;
}

void QuarnCoaching::SetTutor(bool on) {
    kernel.GetPlaySettingsValues().tutor = on;
}

bool QuarnCoaching::IsLongOperation() const {
    const FeedBackManager* feedback = GetFeedBackManager();
    return feedback != nullptr && feedback->IsOperationRunning();
}

bool QuarnCoaching::EngineHasResult() const {
    const EngineWrapper* engine = kernel.GetCoachEngine();
    return engine != nullptr && engine->HasBestMove();
}

std::int32_t QuarnCoaching::GetTurnElapsed() const {
    return kernel.GetRunningElapsed();
}

void QuarnCoaching::HoldClock() {
    kernel.HoldClock();
}

void QuarnCoaching::ReleaseClockHold() {
    kernel.ReleaseClockHold();
}

void QuarnCoaching::RefreshBoard() {
    kernel.Refresh(false, false);
}

bool QuarnCoaching::IsCoachSoundOn() const {
    return kernel.GetPlayValues().moveSound;
}

int QuarnCoaching::GetSideToMove() const {
    // Has to be exactly 0 or 1, since the coach computes the other side as 1 - side.
    return kernel.CurrentPosition().IsBlackToMove() ? 1 : 0;
}

void QuarnCoaching::SuspendEngineWindows() {
    if (LocalEngineManager* manager = GetEngineManager())
        manager->SuspendEngineWindows();
}

void QuarnCoaching::ResumeEngineWindows() {
    if (LocalEngineManager* manager = GetEngineManager())
        manager->ResumeEngineWindows();
}

void QuarnCoaching::TakeBackUserMove() {
    // Both callers of the coach dialog ask for the held reply once it closes; with the flag
    // cleared here, that request does nothing after a take-back.
    moveHeld = false;
    heldEngine = nullptr;
    kernel.TakeBack(false);
    // The move leaves the game, so that the user's next move goes on from here without asking
    // where it belongs (the take-back may come while the move is still being entered).
    kernel.GetCursor().DeleteRemainingMoves();
    kernel.Refresh(true, false);
}

void QuarnCoaching::PlayHeldReply() {
    // Without this check, closing the dialog with no reply waiting would make the engine move.
    if (moveHeld)
        PlayHeldMove();
}

const ChessPosition* QuarnCoaching::GetHintPosition() const {
    return kernel.CurrentPosition().AsChessPosition();
}

Move QuarnCoaching::GetHintLastMove() const {
    return kernel.GetLastMove();
}

bool QuarnCoaching::GetEngineMainLine(EngineWrapper& engine, EvaluatedVariation& line) {
    return engine.GetMainLine(line);
}

std::vector<EvaluatedVariation> QuarnCoaching::SearchHintLines(EngineWrapper& engine, int lines,
                                                               int seconds) {
    QuarnGameView* view = kernel.GetQuarnView();
    // Checked before the clock is held, so this early return leaves no hold behind.
    if (view == nullptr)
        return {};
    kernel.HoldClock();
    std::vector<EvaluatedVariation> found = view->SearchHints(engine, lines, seconds);
    kernel.ReleaseClockHold();
    return found;
}

void QuarnCoaching::MarkHintSquare(int square, int value) {
    kernel.MarkSquare(square, value);
}

void QuarnCoaching::ShowHintMove(const Move& move, int value) {
    kernel.ShowMoveOnBoard(move, value);
}

// ---- what the feed reads ----

LocalEngineManager* QuarnCoaching::GetEngineManager() const {
    return kernel.GetEngineManager();
}

EvalWatcher* QuarnCoaching::GetEvalWatcher() const {
    PlayQuarnGameKernelGameWinLink* link = kernel.QuarnLink();
    // The link can be absent, so the feed must accept null here, as from GetEvalHistory.
    return link != nullptr ? link->GetEvalWatcher() : nullptr;
}

EvalHistoryDisplay* QuarnCoaching::GetEvalHistory() const {
    PlayQuarnGameKernelGameWinLink* link = kernel.QuarnLink();
    return link != nullptr ? link->GetEvaluationProfile() : nullptr;
}

ChessEngine64::EngineWrapper* QuarnCoaching::GetCoachEngine() const {
    return kernel.GetCoachEngine();
}

bool QuarnCoaching::IsFirstPaneLive() const {
    const LocalEngineManager* manager = GetEngineManager();
    EngineOutputWindow* pane = manager != nullptr ? manager->GetFirstWindow() : nullptr;
    // A pane can only come from a manager, so testing the pane also covers the manager used after
    // it.
    return pane != nullptr && !manager->IsOutputFrozen(manager->GetWindowEngine(pane));
}

std::int32_t QuarnCoaching::GetCoachThreshold() const {
    return kernel.GetPlayValues().blunderThresh;
}

void QuarnCoaching::ShowEngineLine(const EvaluatedVariation& line) {
    // Without a board the line is simply not shown.
    if (BoardView* board = kernel.GetBoard())
        board->SetEngineLine(line);
}
