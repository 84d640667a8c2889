// The level meter: the run figures of Start, SetPosition and Refresh, the bar's layout inside
// the window, and the filled part of a vertical and a horizontal bar in
// screenshots/volume_meter.png.
#include "app/toolkit/widgets/volumemeterwin.h"

#include "app/toolkit/widgets/tests/displaywidgetstest.h"
#include "platform/system/clock.h"
#include "platform/window/syscolor.h"

#include <algorithm>
#include <string>

namespace {

class VolumeMeterWinTest : public DisplayWidgetTest {
protected:
    std::unique_ptr<VolumeMeterWin> MakeMeter(bool vertical, int x, int y, int w, int h) {
        return Place(std::make_unique<VolumeMeterWin>(host.get(), false, vertical), x, y, w, h);
    }
    // The bar's rectangle in the meter's client coordinates.
    static plat::RECT BarRect(VolumeMeterWin& meter) {
        plat::RECT rect;
        plat::GetWindowRect(meter.GetBar().GetSafeHwnd(), &rect);
        plat::POINT corner{rect.left, rect.top};
        plat::ScreenToClient(meter.GetHWND(), &corner);
        return plat::RECT{corner.x, corner.y, corner.x + (rect.right - rect.left),
                          corner.y + (rect.bottom - rect.top)};
    }
    // The colour of a pixel of the bar control, in its own coordinates.
    static Color BarPixel(VolumeMeterWin& meter, int x, int y) {
        const plat::HWND hwnd = meter.GetBar().GetSafeHwnd();
        const plat::HDC dc = plat::GetDC(hwnd);
        const Color color(static_cast<unsigned long>(plat::GetPixel(dc, x, y)));
        plat::ReleaseDC(hwnd, dc);
        return color;
    }
};

struct RunCase {
    const char* name;
    std::int64_t total;
    std::int64_t base;
    std::int64_t value;
    int rangeHigh; // the bar's upper bound
    int totalKept; // the total kept for SetFull
    int position;  // position after SetPosition
};

class VolumeMeterRunTest : public VolumeMeterWinTest,
                           public ::testing::WithParamInterface<RunCase> {};

TEST_P(VolumeMeterRunTest, StartSetPositionAndRefresh) {
    const RunCase& c = GetParam();
    auto meter = MakeMeter(false, 10, 10, 200, 30);
    // Driven as a progress display, as progress groups do.
    FeedBackDevice& device = meter->GetDevice();
    device.Start(c.total, c.base);
    EXPECT_EQ(meter->GetPosition(), 0);
    int lower = -1;
    int upper = -1;
    meter->GetBar().GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, c.rangeHigh);
    EXPECT_EQ(meter->GetTotal(), c.totalKept);

    device.SetPosition(c.value);
    EXPECT_EQ(meter->GetPosition(), c.position);
    device.Refresh();
    EXPECT_EQ(meter->GetPosition(), c.totalKept);
    // The bar clamps to its range; the empty range 0..0 keeps it at 0.
    EXPECT_EQ(meter->GetBar().GetPos(), std::min(c.totalKept, c.rangeHigh));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, VolumeMeterRunTest,
    ::testing::Values(RunCase{"PlainRun", 200, 0, 50, 200, 200, 50},
                      RunCase{"BaseIsSubtracted", 100, 30, 80, 100, 100, 50},
                      RunCase{"ZeroTotalKeepsOneAndAnEmptyRange", 0, 10, 15, 0, 1, 5}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

TEST_F(VolumeMeterWinTest, ConstructionStartsARunOfOneHundred) {
    auto meter = MakeMeter(true, 10, 10, 40, 120);
    int lower = -1;
    int upper = -1;
    meter->GetBar().GetRange(lower, upper);
    EXPECT_EQ(upper, 100);
    EXPECT_EQ(meter->GetTotal(), 100);
    EXPECT_EQ(meter->GetBase(), 0);
    EXPECT_EQ(meter->GetStartSeconds(), plat::GetTickCount() / 1000);
}

TEST_F(VolumeMeterWinTest, BarKeepsASixthOfTheHeightFreeAboveAndBelow) {
    struct Layout {
        int w, h;
        plat::RECT bar;
    };
    // top = max(h / 6, 1); x 5; width max(w - 5, 10); height h - 2 top.
    const Layout layouts[] = {
        {200, 60, {5, 10, 200, 50}}, {12, 4, {5, 1, 15, 3}}, {40, 120, {5, 20, 40, 100}}};
    for (const Layout& l : layouts) {
        auto meter = MakeMeter(false, 10, 10, l.w, l.h);
        const plat::RECT bar = BarRect(*meter);
        EXPECT_EQ(bar.left, l.bar.left) << l.w << "x" << l.h;
        EXPECT_EQ(bar.top, l.bar.top) << l.w << "x" << l.h;
        EXPECT_EQ(bar.right, l.bar.right) << l.w << "x" << l.h;
        EXPECT_EQ(bar.bottom, l.bar.bottom) << l.w << "x" << l.h;
    }
}

TEST_F(VolumeMeterWinTest, VerticalBarFillsFromTheBottomHorizontalFromTheLeft) {
    // Vertical: a 40 x 126 meter, bar at (5, 21) sized 35 x 84, inner height 82.
    auto vertical = MakeMeter(true, 10, 10, 40, 126);
    // Horizontal: a 205 x 36 meter, bar at (5, 6) sized 200 x 24, inner width 198.
    auto horizontal = MakeMeter(false, 60, 10, 205, 36);
    vertical->Start(100, 0);
    vertical->SetPosition(50);
    horizontal->Start(100, 0);
    horizontal->SetPosition(50);
    Pump();
    plat::UpdateWindow(vertical->GetBar().GetSafeHwnd());
    plat::UpdateWindow(horizontal->GetBar().GetSafeHwnd());
    Pump();

    const Color filled(static_cast<unsigned long>(plat::GetSysColor(plat::COLOR_HIGHLIGHT)));
    // Half of 82 rows from the bottom of the inner area: bar rows 42..82.
    EXPECT_EQ(BarPixel(*vertical, 17, 80), filled);
    EXPECT_EQ(BarPixel(*vertical, 17, 45), filled);
    EXPECT_NE(BarPixel(*vertical, 17, 38), filled);
    EXPECT_NE(BarPixel(*vertical, 17, 5), filled);
    // Half of 198 columns from the left: bar columns 1..99.
    EXPECT_EQ(BarPixel(*horizontal, 5, 12), filled);
    EXPECT_EQ(BarPixel(*horizontal, 95, 12), filled);
    EXPECT_NE(BarPixel(*horizontal, 105, 12), filled);
    EXPECT_NE(BarPixel(*horizontal, 190, 12), filled);
    SaveScreenshot(*host, "volume_meter.png");
}

// A new background reaches the bar's empty part with the meter's next paint.
TEST_F(VolumeMeterWinTest, ANewBackgroundShowsInTheBarsEmptyPart) {
    auto meter = MakeMeter(false, 60, 10, 205, 36);
    meter->Start(100, 0);
    meter->SetPosition(50);
    Pump();
    plat::UpdateWindow(meter->GetBar().GetSafeHwnd());
    const Color red(200u << 8, 30u << 8, 30u << 8);
    ASSERT_NE(BarPixel(*meter, 150, 12), red);
    meter->ChangeBackgroundTexture(Texture(red));
    meter->Invalidate();
    meter->Update();
    Pump();
    plat::UpdateWindow(meter->GetBar().GetSafeHwnd());
    EXPECT_EQ(BarPixel(*meter, 150, 12), red);
}

} // namespace
