// Start: the program as a user starts it shows its painted portal within 2 s of the window's
// appearance, without any forced redraw (no expose from outside, no input), and without a
// sizing handle below it. The time from the process's start to the painted portal is the
// start-up benchmark's figure (desktop/bench): a loaded test machine only delays the start.
#include "desktop/tests/desktoptest.h"

namespace desktoptest {
namespace {

constexpr auto kPortalDeadline = 2s;
// The side of the portal picture's board.
constexpr int kBoardSize = 320;

using StartPath = DesktopTest;

TEST_F(StartPath, ThePortalIsPaintedWithinTwoSeconds) {
    ASSERT_TRUE(program.Start());
    const WindowId portal = desk.WaitForWindow(kTitle, kWait);
    ASSERT_NE(portal, 0u) << "no window titled Ardenix; " << desk.Shot("no-window");
    const auto start = std::chrono::steady_clock::now();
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
