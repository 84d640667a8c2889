/*
 * Checks the values given to captures on small boards, with a pawn counted as 100, a knight as 325
 * and a queen as 900. The same exchange is asked for by move, by a pair of bytes, by target square
 * and by scan, and the answers must agree. Squares are numbered file * 8 + rank, both from zero,
 * so d4 is 3 * 8 + 3 = 27.
 */
#include "app/chess/see.h"

#include <gtest/gtest.h>

#include "app/chess/position.h"
#include "app/chess/setupposition.h"

namespace {

// A position read from FEN for one test.
struct FenPosition {
    SetupPosition setup;
    explicit FenPosition(const char* fen) : setup(SString(fen), kFenPieceLetters) {}
    ~FenPosition() { setup.Free(); }
    const ChessPosition& operator*() const {
        return dynamic_cast<const ChessPosition&>(*setup.position);
    }
};

constexpr int d4 = 27, e5 = 36, c3 = 18, a7 = 6, b8 = 15;

// Each entry is the balance after one more capture. The opponent takes the smaller of 100 and 100
// - 900 = -800, and the first capture cannot be declined, so the result may be negative.
TEST(ExchangeEvaluation, MinimaxOfASwapList) {
    SwapList list;
    list.gains[0] = 100;
    list.gains[1] = 100 - 900;
    list.count = 2;
    EXPECT_EQ(ExchangeMinimax(list), -800);
}

TEST(ExchangeEvaluation, QueenTakesDefendedPawnLoses) {
    FenPosition position("4k3/8/5p2/4p3/8/8/8/4KQ2 w - - 0 1");
    EXPECT_EQ(Position::StaticExchange(*position, 40, e5), 100 - 900);
    EXPECT_EQ(ExchangeValueOfMoveByScan(*position, 40, e5), 100 - 900);
}

TEST(ExchangeEvaluation, PawnTakesUndefendedKnight) {
    FenPosition position("4k3/8/8/4n3/3P4/8/8/4K3 w - - 0 1");
    EXPECT_EQ(Position::StaticExchange(*position, d4, e5), 325);
    const std::uint8_t bytes[2] = {d4, e5};
    EXPECT_EQ(ExchangeValueOfMoveBytes(*position, bytes), 325);
    EXPECT_EQ(ExchangeValueOfSquare(*position, e5), 325);
    EXPECT_EQ(ExchangeValueOfSquareByScan(*position, e5), 325);
}

// The king on e8 does not reach b8, so nothing recaptures and the full 325 + 900 - 100 = 1125
// stands.
TEST(ExchangeEvaluation, CapturingPromotionGainsPieceAndPromotion) {
    FenPosition position("1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_EQ(CaptureGain(*position, a7, b8), 325 + 900 - 100);
    EXPECT_EQ(Position::StaticExchange(*position, a7, b8), 325 + 900 - 100);
}

TEST(ExchangeEvaluation, SquareWithoutAttackersIsZero) {
    FenPosition position("4k3/8/8/4n3/8/8/8/4K3 w - - 0 1");
    EXPECT_EQ(ExchangeValueOfSquare(*position, e5), 0);
    // 64 is one past the last square, 63, and stands for no attacker.
    EXPECT_EQ(LeastValuableAttackerOf(*position, e5), 64);
}

TEST(ExchangeEvaluation, ScanVersionsOnlyForStandardChess) {
    std::unique_ptr<Position> giveaway(CreatePosition(1));
    const auto& position = dynamic_cast<const ChessPosition&>(*giveaway);
    EXPECT_EQ(ExchangeValueOfMoveByScan(position, 8, c3), 0);
    EXPECT_EQ(ExchangeValueOfSquareByScan(position, c3), 0);
}

} // namespace

namespace {

TEST(ExchangeRank, AMoveIsRankedAboveTheBestCaptureOfItsPosition) {
    // White can take the undefended knight with the pawn; the king step neither wins nor loses.
    FenPosition position("4k3/8/8/4n3/3P4/8/8/4K3 w - - 0 1");
    std::int32_t value = 0;
    // The value is seen from the opponent, so winning the knight gives -325. The rank is the
    // distance from the best such value: -325 + 325 = 0 here, 0 + 325 = 325 for the king step.
    EXPECT_EQ(GetExchangeRank(*position, Move(d4, e5, 0), value), 0);
    EXPECT_EQ(value, -325);
    EXPECT_EQ(GetExchangeRank(*position, Move(32, 33, 0), value), 325); // Ke1-e2
    EXPECT_EQ(value, 0);
}

TEST(ExchangeRank, APositionWithoutLegalMovesRanksZero) {
    FenPosition mated("4k3/8/8/8/8/8/5PPP/3r2K1 w - - 0 1");
    std::int32_t value = 7;
    EXPECT_EQ(GetExchangeRank(*mated, Move(48, 49, 0), value), 0);
}

} // namespace
