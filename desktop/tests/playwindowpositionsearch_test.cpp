// The play window's position search: with the database "Fischer games" open in its window, the
// user plays 1.d4 on the play board and picks Edit > Find Position in the play frame; the
// database window's list then keeps only the games that reach the board's position: Fischer
// opens every one of these games with 1.e4, so the list empties.
#include "desktop/harness/commandrun.h"
#include "desktop/tests/playwindowtest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

// The height of the tab strip above the database window's lists.
constexpr int kTabStrip = 26;
// The searched list may take a while on a loaded machine.
constexpr auto kSearchWait = 3 * kWait;

class PlayWindowPositionSearchPath : public PlayWindowTest {
protected:
    void SetUp() override {
        PlayWindowTest::SetUp();
        for (const auto& entry : std::filesystem::directory_iterator(ARDENIX_TEST_DATA))
            if (entry.path().stem() == "Fischer games")
                std::filesystem::copy_file(entry.path(), program.Home() / entry.path().filename());
    }
    WindowId WaitForPaintedOther(const std::vector<WindowId>& known) {
        const WindowId window = WaitForOtherWindow(known);
        if (window != 0)
            desk.WaitForScreen(
                [&](const ScreenImage& now) {
                    return Desktop::IsPainted(now, desk.WindowRect(window));
                },
                kWait);
        return window;
    }
    // Raises the window through the window manager, as its task-bar entry does.
    void Raise(WindowId window) {
        desktop::RunTool({"xdotool", "windowactivate", "--sync", std::to_string(window)});
    }
    Rect ListArea(WindowId frame) {
        const Rect area = desk.WindowRect(frame);
        return {area.x + 4, area.y + 40 + kTabStrip, area.width - 40, area.height - 80 - kTabStrip};
    }
    static int Rows(const ScreenImage& image, const Rect& list) {
        return static_cast<int>(image.DarkSpans(list, false, 2).size());
    }
};

TEST_F(PlayWindowPositionSearchPath, FindPositionKeepsTheGamesThatReachTheBoardsPosition) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");
    WaitForSettledWindow(play);

    ASSERT_TRUE(desk.ClickMenuPath(play, PlayMenus(), "File", "Open Database", kWait))
        << desk.Shot("no-file-menu");
    const WindowId chooser = WaitForPaintedOther({portal, play});
    ASSERT_NE(chooser, 0u) << desk.Shot("no-chooser");
    desk.Type("Fischer games");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");
    const WindowId list = WaitForTitled("Fischer games");
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    const Rect rows = ListArea(list);
    const ScreenImage all =
        desk.WaitForScreen([&](const ScreenImage& now) { return Rows(now, rows) >= 20; }, kWait);
    const int allRows = Rows(all, rows);
    ASSERT_GE(allRows, 20) << desk.Shot("no-game-list", all);

    // The play frame in front again: 1.d4 on its board.
    Raise(play);
    Rect board;
    const ScreenImage front = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            board = BoardRect(now, desk.WindowRect(play));
            return board.width > 80;
        },
        kWait);
    ASSERT_GT(board.width, 80) << "no board; " << desk.Shot("no-board", front);
    const auto [fromX, fromY] = SquareCentre(board, "d2");
    const auto [toX, toY] = SquareCentre(board, "d4");
    desk.Drag(fromX, fromY, toX, toY);
    bool moved = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return IsEmptySquare(now, board, "d2") && !IsEmptySquare(now, board, "d4");
        },
        kWait, &moved);
    ASSERT_TRUE(moved) << "1.d4 was not played; " << desk.Shot("no-move");

    ASSERT_TRUE(desk.ClickMenuPath(play, PlayMenus(), "Edit", "Find Position", kWait))
        << desk.Shot("no-edit-menu");

    // The database window's list keeps the games that reach the position: fewer than all.
    Raise(list);
    int found = allRows;
    const ScreenImage filtered = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            found = Rows(now, rows);
            return found < allRows;
        },
        kSearchWait);
    desk.Shot("position-found", filtered);
    EXPECT_LT(found, allRows) << "the list kept every game; " << desk.Shot("not-filtered");
}

} // namespace
} // namespace desktoptest
