// The kernel's side of its board: binding the board's callbacks to its board road
// (BoardMoveInput), showing the position with its marks, and the entry of a board move.
#include "app/game/kernel/minigamekernel.h"

#include "app/chess/gamecursor.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/trainingitem.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/lastactiontrace.h"
#include "app/core/system/systeminfo.h"
#include "app/game/kernel/cursorannotations.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/legalmovecompletion.h"

namespace GameDocument {

// ---- Binding ----

void MiniGameKernel::SetBoard(BoardView* newBoard) {
    // A board that is replaced keeps no callbacks into this kernel.
    if (board != nullptr && board != newBoard)
        UnbindBoardCallbacks(*board);
    board = newBoard;
    if (board != nullptr) {
        boardInput.Bind(*board);
        BoardAttached(board);
    }
    // With a null board UpdateBoard returns at once, so detaching draws nothing, but BeforeRefresh
    // still runs.
    UpdateBoard();
    BeforeRefresh();
}

// The board's events are cut first. SetBoard(nullptr) then unbinds the callbacks while the member
// still points at the old view.
void MiniGameKernel::DetachBoard() {
    AttachBoardEvents(nullptr);
    SetBoard(nullptr);
}

void MiniGameKernel::UnbindBoardCallbacks(BoardView& unbound) {
    BoardMoveInput::Unbind(unbound);
}

// ---- Showing the position ----

Board MiniGameKernel::GetBoardToShow() const {
    return cursor->position->GetBoard();
}

// The ply counts the moves already played on the line, so the move that led to the position shown
// is at ply - 1: at ply 3 it is index 2. Ply 0 has no such move and gives an empty text instead of
// asking for index -1.
SString MiniGameKernel::LastMoveText() const {
    const int ply = cursor->GetPly();
    return ply == 0 ? SString() : cursor->GetMoveText(ply - 1);
}

// Redraws position, marks and last move from the cursor. Without a board, or while updates are
// locked, nothing happens, not even the board command to the link.
void MiniGameKernel::UpdateBoard() {
    if (IsUpdateLocked() || board == nullptr)
        return;
    // The marks are a member that lives on between calls, so those of the former position are
    // emptied before the cursor's are read.
    marks.Clear();
    ReadMarks(*cursor, marks.squares, marks.arrows);
    board->ShowPositionWithMarks(GetBoardToShow(), marks, false);
    board->ShowLastMoveText(LastMoveText());
    link->SendBoardCommand(cursor.get());
    board->PaintNow();
    // Media waits for a feedback manager that is not ready yet; where there is no manager at all
    // it is shown at once.
    const FeedBackManager* feedback = GetFeedBackManager();
    if (feedback == nullptr || feedback->IsReady())
        ShowAnnotationMedia();
}

// Shows the position with an empty set of marks and, unlike UpdateBoard, does not look at the
// update lock. The result says whether there is a board; RemoveMarksOfCurrentMove stops on false
// before it edits anything.
bool MiniGameKernel::RedrawBoardPosition() {
    if (board == nullptr)
        return false;
    marks.Clear();
    board->ShowPositionWithMarks(GetBoardToShow(), marks, false);
    return true;
}

void MiniGameKernel::SetBoardMarks(const BoardMarks& shownMarks) {
    if (board != nullptr)
        board->SetMarks(shownMarks, true);
}

// The set handed to the board holds this one square; the kernel's own marks are neither read nor
// changed.
void MiniGameKernel::MarkSquare(int square, int colour) {
    BoardMarks single;
    single.squares.SetAt(square, colour);
    SetBoardMarks(single);
}

void MiniGameKernel::MarkSquareSet(std::uint64_t squares, int colour) {
    BoardMarks set;
    set.squares.MarkComputedSquares(squares, colour);
    SetBoardMarks(set);
}

void MiniGameKernel::ShowMoveOnBoard(const Move& move, int kind) {
    // Squares run from 0 to 63, so 64 and above name no square, and a move that stays on its
    // square has no arrow to draw. Nothing is completed here, as ShowMoveArrow does.
    if (move.from >= 64 || move.to >= 64 || move.from == move.to)
        return;
    BoardMarks shown;
    shown.arrows.Add(BoardArrow{static_cast<std::uint8_t>(kind), move.from, move.to});
    SetBoardMarks(shown);
}

void MiniGameKernel::CancelBoardDrag() {
    boardInput.CancelDrag();
}

LinkPoint MiniGameKernel::GetBesideBoardPosition() {
    return pictures.Position();
}

void MiniGameKernel::ShowPiecePath(const SString& path, int ply) {
    pictures.ShowPiecePath(path, ply);
}

void MiniGameKernel::SetNotationDisplayFlags(std::uint32_t flags) {
    NotationPaneSet* panes = link->GetNotationPanes();
    if (panes != nullptr && services)
        services->SetPaneDisplayFlags(*panes, flags);
}

void MiniGameKernel::CheckBoardDrag() {
    boardInput.CheckDrag();
}

// Adds one arrow to a copy of the marks the board holds now, so the marks already there stay.
// ShowMoveOnBoard, in contrast, sends a set with its arrow alone.
void MiniGameKernel::ShowMoveArrow(const Move& move, int colour) {
    if (board == nullptr || move.IsNull())
        return;
    Move shown = move;
    // A move whose two squares are equal is first completed from the cursor's position, on a copy
    // because the caller's move is const. If that fails, or the squares are still equal, there is
    // no arrow to draw.
    if (shown.from == shown.to &&
        (!CompleteLegalMove(*cursor->position, shown) || shown.from == shown.to))
        return;
    BoardMarks withArrow = board->marks;
    withArrow.arrows.Add(BoardArrow{static_cast<std::uint8_t>(colour), shown.from, shown.to});
    board->SetMarks(withArrow, false);
}

void MiniGameKernel::OnEngineAnimation(EngineAnimation& animation) {
    const FeedBackManager* feedback = GetFeedBackManager();
    // The animation is dropped, not postponed, if the board or the kernel cannot show it, the
    // feedback manager is not ready, or an engine is thinking.
    if (board == nullptr || !board->CanShowEngineAnimation() ||
        (feedback != nullptr && !feedback->IsReady()) || !CanShowEngineAnimation() ||
        IsEngineThinking())
        return;
    board->ShowEngineAnimation(animation);
}

// ---- The view's side of the board ----

void MiniGameKernel::TellViewPositionChanged() {
    link->PositionChanged(*cursor);
}

bool MiniGameKernel::IsLinkBoardFlipped() {
    return link->IsBoardFlipped();
}

void MiniGameKernel::SetLinkBoardFlipped(bool flipped) {
    link->SetBoardFlipped(flipped);
}

void MiniGameKernel::UpdateLinkBookPane(const Move* move) {
    link->UpdateBookPane(move);
}

// Both halves are needed: a database path that exists on disk and a game number above 0. SaveGame
// likewise treats number 0 as a game with no stored place to replace.
bool MiniGameKernel::HasGameInDatabase() {
    return HasDatabaseFile() && game->header.gameNumber > 0;
}

// ---- The board's callbacks (see BoardMoveInput) ----

void MiniGameKernel::OnBoardSquarePressed(BoardView& view, int square) {
    boardInput.OnBoardSquarePressed(view, square);
}

void MiniGameKernel::OnBoardSquareClicked(BoardView& view, const BoardMove& drop) {
    boardInput.OnBoardSquareClicked(view, drop);
}

bool MiniGameKernel::CompleteOneClickMove(int square) {
    return boardInput.CompleteOneClickMove(square);
}

// A promotion piece the position forces is taken without asking. A position that is not a
// ChessPosition forces none, so the user is asked.
int MiniGameKernel::ChoosePromotionPiece() {
    const ChessPosition* chess = cursor->position->AsChessPosition();
    const int forced = chess != nullptr ? chess->GetForcedPromotionKind() : 0;
    if (forced != 0)
        return forced;
    return entryModes.AskPromotion();
}

// Tells whether the move repeats the one that follows in the line. It is more than a query: on a
// match it also grades an unanswered training question stored at that move.
bool MiniGameKernel::IsNextMoveInLine(const Move& move) {
    const int ply = cursor->GetPly();
    // At the end of the line there is no node at index ply, so this test has to come before
    // GetMove(ply). In overwrite mode no move counts as a repeat.
    if (entryModes.IsOverwrite() || ply >= cursor->GetLineLength())
        return false;
    const MoveNode& nextNode = cursor->GetMove(ply);
    const CompactMove next(nextNode);
    if (next.from != move.from || next.to != move.to || next.special != move.special)
        return false;
    // The promotion piece is compared only if the move is flagged as a promotion; on other moves a
    // differing value does not matter.
    if ((next.special & MoveFlag::kPromotion) != 0 && next.promotion != move.promotion)
        return false;
    if (MoveInputItem* question = GetMoveInputItem(nextNode); question && !question->answered)
        TrainingQuestions::GradeReplayedAnswer(*question, next);
    return true;
}

// Chooses how the move joins the line, then plays it. New line wins over overwrite: with Shift
// held while the new-line mode is on, the move starts a new line. Without a board the entry modes
// are not consulted and the mode stays kModeAsk.
void MiniGameKernel::EnterMove(int from, int to, int promotion) {
    int mode = GameCursor::kModeAsk;
    if (board != nullptr) {
        const std::uint16_t gesture = board->modifiers;
        if ((gesture & BoardView::kCtrl) != 0 || entryModes.IsNewLine())
            mode = kModeNewLine;
        else if ((gesture & BoardView::kShift) != 0 || entryModes.IsOverwrite())
            mode = GameCursor::kModeOverwrite;
    }
    Move move(from, to, promotion);
    // Completion may fill in the move, so it runs before PlayMove. Its result decides just whether
    // the move is traced; PlayMove is called either way.
    if (CompleteLegalMove(*cursor->position, move))
        LastActionTrace::Add(SString("Move=") + CompactMove(move).ToText());
    PlayMove(move, mode);
}

} // namespace GameDocument
