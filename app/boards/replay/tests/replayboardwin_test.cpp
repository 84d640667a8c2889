// The replay board: its square size and strip, where a new line opens after each button, the
// step forward at the end, the buttons that repeat while held, the right click, the strip's
// colour and the thread priority around a rebuild (screenshots/replay_board.png).
#include "app/boards/replay/replayboardwin.h"

#include "app/boards/board/boardwindow2d.h"
#include "app/boards/board/threadpriority.h"
#include "app/boards/replay/sizeablereplaycontrol.h"
#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/looks/chessmen/boarddesign.h"
#include "app/looks/chessmen/chessmensetcache.h"
#include "app/looks/chessmen/pixelgrid.h"
#include "framework/window/button.h"
#include "framework/window/tests/controlfixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace {

// Squares are numbered file by file: a1 is 0, a2 is 1, b1 is 8, so e2 gives 4 * 8 + 1 = 33. Just
// the first two characters are read, so GameOf can pass a whole move for its from square and the
// same text two characters on for its target. The name must be a lower-case file letter and a rank
// digit.
int Sq(const char* name) {
    return (name[0] - 'a') * 8 + (name[1] - '1');
}

// A game of the moves given as square pairs ("e2e4").
RZGame GameOf(std::initializer_list<const char*> moves) {
    RZGame game;
    GameCursor cursor(&game);
    for (const char* move : moves)
        EXPECT_EQ(cursor.AddMove(Sq(move), Sq(move + 2), 0, GameCursor::kModeOverwrite), 0) << move;
    return game;
}

struct SquareCase {
    int width;
    int height;
    int square;
};

class ReplaySquareSizeTest : public ::testing::TestWithParam<SquareCase> {};

TEST_P(ReplaySquareSizeTest, FollowsTheHeightAndWidth) {
    EXPECT_EQ(ReplaySquareSize(GetParam().width, GetParam().height), GetParam().square);
}

