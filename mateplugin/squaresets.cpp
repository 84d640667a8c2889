#include "mateplugin/squaresets.h"

#include <cstdlib>
#include <mutex>

namespace mate {

SquareSet AttackTables::kings[64];
SquareSet AttackTables::knights[64];
SquareSet AttackTables::pawns[2][64];
SquareSet AttackTables::between[64][64];
SquareSet AttackTables::lines[64][64];
AttackTables::Slide AttackTables::bishopSlides[64];
AttackTables::Slide AttackTables::rookSlides[64];
SquareSet AttackTables::bishopTable[5248];
SquareSet AttackTables::rookTable[102400];

namespace {

// Steps as (files, ranks).
constexpr int kKingOffsets[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                    {0, 1},   {1, -1}, {1, 0},  {1, 1}};
constexpr int kKnightOffsets[8][2] = {{-2, -1}, {-2, 1}, {-1, -2}, {-1, 2},
                                      {1, -2},  {1, 2},  {2, -1},  {2, 1}};
constexpr int kDiagonalOffsets[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
constexpr int kStraightOffsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

bool OnBoard(int file, int rank) {
    return file >= 0 && file < 8 && rank >= 0 && rank < 8;
}

int SquareAt(int file, int rank) {
    return file * 8 + rank;
}

// The squares one step away from the square, for each step that stays on the board.
SquareSet StepTargets(int square, const int (*steps)[2], int count) {
    SquareSet targets = 0;
    for (int i = 0; i < count; ++i) {
        const int file = square / 8 + steps[i][0];
        const int rank = square % 8 + steps[i][1];
        if (OnBoard(file, rank)) {
            targets |= SquareBit(SquareAt(file, rank));
        }
    }
    return targets;
}

// The squares a slider reaches from the square in the four directions, up to and including
// the first occupied square of each.
SquareSet SlideTargets(int square, SquareSet occupied, const int (*steps)[2]) {
    SquareSet targets = 0;
    for (int i = 0; i < 4; ++i) {
        int file = square / 8 + steps[i][0];
        int rank = square % 8 + steps[i][1];
        while (OnBoard(file, rank)) {
            const SquareSet bit = SquareBit(SquareAt(file, rank));
            targets |= bit;
            if (occupied & bit) {
                break;
            }
            file += steps[i][0];
            rank += steps[i][1];
        }
    }
    return targets;
}

// The squares whose occupation changes a slider's attacks from the square: its rays without
// their last square.
SquareSet RelevantBlockers(int square, const int (*steps)[2]) {
    SquareSet mask = 0;
    for (int i = 0; i < 4; ++i) {
        int file = square / 8 + steps[i][0];
        int rank = square % 8 + steps[i][1];
        while (OnBoard(file + steps[i][0], rank + steps[i][1])) {
            mask |= SquareBit(SquareAt(file, rank));
            file += steps[i][0];
            rank += steps[i][1];
        }
    }
    return mask;
}

// A fixed sequence of pseudo-random numbers (xorshift64*), so that every process finds the same
// factors in the same time.
class FactorSource {
public:
    explicit FactorSource(std::uint64_t seed) : state(seed) {}
    // Few set bits make good factors.
    std::uint64_t Sparse() { return Next() & Next() & Next(); }

private:
    std::uint64_t Next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 2685821657736338717ull;
    }
    std::uint64_t state;
};

// The squares from the square (not included) to the edge, along the step or against it.
SquareSet Ray(int square, const int (&step)[2], int sense = 1) {
    SquareSet ray = 0;
    for (int file = square / 8 + sense * step[0], rank = square % 8 + sense * step[1];
         OnBoard(file, rank); file += sense * step[0], rank += sense * step[1]) {
        ray |= SquareBit(SquareAt(file, rank));
    }
    return ray;
}

} // namespace

// For each square: every subset of its relevant blockers with the attacks it leaves, then a
// factor that sends the subsets with different attacks to different table entries.
void AttackTables::BuildSlides(Slide* slides, SquareSet* table, const int (*steps)[2]) {
    static SquareSet subsets[4096];
    static SquareSet reference[4096];
    static int tried[4096];
    int attempt = 0;
    SquareSet* next = table;
    for (int square = 0; square < 64; ++square) {
        Slide& slide = slides[square];
        slide.mask = RelevantBlockers(square, steps);
        slide.shift = 64 - CountSquares(slide.mask);
        slide.attacks = next;
        int size = 0;
        SquareSet subset = 0;
        do {
            subsets[size] = subset;
            reference[size] = SlideTargets(square, subset, steps);
            ++size;
            subset = (subset - slide.mask) & slide.mask;
        } while (subset != 0);
        FactorSource source(0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(square + 1) * 7919);
        for (bool fits = false; !fits;) {
            slide.factor = source.Sparse();
            if (CountSquares((slide.mask * slide.factor) >> 56) < 6) {
                continue;
            }
            ++attempt;
            fits = true;
            for (int i = 0; i < size && fits; ++i) {
                const std::size_t index = (subsets[i] * slide.factor) >> slide.shift;
                if (tried[index] != attempt) {
                    tried[index] = attempt;
                    next[index] = reference[i];
                } else if (next[index] != reference[i]) {
                    fits = false;
                }
            }
        }
        next += size;
    }
}

void AttackTables::Build() {
    static std::once_flag built;
    std::call_once(built, [] {
        for (int square = 0; square < 64; ++square) {
            kings[square] = StepTargets(square, kKingOffsets, 8);
            knights[square] = StepTargets(square, kKnightOffsets, 8);
            const int pawnSteps[2][2][2] = {{{-1, 1}, {1, 1}}, {{-1, -1}, {1, -1}}};
            pawns[0][square] = StepTargets(square, pawnSteps[0], 2);
            pawns[1][square] = StepTargets(square, pawnSteps[1], 2);
        }
        BuildSlides(bishopSlides, bishopTable, kDiagonalOffsets);
        BuildSlides(rookSlides, rookTable, kStraightOffsets);
        for (int a = 0; a < 64; ++a) {
            for (const auto& step : kKingOffsets) {
                SquareSet passed = 0;
                for (int file = a / 8 + step[0], rank = a % 8 + step[1]; OnBoard(file, rank);
                     file += step[0], rank += step[1]) {
                    const int b = SquareAt(file, rank);
                    between[a][b] = passed;
                    lines[a][b] = Ray(a, step) | Ray(a, step, -1) | SquareBit(a);
                    passed |= SquareBit(b);
                }
            }
        }
    });
}

} // namespace mate
