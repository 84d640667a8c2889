/*
 * Turns presses, releases, drops and marks on a kernel's board into moves. A press sets
 * squarePressed, and the release clears it and gathers squares in clickSquares; two squares go on
 * through BoardMoveEntered, the entry that a dropped piece also takes. EnterBoardMove then settles
 * the move in a fixed order: queue, legality, take-back, reversed drop, training, promotion, and
 * last replay or entry. While it runs, moveInProgress turns away further moves, because the
 * promotion question can let board events in. The board holds pointers to this object from Bind
 * until Unbind.
 */
#include "app/game/kernel/boardinput/boardmoveinput.h"

#include "app/chess/gamecursor.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/legalmovecompletion.h"
#include "app/game/kernel/minigamekernel.h"

namespace GameDocument {

namespace {

// Variant numbers whose promotions are always chosen by the user: giveaway and twin chess.
constexpr int kGiveawayVariant = 1;
constexpr int kTwinVariant = 4;
// The modifiers of a gesture that ask for the promotion piece even where it is not asked.
constexpr std::uint16_t kAskPromotion = BoardView::kShift | BoardView::kCtrl;
// Mark colours of a queued move's arrow: red for a move queued with Ctrl, else green.
constexpr int kQueuedWithCtrlColour = 3;
constexpr int kQueuedColour = 1;

} // namespace

// ---- Binding ----

void BoardMoveInput::Bind(BoardView& board) {
    board.moveEntered.Bind(this);
    board.squarePressed.Bind(this);
    board.dropQuery.Bind(this);
    board.squareColorsChanged.Bind(this);
    board.arrowChanged.Bind(this);
    board.otherButton.Bind(this);
}

// It must empty each callback that Bind fills, since one left over would still call into this part
// after the board was detached. Being static, it needs just the board.
void BoardMoveInput::Unbind(BoardView& board) {
    board.moveEntered.Bind(nullptr);
    board.squarePressed.Bind(nullptr);
    board.dropQuery.Bind(nullptr);
    board.squareColorsChanged.Bind(nullptr);
    board.arrowChanged.Bind(nullptr);
    board.otherButton.Bind(nullptr);
}

// ---- The drag ----

void BoardMoveInput::CancelDrag() {
    BoardView* board = kernel.GetBoard();
    if (board == nullptr || !squarePressed)
        return;
    board->CancelDrag();
    // With the flag cleared, the release that follows is not counted as a click, and a second call
    // does nothing.
    squarePressed = false;
}

void BoardMoveInput::CheckDrag() {
    BoardView* board = kernel.GetBoard();
    // The board can still name a pickSquare after the click has ended, so squarePressed decides
    // whether there is a drag to check.
    if (board == nullptr || !squarePressed)
        return;
    if (board->IsMovable(board->pickSquare))
        board->RestoreDragMark();
    else
        CancelDrag();
}

// ---- The board's callbacks ----

void BoardMoveInput::OnBoardSquarePressed(BoardView& view, int square) {
    // Set before the kernel and the link are told, so that IsBusy already answers true while they
    // react.
    squarePressed = true;
    if (view.marksEnabled)
        kernel.marks.arrows.Clear();
    kernel.OnSquarePressed(square);
    kernel.GetWinLink()->SquarePressed(square);
}

void BoardMoveInput::OnBoardSquareClicked(BoardView& view, const BoardMove& drop) {
    // A release counts only after a press; one that follows a cancelled drag ends here too.
    if (!squarePressed)
        return;
    squarePressed = false;
    kernel.OnSquareReleased(drop.to);
    if (drop.to == BoardView::kNoSquare || drop.from != drop.to) {
        clickCount = 0; // a drop outside the board, or a drag
        return;
    }
    const int square = drop.to;
    // Completion is tried on the first click alone. On success it has filled both clickSquares
    // itself, so the click is not stored a second time below. A locked training question always
    // takes two clicks.
    if (clickCount == 0 && !kernel.GetTraining().IsLocked() && CompleteOneClickMove(square))
        clickCount = 2;
    if (clickCount < 2)
        clickSquares[clickCount++] = static_cast<std::uint8_t>(square);
    // With completion off, a click on e2 stores e2 and returns here; the click on e4 then fills
    // the second place and e2e4 goes on.
    if (clickCount < 2)
        return;
    if (clickSquares[0] == clickSquares[1]) {
        clickCount = 0; // the same square twice drops the choice
        return;
    }
    view.acceptDrop = false;
    // The modifiers are those of the last release, so Ctrl or Shift counts on the click that
    // completes the move.
    BoardMoveEntered(view, BoardMove{clickSquares[0], clickSquares[1], drop.modifiers});
}

void BoardMoveInput::OnBoardSquaresMarked(BoardView& /*view*/, const SquareMap& squares) {
    kernel.OnMarkedSquaresChanged(squares);
}

void BoardMoveInput::OnBoardArrowMarked(BoardView& /*view*/, const BoardArrow& arrow) {
    kernel.OnArrowsChanged(arrow);
}

// ---- One-click completion ----

bool BoardMoveInput::CompleteOneClickMove(int square) {
    const int level = kernel.settings.oneClickLevel;
    const MoveList* legalMoves = kernel.GetLegalMoves();
    if (level <= 0 || legalMoves == nullptr)
        return false;
    const MoveList& moves = *legalMoves;
    // Compares the squares alone and leaves the promotion piece out of account.
    const auto legal = [&moves](int from, int to) {
        for (int i = 0; i < moves.GetCount(); ++i) {
            if (moves.At(i).from == from && moves.At(i).to == to)
                return true;
        }
        return false;
    };
    const auto take = [this](int from, int to) {
        clickSquares[0] = static_cast<std::uint8_t>(from);
        clickSquares[1] = static_cast<std::uint8_t>(to);
        clickCount = 2;
        return true;
    };
    const int ply = kernel.GetCursor().GetPly();
    // From level 2 the click may name the piece to move. After 1.e4 e5 the king on e1 has the
    // single move to e2, so a click on e1 plays it.
    if (level >= 2) {
        const int fromCount = moves.CountFrom(square);
        if (fromCount == 1) {
            int to = 0;
            moves.FindFrom(square, to);
            return take(square, to);
        }
        if (fromCount > 1) {
            const Move last = kernel.GetLastMove();
            const bool captured = (last.special & MoveFlag::kCapture) != 0 || last.captured != 0;
            // A piece with several moves takes back on the square of the last capture: after 1.e4
            // d5 2.exd5 a click on d8 plays d8d5.
            if (ply >= 1 && captured && legal(square, last.to))
                return take(square, last.to);
            // A clicked piece that has moves is not tried as a target, so the rules below are
            // skipped.
            return false;
        }
    }
    // In the start position e3 is reached by the e-pawn alone, which gives e2e3, while c3 is
    // reached by a pawn and a knight and needs the tie-breaks below.
    const int toCount = moves.CountTo(square);
    if (toCount == 0)
        return false;
    if (toCount == 1) {
        int from = 0;
        moves.FindTo(from, square);
        return take(from, square);
    }
    // Several pieces reach the square: a click on the g-file with the king on the e-file of
    // that rank castles short; else the piece that moved last goes on.
    const Board& pieces = kernel.GetCursor().position->GetBoard();
    // The king is looked for on the clicked rank, so g1 asks for a king on e1 and g8 for one on
    // e8.
    const int kingSquare = MakeSquare(4, RankOfSquare(square));
    if (ply >= 6 && FileOfSquare(square) == 6 &&
        Piece::KindOf(pieces[kingSquare]) == Piece::kKing && legal(kingSquare, square))
        return take(kingSquare, square);
    if (level >= 2 && ply >= 2) {
        // The last move was the opponent's, so the one before it belongs to the side to move.
        // After 1.Nf3 Nf6 it ended on f3, and a click on d4 plays f3d4. Two plies must exist for
        // this.
        const int previous = kernel.GetMoveBeforeLast().to;
        if (legal(previous, square))
            return take(previous, square);
    }
    return false;
}

// ---- The road of a board move ----

void BoardMoveInput::BoardMoveEntered(BoardView& view, const BoardMove& move) {
    if (moveInProgress || kernel.GetBoard() == nullptr)
        return;
    moveInProgress = true;
    EnterBoardMove(view, move);
    // Cleared after the call, since EnterBoardMove reads a count of 2 as a move made by clicks.
    // Each way out of it passes here, so the next click starts a new choice.
    clickCount = 0;
    moveInProgress = false;
}

void BoardMoveInput::EnterBoardMove(BoardView& view, const BoardMove& entered) {
    const Position& position = *kernel.GetCursor().position;
    const MoveList* legalMoves = kernel.GetLegalMoves();
    const int from = entered.from;
    const int to = entered.to;
    if (clickCount == 2) {
        // A move of two clicks: the board shows it from the clicked squares.
        view.SetMoveSquares(from, to);
        const Board& pieces = position.GetBoard();
        const auto own = [&](int square) {
            return pieces[square] != 0 &&
                   Piece::ColourOf(pieces[square]) == position.GetSideToMove();
        };
        if (own(from) && own(to))
            return; // a second own piece drops the choice
    }
    const ChessPosition* chess = position.AsChessPosition();
    const int defaultPromotion = chess != nullptr ? chess->GetDefaultPromotionKind() : 0;
    Move move(from, to, 0);
    // The default piece stands in while the move is looked up; the real choice follows once the
    // move is known to be legal.
    move.promotion = static_cast<std::uint8_t>(defaultPromotion);
    const std::uint16_t gesture = entered.modifiers;
    // This comes before the legality check, so a queued move is not compared with the legal moves
    // here. Ctrl must be held alone to count; with Shift added the move is queued as a plain one.
    if (!kernel.AcceptsMoveInput()) {
        if (!kernel.QueueMove(from, to, gesture == BoardView::kCtrl)) {
            RefuseBoardMove(view, from);
            return;
        }
        view.RedrawSquare(from);
        kernel.ShowMoveArrow(move,
                             gesture == BoardView::kCtrl ? kQueuedWithCtrlColour : kQueuedColour);
        return;
    }
    position.NormalizeCastling(move);
    if (legalMoves == nullptr || !legalMoves->Contains(move)) {
        const Move last = kernel.GetLastMove();
        // A take-back is considered after the move was found not to be legal, so a legal move back
        // to the same square is still played.
        if (kernel.AllowsTakeBackByDrag() && kernel.GetCursor().GetPly() > 0 && last.to == from &&
            last.from == to) {
            kernel.CancelPendingMove();
            return;
        }
        // The user may drag from the target to the piece: e4 to e2 is tried as e2e4.
        Move reversed(to, from, 0);
        reversed.promotion = move.promotion;
        position.NormalizeCastling(reversed);
        if (legalMoves == nullptr || !legalMoves->Contains(reversed)) {
            RefuseBoardMove(view, from);
            return;
        }
        move = reversed;
        view.SetMoveSquares(move.from, move.to);
    }
    // The answer is shown on the board and handed to the training, but not entered into the game.
    if (kernel.GetTraining().IsLocked()) {
        view.ShowMoveMade(true, move.from, move.to, 0);
        kernel.TrainingAnswer(move.from, move.to);
        return;
    }
    int promotion = 0;
    if (chess != nullptr && chess->IsPromotion(move.from, move.to)) {
        // A forced kind wins and 0 means that none is forced. A question that yields 0 falls back
        // to the default kind.
        promotion = chess->GetForcedPromotionKind();
        if (promotion == 0)
            promotion =
                PromotesWithoutAsking(gesture) ? defaultPromotion : kernel.ChoosePromotionPiece();
        if (promotion == 0)
            promotion = defaultPromotion;
    }
    view.ShowMoveMade(true, move.from, move.to, promotion);
    move = Move(move.from, move.to, promotion);
    CompleteLegalMove(*kernel.GetCursor().position, move);
    // The sound is given the position before the move, so it must come before the replay or entry
    // that advances the game.
    view.PlayMoveSound(position, move);
    if (!kernel.entryModes.IsNewLine() && kernel.IsNextMoveInLine(move) &&
        (gesture & (BoardView::kCtrl | BoardView::kShift)) == 0)
        ReplayNextMove(move);
    else
        kernel.EnterMove(move.from, move.to, move.promotion);
    kernel.GetWinLink()->MoveEntered();
    kernel.AfterMoveEntered();
}

void BoardMoveInput::RefuseBoardMove(BoardView& view, int from) {
    if (!kernel.IsRecordingShown())
        kernel.GetWinLink()->Alert();
    view.RedrawSquare(from);
}

bool BoardMoveInput::PromotesWithoutAsking(std::uint16_t gestureModifiers) const {
    const int variant = kernel.GetVariant();
    // Shift and Ctrl must both be held to bring the question back; one of them alone still takes
    // the default piece.
    return (kernel.settings.alwaysPromoteQueen || kernel.settings.oneClickLevel >= 2) &&
           gestureModifiers != kAskPromotion && variant != kGiveawayVariant &&
           variant != kTwinVariant;
}

void BoardMoveInput::ReplayNextMove(const Move& move) {
    // The caller has checked that the move equals the next one of the line, as the step itself
    // does not look at it. The cursor has thus already advanced when BeforeUserMove runs.
    kernel.GetCursor().Forward();
    if (kernel.NotifiesReplayedMoves()) {
        kernel.BeforeUserMove(move);
        kernel.Refresh(true, false);
        kernel.AfterUserMove(move);
        return;
    }
    kernel.Refresh(true, false);
    kernel.PublishPosition();
}

void BoardMoveInput::HandMovableSquares() {
    BoardView* board = kernel.GetBoard();
    const MoveList* legal = kernel.GetLegalMoves();
    if (board == nullptr || legal == nullptr)
        return;
    std::uint8_t squares[BoardView::kMaxMovable];
    int count = 0;
    // A square is listed once for each move from it, so e2 appears twice in the start position.
    // The bound on count keeps the writes inside the array.
    for (int i = 0; i < legal->GetCount() && count < BoardView::kMaxMovable; ++i)
        squares[count++] = legal->At(i).from;
    board->SetMovableSquares(squares, count);
}

} // namespace GameDocument
