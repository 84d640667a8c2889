/*
 * Carries out the trainer's requests on the play window's kernel, board and clock. OpenDatabase
 * builds the finder and reads the next game's number, LoadNextExercise needs both, and
 * CloseDatabase writes the number back to the settings. A bound board sends its presses to the
 * trainer. SetClockTimes fixes the moment the run ends, and whatever resets the kernel's clock
 * afterwards must be followed by KeepRunClock.
 */
#include "app/playwindow/window/playquarngamewintraining.h"

#include "app/chess/position.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/manager/dbmanager.h"
#include "app/game/kernel/boardview.h"
#include "app/play/playgamekernel.h"
#include "app/playwindow/quarndialogs/tacticaltrainingdialog.h"
#include "app/playwindow/quarnwin/tacticaltrainingresultvariables.h"
#include "app/playwindow/window/playquarngamewin.h"
#include "app/settings/tacticaltrainingvariables.h"

#include <algorithm>

PlayQuarnWinTraining::PlayQuarnWinTraining(PlayQuarnGameWin& playWindow,
                                           const DirEntry& highScoreFile)
    : window(playWindow), training(*this, highScoreFile) {
    TacticalTrainingVariables::BindDialog(RunTacticalTrainingDialog);
}

// The timer and the deferred call go first, so that neither can fire into the trainer during
// teardown. CloseDatabase then still saves the next game's number.
PlayQuarnWinTraining::~PlayQuarnWinTraining() {
    timer.Stop();
    later.Cancel();
    CloseDatabase();
}

bool PlayQuarnWinTraining::AskTrainingSettings(int mode, int& minutes) {
    TacticalTrainingVariables* variables = TacticalTrainingVariables::GetGlobal();
    if (variables == nullptr)
        return false;
    // Any mode other than check and defence gets the attack dialog.
    const bool confirmed = mode == TacticalTrainer::kCheck     ? variables->RunForCheck()
                           : mode == TacticalTrainer::kDefence ? variables->RunForDefence()
                                                               : variables->RunForAttack();
    // The minutes are written even when the dialog was not confirmed, so the caller must go by the
    // result.
    minutes = variables->GetTrainTime();
    return confirmed;
}

bool PlayQuarnWinTraining::OpenDatabase() {
    TacticalTrainingVariables* variables = TacticalTrainingVariables::GetGlobal();
    DBManager* manager = GetDBManager();
    if (variables == nullptr || manager == nullptr)
        return false;
    // A database that is already open is kept, together with its finder; only the next game's
    // number is read again.
    if (database == nullptr) {
        const DirEntry& path = variables->GetDatabase();
        database = path.GetFull().Len() > 0 ? manager->OpenDatabase(path.GetFull()) : nullptr;
        if (database == nullptr)
            return false;
        finder = std::make_unique<TacticalPositionFinder>(*database);
    }
    const int count = database->GetGameCount();
    nextGame = variables->GetNextGame();
    // Games count from 1. With 100 games a stored 0 or 101 starts again at 1; an empty database
    // gives 1 too, but the result is false.
    if (nextGame < 1 || nextGame > count)
        nextGame = 1;
    return count > 0;
}

void PlayQuarnWinTraining::CloseDatabase() {
    if (database == nullptr)
        return;
    // Reached only with an open database, so a failed opening leaves the stored number alone.
    if (TacticalTrainingVariables* variables = TacticalTrainingVariables::GetGlobal())
        variables->SetNextGame(nextGame);
    // The finder was built on the database, so it goes before the database is closed.
    finder.reset();
    if (DBManager* manager = GetDBManager())
        manager->CloseDatabase(database);
    database = nullptr;
}

bool PlayQuarnWinTraining::LoadNextExercise(int mode, SquareSet& targets) {
    GameDocument::PlayGameKernel* kernel = window.GetPlayKernel();
    TacticalPositionFinder::Result found;
    // On failure the board, the clock and the caller's targets stay as they were.
    if (!kernel || !finder || !finder->FindNextPosition(mode, nextGame, found))
        return false;
    kernel->SetStartPosition(*found.position);
    window.SetBoardFlipped(found.position->IsBlackToMove());
    kernel->UpdateBoard();
    KeepRunClock();
    targets = found.target;
    return true;
}

void PlayQuarnWinTraining::NewGame() {
    if (GameDocument::PlayGameKernel* kernel = window.GetPlayKernel())
        kernel->ResetGame();
    KeepRunClock();
}

