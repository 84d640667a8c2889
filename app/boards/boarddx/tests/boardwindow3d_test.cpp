// The 3D board's host window on offscreen Qt: the tool bar below the device window from 61
// pixels up, taken away and back by the design change 0x8000 as "ShowToolbar" says, the board
// operations that clear the character text, the picking questions without a device, the
// screenshot refused above 64 megapixels and the design chooser kept back while the camera sweeps.
#include "app/boards/boarddx/boardwindow3d.h"
#include "app/boards/boarddx/designchooser.h"
#include "app/boards/boarddx/tests/boardwindow3dfixture.h"
#include "app/core/events/appevent.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "framework/window/tests/controlfixture.h"
#include "framework/window/timer.h"
#include "framework/window/toolbar.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class BoardWindow3DTest : public boarddxtesting::BoardWindow3DFixture {
protected:
    BoardWindow3DTest() : BoardWindow3DFixture(Size(1200, 900)) {}
};

TEST_F(BoardWindow3DTest, TheToolBarStandsBelowTheDeviceWindowFrom61PixelsUp) {
    settings.ShowToolbar = true;
    auto board = MakeBoard(Size(400, 61));
    ASSERT_NE(board->GetToolBar(), nullptr);
    EXPECT_TRUE(board->GetToolBar()->IsVisible());
    EXPECT_EQ(board->GetToolBar()->GetPosPixel().Y(), 61 - BoardWindow3D::kToolBarHeight);
    EXPECT_EQ(board->GetToolBar()->GetSizePixel().Height(), BoardWindow3D::kToolBarHeight);
    EXPECT_EQ(board->GetScene()->GetSizePixel().Height(), 61 - BoardWindow3D::kToolBarHeight);

    board->SetPosSizePixel(Point(0, 0), Size(400, 60));
    board->Resize();
    EXPECT_FALSE(board->GetToolBar()->IsVisible()) << "60 pixels hide the tool bar";
}

TEST_F(BoardWindow3DTest, ShowToolbarTakesEffectAtTheNextSettingsChange) {
    settings.ShowToolbar = true;
    auto board = MakeBoard(Size(400, 300));
    ASSERT_NE(board->GetToolBar(), nullptr);
    settings.ShowToolbar = false;
    AppEvent rebuild(17, DesignChooser::kRebuildFlag);
    board->OnAppEvent(rebuild);
    EXPECT_NE(board->GetToolBar(), nullptr) << "only the settings flag looks at it";
    AppEvent change(17, BoardWindow3D::kSettingsFlag);
    board->OnAppEvent(change);
    EXPECT_EQ(board->GetToolBar(), nullptr);
    EXPECT_EQ(board->GetScene()->GetSizePixel().Height(), 300) << "the device takes the room";
    settings.ShowToolbar = true;
    board->OnAppEvent(change);
    ASSERT_NE(board->GetToolBar(), nullptr);
    EXPECT_EQ(board->GetScene()->GetSizePixel().Height(), 300 - BoardWindow3D::kToolBarHeight);
    const ToolBar* shown = board->GetToolBar();
    board->OnAppEvent(change);
    EXPECT_EQ(board->GetToolBar(), shown) << "a wanted tool bar stays";
    EXPECT_EQ(board->GetScene()->GetSizePixel().Height(), 300 - BoardWindow3D::kToolBarHeight);
}

TEST_F(BoardWindow3DTest, SetBoardWithTheSameBoardAndNoMarksOnlyClearsTheCharacterText) {
    auto board = MakeBoard(Size(400, 300));
    Board start;
    start.SetStart(0);
    board->SetBoard(start, false);
    D3FrameBoard& frame = *board->GetScene()->GetBoardFrame();
    frame.characterText = SString("Hello");
    board->marks.Clear();
    board->SetBoard(start, false);
    EXPECT_EQ(frame.characterText, SString());
    EXPECT_TRUE(board->GetShown().Equals(start));

    board->marks.squares.SetAt(12, 2);
    board->SetBoard(start, false);
    EXPECT_FALSE(board->marks.HasMarks()) << "marks shown: cleared with the board copied";
}

TEST_F(BoardWindow3DTest, WithoutADeviceNoPointIsOnASquare) {
    auto board = MakeBoard(Size(400, 300));
    int file = 0, rank = 0;
    board->SquareAt(Point(200, 150), file, rank);
    EXPECT_EQ(file, -1);
    EXPECT_EQ(rank, -1);
    EXPECT_FALSE(board->IsOnSquares(Point(200, 150), board->GetGeometry()));
    EXPECT_TRUE(board->DropSquareIsOriented());
}

