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
    // Every slider on a line through the king checks it when nothing stands between them, and
    // pins the one own piece that does.
    const Bitboard snipers = (SquareRays::kDiagonalLines[king] & theirDiagonals) |
                             (SquareRays::kOrthogonalLines[king] & theirOrthogonal);
    for (Bitboard rest = snipers; rest != 0; rest &= rest - 1) {
        const int sniper = std::countr_zero(rest);
        const Bitboard between = SquareRays::kBetween[king][sniper] & occupied;
        if (between == 0) {
            checking |= SquareRays::SquareBit(sniper);
        } else if ((between & (between - 1)) == 0 && (between & theirs) == 0) {
            pinned |= between;
            pinLines[std::countr_zero(between)] =
                SquareRays::kBetween[king][sniper] | SquareRays::SquareBit(sniper);
        }
    }
    kingSquare = king;
    inCheck = checking != 0;
    const bool doubleCheck = (checking & (checking - 1)) != 0;
    // With one check only a capture of the checker or a step between it and the king helps
    // (a leaper's between set is empty).
    const Bitboard evasions =
        !inCheck ? ~Bitboard{0} : checking | SquareRays::kBetween[king][std::countr_zero(checking)];
    allowed = doubleCheck ? 0 : evasions & ~theirKings;
}

bool KingSafety::IsStandardCastlingSafe(int kind) const {
    const int kingFrom = kind <= Castling::kWhiteShort ? 32 : 39;
    const int step = kind == Castling::kWhiteShort || kind == Castling::kBlackShort ? 8 : -8;
    // The scan already knows whether the king on its own square stands in check.
    const bool startAttacked = kingFrom == kingSquare ? inCheck : IsAttackedNow(kingFrom);
    return !startAttacked && !IsAttackedNow(kingFrom + step) && !IsAttackedNow(kingFrom + 2 * step);
}

bool KingSafety::IsCastlingSafe(int kingTarget, int rookFrom, int rookTarget) const {
    if (inCheck)
        return false;
    // The squares the king crosses and its target, on the board as it stands.
    for (Bitboard passed =
             SquareRays::kBetween[kingSquare][kingTarget] | SquareRays::SquareBit(kingTarget);
         passed != 0; passed &= passed - 1) {
        if (IsAttackedNow(std::countr_zero(passed)))
            return false;
    }
    const Bitboard after =
        (occupied & ~SquareRays::SquareBit(kingSquare) & ~SquareRays::SquareBit(rookFrom)) |
        SquareRays::SquareBit(kingTarget) | SquareRays::SquareBit(rookTarget);
    return !IsAttacked(kingTarget, after);
}
