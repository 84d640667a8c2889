// Shortcuts: full screen is entered by its key (Ctrl+Alt+F) and by View > Full Screen, shows
// the frame's content over the whole screen, and is left by Escape and by its own key; the
// frame then has its place and size again.
#include "desktop/tests/desktoptest.h"

namespace desktoptest {
namespace {

using ShortcutsPath = DesktopTest;

// Rows above a frame's client area that lie in the window manager's title bar.
constexpr int kTitleBarDepth = 10;

// The frame's area covers the screen (its border may lie just outside).
bool FillsTheScreen(const Rect& window) {
    return window.x <= 0 && window.y <= 0 && window.Right() >= VirtualDisplay::kWidth &&
           window.Bottom() >= VirtualDisplay::kHeight;
}

TEST_F(ShortcutsPath, FullScreenIsEnteredAndLeftByKeysAndTheMenu) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    const Rect normal = desk.WindowRect(frame);
    auto isNormal = [&](const Rect& now) { return now == normal; };
    // Full screen shows the frame's content over the whole screen: its colour, and nothing of
    // the window manager's title bar or the desktop around the frame.
    const ScreenImage before = desk.Screen();
    // The frame's content is a painted window (the play window's board and panes) whose panes
    // are arranged anew for the screen, so its main colour covers at least half as many pixels
    // as it did in the frame.
    const Rect band{normal.x, normal.y + normal.height / 3, normal.width, normal.height / 3};
    const Rgb content = before.MostCommonColour(band);
    const int contentPixels = before.CountColour(normal, content);
    const Rgb titleBar = before.At(normal.x + normal.width / 2, normal.y - kTitleBarDepth);
    auto showsContent = [&](const ScreenImage& now) {
        return now.CountColour(now.Bounds(), content) >= contentPixels / 2 &&
               now.CountColour(now.Bounds(), titleBar) == 0;
    };
    struct Way {
        const char* enter; // keys, or empty for View > Full Screen
        const char* leave;
    };
    for (const Way& way : {Way{"ctrl+alt+f", "Escape"}, Way{"", "ctrl+alt+f"}}) {
        SCOPED_TRACE(std::string("enter by ") + (*way.enter ? way.enter : "the menu") +
                     ", leave by " + way.leave);
        // The game window lays its panes out again after each change of size.
        WaitForSettledWindow(frame);
        if (*way.enter)
            desk.Key(way.enter);
        else
            ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "View", "Full Screen", kWait))
                << desk.Shot("no-view-menu");
        ASSERT_TRUE(desk.WaitForRect(frame, FillsTheScreen, kWait)) << desk.Shot("not-full");
        bool shown = false;
        const ScreenImage image = desk.WaitForScreen(showsContent, kWait, &shown);
        EXPECT_TRUE(shown) << desk.Shot("full-screen-not-the-content", image);
        desk.Shot("full-screen", image);
        desk.Key(way.leave);
        EXPECT_TRUE(desk.WaitForRect(frame, isNormal, kWait)) << desk.Shot("still-full");
    }
}

} // namespace
} // namespace desktoptest
