// The 3D board options from the options sheet: View > Options (Ctrl+Alt+O), the design page,
// its "3D board..." button opens the tree of the 3D designs' pages; Cancel closes it and the
// sheet stays.
#include "desktop/tests/desktoptest.h"

namespace desktoptest {
// A namespace of its own: the desktop tests compile together, each file's helpers apart.
namespace board3doptions {
namespace {

using Board3DOptionsPath = DesktopTest;

// Where the sheet's pages and tabs lie (pixels from the sheet's client corner), and the size
// of a dialog unit on the test display.
constexpr int kPageLeft = 12;
constexpr int kPageTop = 39;
constexpr double kPixelsPerUnit = 1.5;
constexpr int kFirstTabX = 30;
constexpr int kTabY = 18;
// The design page's place in the tab order and the centre of its "3D board..." button, in
// dialog units.
constexpr int kDesignPage = 5;
constexpr int kButtonX = 380;
constexpr int kButtonY = 39;

TEST_F(Board3DOptionsPath, TheDesignPagesButtonOpensThe3DBoardOptions) {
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
    const Rect page{area.x + kPageLeft, area.y + kPageTop, area.width - 2 * kPageLeft,
                    area.height - kPageTop - 40};
    desk.Click(area.x + kFirstTabX, area.y + kTabY);
    ScreenImage shown = desk.SettledScreen(kWait);
    for (int next = 0; next < kDesignPage; ++next) {
        desk.Key("Right");
        const ScreenImage before = shown;
        shown = desk.WaitForScreen(
            [&](const ScreenImage& now) { return !now.DifferenceFrom(before, page).Empty(); },
            kWait);
    }
    shown = desk.SettledScreen(kWait);
    desk.Shot("design-page", shown);
    desk.Click(area.x + kPageLeft + int(kButtonX * kPixelsPerUnit),
               area.y + kPageTop + int(kButtonY * kPixelsPerUnit));
    const WindowId options = WaitForOtherWindow({portal, frame, sheet});
    ASSERT_NE(options, 0u) << "3D board... opened nothing; " << desk.Shot("no-3d-options");
    EXPECT_EQ(desk.WindowTitle(options), "3D board...");
    WaitForSettledWindow(options);
    desk.Shot("3d-options");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(options, kWait)) << desk.Shot("3d-options-stay");
    EXPECT_NE(desk.WindowTitle(sheet), "") << "the sheet stays";
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(sheet, kWait)) << desk.Shot("options-stay");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait));
    EXPECT_EQ(WaitForEnd(), 0);
}

} // namespace
} // namespace board3doptions
} // namespace desktoptest