void PlayQuarnWinTraining::SetDisplayFlags(std::uint32_t flags) {
    window.SetDisplayFlags(flags);
}

void PlayQuarnWinTraining::SetToolBarsHidden(bool) {}

void PlayQuarnWinTraining::BindBoardToTraining(bool on) {
    GameDocument::PlayGameKernel* kernel = window.GetPlayKernel();
    BoardView* board = kernel ? kernel->GetBoard() : nullptr;
    // Without a board the flag stays unchanged, so a later call can still bind. Repeating the
    // present state does nothing.
    if (!board || on == boardBound)
        return;
    boardBound = on;
    if (on) {
        // The kernel's callbacks come off first, so that a press reaches the training and not the
        // game.
        kernel->UnbindBoardCallbacks(*board);
        board->squarePressed.Bind(this);
    } else {
        kernel->SetBoard(board);
    }
}

void PlayQuarnWinTraining::OnBoardSquarePressed(BoardView& /*board*/, int square) {
    training.OnTrainingSquareClicked(square);
}

void PlayQuarnWinTraining::SetClockTimes(std::int64_t white, std::int64_t black) {
    // Times are hundredths of a second: 6000 becomes 60000 ms, one minute. Only White's time sets
    // the end, and KeepRunClock later shows that one remainder for both sides.
    runEnds = std::chrono::steady_clock::now() + std::chrono::milliseconds(white * 10);
    runClock = true;
    ShowRunClock(white, black);
}

void PlayQuarnWinTraining::ShowRunClock(std::int64_t white, std::int64_t black) {
    if (GameDocument::PlayGameKernel* kernel = window.GetPlayKernel()) {
        kernel->StopClock();
        // A level without a time limit counts up from zero: the run's time counts down.
        kernel->GetClock().countUp = false;
        kernel->SetClockTimes(white, black);
    }
    window.RefreshClockPane();
}

void PlayQuarnWinTraining::KeepRunClock() {
    if (!runClock)
        return;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        runEnds - std::chrono::steady_clock::now());
    // Cut to hundredths and held at zero once the end has passed: 12345 ms left shows as 1234.
    const std::int64_t hundredths = std::max<std::int64_t>(left.count() / 10, 0);
    ShowRunClock(hundredths, hundredths);
}

void PlayQuarnWinTraining::ResetClock() {
    // With the flag off KeepRunClock does nothing, so the level's own time stays on the clock.
    runClock = false;
    if (GameDocument::PlayGameKernel* kernel = window.GetPlayKernel())
        kernel->RestartClockFromLevel(true);
    window.RefreshClockPane();
}

void PlayQuarnWinTraining::ShowMarkings(const SquareMap& marks) {
    GameDocument::PlayGameKernel* kernel = window.GetPlayKernel();
    if (!kernel)
        return;
    BoardMarks shown;
    shown.squares = marks;
    kernel->SetBoardMarks(shown);
    if (BoardView* board = kernel->GetBoard())
        board->PaintNow();
}

void PlayQuarnWinTraining::CancelDrag() {
    if (GameDocument::PlayGameKernel* kernel = window.GetPlayKernel())
        kernel->CancelBoardDrag();
}

SString PlayQuarnWinTraining::ResultText(int points, const HighScoreEntry& scores) {
    const TacticalTrainingResultVariables result(scores);
    // The heading, a blank line and the points come first, then one line for each high-score item.
    SString text = result.GetHeading() + SString("\n\n") + GetMessageText(kMsgPoints) +
                   SString(" ") + SString(points);
    for (const SString& item : result.GetItems())
        text += SString("\n") + item;
    return text;
}

bool PlayQuarnWinTraining::AskAnotherRun(int, int points, const HighScoreEntry& scores) {
    return AskYesNo(ResultText(points, scores) + SString("\n\n") +
                        GetMessageText(TacticalTrainer::kMsgAgain) + SString("?"),
                    1);
}

void PlayQuarnWinTraining::StartTimer(std::uint32_t periodMs, const Link& timeUp) {
    timer.Start(timeUp, periodMs);
}

void PlayQuarnWinTraining::StopTimer() {
    timer.Stop();
    // The run's clock ends with the timer; a later new game no longer brings the remaining time
    // back.
    runClock = false;
}

void PlayQuarnWinTraining::PostLater(const Link& call) {
    later.Schedule(call, 0, 1);
}
