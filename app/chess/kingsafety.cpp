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

Bitboard KingSafety::SafeKingSteps(Bitboard steps) const {
    steps &= ~theirKings;
    // From two squares on, or once it is known, one map of the other side's attacks is the
    // cheaper look.
    if (attackedKnown || (steps & (steps - 1)) != 0)
        return steps & ~AttackedSquares();
    Bitboard safe = 0;
    for (Bitboard rest = steps; rest != 0; rest &= rest - 1) {
        if (!IsAttacked(std::countr_zero(rest), occupied & ~SquareRays::SquareBit(kingSquare)))
            safe |= rest & (0 - rest);
    }
    return safe;
}

Bitboard KingSafety::AttackedSquares() const {
    if (attackedKnown)
        return attacked;
    const Bitboard occupancy = occupied & ~SquareRays::SquareBit(kingSquare);
    constexpr Bitboard kTopRank = 0x8080808080808080ull;
    constexpr Bitboard kBottomRank = 0x0101010101010101ull;
    // A pawn attacks one rank forward on the neighbouring files: file steps are steps of 8.
    Bitboard squares =
        side == 1 ? ((theirPawns & ~kTopRank) << 9) | ((theirPawns & ~kTopRank) >> 7)
                  : ((theirPawns & ~kBottomRank) << 7) | ((theirPawns & ~kBottomRank) >> 9);
    for (Bitboard rest = theirKnights; rest != 0; rest &= rest - 1)
        squares |= SquareRays::kKnightLeaps[std::countr_zero(rest)];
    for (Bitboard rest = theirKings; rest != 0; rest &= rest - 1)
        squares |= SquareRays::kKingLeaps[std::countr_zero(rest)];
    for (Bitboard rest = theirDiagonals; rest != 0; rest &= rest - 1)
        squares |= SquareRays::BishopAttacks(std::countr_zero(rest), occupancy);
    for (Bitboard rest = theirOrthogonal; rest != 0; rest &= rest - 1)
        squares |= SquareRays::RookAttacks(std::countr_zero(rest), occupancy);
    attacked = squares;
    attackedKnown = true;
    return attacked;
}

bool KingSafety::IsAnyAttackedBesideKing(Bitboard squares) const {
    // The map leaves the king out of the board; a square it then shows attacked only through
    // the king's square lies on a line through the king, whose attacker checks the king. As
    // for the king's steps, from two squares on the map is the cheaper look.
    if (attackedKnown || (squares & (squares - 1)) != 0)
        return (squares & AttackedSquares()) != 0;
    for (; squares != 0; squares &= squares - 1) {
        if (IsAttackedNow(std::countr_zero(squares)))
            return true;
    }
    return false;
}

bool KingSafety::IsStandardCastlingSafe(int kind) const {
    const int kingFrom = kind <= Castling::kWhiteShort ? 32 : 39;
    const int step = kind == Castling::kWhiteShort || kind == Castling::kBlackShort ? 8 : -8;
    const Bitboard passed =
        SquareRays::SquareBit(kingFrom + step) | SquareRays::SquareBit(kingFrom + 2 * step);
    // The scan already knows whether the king on its own square stands in check.
    if (kingFrom == kingSquare)
        return !inCheck && !IsAnyAttackedBesideKing(passed);
    return !IsAttackedNow(kingFrom) && !IsAttackedNow(kingFrom + step) &&
           !IsAttackedNow(kingFrom + 2 * step);
}
