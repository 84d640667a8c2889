#include "app/commentary/moveexplanation.h"

#include "app/chess/position.h"

MoveExplanation::MoveExplanation(const ChessPosition& before, const Move& candidate,
                                 CommentaryText& out, BoardMarks& boardMarks)
    : position(before), move(candidate), text(out), marks(boardMarks) {
    ChessPosition::CompleteMove(position, move);
}

int MoveExplanation::Mover() const {
    return position.sideToMove;
}

std::unique_ptr<ChessPosition> MoveExplanation::After() const {
    std::unique_ptr<ChessPosition> copy(position.CloneChess());
    copy->DoMove(move);
    return copy;
}

void MoveExplanation::MarkSquare(int square, int value) const {
    marks.squares.SetAt(square, value);
}

void MoveExplanation::AddArrow(int from, int to, int kind) const {
    BoardArrow arrow;
    arrow.color = static_cast<std::uint8_t>(kind);
    arrow.from = static_cast<std::uint8_t>(from);
    arrow.to = static_cast<std::uint8_t>(to);
    marks.arrows.Add(arrow);
}
