#pragma once
// The checks and pins on the king of the side to move, worked out once per generated move list
// on square sets of the board, so that the list's moves are tested for king safety without
// playing them: the legality filter of standard chess and Chess960 move lists.
#include <cstdint>

#include "app/chess/bitboard.h"
#include "app/chess/board.h"
#include "app/chess/squarerays.h"

class ChessPosition;

// King safety of one position of standard chess or Chess960 (square = file × 8 + rank).
class KingSafety {
public:
    // Scans the position; IsUsable tells whether the position allows the quick answers.
    explicit KingSafety(const ChessPosition& position);
    // The same with the board's OccupiedSquares and BlackBitSquares already at hand.
    KingSafety(const ChessPosition& position, Bitboard occupiedSquares, Bitboard blackSquares);
    // The same with the board's square sets already at hand.
    KingSafety(const ChessPosition& position, const BoardSquareSets& sets);

    // True when the side to move is 0 or 1 and its king stands on the king square the
    // position keeps; otherwise callers test each move by playing it.
    bool IsUsable() const { return usable; }
    // True when a generated move (not castling, not en passant) leaves the mover's king
    // unattacked, as ChessPosition::IsKingSafeAfter answers it; only while IsUsable.
    bool IsSafe(int from, int to) const {
        const Bitboard target = Bitboard{1} << to;
        if (Piece::KindOf(board[from]) == Piece::kKing)
            return (theirKings & target) == 0 && !IsAttacked(to, occupied & ~(Bitboard{1} << from));
        return (TargetsFor(from) & target) != 0;
    }
    // Where a piece other than the king on `from` may go without leaving the king attacked
    // (captures of the checker and blocks included); only while IsUsable.
    Bitboard TargetsFor(int from) const {
        return (pinned & (Bitboard{1} << from)) != 0 ? allowed & pinLines[from] : allowed;
    }
    // True when a piece other than the king on `from` may go wherever it could without the
    // king (no check, no pin); TargetsFor then holds every square but the other side's kings.
    bool IsUnrestricted(int from) const {
        return !inCheck && (pinned & SquareRays::SquareBit(from)) == 0;
    }
    // True when a piece of the other side attacks the square as the board stands.
    bool IsAttackedNow(int square) const { return IsAttacked(square, occupied); }
    // Of the squares next to the kept king square that hold no own piece, those the king may
    // step to: no king of the other side stands there and, with the king gone from its square,
    // no piece of the other side attacks it; only while IsUsable.
    Bitboard SafeKingSteps(Bitboard steps) const;
    // True when a standard-chess castling of the kind (a castling flag of MoveFlag) whose
    // squares are free passes no attacked square: the king's start, crossing and landing.
    bool IsStandardCastlingSafe(int kind) const;
    // True when a castling of the king on the kept king square along its rank, the king
    // crossing and landing on `kingPasses` (its own square left out) to `kingTarget` and the
    // rook going from `rookFrom` to `rookTarget` on the same rank, passes no attacked square
    // and leaves the king unattacked once both pieces stand on their targets (a rook that
    // shielded the king from its side may have left).
    bool IsCastlingSafe(Bitboard kingPasses, int kingTarget, int rookFrom, int rookTarget) const {
        // Its own square by the check found already, the squares it crosses and lands on in
        // one look at the board as it stands.
        if (inCheck || IsAnyAttackedBesideKing(kingPasses))
            return false;
        // King and rook leave and land on one rank, so the only line they open onto the target
        // (through the rook's start or the king's) is that rank: without a rook or queen of
        // the other side on it, the target stays unattacked.
        constexpr Bitboard kFirstRank = 0x0101010101010101ull;
        if ((theirOrthogonal & (kFirstRank << (kingTarget & 7))) == 0)
            return true;
        const Bitboard after =
            (occupied & ~SquareRays::SquareBit(kingSquare) & ~SquareRays::SquareBit(rookFrom)) |
            SquareRays::SquareBit(kingTarget) | SquareRays::SquareBit(rookTarget);
        return !IsAttacked(kingTarget, after);
    }
    // The king square of the side to move; only while IsUsable.
    int KingSquare() const { return kingSquare; }
    // The own pieces that shield the king from a slider; only while IsUsable.
    Bitboard PinnedSquares() const { return pinned; }
    // Where a piece other than the king that no pin holds may go; only while IsUsable.
    Bitboard AllowedSquares() const { return allowed; }

private:
    // True when a piece of the other side attacks the square on the occupancy, leaving out
    // the other side's piece on the square itself (it is being captured).
    bool IsAttacked(int square, Bitboard occupancy) const {
        const Bitboard others = ~SquareRays::SquareBit(square);
        if (((SquareRays::kKnightLeaps[square] & theirKnights) |
             (SquareRays::kPawnSources[1 - side][square] & theirPawns) |
             (SquareRays::kKingLeaps[square] & theirKings)) &
            others)
            return true;
        // The slides are worked out only for lines that hold a slider of the other side.
        const Bitboard diagonals = SquareRays::kDiagonalLines[square] & theirDiagonals;
        if (diagonals != 0 && (SquareRays::BishopAttacks(square, occupancy) & diagonals) != 0)
            return true;
        const Bitboard orthogonal = SquareRays::kOrthogonalLines[square] & theirOrthogonal;
        return orthogonal != 0 && (SquareRays::RookAttacks(square, occupancy) & orthogonal) != 0;
    }

    // Every square a piece of the other side attacks with the king of the side to move gone
    // from the board; worked out on the first question and kept.
    Bitboard AttackedSquares() const;
    // True when a piece of the other side attacks one of the squares, none of them the king's;
    // only while the king is not in check. By the map when it is known or two squares or more
    // are asked about (it is then worked out), else square by square.
    bool IsAnyAttackedBesideKing(Bitboard squares) const;

    const std::uint8_t* board = nullptr;
    Bitboard occupied = 0;
    Bitboard theirs = 0;          // pieces of the side not to move
    Bitboard theirKnights = 0;    //
    Bitboard theirPawns = 0;      //
    Bitboard theirKings = 0;      //
    Bitboard theirDiagonals = 0;  // bishops and queens
    Bitboard theirOrthogonal = 0; // rooks and queens
    Bitboard pinned = 0;          // own pieces that shield the king from a slider
    Bitboard allowed = 0;  // where other pieces than the king may go: anywhere but onto a king,
                           // and with one check only onto the checker or between it and the king
    Bitboard pinLines[64]; // for a pinned square: where it may go (valid where pinned)
    mutable Bitboard attacked = 0;      // AttackedSquares, once worked out
    mutable bool attackedKnown = false; // whether `attacked` holds it
    int side = 0;
    int kingSquare = 64;  // the king of the side to move
    bool inCheck = false; // a piece of the other side attacks it
    bool usable = false;
};
