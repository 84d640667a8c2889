#include "app/chess/kingsafety.h"

#include <bit>

#include "app/chess/board.h"
#include "app/chess/position.h"
#include "app/chess/squarerays.h"

KingSafety::KingSafety(const ChessPosition& position)
    : KingSafety(position, SquareSetsOf(position.board.squares)) {}

KingSafety::KingSafety(const ChessPosition& position, Bitboard occupiedSquares,
                       Bitboard blackSquares)
    : KingSafety(position, [&] {
          BoardSquareSets sets = SquareSetsOf(position.board.squares);
          sets.occupied = occupiedSquares;
          sets.bits[3] = blackSquares;
          return sets;
      }()) {}

KingSafety::KingSafety(const ChessPosition& position, const BoardSquareSets& sets)
    : board(position.board.squares), occupied(sets.occupied) {
    side = position.sideToMove;
    const int king = side == 0 ? position.whiteKingSquare : position.blackKingSquare;
    if ((side != 0 && side != 1) || king > 63 ||
        board[king] != Piece::kKing + (side == 1 ? Piece::kBlack : 0))
        return;
    usable = true;
    // The kinds of the other side's pieces from the bits of their codes (kind = bits 0-2).
    theirs = sets.OfColour(1 - side);
    const Bitboard low = sets.bits[0] & theirs;
    const Bitboard middle = sets.bits[1] & theirs;
    const Bitboard high = sets.bits[2] & theirs;
    theirKings = low & ~middle & ~high;                     // 1
    const Bitboard theirQueens = ~low & middle & ~high;     // 2
    theirKnights = low & middle & ~high;                    // 3
    theirDiagonals = (~low & ~middle & high) | theirQueens; // 4
    theirOrthogonal = (low & ~middle & high) | theirQueens; // 5
    theirPawns = ~low & middle & high;                      // 6
    Bitboard checking = (SquareRays::kKnightLeaps[king] & theirKnights) |
                        (SquareRays::kPawnSources[1 - side][king] & theirPawns) |
                        (SquareRays::kKingLeaps[king] & theirKings);
    Bitboard evasions = checking != 0 ? checking : ~Bitboard{0};
    const bool sliderOnLines = (SquareRays::kDiagonalLines[king] & theirDiagonals) != 0 ||
                               (SquareRays::kOrthogonalLines[king] & theirOrthogonal) != 0;
    for (int direction = 0; sliderOnLines && direction < 8; ++direction) {
        const Bitboard ray = SquareRays::kRays[direction][king];
        const Bitboard sliders =
            SquareRays::IsDiagonalDirection(direction) ? theirDiagonals : theirOrthogonal;
        if ((ray & sliders) == 0)
            continue; // no slider on that line: neither check nor pin
        const Bitboard blockers = ray & occupied;
        const int first = SquareRays::NearestAlong(direction, blockers);
        if (sliders & SquareRays::SquareBit(first)) {
            checking |= SquareRays::SquareBit(first);
            evasions = ray & ~SquareRays::kRays[direction][first];
            continue;
        }
        if (theirs & SquareRays::SquareBit(first))
            continue;
        const Bitboard beyond = SquareRays::kRays[direction][first] & occupied;
        if (beyond != 0 &&
            (sliders & SquareRays::SquareBit(SquareRays::NearestAlong(direction, beyond)))) {
            pinned |= SquareRays::SquareBit(first);
            pinLines[first] = ray;
        }
    }
    kingSquare = king;
    inCheck = checking != 0;
    const bool doubleCheck = (checking & (checking - 1)) != 0;
    allowed = doubleCheck ? 0 : evasions & ~theirKings;
}

bool KingSafety::IsAttacked(int square, Bitboard occupancy) const {
    const Bitboard others = ~SquareRays::SquareBit(square);
    if ((SquareRays::kKnightLeaps[square] & theirKnights & others) ||
        (SquareRays::kPawnSources[1 - side][square] & theirPawns & others) ||
        (SquareRays::kKingLeaps[square] & theirKings & others))
        return true;
    if ((SquareRays::kDiagonalLines[square] & theirDiagonals) == 0 &&
        (SquareRays::kOrthogonalLines[square] & theirOrthogonal) == 0)
        return false;
    for (int direction = 0; direction < 8; ++direction) {
        const Bitboard ray = SquareRays::kRays[direction][square];
        const Bitboard sliders =
            SquareRays::IsDiagonalDirection(direction) ? theirDiagonals : theirOrthogonal;
        const Bitboard blockers = ray & occupancy;
        if ((ray & sliders) == 0 || blockers == 0)
            continue;
        if (sliders & SquareRays::SquareBit(SquareRays::NearestAlong(direction, blockers)))
            return true;
    }
    return false;
}

bool KingSafety::IsStandardCastlingSafe(int kind) const {
    const int kingFrom = kind <= Castling::kWhiteShort ? 32 : 39;
    const int step = kind == Castling::kWhiteShort || kind == Castling::kBlackShort ? 8 : -8;
    // The scan already knows whether the king on its own square stands in check.
    const bool startAttacked = kingFrom == kingSquare ? inCheck : IsAttackedNow(kingFrom);
    return !startAttacked && !IsAttackedNow(kingFrom + step) && !IsAttackedNow(kingFrom + 2 * step);
}
