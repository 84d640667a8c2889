// Shortcuts: full screen is entered by its key (Ctrl+Alt+F) and by View > Full Screen, shows
// the frame painted over the whole screen, and is left by Escape and by its own key; the
// frame then has its place and size again.
#include "desktop/tests/desktoptest.h"

namespace desktoptest {
namespace {

using ShortcutsPath = DesktopTest;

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
    struct Way {
        const char* enter; // keys, or empty for View > Full Screen
        const char* leave;
    };
    for (const Way& way : {Way{"ctrl+alt+f", "Escape"}, Way{"", "ctrl+alt+f"}}) {
        SCOPED_TRACE(std::string("enter by ") + (*way.enter ? way.enter : "the menu") +
                     ", leave by " + way.leave);
        if (*way.enter)
            desk.Key(way.enter);
        else
            ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "View", "Full Screen", kWait))
                << desk.Shot("no-view-menu");
        ASSERT_TRUE(desk.WaitForRect(frame, FillsTheScreen, kWait)) << desk.Shot("not-full");
        bool painted = false;
        const ScreenImage image = desk.WaitForScreen(
            [](const ScreenImage& now) { return Desktop::IsPainted(now, now.Bounds()); }, kWait,
            &painted);
        EXPECT_TRUE(painted) << desk.Shot("full-screen-blank", image);
        desk.Shot("full-screen", image);
        desk.Key(way.leave);
        EXPECT_TRUE(desk.WaitForRect(frame, isNormal, kWait)) << desk.Shot("still-full");
    }
}

} // namespace
} // namespace desktoptest
