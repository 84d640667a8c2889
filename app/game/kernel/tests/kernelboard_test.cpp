// What a kernel shows on its board beside the position: the text of the last move, a move's
// arrow as the only mark, and the arrow of a move added to the marks shown.
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/data/boardmarks.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/game/kernel/tests/recordingboard.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using kerneltest::SquareOf;

// A board that keeps the last-move texts and the marks it is given.
class ShowingBoard : public kerneltest::RecordingBoard {
public:
    void ShowLastMoveText(const SString& text) override { texts.emplace_back(text.GetStr()); }
    void SetMarks(const BoardMarks& shown, bool) override { given.push_back(shown); }

    std::vector<std::string> texts;
    std::vector<BoardMarks> given;
};

class KernelBoardTest : public ::testing::Test {
protected:
    void SetUp() override { kernel.SetBoard(&board); }
    void TearDown() override { kernel.DetachBoard(); }
    void Play(std::initializer_list<const char*> moves) {
        for (const char* move : moves)
            kernel.PlayMove(MoveOf(move), GameCursor::kModeAsk);
    }
    // The arrows of the marks given last, as "e2e4" texts.
    std::vector<std::string> Arrows() {
        std::vector<std::string> out;
        if (board.given.empty())
            return out;
        const ArrowList& arrows = board.given.back().arrows;
        for (int i = 0; i < arrows.GetCount(); ++i) {
            const BoardArrow& arrow = arrows.GetAt(i);
            out.push_back(
                {static_cast<char>('a' + arrow.from / 8), static_cast<char>('1' + arrow.from % 8),
                 static_cast<char>('a' + arrow.to / 8), static_cast<char>('1' + arrow.to % 8)});
        }
        return out;
    }

    GameKernelWinLink link;
    ShowingBoard board;
    GameDocument::MiniGameKernel kernel{new RZGame, true, &link};
};

TEST_F(KernelBoardTest, TheBoardShowsTheTextOfTheMoveThatLedToThePosition) {
    Play({"e2e4", "e7e5", "g1f3"});
    kernel.GotoMove(2);
    ASSERT_FALSE(board.texts.empty());
    EXPECT_EQ(board.texts.back(), "1...e5");
    kernel.GotoMove(1);
    EXPECT_EQ(board.texts.back(), "1.e4");
    kernel.GotoStart();
    EXPECT_EQ(board.texts.back(), "") << "no move before the start";
}

TEST_F(KernelBoardTest, AMoveShownOnTheBoardIsItsOnlyArrow) {
    kernel.ShowMoveOnBoard(MoveOf("g1f3"), 2);
    ASSERT_EQ(Arrows(), std::vector<std::string>{"g1f3"});
    EXPECT_EQ(board.given.back().arrows.GetAt(0).color, 2);
    const std::size_t shown = board.given.size();
    for (const Move& none : {MoveOf("e2e2"), Move(64, 12, 0), Move(12, 64, 0)})
        kernel.ShowMoveOnBoard(none, 2);
    EXPECT_EQ(board.given.size(), shown) << "no move, or a square off the board: nothing shown";
}

TEST_F(KernelBoardTest, AMovesArrowIsAddedEvenWhenTheMoveIsNotLegalYet) {
    kernel.ShowMoveArrow(MoveOf("e7e5"), 3); // black's move with white to move: a queued move
    EXPECT_EQ(Arrows(), std::vector<std::string>{"e7e5"});
    kernel.ShowMoveArrow(MoveOf("g1f3"), 3);
    EXPECT_EQ(board.given.size(), 2u);
    const std::size_t shown = board.given.size();
    kernel.ShowMoveArrow(MoveOf("e2e2"), 3);
    kernel.ShowMoveArrow(Move(), 3);
    EXPECT_EQ(board.given.size(), shown) << "neither is a move";

    kernel.DetachBoard();
    kernel.ShowMoveArrow(MoveOf("e2e4"), 3);
    EXPECT_EQ(board.given.size(), shown) << "without a board nothing is shown";
}

} // namespace
