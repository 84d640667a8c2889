/*
 * Checks that equal pieces of both sides cancel out and the rest is listed by piece code, on
 * boards set up from FEN strings.
 */
#include "app/chess/position.h"
#include "app/chess/setupposition.h"
#include "app/notation/model/materialdifference.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

MaterialSurplus BalanceOf(const char* fen) {
    SetupPosition setup{SString(fen), kFenPieceLetters};
    const MaterialSurplus balance = MaterialDifference(setup.position->GetBoard());
    // Freed after the difference is taken, since the board is reached through the setup's
    // position.
    setup.Free();
    return balance;
}

TEST(MaterialDifferenceTest, OnlyTheSurplusIsLeft) {
    EXPECT_EQ(BalanceOf("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"),
              MaterialSurplus{})
        << "the start cancels out";
    // Black's two pawns against one leave a single 6; the knight is 3.
    const MaterialSurplus knightAgainstPawn = BalanceOf("4k3/pp6/8/8/8/8/P7/1N2K3 w - - 0 1");
    EXPECT_EQ(knightAgainstPawn.white, std::vector<int>{3});
    EXPECT_EQ(knightAgainstPawn.black, std::vector<int>{6});
    const MaterialSurplus twoRooks = BalanceOf("4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1");
    EXPECT_EQ(twoRooks.white, (std::vector<int>{5, 5}));
    EXPECT_TRUE(twoRooks.black.empty());
}

} // namespace
