#pragma once
// The square attack counter: how many White and Black pieces attack one square of a plain
// board, the cheapest and the dearest direct attacker of each side, and the class of the
// square that follows (outnumbered, protected, contested, attacked, defended, controlled).
// The board holds 64 piece codes, square = file * 8 + rank (a1 = 0, h8 = 63); codes 1 king,
// 2 queen, 3 knight, 4 bishop, 5 rook, 6 pawn for White, plus 8 for Black, 0 empty.
#include <array>
#include <cstdint>

using PieceBoard = std::array<std::uint8_t, 64>;

// The attackers of one side.
struct AttackTally {
    std::int32_t count = 0;      // attackers, those behind another on a line included
    std::int32_t cheapest = 127; // smallest attack value of a direct attacker; 127 when none
    std::int32_t dearest = 0;    // largest attack value of a direct attacker; 0 when none
};

// What one scan looks for from the square.
enum class AttackLineKind {
    KingStep,   // a king one step away
    KnightJump, // a knight one jump away
    Straight,   // queens and rooks along a rank or file, through each other
    Diagonal,   // queens and bishops along a diagonal, through each other
    Pawn,       // a pawn on the diagonal neighbour, and the diagonal behind it
};

// The attack values: king 90, queen 80, rook 44, bishop 34, knight 31, pawn 11.
inline constexpr int kKingAttack = 90;
inline constexpr int kQueenAttack = 80;
inline constexpr int kRookAttack = 44;
inline constexpr int kBishopAttack = 34;
inline constexpr int kKnightAttack = 31;
inline constexpr int kPawnAttack = 11;

// Class bits answered by ClassifySquare.
inline constexpr int kSquareLost = 1;        // outnumbered or attacked by a cheaper piece
inline constexpr int kSquareSafe = 2;        // the owner (or the side to move) has more
inline constexpr int kSquareContested = 4;   // even, or turned so by the adjustments
inline constexpr int kSquareAttacked = 8;    // occupied and attacked by the other side
inline constexpr int kSquareDefended = 16;   // occupied and defended by its own side
inline constexpr int kSquareUnattacked = 32; // nobody attacks the square (alone)

// Counts one attacker: with first set the value widens cheapest and dearest and first is
// cleared; the count always grows by one.
void AddAttacker(AttackTally& tally, bool& first, int value);

// Adds the attackers found from (file, rank) in one direction of the kind; each call has its
// own first flag per side. A pawn scan lifts the attacking pawn for the moment, scans the
// diagonal behind it and puts it back, so the board is the same afterwards.
void ScanAttackLine(PieceBoard& board, int file, int rank, int fileStep, int rankStep,
                    AttackTally& white, AttackTally& black, AttackLineKind kind);

// Both tallies afresh for the square: lines, diagonals, knight jumps, pawns and king steps.
void TallyAttackers(PieceBoard& board, AttackTally& white, AttackTally& black, int square);

// The class bits of the square from the two tallies (kSquare* values, combined).
int ClassifySquare(const PieceBoard& board, const AttackTally& white, const AttackTally& black,
                   int square, bool blackToMove);

// A threatened or contested class becomes a protected one for a capture that trades up or
// even (kinds without colour: 1 king to 6 pawn, 0 empty).
int AdjustCaptureClass(int classBits, int moverKind, int capturedKind);
