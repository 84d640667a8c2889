/*
 * Checks the bitboard helpers against answers from a slower loop or from sets small enough to work
 * out by hand. A square's index is file * 8 + rank, so a1 is 0, a8 is 7, b1 is 8, and each byte of
 * a Bitboard holds one file. The board readers are compared with SquareSetsByByte on random
 * boards. The other tests build small sets with Bit and pass them to the counting, shifting,
 * region and SquareArray functions.
 */
#include "app/chess/bitboard.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

constexpr Bitboard Bit(int square) {
    // The 1 is widened to a Bitboard before the shift, since a plain int could not be shifted as
    // far as square 63.
    return Bitboard{1} << square;
}

// The square sets of a board by looking at each byte.
BoardSquareSets SquareSetsByByte(const std::uint8_t* squares) {
    // The |= steps below count on a new BoardSquareSets starting with empty sets.
    BoardSquareSets sets;
    for (int square = 0; square < 64; ++square) {
        if (squares[square] != 0)
            sets.occupied |= Bit(square);
        // Each of the low four bits has its own set: a byte of 5 on square 9 adds square 9 to
        // bits[0] and bits[2]. A byte of 16 counts as occupied but enters none of the four.
        for (int bit = 0; bit < 4; ++bit) {
            if ((squares[square] >> bit) & 1)
                sets.bits[bit] |= Bit(square);
        }
    }
    return sets;
}

// Boards of every piece code on random squares, and bytes beyond the codes (whose high bits
// the sets ignore): both readers give the sets byte by byte gives.
TEST(Bitboard, SquareSetsOfBoardsAgreeWithTheBytes) {
    // The fixed seed makes the boards the same on each run, so a failing round can be repeated.
    std::mt19937 random(20261219);
    for (int round = 0; round < 200; ++round) {
        std::uint8_t squares[64];
        // Even rounds stay within the four-bit codes 0 to 15, odd rounds use the whole byte.
        const int largest = round % 2 == 0 ? 15 : 255;
        for (std::uint8_t& square : squares)
            square = random() % 3 == 0 ? static_cast<std::uint8_t>(random() % (largest + 1)) : 0;
        const BoardSquareSets expected = SquareSetsByByte(squares);
        const auto expectSame = [&](const BoardSquareSets& sets, const char* reader) {
            EXPECT_EQ(sets.occupied, expected.occupied) << reader << " round " << round;
            for (int bit = 0; bit < 4; ++bit)
                EXPECT_EQ(sets.bits[bit], expected.bits[bit])
                    << reader << " round " << round << " bit " << bit;
        };
        expectSame(SquareSetsOf(squares), "SquareSetsOf");
        // The wide reader is called only after this query says the machine can run it.
        if (HasWideBoardReads()) {
            BoardSquareSets wide;
            SquareSetsOfWide(squares, wide);
            expectSame(wide, "SquareSetsOfWide");
        }
    }
}

TEST(Bitboard, CountsAndExtremes) {
    EXPECT_EQ(CountBits64(~Bitboard{0}), 64);
    EXPECT_EQ(CountBits64(0), 0);
    EXPECT_EQ(CountBits8(0xA5), 4);
    // An empty set gives the far end of the range, not an error value, so a caller who must tell
    // it from a real square has to test for zero first.
    EXPECT_EQ(LowestSquare(0), 63);
    EXPECT_EQ(HighestSquare(0), 0);
    EXPECT_EQ(LowestSquare(Bit(9) | Bit(40)), 9);
    EXPECT_EQ(HighestSquare(Bit(9) | Bit(40)), 40);
    // Byte 1 holds bits 8 to 15, and the result counts from the start of the byte: 12 - 8 = 4 and
    // 9 - 8 = 1.
    EXPECT_EQ(HighestBitInByte(Bit(9) | Bit(12), 1), 4);
    EXPECT_EQ(LowestBitInByte(Bit(9) | Bit(12), 1), 1);
    EXPECT_EQ(LowestBitInByte(0, 1), 7);
}

TEST(Bitboard, ShiftRanksNeverWraps) {
    EXPECT_EQ(ShiftRanks(Bit(63), 1), 0u);
    EXPECT_EQ(ShiftRanks(Bit(0), -1), 0u);
    EXPECT_EQ(ShiftRanks(Bit(7), 1), 0u) << "a8 falls off rather than becoming b1";
    // Ranks are neighbouring bits within a file's byte, so e2 (33) moved up two ranks is e4 (35).
    EXPECT_EQ(ShiftRanks(Bit(33), 2), Bit(35));
    EXPECT_EQ(ShiftRanks(Bit(35), -3), Bit(32));
}

TEST(Bitboard, FilesRanksAndRegions) {
    const Bitboard all = ~Bitboard{0};
    EXPECT_EQ(FileOf(all, 4), Bitboard{0xFF} << 32);
    EXPECT_EQ(CountBits64(RankOf(all, 3)), 8);
    EXPECT_EQ(CentreSquares(all), Bit(27) | Bit(28) | Bit(35) | Bit(36));
    EXPECT_EQ(CountBits64(ExtendedCentre(all)), 16);
    EXPECT_EQ(CountBits64(InnerSquares(all)), 36);
    EXPECT_EQ(CountBits64(EdgeSquares(all)), 28);
    // The last argument picks the direction, 0 for above and 1 for below, and the square itself
    // (35, e4) is in neither result.
    EXPECT_EQ(SquaresOnFileAboveOrBelow(all, 35, 0), Bit(36) | Bit(37) | Bit(38) | Bit(39));
    EXPECT_EQ(SquaresOnFileAboveOrBelow(all, 35, 1), Bit(32) | Bit(33) | Bit(34));
}

TEST(SquareArray, ListsAndTexts) {
    SquareArray squares;
    // Squares 0, 9 and 18 are a1, b2 and c3. The text puts a plus before the last square and
    // commas between the earlier ones.
    squares.FromBitboard(Bit(0) | Bit(9) | Bit(18));
    ASSERT_EQ(squares.count, 3);
    EXPECT_EQ(std::string(squares.ToText().GetStr()), "a1, b2+c3");
    EXPECT_TRUE(squares.Contains(9));
    EXPECT_FALSE(squares.Contains(10));
    SquareArray one;
    one.FromBitboard(Bit(0));
    EXPECT_EQ(std::string(one.ToText().GetStr()), "a1");
    SquareArray two;
    two.FromBitboard(Bit(0) | Bit(9));
    EXPECT_EQ(std::string(two.ToText().GetStr()), "a1+b2");
    SquareArray copy;
    copy.CopyFrom(squares);
    EXPECT_EQ(copy.count, 3);
    EXPECT_EQ(copy.squares[2], 18);
}

} // namespace
