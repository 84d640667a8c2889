/*
 * Checks the gradients in two ways: by sampling the GDI+ brush they create at chosen points, and
 * by filling a 100 by 100 memory device and reading its pixels back. The fixture installs the
 * drawing globals and erases the device before each test, so a pixel that still has the erase
 * colour was not drawn on. Linear gradients run from the first to the second colour of a pair, and
 * centre-point gradients from a surrounding colour to a centre colour. Brushes made in the tests
 * belong to the caller and are deleted there.
 */
#include "framework/draw/gradient.h"

#include "framework/draw/brush.h"
#include "framework/draw/tests/drawtesting.h"
#include "framework/draw/virtualdevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// The number holds red in its low byte and blue in its third, as a Windows COLORREF does.
const Color GradientRed(0xFFul);
const Color GradientBlue(0xFF0000ul);
const Color GradientGreen(0x00FF00ul);

class GradientTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running on a device without its size. The
    // erase rectangle runs to 100 rather than 99 because a colour erase leaves out the right
    // column and bottom row.
    void SetUp() override {
        ASSERT_TRUE(device.SetOutputSize(Size(100, 100), false));
        device.Erase(Color(), CRectangle(0, 0, 100, 100));
    }

    // Whether the pixel is within `tolerance` of the colour on every channel.
    bool Near(const Point& p, const Color& c, int tolerance = 8) {
        Color got = device.GetPixel(p);
        return std::abs(got.Get8BitRed() - c.Get8BitRed()) <= tolerance &&
               std::abs(got.Get8BitGreen() - c.Get8BitGreen()) <= tolerance &&
               std::abs(got.Get8BitBlue() - c.Get8BitBlue()) <= tolerance;
    }

    // Declared before the device, so the globals are in place before it is built and outlive it.
    InstalledDrawGlobals globals;
    VirtualDevice device{static_cast<plat::HDC>(nullptr)};
};

TEST_F(GradientTest, AverageWeighsTheFirstColourTwice) {
    // The average is (2 * first + second) / 3: red 2 * 255 / 3 = 170 (AA) and blue 255 / 3 = 85
    // (55). The centre colour of a centre-point gradient does not enter it.
    EXPECT_EQ(RectGradient(ColorPair(GradientRed, GradientBlue)).GetAverageColor(),
              Color(0x5500AAul));
    CenterPointGradient centre(ColorPair(GradientRed, GradientBlue), GradientGreen);
    EXPECT_EQ(centre.GetAverageColor(), Color(0x5500AAul));
}

TEST_F(GradientTest, BrushEndPoints) {
    struct Case {
        std::unique_ptr<RectGradient> gradient;
        float x, y; // where the second colour starts again
    };
    // The inclusive rectangle 0, 0, 9, 99 is 10 wide and 100 high, so the brush pattern repeats
    // after 10 columns, 100 rows or both.
    Case cases[3] = {
        {std::make_unique<VerticalGradient>(ColorPair(GradientRed, GradientBlue)), 0, 100},
        {std::make_unique<HorizontalGradient>(ColorPair(GradientRed, GradientBlue)), 10, 0},
        {std::make_unique<DiagonalGradient>(ColorPair(GradientRed, GradientBlue)), 10, 100}};
    for (Case& c : cases) {
        plat::GpBrush* brush = c.gradient->CreateGdiplusBrush(CRectangle(0, 0, 9, 99));
        EXPECT_EQ(plat::GdipBrushColorAt(brush, 0, 0), GradientRed.GetGdiplusColor(100));
        // Just before the repeat the blend is 99.9 percent done and blue rounds to 255; the mask
        // keeps alpha and blue and ignores what is left of red.
        EXPECT_EQ(plat::GdipBrushColorAt(brush, c.x * 0.999f, c.y * 0.999f) & 0xFF0000FF,
                  0xFF0000FFu);
        EXPECT_EQ(plat::GdipBrushColorAt(brush, c.x, c.y), GradientRed.GetGdiplusColor(100));
        plat::GdipDeleteBrush(brush);
    }
    plat::GpBrush* plain = RectGradient(ColorPair(GradientRed, GradientBlue))
                               .CreateGdiplusBrush(CRectangle(0, 0, 9, 99));
    // The plain gradient's brush still has the first colour in the last row, so it does not run
    // toward the second.
    EXPECT_EQ(plat::GdipBrushColorAt(plain, 0, 99), GradientRed.GetGdiplusColor(100));
    plat::GdipDeleteBrush(plain);
}

