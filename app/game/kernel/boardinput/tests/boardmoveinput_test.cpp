// The board road of a game kernel over a board that records what it is told: single clicks
// collected into a move, one-click completion by its level, drags, refusals, a take-back by
// dragging the last move back, the binding of the board's callbacks and the drag's end.
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/kernel/boardinput/boardmoveinput.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int SquareOf(const char* text) {
    return (text[0] - 'a') * 8 + (text[1] - '1');
}

// A board that writes down the calls of its road and otherwise shows nothing.
class RecordingBoard : public BoardView {
public:
    void ShowPositionWithMarks(const Board&, const BoardMarks&, bool) override {}
    void AnimateMoves(const Move&, const Move&, const Move&, bool, bool) override {}
    void RedrawSquare(int square) override { redrawn.push_back(square); }
    bool IsFlipped() const override { return false; }
    void SetMarks(const BoardMarks&, bool) override {}
    void SetBoardVariant(const Position&) override {}
    void SetMoveSquares(int, int) override {}
    void ShowMoveMade(bool, int, int, int) override {}
    void CancelDrag() override { ++dragsCancelled; }
    void RestoreDragMark() override { ++dragMarksRestored; }
    void ShowLastMoveText(const SString&) override {}
    void ShowGameText(const SString&) override {}
    void SetWaitingForInput(bool) override {}
    void PlayMoveSound(const Position&, const Move&) override {}
    void PaintNow() override {}
    bool CanShowEngineAnimation() override { return false; }
    void ShowEngineAnimation(EngineAnimation&) override {}

    // The left button pressed on the square and released on another (a drag) or the same (a
    // click); the board reports the move of a drag itself.
    void Press(const char* square) {
        pickSquare = fromSquare = static_cast<std::uint8_t>(SquareOf(square));
        squarePressed.Call(this);
    }
    void Release(const char* square) {
        toSquare = static_cast<std::uint8_t>(SquareOf(square));
        acceptDrop = true;
        dropQuery.Call(this);
        if (acceptDrop && fromSquare != toSquare)
            moveEntered.Call(this);
    }
    void Click(const char* square) {
        Press(square);
        Release(square);
    }
    void Drag(const char* from, const char* to) {
        Press(from);
        Release(to);
    }

    std::vector<int> redrawn;
    int dragsCancelled = 0;
    int dragMarksRestored = 0;
};

// A link that counts the warnings of refused moves.
class AlertingLink : public GameKernelWinLink {
public:
    void Alert() override { ++alerts; }
    int alerts = 0;
};

class BoardMoveInputTest : public ::testing::Test {
protected:
    void SetUp() override { kernel.SetBoard(&board); }
    void TearDown() override { kernel.DetachBoard(); }
    void Play(std::initializer_list<const char*> moves) {
        for (const char* move : moves)
            kernel.PlayMove(MoveOf(move), GameCursor::kModeOverwrite);
    }
    std::string Last() {
        const Move last = kernel.GetLastMove();
        return {static_cast<char>('a' + last.from / 8), static_cast<char>('1' + last.from % 8),
                static_cast<char>('a' + last.to / 8), static_cast<char>('1' + last.to % 8)};
    }

    FeedBackManager feedback;
    AlertingLink link;
    RecordingBoard board;
    GameDocument::MiniGameKernel kernel{new RZGame, true, &link};
};

TEST_F(BoardMoveInputTest, TwoClickedSquaresAreAMove) {
    kernel.settings.oneClickLevel = 0;
    board.Click("e2");
    EXPECT_EQ(kernel.GetCurrentPly(), 0);
    board.Click("e4");
    ASSERT_EQ(kernel.GetCurrentPly(), 1);
    EXPECT_EQ(Last(), "e2e4");
    board.Click("e7");
    board.Click("e5");
    EXPECT_EQ(Last(), "e7e5") << "the clicks start afresh after a move";
}

TEST_F(BoardMoveInputTest, TheSameSquareTwiceDropsTheChoice) {
    kernel.settings.oneClickLevel = 0;
    board.Click("e2");
    board.Click("e2");
    board.Click("d2");
    EXPECT_EQ(kernel.GetCurrentPly(), 0) << "d2 is the first square again";
    board.Click("d4");
    EXPECT_EQ(Last(), "d2d4");
}

TEST_F(BoardMoveInputTest, ADragBetweenClicksStartsTheClicksAgain) {
    kernel.settings.oneClickLevel = 0;
    board.Click("e2");
    board.Drag("g1", "f3");
    EXPECT_EQ(Last(), "g1f3") << "the drag is its own move";
    board.Click("e7");
    board.Click("e5");
    EXPECT_EQ(Last(), "e7e5") << "the click on e2 before the drag was forgotten";
}

TEST_F(BoardMoveInputTest, AReleaseWithoutAPressIsNoClick) {
    kernel.settings.oneClickLevel = 0;
    board.Release("e2");
    board.Click("e4");
    EXPECT_EQ(kernel.GetCurrentPly(), 0) << "e4 is the first square clicked";
}

struct OneClickCase {
    const char* name;
    int level;
    const char* clicked;
    const char* played; // empty: no move
};

class OneClickLevels : public BoardMoveInputTest,
                       public ::testing::WithParamInterface<OneClickCase> {};

