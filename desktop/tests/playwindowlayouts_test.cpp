// The play window's arrangements from its Window menu: Window › Standard Layouts › All Windows
// puts the board and the chat below it in the left half, with clock, notation and the
// evaluation profile stacked on the right; Big Notation then moves the board to the right
// above the engine pane, with clock and notation in a wide column on the left.
#include "desktop/tests/playwindowtest.h"

#include <functional>
#include <string>
#include <vector>

namespace desktoptest {
// A namespace of its own: the desktop tests build as one unit with the other paths' helpers.
namespace playwindowlayouts {

class PlayWindowLayoutPath : public PlayWindowTest {
protected:
    // Window › Standard Layouts › the item; false when a menu did not open.
    bool ChooseLayout(const std::string& item) {
        return PressSubMenuItem(frame, "Window", "Standard Layouts", item);
    }
    // Waits until the board stands where the condition wants it; the board's rectangle then
    // (empty when it never did).
    Rect WaitForBoard(const std::function<bool(const Rect&)>& wanted) {
        Rect board;
        bool met = false;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                board = BoardRect(now, window);
                return board.width > 100 && wanted(board);
            },
            kWait, &met);
        return met ? board : Rect{};
    }

    WindowId frame = 0;
    Rect window;
};

TEST_F(PlayWindowLayoutPath, AllWindowsAndBigNotationFromTheWindowMenu) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u);
    frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    window = desk.WindowRect(frame);
    WaitForSettledWindow(frame);
    const int middle = window.x + window.width / 2;

    ASSERT_TRUE(ChooseLayout("All Windows")) << desk.Shot("no-layout-menu");
    // The board in the left half with room for the chat below it.
    const Rect left = WaitForBoard([&](const Rect& board) {
        return board.Right() <= middle + 10 && board.Bottom() < window.Bottom() - 60;
    });
    ASSERT_FALSE(left.Empty()) << "the board is not in the left half; "
                               << desk.Shot("all-windows-not-applied");
    WaitForSettledWindow(frame);
    const ScreenImage all = desk.Screen();
    desk.Shot("all-windows", all);
    // The chat pane below the board is painted: the strip under the board is not empty.
    const Rect below{left.x, left.Bottom() + 40, left.width, window.Bottom() - left.Bottom() - 50};
    EXPECT_TRUE(Desktop::IsPainted(all, below)) << desk.Shot("no-chat", all);

    ASSERT_TRUE(ChooseLayout("Big Notation")) << desk.Shot("no-layout-menu-again");
    // The board moves to the right of the wide clock and notation column.
    const Rect right = WaitForBoard([&](const Rect& board) { return board.x >= middle - 10; });
    ASSERT_FALSE(right.Empty()) << "the board did not move right; "
                                << desk.Shot("big-notation-not-applied");
    WaitForSettledWindow(frame);
    desk.Shot("big-notation");
}

} // namespace playwindowlayouts
} // namespace desktoptest
