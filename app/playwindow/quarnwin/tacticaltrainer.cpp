/*
 * Runs timed training sessions: Start asks for the settings and begins a feedback operation,
 * RunTacticalTraining sets up board, clocks and timer, and clicks then score exercises until time
 * or positions run out. StopTacticalTraining undoes the setup, and OnTrainingFinished may begin
 * another run. The mode doubles as the sign that a run is active, so callbacks arriving after its
 * end do nothing. The last mode and the points outlive the stop, because the closing question
 * needs them.
 */
#include "app/playwindow/quarnwin/tacticaltrainer.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/manager/shippedtrainingdatabases.h"

#include <algorithm>

namespace {

// Ends the running operation, when there is one.
void EndRunningOperation() {
    FeedBackManager* feedback = GetFeedBackManager();
    // The test lets this be called on any path, also when the operation has already ended.
    if (feedback && feedback->IsOperationRunning())
        feedback->EndOperation();
}

} // namespace

TacticalTrainer::TacticalTrainer(TacticalTrainingHost& trainingHost, const DirEntry& file)
    : host(trainingHost), highScoreFile(file) {
    LoadHighScores();
}

TacticalTrainer::~TacticalTrainer() {
    // The tick calls back into this object, so it must be stopped before the object goes away.
    clockTick.Stop();
    SaveHighScores();
}

std::int32_t TacticalTrainer::OperationText(int forMode) {
    switch (forMode) {
    case kAttack:
        return kMsgAttack;
    case kCheck:
        return kMsgCheck;
    default:
        return kMsgDefence;
    }
}

bool TacticalTrainer::Start(int wantedMode) {
    // The default database is the user's copy of the shipped one, made at the first training.
    ShippedTrainingDatabases::InstallMissing();
    // The dialog works on a copy, so cancelling keeps the length chosen before.
    int wanted = minutes;
    if (!host.AskTrainingSettings(wantedMode, wanted))
        return true;
    minutes = wanted;
    FeedBackManager* feedback = GetFeedBackManager();
    if (!feedback || !feedback->BeginOperation(GetMessageText(OperationText(wantedMode))))
        return true;
    mode = wantedMode;
    lastMode = wantedMode;
    points = 0;
    RunUnderOperation();
    return true;
}

void TacticalTrainer::RunUnderOperation() {
    // A start can fail only before the display is changed and the timers run, so only the mode,
    // the database and the operation have to be undone here.
    if (RunTacticalTraining())
        return;
    mode = kNone;
    host.CloseDatabase();
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(GetMessageText(kMsgCannotStart));
    EndRunningOperation();
}

bool TacticalTrainer::RunTacticalTraining() {
    if (mode < kAttack || mode > kDefence || !host.OpenDatabase())
        return false;
    host.NewGame();
    selection.Clear();
    if (!host.LoadNextExercise(mode, target))
        return false;
    host.SetDisplayFlags(kRunDisplayFlags);
    host.SetToolBarsHidden(true);
    host.BindBoardToTraining(true);
    ShowTrainingMarkings(false);
    const std::int64_t seconds = RunSeconds();
    // Clock display and end timer come from the same number: for 300 seconds, the clocks get 30000
    // hundredths and the timer 300000 milliseconds. The steady clock keeps the display free of
    // changes to the system time.
    runEnds = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    host.SetClockTimes(seconds * 100, seconds * 100);
    clockTick.Start(Link(this, static_cast<Link::Function>(&TacticalTrainer::OnClockTick)),
                    kClockTickMs);
    host.StartTimer(static_cast<std::uint32_t>(seconds * 1000),
                    Link(this, static_cast<Link::Function>(&TacticalTrainer::OnTrainingTimeUp)));
    // The callback leads straight to StopTacticalTraining and past EndRun, so a run ended that way
    // enters no high score.
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->SetOperationCallback(
            Link(this, static_cast<Link::Function>(&TacticalTrainer::StopTacticalTraining)));
    return true;
}

