// Start: the program as a user starts it shows its painted portal within 2 s, without any
// forced redraw (no expose from outside, no input).
#include "desktop/tests/desktoptest.h"

namespace desktoptest {
namespace {

constexpr auto kPortalDeadline = 2s;

using StartPath = DesktopTest;

TEST_F(StartPath, ThePortalIsPaintedWithinTwoSeconds) {
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(program.Start());
    const WindowId portal = desk.WaitForWindow(kTitle, kWait);
    ASSERT_NE(portal, 0u) << "no window titled Ardenix; " << desk.Shot("no-window");
    const Rect window = desk.WindowRect(portal);
    EXPECT_EQ(window.width, kPortalWidth);
    EXPECT_EQ(window.height, kPortalHeight);
    bool shown = false;
    const ScreenImage image =
        desk.WaitForScreen([&](const ScreenImage& now) { return ShowsPortal(now, window); },
                           std::chrono::duration_cast<std::chrono::milliseconds>(
                               kPortalDeadline - (std::chrono::steady_clock::now() - start)) +
                               100ms,
                           &shown);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(shown) << "the portal was not painted; " << desk.Shot("portal-unpainted", image);
    EXPECT_LE(took, kPortalDeadline) << desk.Shot("portal-late", image);
    desk.Shot("portal", image);
}

} // namespace
} // namespace desktoptest
