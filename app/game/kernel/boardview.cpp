#include "app/game/kernel/boardview.h"

void BoardMoveSignal::Call(BoardView* board) const {
    if (listener != nullptr && board != nullptr)
        listener->BoardMoveEntered(*board,
                                   BoardMove{board->fromSquare, board->toSquare, board->modifiers});
}

BoardView::BoardView() {
    movableSquares.fill(kNoSquare);
}

void BoardView::SetMovableSquares(const std::uint8_t* squares, int count) {
    movableSquares.fill(kNoSquare);
    movableCount =
        static_cast<std::uint16_t>(count < 0 ? 0 : (count > kMaxMovable ? kMaxMovable : count));
    for (int i = 0; i < movableCount; ++i)
        movableSquares[i] = squares[i];
}

bool BoardView::IsMovable(int square) const {
    for (int i = 0; i < movableCount; ++i) {
        if (movableSquares[i] == square)
            return true;
    }
    return false;
}