bool TacticalTrainer::FindNextPosition() {
    host.NewGame();
    selection.Clear();
    SquareSet next;
    // With no exercise left, the run ends as if time were up. The selection is already empty and
    // the target is cleared, so EndRun adds no points for squares, and the timer is stopped first
    // so that it cannot end the run a second time.
    if (!host.LoadNextExercise(mode, next)) {
        target.Clear();
        host.NewGame();
        host.StopTimer();
        OnTrainingTimeUp(nullptr);
        return false;
    }
    target = next;
    ShowTrainingMarkings(false);
    return true;
}

void TacticalTrainer::OnTrainingSquareClicked(int square) {
    if (mode == kNone)
        return;
    ToggleSquare(square);
    // Drawn before the test, so that the square just clicked is shown even when it completes the
    // exercise.
    ShowTrainingMarkings(false);
    if (!IsSolved())
        return;
    ScoreSolved();
    FindNextPosition();
}

void TacticalTrainer::ScoreSolved() {
    if (IsSolved())
        points += selection.Count();
    // Cleared at once, so EndRun cannot count the same squares again.
    selection.Clear();
}

void TacticalTrainer::EndRun() {
    // An unfinished exercise counts if it holds no wrong square: with targets e5, f7 and h7,
    // marking e5 and f7 adds 2 points, while marking d4 as well adds none.
    if (selection.Intersect(target) == selection)
        points += selection.Count();
    // The entry is looked up by the running mode, so this must come before StopTacticalTraining
    // sets it to kNone.
    if (HighScoreEntry* entry = highScores.GetEntry(mode))
        entry->Add(points, RunSeconds());
    SaveHighScores();
}

void TacticalTrainer::ShowTrainingMarkings(bool endOfRun) {
    marks.Clear();
    for (int square = 0; square < 64; ++square) {
        const bool isMarked = selection.Test(square);
        const bool isTarget = target.Test(square);
        // During the run only the user's own marks are drawn, since wrong or missed squares would
        // give away the answer.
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

long TacticalTrainer::OnTrainingTimeUp(void*) {
    if (mode == kNone)
        return 0;
    EndRun();
    StopTacticalTraining(nullptr);
    // The question about another run is posted, so this callback returns before a dialog opens.
    host.PostLater(Link(this, static_cast<Link::Function>(&TacticalTrainer::OnTrainingFinished)));
    return 0;
}

long TacticalTrainer::OnClockTick(void*) {
    if (mode == kNone)
        return 0;
    const std::int64_t left = HundredthsLeft();
    host.SetClockTimes(left, left);
    return 0;
}

std::int64_t TacticalTrainer::HundredthsLeft() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        runEnds - std::chrono::steady_clock::now());
    // The division drops the last digit, so 12345 milliseconds give 1234 hundredths; once the end
    // has passed, the result is 0.
    return std::max<std::int64_t>(left.count() / 10, 0);
}

// Timers stop first and the mode is cleared next, so no late callback acts on a run being taken
// down. Selection and target are left alone, because the final markings compare them.
long TacticalTrainer::StopTacticalTraining(void*) {
    clockTick.Stop();
    host.StopTimer();
    host.CancelDrag();
    mode = kNone;
    host.CloseDatabase();
    EndRunningOperation();
    host.ResetClock();
    host.BindBoardToTraining(false);
    ShowTrainingMarkings(true);
    host.SetToolBarsHidden(false);
    host.SetDisplayFlags(0xFFFFFFFFu);
    return 0;
}

long TacticalTrainer::OnTrainingFinished(void*) {
    // The running mode is already kNone here, hence the last one.
    const HighScoreEntry* scores = highScores.GetEntry(lastMode);
    if (scores == nullptr || !host.AskAnotherRun(lastMode, points, *scores))
        return 0;
    // The stop ended the former operation, so another run needs a new one. It keeps the same mode
    // and length and starts again from 0 points.
    FeedBackManager* feedback = GetFeedBackManager();
    if (!feedback || !feedback->BeginOperation(GetMessageText(kMsgAgain)))
        return 0;
    mode = lastMode;
    points = 0;
    RunUnderOperation();
    return 0;
}
