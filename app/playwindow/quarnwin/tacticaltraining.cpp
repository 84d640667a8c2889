/*
 * Drives a timed run as a small state machine on kind: Start or OnTrainingFinished sets it under a
 * begun operation, and StopTacticalTraining clears it. In between, clicks flip bits in marked
 * until it equals targets, which scores and loads the next exercise. Time running out and a lack
 * of exercises both pass through OnTrainingTimeUp, which scores, stops and posts the result step,
 * while an aborted operation goes straight to StopTacticalTraining and so records no score.
 */
#include "app/playwindow/quarnwin/tacticaltraining.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/playwindow/quarnwin/tacticalexercises.h"

#include <bit>

namespace {

// Ends the running operation, when there is one.
void EndRunningOperation() {
    FeedBackManager* feedback = GetFeedBackManager();
    if (feedback && feedback->IsOperationRunning())
        feedback->EndOperation();
}

} // namespace

TacticalTraining::TacticalTraining(TacticalTrainingHost& trainingHost) : host(trainingHost) {}

std::int32_t TacticalTraining::OperationText(int trainingKind) {
    switch (trainingKind) {
    case kCaptures:
        return kMsgCaptures;
    case kChecks:
        return kMsgChecks;
    default:
        return kMsgDefence;
    }
}

bool TacticalTraining::Start(int trainingKind) {
    // The dialog edits a copy, so cancelling leaves the stored minutes as they were.
    int wanted = minutes;
    if (!host.AskTrainingSettings(wanted))
        return true;
    minutes = wanted;
    FeedBackManager* feedback = GetFeedBackManager();
    if (!feedback || !feedback->BeginOperation(GetMessageText(OperationText(trainingKind))))
        return true;
    kind = trainingKind;
    lastKind = trainingKind;
    points = 0;
    RunUnderOperation();
    return true;
}

void TacticalTraining::RunUnderOperation() {
    if (RunTacticalTraining())
        return;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(GetMessageText(kMsgCannotStart));
    // A run that found no exercise has already ended its operation in StopTacticalTraining, hence
    // the check for a running one.
    EndRunningOperation();
}

bool TacticalTraining::RunTacticalTraining() {
    if (kind < kCaptures || kind > kDefence)
        return false;
    host.SetDisplayFlags(kRunDisplayFlags);
    host.SetToolBarsHidden(true);
    host.BindBoardToTraining(true);
    if (!NextTrainingPosition())
        return false;
    // With 5 minutes this gives 300 seconds: 30000 hundredths for each clock and 300000 ms for the
    // timer.
    const std::int64_t seconds = std::int64_t{minutes} * 60;
    host.SetClockTimes(seconds * 100, seconds * 100);
    host.StartTimer(static_cast<std::uint32_t>(seconds * 1000),
                    Link(this, static_cast<Link::Function>(&TacticalTraining::OnTrainingTimeUp)));
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->SetOperationCallback(
            Link(this, static_cast<Link::Function>(&TacticalTraining::StopTacticalTraining)));
    return true;
}

bool TacticalTraining::NextTrainingPosition() {
    host.NewGame();
    // Cleared before loading, so that when no exercise is left the time-up step adds nothing to
    // the points.
    marked = 0;
    std::uint64_t next = 0;
    if (!host.LoadNextExercise(kind, next)) {
        host.NewGame();
        host.StopTimer();
        OnTrainingTimeUp(nullptr);
        return false;
    }
    // Replaced only on success; otherwise the final solution still shows the previous targets.
    targets = next;
    ShowTrainingMarkings(false);
    return true;
}

void TacticalTraining::OnTrainingSquareClicked(int square) {
    if (kind == kNone)
        return;
    marked ^= SquareBit(square);
    ShowTrainingMarkings(false);
    if (marked != targets)
        return;
    points += std::popcount(marked);
    marked = 0;
    NextTrainingPosition();
}

void TacticalTraining::ShowTrainingMarkings(bool endOfRun) {
    marks.Clear();
    for (int square = 0; square < 64; ++square) {
        const bool isMarked = (marked & SquareBit(square)) != 0;
        const bool isTarget = (targets & SquareBit(square)) != 0;
        if (!endOfRun) {
            if (isMarked)
                marks.SetAt(square, kMarked);
        } else if (isMarked) {
            marks.SetAt(square, isTarget ? kMarked : kWrong);
        } else if (isTarget) {
            marks.SetAt(square, kMissed);
        }
    }
    host.ShowMarkings(marks);
}

long TacticalTraining::OnTrainingTimeUp(void*) {
    if (kind == kNone)
        return 0;
    // One wrong mark forfeits the whole unfinished exercise: with targets 0111, marks 0101 score 2
    // but marks 1001 score 0.
    if ((marked & ~targets) == 0)
        points += std::popcount(marked);
    // Must precede the stop, which resets kind.
    host.EnterHighScore(kind, points, minutes * 60);
    StopTacticalTraining(nullptr);
    host.PostLater(Link(this, static_cast<Link::Function>(&TacticalTraining::OnTrainingFinished)));
    return 0;
}

long TacticalTraining::StopTacticalTraining(void*) {
    host.StopTimer();
    host.CancelDrag();
    // From here on, late clicks and a second time-up return at once; lastKind survives for the
    // result step.
    kind = kNone;
    EndRunningOperation();
    host.ResetClock();
    host.BindBoardToTraining(false);
    // Works after the reset of kind because marked and targets are left untouched.
    ShowTrainingMarkings(true);
    host.SetToolBarsHidden(false);
    host.SetDisplayFlags(0xFFFFFFFFu);
    return 0;
}

long TacticalTraining::OnTrainingFinished(void*) {
    if (lastKind == kNone || !host.AskAnotherRun(lastKind, points))
        return 0;
    FeedBackManager* feedback = GetFeedBackManager();
    if (!feedback || !feedback->BeginOperation(GetMessageText(kMsgAgain)))
        return 0;
    kind = lastKind;
    points = 0;
    RunUnderOperation();
    return 0;
}
