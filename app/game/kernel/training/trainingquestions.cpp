/*
 * Runs a training question from the kernel's side, from the search for it to the booking of its
 * points. Open locks the kernel and makes the dialog; a board move then comes in through Answer,
 * which hands it to the dialog and pumps messages in AwaitVerdict until End has taken the dialog
 * away or a retry is requested. PlayOn moves the cursor on only after the question ended, and may
 * step into the next one. The lock flags, retryRequested and the two dialog pointers are the state
 * these steps share.
 */
#include "app/game/kernel/training/trainingquestions.h"

#include "app/chess/board.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveline.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/trainingitem.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/database.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/search/gamesearchmask.h"
#include "app/game/kernel/cursorannotations.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/legalmovecompletion.h"
#include "app/game/kernel/minigamekernel.h"

namespace GameDocument {

namespace {

// The special flag of a promotion.
constexpr std::uint8_t kPromotionFlag = 0x40;
// The promotion piece of an answer whose promotion question was dismissed: the queen.
constexpr int kCancelledPromotionPiece = Piece::kQueen;

// Whether two moves are the same answer: the squares, and the piece of a promotion.
bool SameAnswer(const Move& answer, const MoveNode& move) {
    if (answer.from != move.from || answer.to != move.to)
        return false;
    // The flag of the answer decides: without it the promotion piece is ignored, with it a rook
    // answer does not match a line move that promotes to a queen.
    return (answer.special & kPromotionFlag) == 0 || answer.promotion == move.promotion;
}

// The points available and achieved over the questions of the line's moves.
void SumPoints(const MoveLine& line, int& available, int& achieved) {
    // Counts the nodes of this one line and does not descend into variations. The sums are added
    // to the caller's values, so these must start at zero.
    for (int ply = 0; ply < line.count; ++ply)
        if (const TrainingItem* item = GetTrainingItem(line.nodes[ply])) {
            available += item->maxPoints;
            achieved += item->scoredPoints;
        }
}

bool IsTerminationRequested() {
    return FeedBackManager::IsTerminationRequested();
}

} // namespace

TrainingQuestions::~TrainingQuestions() = default;

bool TrainingQuestions::SetEnabled(bool on) {
    const bool previous = trainingEnabled;
    if (previous == on)
        return previous;
    trainingEnabled = on;
    kernel.settings.enableTraining = on;
    kernel.GetWinLink()->SetNotationOption(on);
    // The jump comes before the refresh, so the views are redrawn at the new position. Without
    // stepIn the cursor stops in front of the move and its question does not open yet.
    if (on)
        GotoFirstQuestion(false);
    const bool wasModified = kernel.IsModified();
    kernel.RefreshAll(on, true);
    kernel.SetModified(wasModified);
    return previous;
}

int TrainingQuestions::GotoFirstQuestion(bool stepIn) {
    GameSearchMask mask;
    mask.annotations.SetTrainingSearch();
    mask.annotations.UpdateActive();
    // The search mask serves as the finder: with only the training search set up in it, the match
    // result is used directly as the tree index to go to.
    const int found = mask.annotations.MatchGame(kernel.GetGame());
    GameCursor& cursor = kernel.GetCursor();
    if (found == MiniGameKernel::kNoQuestion) {
        cursor.GotoTreeIndex(0, false);
    } else {
        kernel.GetWinLink()->SelectNotationTab();
        cursor.GotoTreeIndex(found, false);
        if (stepIn)
            kernel.Forward();
    }
    kernel.Refresh(false, true);
    return found;
}

void TrainingQuestions::Open(TrainingItem& item) {
    const int kind = item.GetKind();
    if (kind != 1 && kind != 2)
        return;
    // A question that ended outside AwaitVerdict leaves its dialog parked here; it is released
    // before the next one is made.
    endedDialog.reset();
    GameKernelWinLink& link = *kernel.GetWinLink();
    // Read before the board is turned, because the dialog receives the earlier orientation at the
    // end of this method.
    const bool wasFlipped = link.IsBoardFlipped();
    const bool blackToMove = kernel.IsBlackToMove();
    link.SetBoardFlipped(blackToMove);
    locked = true;
    questionBlocksInput = kind == 2;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->SetReady(false);
    int available = 0;
    int achieved = 0;
    SumPoints(kernel.GetGame().body.mainLine, available, achieved);
    DatabaseRef database(kernel.GetDatabasePath().GetFull());
    RzgDatabase* native = database.Get() == nullptr ? nullptr : database.Get()->AsRzgDatabase();
    trainingDialog = createDialog
                         ? createDialog(kernel, native, item, blackToMove, available, achieved)
                         : CTrainingInput::OpenTrainingQuestion(kernel, native, item, blackToMove,
                                                                available, achieved);
    if (trainingDialog)
        trainingDialog->SetBoardOrientation(wasFlipped);
}

// Legal move completion runs on the current position only to find out whether the move promotes.
// An illegal or ordinary move goes out as bare squares with no flag, so the dialog can still judge
// it; a promotion carries exactly the promotion flag and the chosen piece.
Move TrainingQuestions::AnswerMove(int from, int to) const {
    Move answer(from, to, 0);
    if (!CompleteLegalMove(*kernel.GetCursor().position, answer) ||
        (answer.special & kPromotionFlag) == 0)
        return Move(from, to, 0);
    MoveEntryQuestions* questions = kernel.GetEntryModes().GetQuestions();
    const int piece = questions != nullptr ? questions->AskPromotion() : 0;
    answer = Move(from, to, piece == 0 ? kCancelledPromotionPiece : piece);
    answer.special = kPromotionFlag;
    return answer;
}

void TrainingQuestions::Answer(int from, int to) {
    GameCursor& cursor = kernel.GetCursor();
    if (from == to || cursor.GetPly() >= cursor.GetLineLength())
        return;
    // Kept from before the wait, since PlayOn needs the ply of the question that was answered.
    const int ply = cursor.GetPly();
    if (GetMoveInputItem(cursor.GetMove(ply)) == nullptr) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(SString("Error in training data"));
        return;
    }
    const Move answer = AnswerMove(from, to);
    // Cleared before the answer goes out, so a dialog that asks for a retry at once is heard.
    retryRequested = false;
    if (trainingDialog)
        trainingDialog->AnswerMove(answer);
    // After a retry request nothing is played: the cursor stays on the question and the next board
    // move enters Answer again.
    if (AwaitVerdict())
        PlayOn(answer, ply);
}

