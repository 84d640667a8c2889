#pragma once
// Square-set tables of the board geometry (square = file × 8 + rank): the squares beyond a
// square in each of the eight directions, and the knight, king and pawn leaps. Move generation
// and the king-safety scan walk them instead of stepping square by square.
#include <array>
#include <bit>
#include <cstdint>

#include "app/chess/bitboard.h"
#include "app/chess/sliderattacks.h"

namespace SquareRays {

// The eight directions as (file step, rank step); the first four add to the square number
// (their nearest square in a set is its lowest), the last four subtract.
inline constexpr int kFileSteps[8] = {0, 1, 1, 1, 0, -1, -1, -1};
inline constexpr int kRankSteps[8] = {1, 1, 0, -1, -1, -1, 0, 1};

constexpr bool IsDiagonalDirection(int direction) {
    return (direction & 1) == 1;
}

constexpr bool IsIncreasingDirection(int direction) {
    // +1 (rank up), +9, +8 and +7 (file right, rank down) raise the square number.
    return direction < 4;
}

constexpr Bitboard SquareBit(int square) {
    return Bitboard{1} << square;
}

// The squares beyond a square in one direction, up to the edge.
constexpr std::array<std::array<Bitboard, 64>, 8> MakeRays() {
    std::array<std::array<Bitboard, 64>, 8> rays{};
    for (int direction = 0; direction < 8; ++direction) {
        for (int square = 0; square < 64; ++square) {
            int file = square >> 3;
            int rank = square & 7;
            Bitboard ray = 0;
            for (;;) {
                file += kFileSteps[direction];
                rank += kRankSteps[direction];
                if (file < 0 || file > 7 || rank < 0 || rank > 7)
                    break;
                ray |= SquareBit(file * 8 + rank);
            }
            rays[direction][square] = ray;
        }
    }
    return rays;
}

// The squares one leap away, for the leaps given as (file step, rank step) pairs.
template <int N>
constexpr std::array<Bitboard, 64> MakeLeaps(const int (&fileSteps)[N], const int (&rankSteps)[N]) {
    std::array<Bitboard, 64> leaps{};
    for (int square = 0; square < 64; ++square) {
        for (int i = 0; i < N; ++i) {
            const int file = (square >> 3) + fileSteps[i];
            const int rank = (square & 7) + rankSteps[i];
            if (file >= 0 && file <= 7 && rank >= 0 && rank <= 7)
                leaps[square] |= SquareBit(file * 8 + rank);
        }
    }
    return leaps;
}

inline constexpr int kKnightFiles[8] = {-2, -2, -1, -1, 1, 1, 2, 2};
inline constexpr int kKnightRanks[8] = {-1, 1, -2, 2, -2, 2, -1, 1};
inline constexpr int kKingFiles[8] = {0, 1, 1, 1, 0, -1, -1, -1};
inline constexpr int kKingRanks[8] = {1, 1, 0, -1, -1, -1, 0, 1};
// Where a pawn stands that attacks a square: one rank below it for a white pawn, above it for
// a black one (index: the pawn's colour).
inline constexpr int kPawnSourceFiles[2] = {-1, 1};
inline constexpr int kWhitePawnSourceRanks[2] = {-1, -1};
inline constexpr int kBlackPawnSourceRanks[2] = {1, 1};

inline constexpr auto kRays = MakeRays();
inline constexpr auto kKnightLeaps = MakeLeaps(kKnightFiles, kKnightRanks);
inline constexpr auto kKingLeaps = MakeLeaps(kKingFiles, kKingRanks);
inline constexpr std::array<std::array<Bitboard, 64>, 2> kPawnSources = {
    MakeLeaps(kPawnSourceFiles, kWhitePawnSourceRanks),
    MakeLeaps(kPawnSourceFiles, kBlackPawnSourceRanks)};

// The squares on the four diagonal rays of a square, and on its four orthogonal rays.
constexpr std::array<Bitboard, 64> MakeLines(bool diagonal) {
    const auto rays = MakeRays();
    std::array<Bitboard, 64> lines{};
    for (int square = 0; square < 64; ++square) {
        for (int direction = 0; direction < 8; ++direction) {
            if (IsDiagonalDirection(direction) == diagonal)
                lines[square] |= rays[direction][square];
        }
    }
    return lines;
}

inline constexpr auto kDiagonalLines = MakeLines(true);
inline constexpr auto kOrthogonalLines = MakeLines(false);

// The nearest occupied square of a non-empty set of squares along a direction.
inline int NearestAlong(int direction, Bitboard set) {
    return IsIncreasingDirection(direction) ? std::countr_zero(set) : 63 - std::countl_zero(set);
}

// Direction numbers of the tables, named by the square difference of one step.
inline constexpr int kUp = 0;        // +1
inline constexpr int kUpRight = 1;   // +9
inline constexpr int kRight = 2;     // +8
inline constexpr int kDownRight = 3; // +7
inline constexpr int kDown = 4;      // -1
inline constexpr int kDownLeft = 5;  // -9
inline constexpr int kLeft = 6;      // -8
inline constexpr int kUpLeft = 7;    // -7

// A whole line through a square as its two halves: `lower` the squares of smaller number, `upper`
// those of larger number.
struct LineHalves {
    Bitboard lower = 0;
    Bitboard upper = 0;
};

// The four lines through every square: the file (down, up), the rank (left, right), the
// diagonal (down-left, up-right) and the anti-diagonal (up-left, down-right).
constexpr std::array<std::array<LineHalves, 64>, 4> MakeLineHalves() {
    const auto rays = MakeRays();
    constexpr int kLowerDirections[4] = {kDown, kLeft, kDownLeft, kUpLeft};
    constexpr int kUpperDirections[4] = {kUp, kRight, kUpRight, kDownRight};
    std::array<std::array<LineHalves, 64>, 4> lines{};
    for (int line = 0; line < 4; ++line) {
        for (int square = 0; square < 64; ++square)
            lines[line][square] = {rays[kLowerDirections[line]][square],
                                   rays[kUpperDirections[line]][square]};
    }
    return lines;
}

inline constexpr auto kLineHalves = MakeLineHalves();

// The squares a slider on the line attacks: outward in both halves up to and including the
// first occupied square. The nearest blocker above is the lowest set bit of the upper half,
// the nearest below the highest of the lower half; the difference of the two (the lower
// bounded by square 0 when that half is empty) spans exactly the squares between them.
inline Bitboard LineAttacks(const LineHalves& line, Bitboard occupied) {
    const Bitboard upperBlockers = line.upper & occupied;
    const Bitboard lowestAbove = upperBlockers & (0 - upperBlockers);
    const int highestBelow = 63 - std::countl_zero((line.lower & occupied) | 1);
    return (line.lower | line.upper) & ((lowestAbove << 1) - (Bitboard{1} << highestBelow));
}

// The squares a bishop on the square attacks on the occupancy (from the lookup tables, which
// LineAttacks fills).
inline Bitboard BishopAttacks(int square, Bitboard occupied) {
    return SliderAttacks::Tables().Bishop(square, occupied);
}

// The squares a rook on the square attacks on the occupancy.
inline Bitboard RookAttacks(int square, Bitboard occupied) {
    return SliderAttacks::Tables().Rook(square, occupied);
}

// The squares strictly between two squares on one line; empty for squares on no common line:
// along each ray from the first square, the ray's squares short of the second one.
constexpr std::array<std::array<Bitboard, 64>, 64> MakeBetween() {
    std::array<std::array<Bitboard, 64>, 64> between{};
    for (int from = 0; from < 64; ++from)
        for (int direction = 0; direction < 8; ++direction)
            for (int to = 0; to < 64; ++to)
                if (kRays[direction][from] & SquareBit(to))
                    between[from][to] =
                        kRays[direction][from] & ~kRays[direction][to] & ~SquareBit(to);
    return between;
}

inline constexpr auto kBetween = MakeBetween();

// The squares of the first rank from the file of one square to that of another, both included
// (file steps are steps of 8).
constexpr std::array<std::array<Bitboard, 8>, 8> MakeFileSpans() {
    std::array<std::array<Bitboard, 8>, 8> spans{};
    for (int a = 0; a < 8; ++a)
        for (int b = 0; b < 8; ++b)
            for (int file = a < b ? a : b; file <= (a < b ? b : a); ++file)
                spans[a][b] |= SquareBit(file * 8);
    return spans;
}

inline constexpr auto kFileSpans = MakeFileSpans();

// The squares of one rank from one square to another, both included; both squares stand on
// that rank (the walks of castling).
inline Bitboard RankSpan(int from, int to) {
    return kFileSpans[from >> 3][to >> 3] << (from & 7);
}

} // namespace SquareRays
