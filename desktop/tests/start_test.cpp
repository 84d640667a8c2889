// Start: the program as a user starts it paints its portal whole, at its own size, without any
// forced redraw (no expose from outside, no input: the path only looks at the screen), and
// without a sizing handle below it. How soon the portal shows is the start-up benchmark's
// figure (desktop/bench), where a loaded test machine cannot blur it.
#include "desktop/tests/desktoptest.h"

namespace desktoptest {
namespace {

// The side of the portal picture's board.
constexpr int kBoardSize = 320;

using StartPath = DesktopTest;

TEST_F(StartPath, ThePortalPaintsItselfWholeAtItsSizeWithoutASizingHandle) {
    ASSERT_TRUE(program.Start());
    const WindowId portal = desk.WaitForWindow(kTitle, kStartWait);
    ASSERT_NE(portal, 0u) << "no window titled Ardenix; " << desk.Shot("no-window");
    const Rect window = desk.WindowRect(portal);
    EXPECT_EQ(window.width, kPortalWidth);
    EXPECT_EQ(window.height, kPortalHeight);
    bool shown = false;
    const ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return ShowsPortal(now, window); }, kStartWait, &shown);
    ASSERT_TRUE(shown) << "the portal was not painted; " << desk.Shot("portal-unpainted", image);
    // The picture is drawn whole, at its own size: the board's light squares span its 320 px.
    const Rect board = image.FindColour(window, kLightSquare, 6);
    EXPECT_NEAR(board.width, kBoardSize, 2) << desk.Shot("board-cut", image);
    EXPECT_NEAR(board.height, kBoardSize, 2) << desk.Shot("board-cut", image);
    // The portal keeps its size: the window manager draws no sizing handle below it, only a
    // border as thin as the sides.
    const ManagedWindow managed = ManagedWindow::Read(portal);
    EXPECT_EQ(managed.frameBottom, managed.frameLeft) << desk.Shot("portal-sizing-handle", image);
    desk.Shot("portal", image);
}

} // namespace
} // namespace desktoptest
