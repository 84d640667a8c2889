// The operators' watch list on the real display, against the project's loopback playing server:
// an administrator selects Fenna and Vesna on the room's player list tab and opens Tools › Admin ›
// Watch List; the dialog's Add takes the two selected players, Remove drops the selected name,
// and Exit closes the dialog.
#include "desktop/tests/lobbysession.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace desktoptest {
namespace lobbywatchlist {
namespace {

using namespace lobbysession;

// Fenna's rank icon in the room scene and the list's first column part that holds the icons;
// the room list's row pitch and Vesna's row above Fenna's.
constexpr Rgb kFennasIcon{70, 140, 200};
constexpr int kRankIconColumn = 24;
constexpr int kRowPitch = 17;
constexpr int kVesnaAboveFenna = 3;
// The player list's tab beside the staff's Info tab, from the window's upper left corner.
constexpr std::pair<int, int> kPlayerBaseTab{66, 41};
// Watch List is the seventh entry of an administrator's Admin submenu.
constexpr int kDownsToWatchList = 7;
// The dialog's description (MS Sans Serif 8: 1.5 pixels a unit): the names' list, its first
// line, and the Add, Remove and Exit buttons (left, top, width, height).
constexpr double kPixelsPerUnit = 1.5;
constexpr int kNamesList[] = {8, 8, 120, 134};
constexpr int kFirstName[] = {8, 8, 120, 8};
constexpr int kAddButton[] = {136, 8, 56, 14};
constexpr int kRemoveButton[] = {136, 26, 56, 14};
constexpr int kExitButton[] = {136, 128, 56, 14};

int RowOfIcon(const ScreenImage& image, const Rect& area, const Rgb& icon) {
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            if (image.At(x, y) == icon)
                return y;
    return -1;
}

Rect ControlRect(const Rect& dialog, const int (&control)[4]) {
    return {dialog.x + static_cast<int>(control[0] * kPixelsPerUnit),
            dialog.y + static_cast<int>(control[1] * kPixelsPerUnit),
            static_cast<int>(control[2] * kPixelsPerUnit),
            static_cast<int>(control[3] * kPixelsPerUnit)};
}

// The rows of the area that show text: each line of names is a run of such rows.
int CountTextLines(const ScreenImage& image, const Rect& area) {
    int lines = 0;
    bool inLine = false;
    for (int y = area.y + 2; y < area.Bottom() - 2; ++y) {
        bool ink = false;
        for (int x = area.x + 2; x < area.Right() - 2 && !ink; ++x) {
            const Rgb pixel = image.At(x, y);
            ink = pixel.red < 90 && pixel.green < 90 && pixel.blue < 90;
        }
        lines += ink && !inLine ? 1 : 0;
        inLine = ink;
    }
    return lines;
}

class LobbyWatchListPath : public LobbySessionTest {
protected:
    // Opens Tools and clicks its row; the rows as the running program shows them.
    void ClickToolsRow(const std::function<std::size_t(std::size_t rows)>& row) {
        const int tools = LobbyMenus().TitleIndex("Tools");
        const Rect menu = desk.OpenMenu(lobby, tools, kWait, LobbyMenus().Titles().size());
        ASSERT_FALSE(menu.Empty()) << desk.Shot("watchlist-no-tools-menu");
        const std::vector<Rect> rows = desk.MenuItems(menu, desk.Screen());
        ASSERT_GE(rows.size(), 3u) << desk.Shot("watchlist-tools-rows");
        const Rect chosen = rows[row(rows.size())];
        desk.Click(chosen.x + chosen.width / 2, chosen.y + chosen.height / 2);
    }
    void ClickControl(const Rect& dialog, const int (&control)[4]) {
        const Rect place = ControlRect(dialog, control);
        desk.Click(place.x + place.width / 2, place.y + place.height / 2);
    }
    // The number of names the dialog's list shows once the dialog is settled.
    int ShownNames(WindowId dialog, const std::string& shot) {
        WaitForSettledWindow(dialog);
        const Rect area = desk.WindowRect(dialog);
        const ScreenImage image = desk.SettledScreen(kWait, area);
        desk.Shot(shot, image);
        return CountTextLines(image, ControlRect(area, kNamesList));
    }
};

TEST_F(LobbyWatchListPath, AnAdministratorWatchesTheSelectedPlayersAndDropsOne) {
    StartServer({"--user", "tester:", "--staff", "tester:10", "--then", "room"});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const Rect window = desk.WindowRect(lobby);
    // A staff member's lobby opens on its Info tab: the room's players are on the next one.
    desk.Click(window.x + kPlayerBaseTab.first, window.y + kPlayerBaseTab.second);
    const Rect icons{window.x, window.y, kRankIconColumn, window.height / 2};
    int fennasRow = -1;
    const ScreenImage room = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            fennasRow = RowOfIcon(now, icons, kFennasIcon);
            return fennasRow > 0;
        },
        kWait);
    ASSERT_GT(fennasRow, 0) << desk.Shot("watchlist-no-players", room);
    const int column = window.x + 60;
    desk.Click(column, fennasRow + 5);
    desktop::RunTool({"xdotool", "keydown", "ctrl", "mousemove", std::to_string(column),
                      std::to_string(fennasRow + 5 - kVesnaAboveFenna * kRowPitch), "click", "1",
                      "keyup", "ctrl"});
    WaitForSettledWindow(lobby);

    // Tools › Admin › Watch List: the Admin submenu stands before Options, the menu's last row.
    const std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_NO_FATAL_FAILURE(ClickToolsRow([](std::size_t rows) { return rows - 2; }));
    for (int i = 0; i < kDownsToWatchList; ++i)
        desk.Key("Down");
    desk.Key("Return");
    const WindowId dialog = WaitForOtherWindow(known);
    ASSERT_NE(dialog, 0u) << desk.Shot("watchlist-no-dialog");
    EXPECT_EQ(desk.WindowTitle(dialog), "Observe and analyse games of players");
    EXPECT_EQ(ShownNames(dialog, "watchlist-opened"), 0);

    // Add takes the two selected players.
    ClickControl(desk.WindowRect(dialog), kAddButton);
    EXPECT_EQ(ShownNames(dialog, "watchlist-two-added"), 2);
    // Remove drops the selected first name.
    ClickControl(desk.WindowRect(dialog), kFirstName);
    ClickControl(desk.WindowRect(dialog), kRemoveButton);
    EXPECT_EQ(ShownNames(dialog, "watchlist-one-removed"), 1);
    ClickControl(desk.WindowRect(dialog), kExitButton);
    EXPECT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("watchlist-stays");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("watchlist-lobby-stays");
}

} // namespace
} // namespace lobbywatchlist
} // namespace desktoptest
