/*
 * Passes a board's gestures to its listeners and keeps the list of squares that pieces may move
 * from. Each Call reads the gesture fields at the moment it runs, so they must be set before a
 * signal is fired; an arrow comes as an argument instead. With no listener bound or a null board,
 * a Call does nothing.
 */
#include "app/game/kernel/boardview.h"

void BoardMoveSignal::Call(BoardView* board) const {
    if (listener != nullptr && board != nullptr)
        listener->BoardMoveEntered(*board,
                                   BoardMove{board->fromSquare, board->toSquare, board->modifiers});
}

void BoardSquareSignal::Call(BoardView* board) const {
    if (listener != nullptr && board != nullptr)
        listener->OnBoardSquarePressed(*board, board->pickSquare);
}

void BoardOtherButtonSignal::Call(BoardView* board) const {
    if (listener != nullptr && board != nullptr)
        listener->OnBoardOtherButton(*board);
}

void BoardDropSignal::Call(BoardView* board) const {
    if (listener == nullptr || board == nullptr)
        return;
    // A release outside the board leaves toSquare as it was; pickSquare says so.
    const std::uint8_t to =
        board->pickSquare == BoardView::kNoSquare ? BoardView::kNoSquare : board->toSquare;
    listener->OnBoardSquareClicked(*board, BoardMove{board->fromSquare, to, board->modifiers});
}

void BoardSquaresMarkSignal::Call(BoardView* board) const {
    if (listener != nullptr && board != nullptr)
        listener->OnBoardSquaresMarked(*board, board->marks.squares);
}

void BoardArrowMarkSignal::Call(BoardView* board, const BoardArrow& arrow) const {
    if (listener != nullptr && board != nullptr)
        listener->OnBoardArrowMarked(*board, arrow);
}

BoardView::BoardView() {
    movableSquares.fill(kNoSquare);
}

void BoardView::SetMovableSquares(const std::uint8_t* squares, int count) {
    movableSquares.fill(kNoSquare);
    // The count is held to 0..kMaxMovable, so the copy below stays inside the array: -3 becomes 0
    // and 200 becomes 128.
    movableCount =
        static_cast<std::uint16_t>(count < 0 ? 0 : (count > kMaxMovable ? kMaxMovable : count));
    for (int i = 0; i < movableCount; ++i)
        movableSquares[i] = squares[i];
}

bool BoardView::IsMovable(int square) const {
    // Only the filled part is searched, so the kNoSquare entries behind it never match.
    for (int i = 0; i < movableCount; ++i) {
        if (movableSquares[i] == square)
            return true;
    }
    return false;
}
