// The passive display board: its size, where a1 stands (flipped too), the picture of its
// squares and the click report (screenshots/display_board.png).
#include "app/dbwindow/search/displayboardwindow.h"

#include "app/chess/board.h"
#include "app/dbwindow/search/tests/picturecompare.h"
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

// The frame is one pixel wide and closed on all four sides just outside the squares, drawn
// with the current pen: black on a fresh window, the bevel's shadow grey after a bevel. The
// bevel fills the band outside it, light at the top and left, shadow at the bottom and right.
class DisplayBoardFrameTest : public DisplayBoardTest, public ::testing::WithParamInterface<int> {};

TEST_P(DisplayBoardFrameTest, ClosesAroundTheSquaresOnEveryPixel) {
    const int border = GetParam();
    DisplayBoardWindow board(host.get(), set, 0);
    board.SetBorder(border);
    board.Invalidate();
    board.Update();
    const int far = border + 8 * 40 + 1;
    const Color light = RgbColor(255, 255, 255);
    const Color shadow = RgbColor(128, 128, 128);
    const Color pen = border > 0 ? shadow : RgbColor(0, 0, 0);
    int gaps = 0;
    for (int at = border; at <= far; ++at) {
        gaps += board.GetPixel(Point(at, border)) != pen;
        gaps += board.GetPixel(Point(at, far)) != pen;
        gaps += board.GetPixel(Point(border, at)) != pen;
        gaps += board.GetPixel(Point(far, at)) != pen;
    }
    EXPECT_EQ(gaps, 0) << "frame pixels not drawn";
    int bevelOff = 0;
    for (int at = border; at <= far; ++at)
        for (int i = 0; i < border; ++i) {
            bevelOff += board.GetPixel(Point(at, i)) != light;
            bevelOff += board.GetPixel(Point(i, at)) != light;
            bevelOff += board.GetPixel(Point(at, far + border - i)) != shadow;
            bevelOff += board.GetPixel(Point(far + border - i, at)) != shadow;
        }
    EXPECT_EQ(bevelOff, 0) << "bevel pixels not drawn";
    EXPECT_EQ(board.GetOutputSizePixel(), Size(far + border + 1, far + border + 1));
    EXPECT_EQ(board.SquareOrigin(Sq("a8")), Point(border + 1, border + 1));
}

INSTANTIATE_TEST_SUITE_P(Borders, DisplayBoardFrameTest, ::testing::Values(0, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("NoBevel")
                                                    : std::string("Bevel3");
                         });

// Each square shows the set's own picture at its place, a piece or the empty square, the
// corner squares too, in both orientations.
class DisplayBoardSquaresTest : public DisplayBoardTest,
                                public ::testing::WithParamInterface<bool> {};

TEST_P(DisplayBoardSquaresTest, ShowTheSetsPictureAtTheirPlace) {
    DisplayBoardWindow board(host.get(), set, 0);
    board.flipped = GetParam();
    board.pieces[std::size_t(Sq("a1"))] = 1;     // white king
    board.pieces[std::size_t(Sq("h8"))] = 5 | 8; // black rook
    board.pieces[std::size_t(Sq("d4"))] = 2 | 8; // black queen
    board.Invalidate();
    board.Update();
    const struct {
        const char* square;
        int kind;
        int colour;
    } kSquares[] = {{"a1", 1, 0}, {"h8", 5, 1}, {"d4", 2, 1}, {"h1", 0, 0}, {"a8", 0, 0}};
    for (const auto& expected : kSquares) {
        const int square = Sq(expected.square);
        const Bitmap picture = expected.kind != 0
                                   ? set->GetPieceBitmap(expected.kind, expected.colour,
                                                         PieceBMPSet::SquareColorOf(square), square)
                                   : set->GetSquareBitmap(square);
        ASSERT_EQ(picture.GetSize(), Size(40, 40));
        EXPECT_EQ(PixelsOff(board, board.SquareOrigin(square), picture), 0) << expected.square;
    }
}

INSTANTIATE_TEST_SUITE_P(Orientations, DisplayBoardSquaresTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("BlackBelow")
                                               : std::string("WhiteBelow");
                         });

} // namespace
