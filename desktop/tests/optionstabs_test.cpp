// The options sheet's tab strip: its eleven tabs are wider than the sheet, so the strip ends
// in two arrows; clicks on the right arrow bring the last tabs in without turning the page,
// and a click on the last tab (Edition) then turns to its page.
#include "desktop/tests/desktoptest.h"

namespace desktoptest {
namespace optionstabs {
namespace {

using OptionsTabsPath = DesktopTest;

// Pixels from the sheet's client corner: the strip's middle height, the right arrow's middle
// and the arrows' left end from the right edge, and the page's area.
constexpr int kTabY = 18;
constexpr int kRightArrowFromRight = 14;
constexpr int kArrowsFromRight = 48;
constexpr int kPageLeft = 12;
constexpr int kPageTop = 39;
// Clicks on the right arrow that bring any tab in: one a tab, fewer than the tabs.
constexpr int kArrowClicks = 11;

TEST_F(OptionsTabsPath, TheStripsArrowsBringTheLastTabInAndItsPageShows) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    desk.Key("ctrl+alt+o");
    const WindowId sheet = WaitForOtherWindow({portal, frame});
    ASSERT_NE(sheet, 0u) << "Ctrl+Alt+O showed nothing; " << desk.Shot("no-options");
    const Rect area = desk.WindowRect(sheet);
    desk.WaitForScreen([&](const ScreenImage& now) { return Desktop::IsPainted(now, area); },
                       kWait);
    WaitForSettledWindow(sheet);
    const Rect strip{area.x, area.y, area.width, kPageTop - 4};
    const Rect page{area.x + kPageLeft, area.y + kPageTop, area.width - 2 * kPageLeft,
                    area.height - kPageTop - 40};
    const ScreenImage first = desk.Screen();
    desk.Shot("first-page", first);

    // The right arrow scrolls the strip: each click that still scrolls changes it.
    ScreenImage shown = first;
    int scrolled = 0;
    for (int click = 0; click < kArrowClicks; ++click) {
        const ScreenImage before = desk.Screen();
        desk.Click(area.Right() - kRightArrowFromRight, area.y + kTabY);
        bool changed = false;
        shown = desk.WaitForScreen(
            [&](const ScreenImage& now) { return !now.DifferenceFrom(before, strip).Empty(); },
            kWait / 6, &changed);
        if (!changed)
            break;
        ++scrolled;
    }
    EXPECT_GT(scrolled, 0) << "the arrows scrolled nothing; " << desk.Shot("not-scrolled", shown);
    EXPECT_TRUE(shown.DifferenceFrom(first, page).Empty())
        << "an arrow changed the page; " << desk.Shot("page-changed", shown);
    desk.Shot("strip-scrolled", shown);

    // The last tab, now whole before the arrows (its title's last letter the dark pixel
    // nearest them), turns to its page.
    int lastLetter = 0;
    for (int x = area.Right() - kArrowsFromRight; x > area.x && lastLetter == 0; --x)
        for (int y = area.y + kTabY - 4; y <= area.y + kTabY + 4; ++y) {
            const auto pixel = shown.At(x, y);
            if (pixel.red < 80 && pixel.green < 80 && pixel.blue < 80)
                lastLetter = x;
        }
    ASSERT_GT(lastLetter, 0) << "no tab title in the strip; " << desk.Shot("no-title", shown);
    desk.Click(lastLetter - 8, area.y + kTabY);
    bool turned = false;
    shown = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(first, page).Empty(); }, kWait,
        &turned);
    ASSERT_TRUE(turned) << "the last tab showed no page; " << desk.Shot("no-last-page", shown);
    shown = desk.SettledScreen(kWait);
    desk.Shot("last-page", shown);
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(sheet, kWait)) << desk.Shot("options-stay");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait));
    EXPECT_EQ(WaitForEnd(), 0);
}

} // namespace
} // namespace optionstabs
} // namespace desktoptest
