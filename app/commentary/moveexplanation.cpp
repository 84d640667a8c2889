/*
 * Ties a candidate move to its position and builds the positions its rules compare. Each one is
 * played out on a fresh clone that the caller owns, so the shared position stays as it was.
 */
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

std::unique_ptr<ChessPosition> MoveExplanation::AfterLine() const {
    std::unique_ptr<ChessPosition> copy(position.CloneChess());
    // Each step is a copy completed against the position reached so far, so the stored line is
    // unchanged. At an illegal step the legal moves before it remain played.
    for (Move step : line) {
        ChessPosition::CompleteMove(*copy, step);
        if (!copy->IsLegal(step))
            break;
        copy->DoMove(step);
    }
    return copy;
}

std::unique_ptr<ChessPosition> MoveExplanation::HistoryPosition(int plies) const {
    if (gameStart == nullptr)
        return nullptr;
    std::unique_ptr<ChessPosition> copy(gameStart->CloneChess());
    // The history is already completed, so it is played as it stands. A count beyond its end gives
    // the position after its last move.
    for (int i = 0; i < plies && i < static_cast<int>(history.size()); ++i)
        copy->DoMove(history[static_cast<std::size_t>(i)]);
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
