// The board drawn in 3D in a game window: View > Board 3D shows the game on the 3D board with its
// camera pad, a floating window with a title of its own, on the screen and below the frame's
// menu bar.
#include "desktop/tests/playwindowtest.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

namespace fs = std::filesystem;

using Board3DViewPath = PlayWindowTest;

TEST_F(Board3DViewPath, TheViewsWindowsHaveTitlesAndLeaveTheMenuBarFree) {
    const fs::path file = program.Home() / "fischer games.pgn";
    fs::create_directories(program.Home());
    fs::copy_file(fs::path(ARDENIX_TEST_DATA) / "fischer games.pgn", file);
    ASSERT_TRUE(program.Start({file.string()}));
    const WindowId frame = desk.WaitForWindow("^Fischer - Kampars", kStartWait);
    ASSERT_NE(frame, 0u) << desk.Shot("no-frame");
    WaitForSettledWindow(frame);
    const std::vector<WindowId> before = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "View", "Board 3D", kWait))
        << desk.Shot("no-board-3d-item");
    WaitForSettledWindow(frame);
    // The menu bar: the frame's titles stand below the frame's top edge.
    const std::vector<Rect> titles = desk.MenuBarTitles(frame, desk.Screen());
    ASSERT_FALSE(titles.empty()) << desk.Shot("no-menu-bar");
    int menuBottom = 0;
    for (const Rect& title : titles)
        menuBottom = std::max(menuBottom, title.Bottom());
    // The view's new windows: the camera pad, titled, below the menu bar and on the screen.
    int shown = 0;
    for (const WindowId window : desk.FindWindowsOfProcess(program.Pid())) {
        if (std::find(before.begin(), before.end(), window) != before.end())
            continue;
        const Rect area = desk.WindowRect(window);
        if (area.Empty())
            continue;
        ++shown;
        const std::string title = desk.WindowTitle(window);
        EXPECT_FALSE(title.empty() ||
                     title == std::filesystem::path(ARDENIX_PROGRAM).filename().string())
            << "a window without a title of its own; " << desk.Shot("untitled-pad");
        EXPECT_GE(area.y, menuBottom)
            << title << " covers the menu bar; " << desk.Shot("pad-over-menu");
        EXPECT_GE(area.x, 0) << title << " hangs off the screen; " << desk.Shot("pad-off-screen");
    }
    EXPECT_GE(shown, 1) << "the camera pad does not show; " << desk.Shot("no-pad");
    desk.Shot("board-3d");
}

} // namespace
} // namespace desktoptest