TEST_F(GradientTest, LinearFillRunsOverTheGradientRectangle) {
    VerticalGradient gradient(ColorPair(GradientRed, GradientBlue));
    EXPECT_TRUE(gradient.FillRect(&device, CRectangle(0, 0, 9, 99)));
    EXPECT_TRUE(Near(Point(5, 0), GradientRed));
    EXPECT_TRUE(Near(Point(5, 99), GradientBlue, 10));
    EXPECT_TRUE(Near(Point(15, 50), Color()));

    // Fixes the range the colours run over, apart from the area filled. Row 50 of 100 is then half
    // way, although it is the first row of the fill; without this it would be red.
    gradient.SetRectGradient(CRectangle(0, 0, 99, 99));
    EXPECT_TRUE(gradient.FillRect(&device, CRectangle(20, 50, 99, 59)));
    EXPECT_TRUE(Near(Point(30, 50), Color(0x800080ul), 10));
    EXPECT_TRUE(Near(Point(30, 49), Color()));
}

TEST_F(GradientTest, LinearFillOfAnEmptySideFillsNothing) {
    VerticalGradient gradient(ColorPair(GradientRed, GradientBlue));
    const CRectangle empties[] = {CRectangle(Point(2, 2), Size(0, 8)),
                                  CRectangle(Point(2, 2), Size(8, 0))};
    for (const CRectangle& rect : empties) {
        // An empty side counts as success with nothing to draw. The zero tolerance below catches
        // even a faint trace.
        EXPECT_TRUE(gradient.FillRect(&device, rect)) << rect.GetStr().GetStr();
        for (const Point p : {Point(0, 5), Point(5, 0), Point(5, 5), Point(50, 5), Point(5, 50)})
            EXPECT_TRUE(Near(p, Color(), 0)) << p.X() << "," << p.Y();
    }
}

// A fill without a device to draw on, or over a rectangle whose bottom lies one row above its
// top (no rows: the gradient has no length), reports that it filled nothing; one row is filled.
TEST_F(GradientTest, LinearFillWithoutDeviceOrRowsFails) {
    VerticalGradient gradient(ColorPair(GradientRed, GradientBlue));
    EXPECT_FALSE(gradient.FillRect(nullptr, CRectangle(0, 0, 9, 9)));
    // Bottom 9 under top 10 is a height of 0 written without the RECT_EMPTY mark. It is answered
    // with false, unlike the marked empty rectangles, which are answered with true.
    EXPECT_FALSE(gradient.FillRect(&device, CRectangle(0, 10, 9, 9)));
    EXPECT_TRUE(Near(Point(5, 10), Color(), 0));
    EXPECT_TRUE(Near(Point(5, 9), Color(), 0));
    EXPECT_TRUE(gradient.FillRect(&device, CRectangle(0, 10, 9, 10)));
    EXPECT_STREQ(device.GetPixel(Point(5, 10)).GetTestStr().GetStr(), "r=127 g=0 b=128")
        << "the row's middle, half way from red to blue";
    EXPECT_TRUE(Near(Point(5, 11), Color(), 0));
}

TEST_F(GradientTest, FrameLinesNeedAPen) {
    // Both colours are red, so any green pixel must come from the frame pen. Without a pen the
    // frame flags draw nothing.
    HorizontalGradient gradient(ColorPair(GradientRed, GradientRed));
    gradient.SetFrame(GradientFrameTop | GradientFrameBottom);
    gradient.FillRect(&device, CRectangle(10, 10, 49, 49));
    EXPECT_TRUE(Near(Point(20, 10), GradientRed));
    gradient.SetPen(Pen(GradientGreen, 1, 0));
    gradient.FillRect(&device, CRectangle(10, 10, 49, 49));
    EXPECT_TRUE(Near(Point(20, 10), GradientGreen, 40));
    EXPECT_TRUE(Near(Point(20, 49), GradientGreen, 40));
    // The flags name top and bottom, so the left and right columns keep the gradient.
    EXPECT_TRUE(Near(Point(10, 20), GradientRed));
    EXPECT_TRUE(Near(Point(49, 20), GradientRed));
}