// At height 200 a width of 100 instead of 300 brings the square from 19 down to 11, so the width
// limits it there; at width 300 a height of 60 instead of 200 brings it down to 4.
INSTANTIATE_TEST_SUITE_P(Areas, ReplaySquareSizeTest,
                         ::testing::Values(SquareCase{300, 200, 19}, SquareCase{100, 200, 11},
                                           SquareCase{400, 400, 44}, SquareCase{300, 60, 4}),
                         [](const ::testing::TestParamInfo<SquareCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them unique, hence "300x200".
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

class RightClicks : public LinkHdl {
public:
    long OnClick(void*) { return ++count; }
    int count = 0;
};

class ReplayBoardTest : public HostWindowTest {
protected:
    ReplayBoardTest() : HostWindowTest(Size(500, 500), true) {}
    // The board was built on the host window, so it is released before the base class tears down,
    // and the piece cache is emptied once no board of this test is left.
    void TearDown() override {
        replay.reset();
        PieceSetCache::Clear();
        HostWindowTest::TearDown();
    }
    // Background and size are set before the board is shown. A second call in one test destroys
    // the earlier board, so references to that one must not be used afterwards.
    ReplayBoardWin& Make(const Size& size) {
        replay = std::make_unique<ReplayBoardWin>(host.get(), false, SString("DiagramTTArdenix"),
                                                  BoardDesign());
        replay->SetBackground(Texture(RgbColor(90, 110, 140)));
        replay->SetPosSizePixel(Point(0, 0), size);
        replay->Show();
        return *replay;
    }
    // Reads the piece code on a square of the inner board. As the tests below use them, 1 is a
    // king, 5 a rook, 6 a pawn and 0 an empty square; adding 8 makes the piece black, so a black
    // pawn is 14.
    int Piece(const char* square) const { return replay->GetBoard()->GetShown()[Sq(square)]; }

    std::unique_ptr<ReplayBoardWin> replay;
};

TEST_F(ReplayBoardTest, BoardAndStripFollowTheWindowSize) {
    // Gives the priority a known value before the board is built, so the check below shows that
    // building leaves it as it was.
    UiThreadPriority::Set(UiThreadPriority::kNormal);
    ReplayBoardWin& board = Make(Size(300, 200));
    ASSERT_NE(board.GetBoard(), nullptr);
    EXPECT_EQ(board.GetBoard()->GetGeometry().squareWidth, 19);
    EXPECT_EQ(board.GetControls()->GetOutputSizePixel().Width(), 8 * 19 + 2);
    EXPECT_EQ(UiThreadPriority::Get(), UiThreadPriority::kNormal);
    // Comparing addresses shows whether the inner board was replaced. After the real size change
    // the board is fetched again, because this pointer may no longer be valid.
    const BoardWindow2D* first = board.GetBoard();
    board.SetPosSizePixel(Point(0, 0), Size(300, 200));
    EXPECT_EQ(board.GetBoard(), first); // same size: nothing rebuilt
    board.SetPosSizePixel(Point(0, 0), Size(400, 400));
    EXPECT_EQ(board.GetBoard()->GetGeometry().squareWidth, 44);
    // Here the strip no longer follows the board: 8 * 44 + 2 would be 354, but it stays at 160.
    EXPECT_EQ(board.GetControls()->GetOutputSizePixel().Width(), 160);
}

TEST_F(ReplayBoardTest, ANewLineOpensWhereTheUserLastStood) {
    ReplayBoardWin& board = Make(Size(300, 200));
    board.SetGame(GameOf({"e2e4", "e7e5", "g1f3", "b8c6"}));
    EXPECT_TRUE(board.IsAtStart());
    // The start is the position after the first move, not before it, so the ply is 1 and the pawn
    // already stands on e4.
    EXPECT_EQ(board.GetCursor()->GetPly(), 1);
    EXPECT_EQ(Piece("e4"), 6);

    board.GotoEnd(nullptr);
    // The user stood at the end, so the longer line opens at its own end, ply 6 rather than the
    // old ply 4.
    board.SetGame(GameOf({"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6"}));
    EXPECT_EQ(board.GetCursor()->GetPly(), 6);
    EXPECT_EQ(Piece("a6"), 6 | 8);

    board.StepBack(nullptr);
    board.StepBack(nullptr);
    // Two steps back from ply 6 leave the user at 4, neither start nor end, so the new line of
    // seven plies opens at that same ply.
    board.SetGame(GameOf({"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4"}));
    EXPECT_EQ(board.GetCursor()->GetPly(), 4);
    EXPECT_FALSE(board.IsAtStart());
    EXPECT_FALSE(board.IsAtEnd());

    board.GotoStart(nullptr);
    EXPECT_EQ(board.GetCursor()->GetPly(), 1);
    board.StepForward(nullptr);
    EXPECT_EQ(board.GetCursor()->GetPly(), 2);
    EXPECT_EQ(Piece("e5"), 6 | 8);
}

TEST_F(ReplayBoardTest, StepForwardAtTheEndDoesNothing) {
    ReplayBoardWin& board = Make(Size(300, 200));
    board.SetGame(GameOf({"e2e4", "e7e5"}));
    board.GotoEnd(nullptr);
    board.StepForward(nullptr);
    EXPECT_EQ(board.GetCursor()->GetPly(), 2);
    EXPECT_TRUE(board.IsAtEnd());
    EXPECT_FALSE(board.IsAtStart());
}

TEST_F(ReplayBoardTest, CastlingStepsShowKingAndRook) {
    ReplayBoardWin& board = Make(Size(300, 200));
    board.SetGame(GameOf({"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "e1g1"}));
    // Stepping back and forward plays the castling as a single step. The game holds it as the
    // king's move e1g1 alone, so the rook's move from h1 to f1 has to be shown as well.
    board.GotoEnd(nullptr);
    board.StepBack(nullptr);
    board.StepForward(nullptr);
    EXPECT_EQ(Piece("g1"), 1);
    EXPECT_EQ(Piece("f1"), 5);
    EXPECT_EQ(Piece("h1"), 0);
}

TEST_F(ReplayBoardTest, OnlyTheSingleStepsRepeatWhileHeld) {
    ReplayBoardWin& board = Make(Size(300, 200));
    board.SetGame(GameOf({"e2e4", "e7e5", "g1f3", "b8c6", "f1b5"}));
    board.GotoEnd(nullptr);
    SizeableReplayControl& strip = *board.GetControls();
    // Buttons 0 to 3 are start, back, forward and end. From ply 5 two holds on back give 3, a hold
    // on start changes nothing, a hold on forward gives 4 and a hold on end changes nothing;
    // clicks on the outer two still jump to 5 and to 1.
    strip.GetButton(1)->Hold();
    strip.GetButton(1)->Hold();
    EXPECT_EQ(board.GetCursor()->GetPly(), 3);
    strip.GetButton(0)->Hold();
    EXPECT_EQ(board.GetCursor()->GetPly(), 3);
    strip.GetButton(2)->Hold();
    EXPECT_EQ(board.GetCursor()->GetPly(), 4);
    strip.GetButton(3)->Hold();
    EXPECT_EQ(board.GetCursor()->GetPly(), 4);
    strip.GetButton(3)->Click();
    EXPECT_EQ(board.GetCursor()->GetPly(), 5);
    strip.GetButton(0)->Click();
    EXPECT_EQ(board.GetCursor()->GetPly(), 1);
}

TEST_F(ReplayBoardTest, RightPressesGoToTheOwner) {
    ReplayBoardWin& board = Make(Size(300, 200));
    RightClicks owner;
    board.rightClick = Link(&owner, static_cast<Link::Function>(&RightClicks::OnClick));
    // The left press comes first and must leave the count at 0, so the later 1 can come only from
    // the right press.
    plat::SendMessage(board.GetHWND(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON,
                      plat::MAKELPARAM(2, 2));
    EXPECT_EQ(owner.count, 0);
    plat::SendMessage(board.GetHWND(), plat::WM_RBUTTONDOWN, plat::MK_RBUTTON,
                      plat::MAKELPARAM(2, 2));
    EXPECT_EQ(owner.count, 1);
}

TEST_F(ReplayBoardTest, StripColourIsTheBackgroundDarkenedOrTheButtonFace) {
    const Texture background(RgbColor(200, 100, 50));
    Color darker = RgbColor(200, 100, 50);
    EXPECT_EQ(ReplayBoardWin::StripColour(background, 32), darker.Darken(7));
    EXPECT_EQ(ReplayBoardWin::StripColour(background, 8), Color(ColorButtonFace));
    // A fresh colour keeps this comparison independent of the Darken call above. With 8 giving the
    // button face and 9 the darkened colour, the two cases pin both sides of the limit.
    Color atNine = RgbColor(200, 100, 50);
    EXPECT_EQ(ReplayBoardWin::StripColour(background, 9), atNine.Darken(7)) << "nine bits";
}

// A change of the width alone or of the height alone lays the board out anew.
TEST_F(ReplayBoardTest, AChangedWidthOrHeightAloneLaysTheBoardOutAnew) {
    ReplayBoardWin& board = Make(Size(300, 200));
    ASSERT_EQ(board.GetBoard()->GetGeometry().squareWidth, ReplaySquareSize(300, 200));
    // Each size differs from the one before in one dimension only: first the height grows, then
    // the width shrinks, then the height shrinks.
    for (const Size size : {Size(300, 400), Size(120, 400), Size(120, 200)}) {
        board.SetPosSizePixel(Point(0, 0), size);
        EXPECT_EQ(board.GetBoard()->GetGeometry().squareWidth,
                  ReplaySquareSize(size.Width(), size.Height()))
            << size.Width() << " x " << size.Height();
    }
}

// The four buttons share the strip's width left to right, the first ones a pixel wider where
// it does not divide by four, the last one ending at the strip's edge.
TEST_F(ReplayBoardTest, TheStripsButtonsShareItsWidth) {
    ReplayBoardWin& board = Make(Size(300, 200));
    SizeableReplayControl& strip = *board.GetControls();
    for (const int width : {160, 162}) {
        strip.SetPosSizePixel(Point(0, 0), Size(width, 20));
        int x = 0;
        for (int i = 0; i < SizeableReplayControl::kButtonCount; ++i) {
            // For 162 the quotient is 40 with 2 left over, so the widths are 41, 41, 40 and 40 and
            // the buttons start at 0, 41, 82 and 122.
            const int expected = width / 4 + (i < width % 4 ? 1 : 0);
            EXPECT_EQ(strip.GetButton(i)->GetPosPixel().X(), x) << width << ", button " << i;
            EXPECT_EQ(strip.GetButton(i)->GetOutputSizePixel().Width(), expected)
                << width << ", button " << i;
            x += expected;
        }
        EXPECT_EQ(x, width);
    }
}

TEST_F(ReplayBoardTest, ScreenshotOfTheBoardWithItsStrip) {
    ReplayBoardWin& board = Make(Size(300, 200));
    board.SetGame(GameOf({"e2e4", "e7e5", "g1f3", "b8c6"}));
    board.GotoEnd(nullptr);
    // The window is painted and its pending messages handled before the picture is saved.
    board.Invalidate();
    board.Update();
    Pump();
    const BoardWindow2D& inner = *board.GetBoard();
    const Size boardSize = inner.GetOutputSizePixel();
    EXPECT_EQ(boardSize, BoardWindow2D::BoardSizeFor(Size(19, 19), 1, 1));
    // The board stands centred at the top inside its one-pixel frame; the strip below it.
    EXPECT_EQ(inner.GetPosPixel(), Point((300 - boardSize.Width()) / 2 + 1, 1));
    const Point strip = board.GetControls()->GetPosPixel();
    // The 2 is the frame's pixel above and below the board; at least 6 more pixels separate it
    // from the strip.
    EXPECT_GE(strip.Y(), boardSize.Height() + 2 + 6);
    // The strip is 8 * 19 + 2 = 154 wide and centred under the framed board, not directly in the
    // window.
    EXPECT_EQ(strip.X(), (300 - boardSize.Width()) / 2 + (boardSize.Width() + 2 - 154) / 2);
    SaveScreenshot(board, "replay_board.png");
}

} // namespace