// End empties trainingDialog, and that is what stops the loop. Messages are handled inside the
// loop, so End and RequestRetry can run while this method is still on the stack.
bool TrainingQuestions::AwaitVerdict() {
    BoardView* board = kernel.GetBoard();
    if (board != nullptr)
        board->SetWaitingForInput(true);
    // A program told to end stops waiting for the verdict: the question stays where it is,
    // and the windows close without it.
    while (trainingDialog && !retryRequested && !IsTerminationRequested())
        kernel.WaitForMessage();
    if (board != nullptr)
        board->SetWaitingForInput(false);
    // The loop is over, so the dialog that End parked is no longer in the middle of a call made
    // from here and can be deleted.
    endedDialog.reset();
    return !retryRequested && !IsTerminationRequested();
}

void TrainingQuestions::PlayOn(const Move& answer, int ply) {
    GameCursor& cursor = kernel.GetCursor();
    // When the answer is not the line's own move, each variation is entered, compared and left
    // again until one starts with it. If none does, the cursor is back on the line and the line's
    // move is played instead.
    if (!SameAnswer(answer, cursor.GetMove(ply))) {
        const int lines = cursor.GetVariationCount(ply);
        for (int v = 0; v < lines; ++v) {
            cursor.EnterVariation(v);
            if (SameAnswer(answer, cursor.GetMove(cursor.GetPly())))
                break;
            cursor.LeaveVariation();
        }
    }
    kernel.ForwardWithoutQuestion();
    // Needs at least two more moves. With a line of 10 moves and the cursor at 9, only the reply
    // is left and it is not played automatically.
    if (cursor.GetLineLength() - cursor.GetPly() < 2)
        return;
    const MoveNode& reply = cursor.GetMove(cursor.GetPly());
    // A reply with training data of its own is not skipped over; the normal step forward deals
    // with it.
    if (GetTrainingItem(reply) != nullptr) {
        kernel.Forward();
        return;
    }
    // With alternatives to the reply there is no single move to play, so the cursor waits in front
    // of it.
    if (cursor.GetVariationCount(cursor.GetPly()) > 0)
        return;
    // The reply is played at once; a question on the move after it opens next.
    kernel.ForwardWithoutQuestion();
    if (cursor.GetPly() < cursor.GetLineLength() &&
        QuestionOf(cursor.GetMove(cursor.GetPly())) != nullptr)
        kernel.Forward();
}

bool TrainingQuestions::End() {
    if (!trainingDialog)
        return false;
    std::int32_t first = 0;
    std::int32_t second = 0;
    // Fetched while trainingDialog still owns the dialog. A second call to End finds the pointer
    // empty and returns early, so the points are added once.
    trainingDialog->GetResults(first, second);
    {
        DatabaseRef database(kernel.GetDatabasePath().GetFull());
        if (database.Get() != nullptr)
            if (RZFileDatabase* file = database.Get()->AsFileDatabase())
                file->AddTrainingResults(first, second);
    }
    // Moved rather than destroyed, because the end of a question can be triggered from within the
    // dialog's own code.
    endedDialog = std::move(trainingDialog);
    locked = false;
    questionBlocksInput = false;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->SetReady(true);
    kernel.GetWinLink()->SetNotationOption(true);
    kernel.GetWinLink()->RefreshNotation(false);
    return true;
}

TrainingItem* TrainingQuestions::QuestionOf(const MoveNode& move) {
    TrainingItem* item = GetTrainingItem(move);
    const bool asks =
        item != nullptr && !item->answered && (item->GetKind() == 1 || item->GetKind() == 2);
    return asks ? item : nullptr;
}

// Works without a dialog, so no deductions for hints, retries or time apply. The first matching
// answer counts: with answers worth 10 and 5, a move equal to the second scores 5, and a move
// equal to neither keeps the 0 set at the start.
void TrainingQuestions::GradeReplayedAnswer(MoveInputItem& question, const CompactMove& move) {
    question.scoredPoints = 0;
    for (int answer = 0; answer < question.GetAnswerCount(); ++answer) {
        const CompactMove graded = question.GetAnswerMove(answer);
        if (graded.from == move.from && graded.to == move.to &&
            ((move.special & MoveFlag::kPromotion) == 0 || graded.promotion == move.promotion)) {
            question.scoredPoints = question.GetAnswerPoints(answer);
            break;
        }
    }
    question.answered = true;
}

} // namespace GameDocument
