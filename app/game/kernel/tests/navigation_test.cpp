// Navigation of a kernel without a view: jumps between sibling variations, leaving a variation
// without a question, and finding a position in the game.
#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Kernel = GameDocument::MiniGameKernel;

// 1.e4 e5 2.Nf3 with the variations 1.d4 d5 (index 0) and 1.c4 (index 1) at the first move.
class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* move : {"e2e4", "e7e5", "g1f3"})
            kernel.PlayMove(MoveOf(move), GameCursor::kModeAsk);
        kernel.GotoStart();
        // A new line branches where the cursor stands, hence the return to the start before each
        // one. The cursor then stays in the new variation, so d7d5 continues d2d4.
        kernel.PlayMove(MoveOf("d2d4"), Kernel::kModeNewLine);
        kernel.PlayMove(MoveOf("d7d5"), GameCursor::kModeAsk);
        kernel.GotoStart();
        kernel.PlayMove(MoveOf("c2c4"), Kernel::kModeNewLine);
        kernel.GotoStart();
    }
    // The line the cursor stands in: -1 the main line, else the variation's index.
    int Line() {
        // The depth is tested first, so that the top of the path is read only inside a variation.
        GameCursor& cursor = kernel.GetCursor();
        return cursor.GetDepth() == 0 ? -1 : cursor.path.Top().index;
    }

    // Declared before the kernel, which takes its address: members are built in this order and
    // destroyed in reverse.
    GameKernelWinLink link;
    Kernel kernel{new RZGame, true, &link};
};

TEST_F(NavigationTest, JumpsGoToTheNeighbouringVariationOrTheEndsOfTheMainLine) {
    ASSERT_EQ(kernel.GetCursor().GetVariationCount(0), 2);
    kernel.GetCursor().EnterVariation(0);
    kernel.GetCursor().Forward();
    // The previous line is the one with the higher index: 0 leads to 1, and past the last
    // variation the cursor returns to the branch at ply 0. JumpToNextLine counts down instead.
    kernel.JumpToPrevLine();
    EXPECT_EQ(Line(), 1) << "from the first variation to the second";
    EXPECT_EQ(kernel.GetCurrentPly(), 1);
    kernel.JumpToPrevLine();
    EXPECT_EQ(Line(), -1) << "no third variation: back at the branch";
    EXPECT_EQ(kernel.GetCurrentPly(), 0);

    kernel.GetCursor().EnterVariation(1);
    kernel.GetCursor().Forward();
    kernel.JumpToNextLine();
    EXPECT_EQ(Line(), 0);
    EXPECT_EQ(kernel.GetLastMove().from, MoveOf("d2d4").from);
    kernel.JumpToNextLine();
    EXPECT_EQ(Line(), -1) << "the first variation has none before it";

    kernel.JumpToNextLine();
    EXPECT_EQ(kernel.GetCurrentPly(), 3) << "in the main line: to its end";
    kernel.JumpToPrevLine();
    EXPECT_EQ(kernel.GetCurrentPly(), 0) << "and to its start";
}

TEST_F(NavigationTest, EndingAVariationStepsOnInTheMainLine) {
    kernel.GetCursor().EnterVariation(0);
    kernel.GetCursor().Forward();
    kernel.GetCursor().Forward();
    // From two plies inside d2d4 d7d5 the kernel goes back to the branch at ply 0 and plays one
    // main line move, which gives ply 1 and e2e4.
    kernel.EndVariation();
    EXPECT_EQ(Line(), -1);
    EXPECT_EQ(kernel.GetCurrentPly(), 1);
    EXPECT_EQ(kernel.GetLastMove().from, MoveOf("e2e4").from);
    kernel.EndVariation();
    EXPECT_EQ(kernel.GetCurrentPly(), 1) << "nothing in the main line";
}

TEST_F(NavigationTest, GotoPositionFindsAPositionInAVariationOrStaysWhereItWas) {
    // A second cursor on the same game reaches the wanted position without moving the kernel's
    // own.
    GameCursor probe(&kernel.GetGame());
    probe.EnterVariation(0);
    probe.Forward();
    probe.Forward();
    // The copy keeps the position independent of the probe's later state, and the pointer frees
    // it.
    std::unique_ptr<Position> wanted(probe.position->Clone());
    // The search starts from the end of the main line, so the match lies in another line than the
    // cursor.
    kernel.GotoEnd();
    EXPECT_TRUE(kernel.GotoPosition(*wanted, true));
    EXPECT_EQ(Line(), 0);
    EXPECT_EQ(kernel.GetCurrentPly(), 2);

    std::unique_ptr<Position> absent(CreatePosition(0));
    // No line of the game begins with h2h4, so this position cannot be found.
    absent->DoMove(MoveOf("h2h4"));
    EXPECT_FALSE(kernel.GotoPosition(*absent, false));
    EXPECT_EQ(Line(), 0) << "the cursor stays";
    EXPECT_EQ(kernel.GetCurrentPly(), 2);
}

} // namespace
