// The logo pane: shrinking a large logo into the owner's limits, the preferred size, and the
// logo centred on white (screenshots/logo_window.png).
#include "app/boards/board/logowindow.h"

#include "app/looks/chessmen/pixelgrid.h"
#include "framework/window/tests/controlfixture.h"

#include <gtest/gtest.h>

namespace {

// One picture size with the two limits, and the size the logo must have afterwards.
struct LogoCase {
    const char* name;
    Size picture;
    int maxWidth;
    int maxHeight;
    Size shown;
};

class LogoWindowTest : public HostWindowTest, public ::testing::WithParamInterface<LogoCase> {
protected:
    LogoWindowTest() : HostWindowTest(Size(300, 200), true) {}
};

TEST_P(LogoWindowTest, ShrinksOnlyWhenBothLimitsAreSetAndExceeded) {
    const LogoCase& c = GetParam();
    LogoWindow logo(host.get());
    // The limits are set before the logo. The stored picture is already the shrunk one when it is
    // read below, with no painting in between.
    logo.maxWidth = c.maxWidth;
    logo.maxHeight = c.maxHeight;
    logo.SetLogo(PixelGrid(c.picture.Width(), c.picture.Height(), 0x3050A0).ToBitmap());
    EXPECT_EQ(logo.GetLogo().GetSize(), c.shown);
    // With a logo the preferred size is the shown size plus 4 pixels each way, and the size passed
    // in is ignored.
    EXPECT_EQ(logo.GetPreferredSize(Size(1, 1)), Size(c.shown.Width() + 4, c.shown.Height() + 4));
}

// The side ratio is kept and fractions are cut off: 300 x 100 into 100 x 90 is scaled to a width
// of 100, and the height of 33.3 becomes 33. A limit of 0 switches shrinking off, even when the
// other is set.
INSTANTIATE_TEST_SUITE_P(
    Sizes, LogoWindowTest,
    ::testing::Values(LogoCase{"WideIntoSquare", Size(200, 100), 100, 100, Size(100, 50)},
                      LogoCase{"TallIntoSquare", Size(60, 300), 100, 100, Size(20, 100)},
                      LogoCase{"SmallerKeepsItsSize", Size(80, 40), 100, 100, Size(80, 40)},
                      LogoCase{"OneLimitZero", Size(200, 100), 0, 100, Size(200, 100)},
                      LogoCase{"NoLimits", Size(200, 100), 0, 0, Size(200, 100)},
                      LogoCase{"ThirdTruncated", Size(300, 100), 100, 90, Size(100, 33)}),
    [](const ::testing::TestParamInfo<LogoCase>& info) { return std::string(info.param.name); });

class LogoPaintTest : public HostWindowTest {
protected:
    LogoPaintTest() : HostWindowTest(Size(300, 200), true) {}
};

TEST_F(LogoPaintTest, WithoutALogoThePreferredSizeIsTheDefault) {
    LogoWindow logo(host.get());
    EXPECT_EQ(logo.GetPreferredSize(Size(57, 31)), Size(57, 31));
}

TEST_F(LogoPaintTest, DrawsTheLogoCentredOnWhite) {
    LogoWindow logo(host.get());
    logo.SetPosSizePixel(Point(0, 0), Size(160, 90));
    logo.maxWidth = 100;
    logo.maxHeight = 100;
    PixelGrid picture(200, 100, 0x2060C0);
    // The stripe in rows 40 to 59 shrinks to rows 20 to 29 of the logo, which are rows 40 to 49 of
    // the window.
    for (int y = 40; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            picture.Set(x, y, 0xF0C020);
    logo.SetLogo(picture.ToBitmap());
    logo.Show();
    logo.Invalidate();
    // Paints at once, so that the pixels read below are the finished picture.
    logo.Update();
    // The 100 x 50 logo stands at (30, 20) in the 160 x 90 window.
    EXPECT_EQ(logo.GetPixel(Point(29, 45)), RgbColor(255, 255, 255));
    EXPECT_EQ(logo.GetPixel(Point(30, 20)), RgbColor(0x20, 0x60, 0xC0));
    EXPECT_EQ(logo.GetPixel(Point(80, 45)), RgbColor(0xF0, 0xC0, 0x20));
    // The logo's last pixel: 30 + 100 - 1 across and 20 + 50 - 1 down. The points one further on
    // must be white.
    EXPECT_EQ(logo.GetPixel(Point(129, 69)), RgbColor(0x20, 0x60, 0xC0));
    EXPECT_EQ(logo.GetPixel(Point(130, 45)), RgbColor(255, 255, 255));
    EXPECT_EQ(logo.GetPixel(Point(80, 70)), RgbColor(255, 255, 255));
    SaveScreenshot(logo, "logo_window.png");
}

} // namespace
