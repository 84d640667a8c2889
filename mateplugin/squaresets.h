#pragma once
// Square sets of the mate solver's board: a 64-bit value whose bit n stands for square n
// (square = file * 8 + rank, so one byte holds one file, a1 = bit 0, h8 = bit 63), the
// squares each piece attacks from a square, and the squares between two squares on a line.
// Sliding pieces look up their attacks by a multiply-and-shift of the blockers ("magic"
// factors); the tables are built once per process, by AttackTables::Build, before the first
// board is set up.
#include <bit>
#include <cstdint>

namespace mate {

using SquareSet = std::uint64_t;

constexpr SquareSet kRank1 = 0x0101010101010101ull;
constexpr SquareSet kRank8 = 0x8080808080808080ull;
constexpr SquareSet kFileA = 0x00000000000000FFull;
constexpr SquareSet kFileH = 0xFF00000000000000ull;

constexpr SquareSet SquareBit(int square) {
    return SquareSet{1} << square;
}
// By sums of ever wider bit fields: inline, since the build does not assume the processor's
// population-count instruction.
inline int CountSquares(SquareSet set) {
    set -= (set >> 1) & 0x5555555555555555ull;
    set = (set & 0x3333333333333333ull) + ((set >> 2) & 0x3333333333333333ull);
    set = (set + (set >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((set * 0x0101010101010101ull) >> 56);
}
// The lowest square of a set that is not empty.
inline int LowestSquare(SquareSet set) {
    return std::countr_zero(set);
}
// Takes the lowest square off the set and answers it (the set must not be empty).
inline int PopLowestSquare(SquareSet& set) {
    const int square = std::countr_zero(set);
    set &= set - 1;
    return square;
}
inline bool HasMoreThanOne(SquareSet set) {
    return (set & (set - 1)) != 0;
}

// One step of every square of the set; squares leaving the board fall off.
constexpr SquareSet StepUp(SquareSet set) {
    return (set << 1) & ~kRank1;
}
constexpr SquareSet StepDown(SquareSet set) {
    return (set >> 1) & ~kRank8;
}

// Pieces' attacks from one square. Pawn attacks are those of a pawn of the side (0 White,
// 1 Black) standing on the square, wherever it stands.
class AttackTables {
public:
    // Builds the tables once; later calls return at once.
    static void Build();

    static SquareSet King(int square) { return kings[square]; }
    static SquareSet Knight(int square) { return knights[square]; }
    static SquareSet Pawn(int colour, int square) { return pawns[colour][square]; }
    static SquareSet Bishop(int square, SquareSet occupied) {
        return bishopSlides[square].Attacks(occupied);
    }
    static SquareSet Rook(int square, SquareSet occupied) {
        return rookSlides[square].Attacks(occupied);
    }
    static SquareSet Queen(int square, SquareSet occupied) {
        return Bishop(square, occupied) | Rook(square, occupied);
    }
    // The squares strictly between two squares on one rank, file or diagonal; empty when they
    // share none.
    static SquareSet Between(int a, int b) { return between[a][b]; }
    // The whole line through two squares on one rank, file or diagonal; empty when they share
    // none.
    static SquareSet Line(int a, int b) { return lines[a][b]; }

private:
    // Where the attacks of one slider on one square are found: the blockers that matter,
    // multiplied by the factor and shifted, index the square's part of the attack table.
    struct Slide {
        SquareSet mask = 0;
        SquareSet factor = 0;
        const SquareSet* attacks = nullptr;
        int shift = 64;
        SquareSet Attacks(SquareSet occupied) const {
            return attacks[((occupied & mask) * factor) >> shift];
        }
    };
    static void BuildSlides(Slide* slides, const SquareSet* factors, SquareSet* table,
                            const int (*steps)[2]);

    static SquareSet kings[64];
    static SquareSet knights[64];
    static SquareSet pawns[2][64];
    static SquareSet between[64][64];
    static SquareSet lines[64][64];
    static Slide bishopSlides[64];
    static Slide rookSlides[64];
    static SquareSet bishopTable[5248];
    static SquareSet rookTable[102400];
};

} // namespace mate
