#pragma once
// Square-set tests that tell from a move's own squares when an attack test cannot answer yes,
// so that a caller running one for every move (a reader of many games) skips most of them: a
// move opens no line to a king from an origin off the king's lines, and gives check only
// through such a line or by its own reach from the target.
#include "app/chess/bitboard.h"
#include "app/chess/board.h"
#include "app/chess/squarerays.h"

// True when the two squares (0-63) share a file, rank or diagonal.
inline bool SharesLine(int a, int b) {
    return ((SquareRays::kDiagonalLines[static_cast<std::size_t>(a)] |
             SquareRays::kOrthogonalLines[static_cast<std::size_t>(a)]) >>
                b &
            1) != 0;
}

// False when the piece code `piece`, having moved from -> to (0-63; no castling, no en passant),
// cannot check the king on `king`: its origin shares no line with the king, and from the target
// the piece does not reach the king by its own move. Where it answers true, IsCheckByMove
// decides.
inline bool MayGiveCheck(int piece, int king, int from, int to) {
    if (SharesLine(king, from))
        return true;
    const auto at = static_cast<std::size_t>(king);
    Bitboard reach = 0;
    switch (Piece::KindOf(piece)) {
    case Piece::kKnight:
        reach = SquareRays::kKnightLeaps[at];
        break;
    case Piece::kPawn:
        reach = SquareRays::kPawnSources[(piece & Piece::kBlack) != 0 ? 1 : 0][at];
        break;
    case Piece::kBishop:
        reach = SquareRays::kDiagonalLines[at];
        break;
    case Piece::kRook:
        reach = SquareRays::kOrthogonalLines[at];
        break;
    case Piece::kQueen:
        reach = SquareRays::kDiagonalLines[at] | SquareRays::kOrthogonalLines[at];
        break;
    default:
        break;
    }
    return (reach >> to & 1) != 0;
}
