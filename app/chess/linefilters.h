#pragma once
// Square-set tests answered from the geometry tables alone, inline for the loops that run them
// for every move (a reader of many games): the pieces of a kind that reach a square, and the
// filters that tell from a move's own squares when an attack test cannot answer yes (a move
// opens no line to a king from an origin off the king's lines, and gives check only through
// such a line or by its own reach from the target).
#include <bit>
#include <cstddef>

#include "app/chess/bitboard.h"
#include "app/chess/board.h"
#include "app/chess/squarerays.h"

// FindPieceSources answered from square sets: of `pieces` (the squares of the pieces of one
// code, of the kind: knight to king), those that reach the square (0-63), the occupied squares
// blocking. A caller that keeps the sets in step with its moves reads no board square.
inline Bitboard PieceSourcesAmong(Bitboard pieces, Bitboard occupied, int square, int kind) {
    const auto at = static_cast<std::size_t>(square);
    if (kind == Piece::kKnight)
        return SquareRays::kKnightLeaps[at] & pieces;
    if (kind == Piece::kKing)
        return SquareRays::kKingLeaps[at] & pieces;
    const bool diagonals = kind == Piece::kBishop || kind == Piece::kQueen;
    const bool lines = kind == Piece::kRook || kind == Piece::kQueen;
    // The pieces on the slider's lines from the square reach it when nothing stands between;
    // mostly none stands there, and then no line is looked along at all.
    Bitboard candidates = pieces & ((diagonals ? SquareRays::kDiagonalLines[at] : 0) |
                                    (lines ? SquareRays::kOrthogonalLines[at] : 0));
    Bitboard sources = 0;
    for (; candidates != 0; candidates &= candidates - 1) {
        const int from = std::countr_zero(candidates);
        if ((occupied & SquareRays::kBetween[at][static_cast<std::size_t>(from)]) == 0)
            sources |= Bitboard{1} << from;
    }
    return sources;
}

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
