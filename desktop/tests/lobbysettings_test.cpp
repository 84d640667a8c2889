// The online window's room tree and online settings on the real display: Online from the portal
// logs on to the project's loopback server, whose room scene sends the room tree; the tree shows
// in the rooms pane below the chat, and a double click on a room enters it. The window's
// Tools › Options opens the online settings with their tree of thirteen pages.
#include "desktop/tests/lobbysession.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

using lobbysession::LobbySessionTest;

// The settings dialog's page tree at its left and its Cancel button, as the dialog lays them
// out (from its client area's corners).
constexpr int kPageTreeLeft = 10;
constexpr int kPageTreeTop = 8;
constexpr int kPageTreeWidth = 140;
constexpr int kPageTreeBottom = 80;
constexpr int kCancelFromRight = 55;
constexpr int kButtonsFromBottom = 28;
// The room tree's part of the rooms pane below the chat pane: its width, a margin inside the
// pane and the room below the tree for the pane's tool bar and the frame's status bar.
constexpr int kRoomTreeWidth = 300;
constexpr int kRoomTreeMargin = 12;
constexpr int kBelowRoomTree = 80;

// The most rows between a line of text and the descenders of its letters.
constexpr int kDescenderGap = 2;

// The rows of dark pixels (texts, or a selected line) inside the area, top to bottom, as bands
// of lines.
std::vector<Rect> RoomTreeTextBands(const ScreenImage& image, const Rect& area) {
    std::vector<Rect> bands;
    int top = -1;
    for (int y = area.y; y <= area.Bottom(); ++y) {
        int dark = 0;
        if (y < area.Bottom())
            for (int x = area.x; x < area.Right(); ++x) {
                const Rgb pixel = image.At(x, y);
                // Dark letters, or the selection's blue behind a selected line's letters.
                const bool letter = pixel.red < 90 && pixel.green < 90 && pixel.blue < 90;
                const bool selection = pixel.red < 100 && pixel.blue > 200;
                dark += letter || selection ? 1 : 0;
            }
        if (dark > 2 && top < 0)
            top = y;
        if ((dark <= 2 || y == area.Bottom()) && top >= 0) {
            // A band right below a line holds the descenders of its letters ("Language"): it
            // belongs to that line.
            if (!bands.empty() && top - bands.back().Bottom() <= kDescenderGap)
                bands.back().height = y - bands.back().y;
            else
                bands.push_back(Rect{area.x, top, area.width, y - top});
            top = -1;
        }
    }
    return bands;
}

// How many pixels differ between the two pictures inside the area.
int CountChangedPixels(const ScreenImage& before, const ScreenImage& after, const Rect& area) {
    int changed = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            changed += before.At(x, y) == after.At(x, y) ? 0 : 1;
    return changed;
}

class LobbySettingsPath : public LobbySessionTest {
protected:
    // The room tree's area: the rooms pane's left part below the chat pane.
    Rect TreeArea() const {
        const Rect window = desk.WindowRect(lobby);
        const Rect chat = ChatPane();
        return Rect{chat.x + kRoomTreeMargin, chat.Bottom() + kRoomTreeMargin, kRoomTreeWidth,
                    window.Bottom() - chat.Bottom() - kBelowRoomTree};
    }
};

TEST_F(LobbySettingsPath, TheRoomTreeShowsAndADoubleClickEntersARoom) {
    StartServer({"--user", "tester:", "--rooms"});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    ASSERT_TRUE(ServerSaid("ROOMTREE")) << desk.Shot("lobbysettings-no-tree-request");
    // The four rooms of the scene stand in the tree.
    bool shown = false;
    const ScreenImage tree = desk.WaitForScreen(
        [&](const ScreenImage& now) { return RoomTreeTextBands(now, TreeArea()).size() >= 4; },
        kWait, &shown);
    ASSERT_TRUE(shown) << "no room tree; " << desk.Shot("lobbysettings-no-tree", tree);
    desk.Shot("lobbysettings-room-tree", desk.SettledScreen(kWait, desk.WindowRect(lobby)));
    const std::vector<Rect> rows = RoomTreeTextBands(tree, TreeArea());
    // The last room of the list, "Event Hall".
    const Rect last = rows.back();
    desk.Click(last.x + 30, last.y + last.height / 2);
    desk.Click(last.x + 30, last.y + last.height / 2);
    EXPECT_TRUE(ServerSaid("ENTER 12")) << desk.Shot("lobbysettings-not-entered");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("lobbysettings-stays");
}

TEST_F(LobbySettingsPath, TheOptionsOpenTheOnlineSettingsWithTheirFourteenPages) {
    StartServer({"--user", "tester:", "--rooms"});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    WaitForSettledWindow(lobby);
    // Tools › Options, by its key (the product drops items of the menu resource at run time).
    desk.Key("ctrl+alt+o");
    const WindowId dialog = WaitForTitled("Online Settings");
    ASSERT_NE(dialog, 0u) << "no online settings; " << desk.Shot("lobbysettings-no-dialog");
    WaitForSettledWindow(dialog);
    desk.Shot("lobbysettings-dialog", desk.SettledScreen(kWait, desk.WindowRect(dialog)));
    // The design page is the last of the tree's fourteen pages (the servers to try first).
    const Rect box = desk.WindowRect(dialog);
    const Rect pages{box.x + kPageTreeLeft, box.y + kPageTreeTop, kPageTreeWidth,
                     box.height - kPageTreeTop - kPageTreeBottom};
    const std::vector<Rect> titles = RoomTreeTextBands(desk.Screen(), pages);
    ASSERT_EQ(titles.size(), 14u) << desk.Shot("lobbysettings-page-tree");
    const ScreenImage chat = desk.SettledScreen(kWait, box);
    desk.Click(titles.back().x + 20, titles.back().y + titles.back().height / 2);
    bool turned = false;
    const ScreenImage design = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountChangedPixels(chat, now, box) > 500; }, kWait,
        &turned);
    EXPECT_TRUE(turned) << "the design page did not show; "
                        << desk.Shot("lobbysettings-no-design", design);
    desk.Shot("lobbysettings-design", desk.SettledScreen(kWait, box));
    desk.Click(box.Right() - kCancelFromRight, box.Bottom() - kButtonsFromBottom);
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("lobbysettings-dialog-stays");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("lobbysettings-stays");
}

} // namespace
} // namespace desktoptest
