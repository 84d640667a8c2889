#include "app/playwindow/window/playquarngamewintraining.h"

#include "app/chess/position.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/askdialogs.h"
#include "app/game/kernel/boardview.h"
#include "app/play/playgamekernel.h"
#include "app/playwindow/window/playquarngamewin.h"

#include <memory>

PlayQuarnWinTraining::PlayQuarnWinTraining(PlayQuarnGameWin& playWindow)
    : window(playWindow), training(*this) {}

PlayQuarnWinTraining::~PlayQuarnWinTraining() {
    timer.Stop();
    later.Cancel();
}

bool PlayQuarnWinTraining::AskTrainingSettings(int& minutes) {
    long value = minutes;
    if (!AskNumberInPlace(GetMessageText(kMsgMinutes), value, 1, kMaxMinutes))
        return false;
    minutes = static_cast<int>(value);
    exercises.Restart();
    return true;
}

bool PlayQuarnWinTraining::LoadNextExercise(int kind, std::uint64_t& targets) {
    GameDocument::PlayGameKernel* kernel = window.GetPlayKernel();
    std::unique_ptr<Position> position;
    if (!kernel || !exercises.Next(kind, position, targets))
        return false;
    kernel->SetStartPosition(*position);
    window.SetBoardFlipped(position->IsBlackToMove());
    kernel->UpdateBoard();
    return true;
}

void PlayQuarnWinTraining::NewGame() {
    if (GameDocument::PlayGameKernel* kernel = window.GetPlayKernel())
        kernel->ResetGame();
}

void PlayQuarnWinTraining::SetDisplayFlags(std::uint32_t flags) {
    window.SetDisplayFlags(flags);
}

void PlayQuarnWinTraining::SetToolBarsHidden(bool) {}

void PlayQuarnWinTraining::BindBoardToTraining(bool on) {
    GameDocument::PlayGameKernel* kernel = window.GetPlayKernel();
    BoardView* board = kernel ? kernel->GetBoard() : nullptr;
    if (!board || on == boardBound)
        return;
    boardBound = on;
    if (on) {
        kernel->UnbindBoardCallbacks(*board);
        board->squarePressed =
            Link(this, static_cast<Link::Function>(&PlayQuarnWinTraining::OnBoardPress));
    } else {
        kernel->SetBoard(board);
    }
}

long PlayQuarnWinTraining::OnBoardPress(void* board) {
    if (board)
        training.OnTrainingSquareClicked(static_cast<BoardView*>(board)->fromSquare);
    return 0;
}

void PlayQuarnWinTraining::SetClockTimes(std::int64_t white, std::int64_t black) {
    if (GameDocument::PlayGameKernel* kernel = window.GetPlayKernel()) {
        kernel->StopClock();
        kernel->SetClockTimes(white, black);
    }
    window.RefreshClockPane();
}

void PlayQuarnWinTraining::ResetClock() {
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

void PlayQuarnWinTraining::EnterHighScore(int, int, int) {}

bool PlayQuarnWinTraining::AskAnotherRun(int, int points) {
    return AskYesNo(GetMessageText(kMsgPoints) + SString(" ") + SString(points) + SString("\n") +
                        GetMessageText(TacticalTraining::kMsgAgain) + SString("?"),
                    1);
}

void PlayQuarnWinTraining::StartTimer(std::uint32_t periodMs, const Link& timeUp) {
    timer.Start(timeUp, periodMs);
}

void PlayQuarnWinTraining::StopTimer() {
    timer.Stop();
}

void PlayQuarnWinTraining::PostLater(const Link& call) {
    later.Schedule(call, 0, 1);
}
