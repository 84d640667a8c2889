#include "app/chess/bitboard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr Bitboard Bit(int square) {
    return Bitboard{1} << square;
}

TEST(Bitboard, CountsAndExtremes) {
    EXPECT_EQ(CountBits64(~Bitboard{0}), 64);
    EXPECT_EQ(CountBits64(0), 0);
    EXPECT_EQ(CountBits8(0xA5), 4);
    EXPECT_EQ(LowestSquare(0), 63);
    EXPECT_EQ(HighestSquare(0), 0);
    EXPECT_EQ(LowestSquare(Bit(9) | Bit(40)), 9);
    EXPECT_EQ(HighestSquare(Bit(9) | Bit(40)), 40);
    EXPECT_EQ(HighestBitInByte(Bit(9) | Bit(12), 1), 4);
    EXPECT_EQ(LowestBitInByte(Bit(9) | Bit(12), 1), 1);
    EXPECT_EQ(LowestBitInByte(0, 1), 7);
}

TEST(Bitboard, ShiftRanksNeverWraps) {
    EXPECT_EQ(ShiftRanks(Bit(63), 1), 0u);
    EXPECT_EQ(ShiftRanks(Bit(0), -1), 0u);
    EXPECT_EQ(ShiftRanks(Bit(7), 1), 0u) << "a8 falls off rather than becoming b1";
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
    EXPECT_EQ(SquaresOnFileAboveOrBelow(all, 35, 0), Bit(36) | Bit(37) | Bit(38) | Bit(39));
    EXPECT_EQ(SquaresOnFileAboveOrBelow(all, 35, 1), Bit(32) | Bit(33) | Bit(34));
}

TEST(SquareArray, ListsAndTexts) {
    SquareArray squares;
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
