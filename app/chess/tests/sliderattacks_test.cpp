#include "app/chess/sliderattacks.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "app/chess/board.h"
#include "app/chess/squarerays.h"

namespace {

// The squares a slider attacks by walking its directions square by square up to the edge or
// the first piece.
Bitboard WalkedAttacks(int square, Bitboard occupied, bool diagonal) {
    Bitboard attacks = 0;
    for (int direction = 0; direction < 8; ++direction) {
        if (SquareRays::IsDiagonalDirection(direction) != diagonal)
            continue;
        int file = FileOfSquare(square);
        int rank = RankOfSquare(square);
        for (;;) {
            file += SquareRays::kFileSteps[direction];
            rank += SquareRays::kRankSteps[direction];
            if (file < 0 || file > 7 || rank < 0 || rank > 7)
                break;
            const Bitboard bit = SquareRays::SquareBit(MakeSquare(file, rank));
            attacks |= bit;
            if ((occupied & bit) != 0)
                break;
        }
    }
    return attacks;
}

// Every occupancy of the squares along a slider's lines (the edges included, which block
// nothing) gives the walked set, and so do random boards, whose pieces off the lines the
// lookup must ignore; the piece's own square may be occupied or not.
TEST(SliderAttacks, LookupsAgreeWithTheWalkOnEveryOccupancyOfTheLines) {
    const SliderAttacks& tables = SliderAttacks::Tables();
    std::mt19937_64 random(20261219);
    for (int square = 0; square < 64; ++square) {
        for (const bool diagonal : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "square " << square << (diagonal ? " bishop" : " rook"));
            const Bitboard lines = diagonal ? SquareRays::kDiagonalLines[square]
                                            : SquareRays::kOrthogonalLines[square];
            const auto lookup = [&](Bitboard occupied) {
                return diagonal ? tables.Bishop(square, occupied) : tables.Rook(square, occupied);
            };
            int mismatches = 0;
            Bitboard occupancy = 0;
            do {
                const Bitboard withOthers = occupancy | (random() & ~lines);
                mismatches += lookup(occupancy) != WalkedAttacks(square, occupancy, diagonal);
                mismatches += lookup(withOthers) != WalkedAttacks(square, withOthers, diagonal);
                occupancy = (occupancy - lines) & lines;
            } while (occupancy != 0);
            EXPECT_EQ(mismatches, 0);
            EXPECT_EQ(lookup(~Bitboard{0}), WalkedAttacks(square, ~Bitboard{0}, diagonal));
        }
    }
}

} // namespace