TEST_F(BoardWindow3DTest, AScreenshotAbove64MegapixelsIsRefusedWithAMessage) {
    settings.ShowToolbar = false;
    auto board = MakeBoard(Size(1000, 800));
    EXPECT_FALSE(board->SaveScreenshot(SString("/nonexistent/shot.jpg"), 10));
    ASSERT_EQ(ui.boxes.size(), 1u) << "80 megapixels";
    EXPECT_FALSE(board->SaveScreenshot(SString("/nonexistent/shot.jpg"), 11));
    EXPECT_EQ(ui.boxes.size(), 2u) << "more than 10 tiles";
}

// Each limit on its own, at the limit and one past it: the tiles from 1 to 10, the picture up
// to 64 megapixels. Within them the picture is drawn (here without a device it cannot be,
// so nothing is saved and nothing said).
TEST_F(BoardWindow3DTest, TheScreenshotsLimitsHoldEachOnItsOwn) {
    settings.ShowToolbar = false;
    struct Case {
        Size window;
        long tiles;
        bool refused;
    };
    for (const Case& c : {Case{Size(400, 300), 0, true}, Case{Size(400, 300), 1, false},
                          Case{Size(400, 300), 10, false}, Case{Size(400, 300), 11, true},
                          Case{Size(800, 800), 10, false}, Case{Size(801, 800), 10, true}}) {
        ui.boxes.clear();
        auto board = MakeBoard(c.window);
        EXPECT_FALSE(board->SaveScreenshot(SString("/nonexistent/shot.jpg"), c.tiles));
        EXPECT_EQ(ui.boxes.size(), c.refused ? 1u : 0u)
            << c.window.Width() << " x " << c.window.Height() << ", " << c.tiles << " tiles";
    }
}

// The rook that goes with a castling king, either side, either colour, and backwards.
TEST(BoardWindow3DCastling, TheRookGoesWithTheKingOnItsSide) {
    const auto sq = [](const char* name) { return (name[0] - 'a') * 8 + (name[1] - '1'); };
    struct Case {
        const char* from;
        const char* to;
        bool backwards;
        const char* rookFrom;
        const char* rookTo;
    };
    for (const Case& c : {Case{"e1", "g1", false, "h1", "f1"}, Case{"e1", "c1", false, "a1", "d1"},
                          Case{"e8", "g8", false, "h8", "f8"}, Case{"e8", "c8", false, "a8", "d8"},
                          Case{"g1", "e1", true, "f1", "h1"}, Case{"c8", "e8", true, "d8", "a8"}}) {
        Board board;
        board.squares[sq(c.from)] = c.from[1] == '1' ? 1 : 9;
        board.squares[sq(c.rookFrom)] = c.from[1] == '1' ? 5 : 13;
        const ::Move rook =
            BoardWindow3D::CastlingRookMove(board, ::Move(sq(c.from), sq(c.to), 0), c.backwards);
        EXPECT_EQ(rook.from, sq(c.rookFrom)) << c.from << "-" << c.to;
        EXPECT_EQ(rook.to, sq(c.rookTo)) << c.from << "-" << c.to;
    }
}

TEST_F(BoardWindow3DTest, ABoardThatNeverCameUpLeavesTheLeaveCleared) {
    chess.D3CloseOk = false;
    auto board = MakeBoard(Size(400, 300));
    board.reset();
    EXPECT_FALSE(chess.D3CloseOk);
}

// The tool bar's design command opens the design chooser on a still camera, and not while the
// camera sweeps round the board; the chooser's call comes 1 ms after the command, long before
// the 200 ms marker that ends the wait for it. Each chooser that opens is counted and cancelled.
TEST_F(BoardWindow3DTest, TheDesignCommandOpensTheChooserOnlyOnAStillCamera) {
    auto board = MakeBoard(Size(400, 300));
    ModalDialogDriver driver;
    int opened = 0;
    for (int i = 0; i < 2; ++i)
        driver.Arm([&opened](plat::HWND dialog) {
            ++opened;
            ModalDialogDriver::Click(dialog, plat::IDCANCEL);
        });
    const auto pumpUntil = [](const std::function<bool()>& done) {
        const auto ceiling = plat::GetTickCount() + 30000;
        while (!done() && static_cast<int>(ceiling - plat::GetTickCount()) > 0) {
            plat::MsgWaitForMultipleObjects(0, nullptr, 0, 5, plat::QS_ALLINPUT);
            Pump();
        }
    };
    board->GetScene()->StartCameraSweep(true, 10);
    EXPECT_TRUE(board->ProcessCommandMsg(BoardWindow3D::kOptionsCommand));
    Timer marker;
    marker.Start(200);
    pumpUntil([&marker] { return !marker.IsActive(); });
    const int whileSweeping = opened;
    ASSERT_EQ(whileSweeping, 0) << "the camera sweeps";
    board->GetScene()->StopCameraSweep();
    EXPECT_TRUE(board->ProcessCommandMsg(BoardWindow3D::kOptionsCommand));
    pumpUntil([&] { return opened > whileSweeping; });
    EXPECT_EQ(opened - whileSweeping, 1) << "the camera stands still";
}

} // namespace
