// The driver's texts: placements with digit runs and separators, move texts, clock times with
// their bounds, results, and the position text that goes to the board.
#include "app/chess/position.h"
#include "app/game/eboard/eboardtexts.h"
#include "app/game/eboard/tests/eboardtesthelpers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

Board StartBoard() {
    Board board;
    board.SetStart(0);
    return board;
}

// The text runs from a8: 16 pieces, one run of 32 and 16 pieces make 64 squares. In the second
// text 8888 leaves no square for White's pieces.
TEST(EBoardTextsTest, PlacementOfTheStartWithOneRunOfThirtyTwoReadsAsTheStart) {
    EXPECT_TRUE(EBoardTexts::ReadPlacement(kStartPlacement).Equals(StartBoard()));
    EXPECT_FALSE(
        EBoardTexts::ReadPlacement("rnbqkbnrpppppppp8888PPPPPPPPRNBQKBNR").Equals(StartBoard()))
        << "the digits make one number, 8888 squares, which ends the board";
}

TEST(EBoardTextsTest, EverySeparatorIsOneMoreEmptySquare) {
    // The back rank ends at h8, the slash takes a7, and the eight pawns land on b7 to h7 and a6,
    // so an ordinary FEN placement reads as a different board.
    const Board board = EBoardTexts::ReadPlacement("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    EXPECT_FALSE(board.Equals(StartBoard()));
    EXPECT_EQ(board[MakeSquare(0, 7)], Piece::kRook | Piece::kBlack) << "a8 before any separator";
    EXPECT_EQ(board[MakeSquare(0, 6)], 0) << "a7 took the first separator";
    EXPECT_EQ(board[MakeSquare(1, 6)], Piece::kPawn | Piece::kBlack) << "shifted by one";
}

TEST(EBoardTextsTest, ShortTextsLeaveSquaresEmptyAndHugeRunsEndTheBoard) {
    EXPECT_TRUE(EBoardTexts::ReadPlacement(nullptr).Equals(Board()));
    // Four empty squares, a8 to d8, put the king on e8.
    const Board kingOnly = EBoardTexts::ReadPlacement("4k");
    EXPECT_EQ(kingOnly[MakeSquare(4, 7)], Piece::kKing | Piece::kBlack);
    // Twenty digits exceed even a 64-bit integer, so the run must be bounded rather than wrap
    // round to a small count that would place the K.
    const Board huge = EBoardTexts::ReadPlacement("99999999999999999999K");
    EXPECT_TRUE(huge.Equals(Board())) << "the run covers the whole board";
}

// Squares are numbered file * 8 + rank from zero: e2 is 4 * 8 + 1 = 33 and e4 is 35. The promotion
// carries no colour, so pa2na1 gives plain kKnight.
struct MoveCase {
    const char* name;
    const char* text;
    int from;
    int to;
    int promotion;
};

class EBoardMoveTextTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(EBoardMoveTextTest, ReadsSquaresAndPromotions) {
    const Move move = EBoardTexts::ReadMove(GetParam().text);
    EXPECT_EQ(move.from, GetParam().from);
    EXPECT_EQ(move.to, GetParam().to);
    EXPECT_EQ(move.promotion, GetParam().promotion);
}

// Two failures are told apart: a square outside the board gives 0 to 0, a short or null text 64 to
// 64. A from of 0 alone is no failure, since a1 to b1 is 0 to 8.
INSTANTIATE_TEST_SUITE_P(
    Texts, EBoardMoveTextTest,
    ::testing::Values(MoveCase{"Step", "Pe2Pe4", 33, 35, 0},
                      MoveCase{"BlackKnight", "ng8nf6", 55, 45, 0},
                      MoveCase{"Promotion", "Pb7Qb8", 14, 15, Piece::kQueen},
                      MoveCase{"BlackUnderPromotion", "pa2na1", 1, 0, Piece::kKnight},
                      MoveCase{"CaptureIsNoPromotion", "Pe4pd5", 35, 28, 0},
                      MoveCase{"OffTheBoard", "Pe2Pe9", 0, 0, 0},
                      MoveCase{"FromTheCornerA1", "Ra1Rb1", 0, 8, 0},
                      MoveCase{"FromBelowTheFirstRank", "Pe0Pe4", 0, 0, 0},
                      MoveCase{"FromBeforeTheAFile", "P`2Pe4", 0, 0, 0},
                      MoveCase{"ToPastTheHFile", "Ph2Pi3", 0, 0, 0},
                      MoveCase{"ToPastTheEighthRank", "Pa7Pa9", 0, 0, 0},
                      MoveCase{"Short", "Pe2Pe", 64, 64, 0}, MoveCase{"Null", nullptr, 64, 64, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EBoardTextsTest, ClockTextsOfOneTwoAndThreeNumbersAndTheirBounds) {
    struct Case {
        const char* text;
        std::int32_t seconds;
    };
    // A fourth number runs on into the third: 1:2:3:4 is 3600 + 120 + 34 = 3754. 999999 hours are
    // about 3.6 billion seconds, more than a signed 32-bit value holds, so the bound is answered.
    for (const Case& item :
         {Case{"5:00", 300}, Case{"1:00:00", 3600}, Case{"0:04:59", 299}, Case{"45", 45},
          Case{"", 0}, Case{nullptr, 0}, Case{"1h:2m:3s", 3723}, Case{"1:2:3:4", 3754},
          Case{"99999999999:00:00", EBoardTexts::kMaxClockSeconds},
          Case{"999999:59:59", EBoardTexts::kMaxClockSeconds}})
        EXPECT_EQ(EBoardTexts::ReadClockSeconds(item.text), item.seconds)
            << (item.text ? item.text : "(null)");
    // The product is formed in 64 bits so that the check itself cannot overflow.
    EXPECT_GT(std::int64_t{EBoardTexts::kMaxClockSeconds} * 100, 0);
    EXPECT_LE(std::int64_t{EBoardTexts::kMaxClockSeconds} * 100, std::int64_t{INT32_MAX});
}

TEST(EBoardTextsTest, OnlyTheThreeFullResultTextsAreResults) {
    EXPECT_EQ(EBoardTexts::ReadResult("1-0"), EBoardTexts::kWhiteWins);
    EXPECT_EQ(EBoardTexts::ReadResult("0-1"), EBoardTexts::kBlackWins);
    EXPECT_EQ(EBoardTexts::ReadResult("1/2-1/2"), EBoardTexts::kDraw);
    for (const char* text : {"1/2", "1-0 ", "*", "", static_cast<const char*>(nullptr)})
        EXPECT_EQ(EBoardTexts::ReadResult(text), EBoardTexts::kNoResult);
}

TEST(EBoardTextsTest, ThePositionGoesAsFenWithMoveNumberOne) {
    TestKernel kernel;
    kernel.Play({"e2e4", "e7e5", "g1f3"});
    // Three half-moves were played, yet the counters at the end of the expected text stay 0 and 1.
    EXPECT_EQ(std::string(EBoardTexts::PositionText(kernel.Current()).GetStr()),
              "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 0 1");
}

} // namespace
