#pragma once
// TrainingQuestions: the training mode of a game kernel and the question open on its way
// through the game. A move with an unanswered question of kind 1 (find the move on the board)
// or 2 (pick an answer) stops the kernel's step forward; the question then opens in its
// dialog, locks navigation and ordinary move entry (and, for kind 2, every board move) until
// it ends, and the answer made on the board waits here for the dialog's verdict. The points
// of a question go to the training totals of the game's database when it ends.
#include "app/game/kernel/traininginput.h"

#include <functional>
#include <memory>

struct CompactMove;
class MoveInputItem;
class MoveNode;
class RzgDatabase;
class TrainingItem;

namespace GameDocument {

class MiniGameKernel;

class TrainingQuestions {
public:
    // Makes the dialog of a question (the kernel, the game's native database or null, the
    // question, the side to move, the points available and achieved in the game).
    using DialogMaker = std::function<std::unique_ptr<CTrainingInput>(
        MiniGameKernel& kernel, RzgDatabase* database, TrainingItem& item, bool blackToMove,
        int available, int achieved)>;

    // The questions of the kernel's game; the kernel owns the part and outlives it.
    explicit TrainingQuestions(MiniGameKernel& kernel) : kernel(kernel) {}
    TrainingQuestions(const TrainingQuestions&) = delete;
    TrainingQuestions& operator=(const TrainingQuestions&) = delete;
    ~TrainingQuestions();

    bool IsEnabled() const { return trainingEnabled; }
    // A question is open: navigation, one-click completion and ordinary move entry stop.
    bool IsLocked() const { return locked; }
    // The open question is a multiple choice: no move is taken from the board.
    bool BlocksInput() const { return questionBlocksInput; }
    // The open question's dialog, or null.
    CTrainingInput* GetDialog() const { return trainingDialog.get(); }
    // The dialog's retry command: the wait for the verdict ends, the question stays open.
    void RequestRetry() { retryRequested = true; }

    // Switches training mode (and its setting) and refreshes the kernel's views, keeping the
    // game's modified flag; on, the game goes to its first question. Switching to the current
    // state does nothing. Answers the previous state.
    bool SetEnabled(bool on);
    // Goes to the first move that asks a question (with stepIn, steps onto it, which opens the
    // question); without one, to the start. Answers the tree index found or
    // MiniGameKernel::kNoQuestion.
    int GotoFirstQuestion(bool stepIn);
    // Opens the question: turns the board to the side to move, locks and makes the dialog.
    // Nothing for a kind other than 1 or 2.
    void Open(TrainingItem& item);
    // The board move made while a question is open: hands it to the dialog, waits for the
    // verdict and, once the question ended, plays the answered move (or the variation that
    // starts with it) and the opponent's reply.
    void Answer(int from, int to);
    // Ends the open question: its results to the database, the dialog, the locks; false when
    // none was open.
    bool End();

    // The question the move asks: one of kind 1 or 2 not yet answered; null when none.
    static TrainingItem* QuestionOf(const MoveNode& move);
    // Credits the question of a line move replayed on the board with the points its answers
    // give the move (none when it is not among them) and marks it answered.
    static void GradeReplayedAnswer(MoveInputItem& question, const CompactMove& move);

    // Unset, the program's question window opens (CTrainingInput::OpenTrainingQuestion).
    DialogMaker createDialog;

private:
    // The answer as the dialog judges it: the squares, with the promotion piece asked for when
    // the move promotes (the queen when that question is dismissed).
    Move AnswerMove(int from, int to) const;
    // Waits for the dialog's verdict: the question ended, a retry was asked for or the
    // program is told to end. Answers whether the question ended.
    bool AwaitVerdict();
    // After the answer: the answered line's move, the opponent's reply and the next question.
    void PlayOn(const Move& answer, int ply);

    MiniGameKernel& kernel;
    bool trainingEnabled = true;
    bool locked = false;
    bool questionBlocksInput = false;
    bool retryRequested = false;
    std::unique_ptr<CTrainingInput> trainingDialog;
    // A dialog whose question ended while it was still at work; deleted once it is idle.
    std::unique_ptr<CTrainingInput> endedDialog;
};

} // namespace GameDocument
