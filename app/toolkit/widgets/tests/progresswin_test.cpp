// The progress window: the filled width and colour of a half bar, a value above the maximum,
// nothing at all for maximum 0, the red and yellow busy bars, clicks, and a picture of the
// bars in screenshots/progress_window.png.
#include "app/toolkit/widgets/progresswin.h"

#include "app/toolkit/widgets/tests/displaywidgetstest.h"
#include "framework/draw/brush.h"
#include "framework/window/windowframe.h"

#include <utility>

namespace {

class ProgressWinTest : public DisplayWidgetTest {
protected:
    // A bar whose inner area is 200 wide (border 1) and 21 high.
    std::unique_ptr<ProgressWin> MakeBar(int y, int value, int maximum) {
        auto bar = Place(std::make_unique<ProgressWin>(host.get()), 10, y, 203, 23);
        bar->value = value;
        bar->maximum = maximum;
        bar->Paint(CRectangle());
        return bar;
    }
    // The colour in the middle row of the bar at column x.
    static Color Middle(ProgressWin& bar, int x) { return PixelOf(bar, x, 11); }
    // Whether two colours differ by little more than the gradient's spread in each channel.
    static bool Near(const Color& a, const Color& b) {
        auto close = [](int x, int y) { return x - y <= 30 && y - x <= 30; };
        return close(a.Get8BitRed(), b.Get8BitRed()) && close(a.Get8BitGreen(), b.Get8BitGreen()) &&
               close(a.Get8BitBlue(), b.Get8BitBlue());
    }
};

TEST_F(ProgressWinTest, HalfOfTheMaximumFillsHalfTheInnerWidthInOrange) {
    auto bar = MakeBar(10, 50, 100);
    // The frame is as thick as the border, so the bar starts right inside it.
    EXPECT_EQ(bar->frame->GetrNThick(), bar->borderWidth);
    // 200 x 50 / 100 = 100 columns from x 1; the rest starts one column after the fill.
    EXPECT_TRUE(Near(Middle(*bar, 1), WidgetRgb(110, 85, 0)));
    EXPECT_TRUE(Near(Middle(*bar, 100), WidgetRgb(110, 85, 0)));
    EXPECT_EQ(Middle(*bar, 102), WidgetRgb(220, 220, 220));
    EXPECT_EQ(Middle(*bar, 190), WidgetRgb(220, 220, 220));
    // The gradient runs from lighter at the top to darker at the bottom.
    EXPECT_GT(PixelOf(*bar, 50, 1).Get8BitRed(), PixelOf(*bar, 50, 20).Get8BitRed());
}

TEST_F(ProgressWinTest, AValueAboveTheMaximumIsStoredAsTheMaximumAndDrawsNoText) {
    auto bar = MakeBar(10, 150, 100);
    EXPECT_EQ(bar->value, 100);
    EXPECT_TRUE(Near(Middle(*bar, 150), WidgetRgb(0, 170, 0)));
    EXPECT_TRUE(Near(Middle(*bar, 199), WidgetRgb(0, 170, 0)));

    // The text shows only while the bar is not full: a full bar with a text looks the same as
    // one without.
    auto plain = MakeBar(40, 100, 100);
    auto titled = MakeBar(70, 100, 100);
    titled->text = SString("Loading");
    titled->Paint(CRectangle());
    for (int x = 1; x < 201; x += 3)
        ASSERT_EQ(PixelOf(*plain, x, 11), PixelOf(*titled, x, 11)) << "column " << x;
}

TEST_F(ProgressWinTest, MaximumZeroPaintsNothingNotEvenTheFrame) {
    auto bar = Place(std::make_unique<ProgressWin>(host.get()), 10, 10, 203, 23);
    bar->ChangeBackgroundBrush(Brush(WidgetRgb(0, 0, 255)));
    bar->value = 5;
    bar->maximum = 0;
    bar->Invalidate();
    Pump();
    bar->Paint(CRectangle());
    // Only the window's own background shows: no frame at the corners, no bar inside.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{202, 22}, std::pair{1, 11}})
        EXPECT_EQ(PixelOf(*bar, x, y), WidgetRgb(0, 0, 255)) << x << "," << y;
}

TEST_F(ProgressWinTest, BusyBarsAreRedForMinusOneAndYellowBelow) {
    auto red = MakeBar(10, 0, -1);
    auto yellow = MakeBar(40, 0, -2);
    for (int x : {1, 100, 198}) {
        EXPECT_TRUE(Near(Middle(*red, x), WidgetRgb(200, 0, 0))) << x;
        EXPECT_TRUE(Near(Middle(*yellow, x), WidgetRgb(200, 200, 0))) << x;
    }
}

// The fill and the busy bar leave the last inner row and column (x 201, y 21) to the window;
// 99 of 100 fills 198 columns of 200 ((200 x 99 + 0.5) / 100), the rest takes two.
TEST_F(ProgressWinTest, TheFillStopsAtItsColumnAndLeavesTheLastInnerRowAndColumn) {
    const Color window = WidgetRgb(240, 240, 240);
    const Color rest = WidgetRgb(220, 220, 220);
    auto bar = MakeBar(10, 99, 100);
    EXPECT_NE(Middle(*bar, 198), rest);
    EXPECT_EQ(Middle(*bar, 199), rest);
    EXPECT_EQ(Middle(*bar, 200), rest);
    EXPECT_EQ(Middle(*bar, 201), window);
    EXPECT_NE(PixelOf(*bar, 50, 20), window);
    EXPECT_EQ(PixelOf(*bar, 50, 21), window);

    auto busy = MakeBar(40, 0, -1);
    EXPECT_TRUE(Near(Middle(*busy, 199), WidgetRgb(200, 0, 0)));
    EXPECT_EQ(Middle(*busy, 200), rest);
    EXPECT_EQ(Middle(*busy, 201), window);
    EXPECT_NE(PixelOf(*busy, 50, 20), window);
    EXPECT_EQ(PixelOf(*busy, 50, 21), window);
}

TEST_F(ProgressWinTest, TheTextIsDrawnCentredWhileTheBarIsNotFull) {
    auto bar = MakeBar(10, 50, 100);
    const Color before = Middle(*bar, 101);
    bar->text = SString("WWWWWW");
    bar->Paint(CRectangle());
    int changed = 0;
    for (int x = 70; x < 133; ++x)
        for (int y = 4; y < 19; ++y)
            changed += PixelOf(*bar, x, y) != (x <= 100 ? PixelOf(*bar, x, y) : before) ? 1 : 0;
    EXPECT_GT(changed, 0);
    // Nothing of the text lies near the ends.
    EXPECT_EQ(Middle(*bar, 190), WidgetRgb(220, 220, 220));
}

TEST_F(ProgressWinTest, ClicksCallTheLinkOnlyWhileClickable) {
    auto bar = MakeBar(10, 1, 2);
    WidgetCallCounter counter;
    bar->clickLink = counter.MakeLink();
    bar->MouseButtonDown(MouseEvent(bar.get(), Point(5, 5)));
    EXPECT_EQ(counter.calls, 1);
    bar->clickable = false;
    bar->MouseButtonDown(MouseEvent(bar.get(), Point(5, 5)));
    EXPECT_EQ(counter.calls, 1);
}

TEST_F(ProgressWinTest, Screenshot) {
    host->Erase(WidgetRgb(240, 240, 240), CRectangle(Point(0, 0), Size(420, 320)));
    auto quarter = MakeBar(10, 25, 100);
    auto half = MakeBar(40, 50, 100);
    half->text = SString("50 %");
    half->Paint(CRectangle());
    auto full = MakeBar(70, 100, 100);
    auto busyRed = MakeBar(100, 0, -1);
    busyRed->text = SString("Busy");
    busyRed->Paint(CRectangle());
    auto busyYellow = MakeBar(130, 0, -2);
    Pump();
    // The quarter bar ends at column 50; the frame's top-left corner is not the bar's colour.
    EXPECT_TRUE(Near(Middle(*quarter, 50), WidgetRgb(165, 42, 0)));
    EXPECT_EQ(Middle(*quarter, 52), WidgetRgb(220, 220, 220));
    SaveScreenshot(*host, "progress_window.png");
}

} // namespace