TEST_F(GradientTest, PlainFillLeavesPenAndBrush) {
    RectGradient plain(ColorPair(GradientRed, GradientBlue));
    EXPECT_TRUE(plain.FillRect(&device, CRectangle(0, 0, 9, 9)));
    // A plain fill leaves its own pen and brush selected in the device: style 5 is GDI's PS_NULL,
    // and the brush has the average colour. A caller that needs its former ones must set them
    // again.
    EXPECT_EQ(device.GetPen().GetStyle(), 5u);
    EXPECT_EQ(device.GetFillInBrush().GetColor(), Color(0x5500AAul));
    EXPECT_EQ(device.GetPixel(Point(5, 5)), Color(0x5500AAul));
}

TEST_F(GradientTest, CentrePointFills) {
    CenterPointGradient centre(ColorPair(GradientRed, GradientRed), GradientGreen);
    EXPECT_TRUE(centre.FillRect(&device, CRectangle(0, 0, 100, 100)));
    EXPECT_TRUE(Near(Point(50, 50), GradientGreen, 12));
    EXPECT_TRUE(Near(Point(1, 50), GradientRed, 12));
    // The percentages are of the rectangle's size, so 25 and 25 in a 100-pixel rectangle put the
    // centre colour at 25, 25.
    centre.SetCenterPercent(25, 25);
    plat::GpBrush* brush = centre.CreateGdiplusBrush(CRectangle(0, 0, 100, 100));
    EXPECT_EQ(plat::GdipBrushColorAt(brush, 25, 25), GradientGreen.GetGdiplusColor(100));
    plat::GdipDeleteBrush(brush);

    // Clears the earlier fill, so that the corner at 2, 2 can show that the ellipse leaves it
    // alone.
    device.Erase(Color(), CRectangle(0, 0, 100, 100));
    CenterPointGradient ellipse(ColorPair(GradientBlue, GradientBlue), GradientGreen);
    EXPECT_TRUE(ellipse.FillEllipse(&device, FRectangle(0, 0, 100, 100)));
    EXPECT_TRUE(Near(Point(50, 50), GradientGreen, 12));
    EXPECT_TRUE(Near(Point(2, 2), Color()));

    device.Erase(Color(), CRectangle(0, 0, 100, 100));
    // Starts out entirely blue, so green at 25, 25 proves that both the centre colour and its
    // moved position were assigned.
    CenterPointGradient assigned(ColorPair(GradientBlue, GradientBlue), GradientBlue);
    assigned = centre;
    EXPECT_TRUE(assigned.FillRect(&device, CRectangle(0, 0, 100, 100)));
    EXPECT_TRUE(Near(Point(25, 25), GradientGreen, 12)) << "the centre assigned with the rest";
    EXPECT_TRUE(Near(Point(98, 98), GradientRed, 12));

    const Point tri[] = {{0, 0}, {90, 0}, {0, 90}};
    plat::GpBrush* poly = ellipse.CreatePathGradientBrush(CPolygon(3, tri));
    // The point 30, 30 is the mean of the three corners; there the brush has the pair's blue, not
    // the green centre colour.
    EXPECT_EQ(plat::GdipBrushColorAt(poly, 30, 30), GradientBlue.GetGdiplusColor(100));
    plat::GdipDeleteBrush(poly);
}

// A centre-point fill answers whether its path could be made, with or without a device.
TEST_F(GradientTest, CentrePointFillsAnswerWhetherThePathWasMade) {
    CenterPointGradient centre(ColorPair(GradientRed, GradientRed), GradientGreen);
    // A missing device is no failure here, unlike for the linear fill, which answers false.
    EXPECT_TRUE(centre.FillRect(nullptr, CRectangle(0, 0, 9, 9)));
    EXPECT_TRUE(centre.FillEllipse(nullptr, FRectangle(0, 0, 10, 10)));
}

TEST_F(GradientTest, CopiesDropThePen) {
    VerticalGradient gradient(ColorPair(GradientRed, GradientBlue));
    gradient.SetPen(Pen(GradientGreen, 2, 0));
    gradient.SetCenterTransparency(40);
    // Clone hands over ownership and must build the same derived type, as the cast below checks.
    // The clone has no valid pen, so frame lines need a new SetPen.
    std::unique_ptr<RectGradient> clone(gradient.Clone());
    EXPECT_NE(dynamic_cast<VerticalGradient*>(clone.get()), nullptr);
    EXPECT_FALSE(clone->GetPen().IsValid());
    VerticalGradient assigned(ColorPair(GradientGreen, GradientGreen));
    assigned = gradient;
    EXPECT_FALSE(assigned.GetPen().IsValid());
    EXPECT_EQ(assigned.GetAverageColor(), gradient.GetAverageColor());
}

} // namespace
