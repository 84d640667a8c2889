// The passive display board: its size, where a1 stands (flipped too), the picture of its
// squares and the click report (screenshots/display_board.png).
#include "app/dbwindow/search/displayboardwindow.h"

#include "app/chess/board.h"
#include "app/looks/chessmen/chessmensetcache.h"
#include "framework/window/tests/controlfixture.h"

#include <gtest/gtest.h>

namespace {

// Square names as in "e2" (a1 = 0, h8 = 63).
int Sq(const char* name) {
    return MakeSquare(name[0] - 'a', name[1] - '1');
}

class ClickCounter : public LinkHdl {
public:
    long OnClick(void*) { return ++clicks; }
    int clicks = 0;
};

class DisplayBoardTest : public HostWindowTest {
protected:
    DisplayBoardTest() : HostWindowTest(Size(500, 500), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        set = PieceSetCache::AcquireBitmapSet(4); // 40-pixel diagram set
    }
    void TearDown() override {
        PieceSetCache::Release(set);
        HostWindowTest::TearDown();
    }
    OneMapPieceBMPSet* set = nullptr;
};

TEST_F(DisplayBoardTest, SquaresStandWhereTheOrientationSays) {
    DisplayBoardWindow board(host.get(), set, 3);
    EXPECT_EQ(board.GetIndex(), 3);
    EXPECT_EQ(board.GetOutputSizePixel(), Size(8 * 40 + 2, 8 * 40 + 2));
    EXPECT_EQ(board.SquareOrigin(Sq("a1")), Point(1, 7 * 40 + 1));
    board.flipped = true;
    EXPECT_EQ(board.SquareOrigin(Sq("a1")), Point(7 * 40 + 1, 1));
    board.SetBorder(3);
    EXPECT_EQ(board.GetOutputSizePixel(), Size(8 * 40 + 8, 8 * 40 + 8));
}

TEST_F(DisplayBoardTest, PaintsThePositionAndReportsPresses) {
    DisplayBoardWindow board(host.get(), set, 0);
    board.pieces[std::size_t(Sq("e1"))] = 1;
    board.pieces[std::size_t(Sq("e8"))] = 1 | 8;
    board.pieces[std::size_t(Sq("d5"))] = 6;
    board.Invalidate();
    board.Update();
    // The light squares of the diagram set are white, the dark ones hatched.
    const Point h1 = board.SquareOrigin(Sq("h1"));
    EXPECT_EQ(board.GetPixel(Point(h1.X() + 20, h1.Y() + 20)), RgbColor(255, 255, 255));
    int ink = 0;
    const Point a1 = board.SquareOrigin(Sq("a1"));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ink += board.GetPixel(Point(a1.X() + x, a1.Y() + y)) == RgbColor(0, 0, 0);
    EXPECT_GT(ink, 40);
    ClickCounter counter;
    plat::SendMessage(board.GetHWND(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON,
                      plat::MAKELPARAM(10, 10));
    EXPECT_EQ(counter.clicks, 0);
    board.click = Link(&counter, static_cast<Link::Function>(&ClickCounter::OnClick));
    plat::SendMessage(board.GetHWND(), plat::WM_RBUTTONDOWN, plat::MK_RBUTTON,
                      plat::MAKELPARAM(10, 10));
    EXPECT_EQ(counter.clicks, 1);
    SaveScreenshot(board, "display_board.png");
}

} // namespace
