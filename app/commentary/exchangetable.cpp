/*
 * Scores a position by static exchanges: Fill runs through a given move list and then through all
 * 64 squares, and the getters read the stored numbers back. The values belong to the position last
 * filled, and MoveValue is indexed like the list handed to Fill.
 */
#include "app/commentary/exchangetable.h"

#include "app/chess/attacktests.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/see.h"

#include <algorithm>
#include <memory>

namespace {

// The most the side to move wins by a capture on the square (it may decline: at least 0).
std::int16_t BestCaptureOn(const ChessPosition& position, int square) {
    const std::unique_ptr<MoveList> moves(position.NewMoveList(true, true));
    int best = 0;
    for (int i = 0; moves && i < moves->GetCount(); ++i)
        if (moves->At(i).to == square)
            best = std::max(best, static_cast<int>(Position::StaticExchange(
                                      position, moves->At(i).from, square)));
    return static_cast<std::int16_t>(best);
}

} // namespace

void ExchangeTable::Clear() {
    moveValues.fill(0);
    attackers.fill(0);
    squareValues.fill(0);
}

std::int16_t ExchangeTable::MoveValue(int index) const {
    return index >= 0 && index < kMaxMoves ? moveValues[static_cast<std::size_t>(index)] : 0;
}

void ExchangeTable::Fill(const ChessPosition& position, const MoveList& moves) {
    // Clearing first matters because entries skipped below, such as empty squares or indexes past
    // the move list, keep their zero.
    Clear();
    for (int i = 0; i < moves.GetCount() && i < kMaxMoves; ++i)
        moveValues[static_cast<std::size_t>(i)] =
            Position::StaticExchange(position, moves.At(i).from, moves.At(i).to);
    const int side = position.sideToMove;
    // The given position is const, so the opponent's captures are generated on a copy with the
    // turn switched.
    std::unique_ptr<ChessPosition> opponentToMove(position.CloneChess());
    opponentToMove->ToggleSideToMove();
    for (int square = 0; square < 64; ++square) {
        const auto at = static_cast<std::size_t>(square);
        attackers[at] =
            static_cast<std::uint8_t>(CountAttackers(position.board, square, side == 1));
        const int piece = position.board[square];
        if (piece == 0)
            continue;
        // An own piece on which the opponent can win 300 is stored as -300, so own squares are at
        // most 0 and enemy squares at least 0.
        squareValues[at] = Piece::ColourOf(piece) == side
                               ? static_cast<std::int16_t>(-BestCaptureOn(*opponentToMove, square))
                               : BestCaptureOn(position, square);
    }
}