TEST_P(OneClickLevels, CompleteAMoveFromOneSquareInTheStartPosition) {
    kernel.settings.oneClickLevel = GetParam().level;
    board.Click(GetParam().clicked);
    if (GetParam().played[0] == 0) {
        EXPECT_EQ(kernel.GetCurrentPly(), 0);
    } else {
        ASSERT_EQ(kernel.GetCurrentPly(), 1);
        EXPECT_EQ(Last(), GetParam().played);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, OneClickLevels,
                         ::testing::Values(OneClickCase{"OffTakesNoTarget", 0, "e3", ""},
                                           OneClickCase{"OneReachedByOnePiece", 1, "e3", "e2e3"},
                                           OneClickCase{"OneReachedByTwoPieces", 1, "c3", ""},
                                           OneClickCase{"OneReachedByNone", 1, "e5", ""},
                                           OneClickCase{"OneAPieceIsNoTarget", 1, "e2", ""},
                                           OneClickCase{"TwoAPieceWithTwoMoves", 2, "e2", ""},
                                           OneClickCase{"TwoATargetOfOnePiece", 2, "e3", "e2e3"},
                                           OneClickCase{"TwoATargetOfTwoPieces", 2, "h3", ""}),
                         [](const ::testing::TestParamInfo<OneClickCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(BoardMoveInputTest, AtLevelTwoAPieceWithOneMoveMovesAtOnce) {
    Play({"e2e4", "e7e5"});
    kernel.settings.oneClickLevel = 1;
    board.Click("e1"); // the king's one move counts only from level 2 ...
    EXPECT_EQ(kernel.GetCurrentPly(), 2);
    board.Click("e1"); // ... and the second click on it drops the choice
    kernel.settings.oneClickLevel = 2;
    board.Click("e1");
    EXPECT_EQ(Last(), "e1e2");
}

TEST_F(BoardMoveInputTest, AtLevelTwoAPieceWithSeveralMovesRecapturesOnlyAfterACapture) {
    kernel.settings.oneClickLevel = 2;
    Play({"e2e4", "d7d5", "g1f3"});
    board.Click("d8"); // the queen has two moves, and the last move took nothing
    EXPECT_EQ(kernel.GetCurrentPly(), 3);
    board.Click("d8");
    kernel.GetCursor().GotoStart();
    Play({"e2e4", "d7d5", "e4d5"});
    board.Click("d8"); // the queen takes back on d5
    EXPECT_EQ(Last(), "d8d5");
}

TEST_F(BoardMoveInputTest, AnIllegalDropIsRefusedWithAWarning) {
    board.Drag("e2", "e5");
    EXPECT_EQ(kernel.GetCurrentPly(), 0);
    EXPECT_EQ(link.alerts, 1);
    ASSERT_FALSE(board.redrawn.empty());
    EXPECT_EQ(board.redrawn.back(), SquareOf("e2")) << "the piece goes back to its square";
}

TEST_F(BoardMoveInputTest, DraggingTheLastMoveBackTakesItBack) {
    Play({"e2e4", "e7e5"});
    board.Drag("e5", "e7");
    EXPECT_EQ(kernel.GetCurrentPly(), 1);
    EXPECT_EQ(link.alerts, 0);
    board.Drag("e2", "e3"); // not the last move reversed: refused
    EXPECT_EQ(kernel.GetCurrentPly(), 1);
    EXPECT_EQ(link.alerts, 1);
}

TEST_F(BoardMoveInputTest, APressedSquareKeepsTheKernelBusyUntilTheRelease) {
    board.Press("e2");
    EXPECT_TRUE(kernel.IsBusy());
    board.Release("e2");
    EXPECT_FALSE(kernel.IsBusy());
}

TEST_F(BoardMoveInputTest, TheDragEndsOnlyWhileASquareIsPressed) {
    kernel.CancelBoardDrag();
    EXPECT_EQ(board.dragsCancelled, 0) << "nothing pressed";
    board.Press("e2");
    kernel.CheckBoardDrag();
    EXPECT_EQ(board.dragMarksRestored, 1) << "e2 can still move";
    EXPECT_EQ(board.dragsCancelled, 0);
    Play({"e2e4"}); // the pawn under the pointer is gone
    board.pickSquare = static_cast<std::uint8_t>(SquareOf("e2"));
    kernel.CheckBoardDrag();
    EXPECT_EQ(board.dragsCancelled, 1);
    EXPECT_FALSE(kernel.IsBusy());
    kernel.CheckBoardDrag();
    EXPECT_EQ(board.dragsCancelled, 1) << "the drag ended once";
}

TEST_F(BoardMoveInputTest, ADetachedBoardCallsNoKernel) {
    EXPECT_TRUE(board.moveEntered.IsSet());
    EXPECT_TRUE(board.squarePressed.IsSet());
    EXPECT_TRUE(board.dropQuery.IsSet());
    EXPECT_TRUE(board.squareColorsChanged.IsSet());
    EXPECT_TRUE(board.arrowChanged.IsSet());
    EXPECT_TRUE(board.otherButton.IsSet());
    kernel.DetachBoard();
    EXPECT_FALSE(board.moveEntered.IsSet());
    EXPECT_FALSE(board.squarePressed.IsSet());
    EXPECT_FALSE(board.dropQuery.IsSet());
    EXPECT_FALSE(board.squareColorsChanged.IsSet());
    EXPECT_FALSE(board.arrowChanged.IsSet());
    EXPECT_FALSE(board.otherButton.IsSet());
    board.Drag("e2", "e4");
    EXPECT_EQ(kernel.GetCurrentPly(), 0);
}

} // namespace
