// The lobby's player list pane on the real display, against the project's loopback playing
// server: the room's players show in the central tabs' player list with their rank icons; the
// user closes the rooms and the chat panes so that the whole tool bar shows, clicks a player and
// the pane's tool bar button "Ping", and the server receives the ping addressed to that player;
// a right click on a player opens the lobby's player menu, which Escape closes.
#include "desktop/tests/lobbysession.h"

#include "app/settings/rzconfig.h"

#include <algorithm>
#include <string>
#include <utility>

namespace desktoptest {
namespace lobbyplayerlist {
namespace {

using namespace lobbysession;

// The disc colours of the rank icons the room scene's players carry, as
// scripts/make-rank-icons.py draws them: Fenna's (a knight with a plus mark), and the others.
constexpr Rgb kFennasIcon{70, 140, 200};
constexpr Rgb kRankIcons[] = {{120, 170, 90}, {70, 140, 200}, {60, 90, 200}, {150, 80, 190},
                              {200, 60, 60},  {200, 140, 30}, {0, 120, 120}, {30, 150, 60}};
// The list's first column part that holds the icons.
constexpr int kIconColumnWidth = 24;
// Fenna's user id in the room scene.
constexpr int kFennasId = 7001;
// How long a click may go unanswered before it is made again.
constexpr auto kClickAgain = 5s;
// The strip at the window's right edge that holds the panes' close buttons.
constexpr int kCloseStrip = 20;
// The close button's cross is darker than this.
constexpr int kCloseInk = 80;
// The tool bar's row below the list's ground.
constexpr int kToolRowBelowList = 14;

bool IsRankIcon(const Rgb& pixel) {
    return std::find(std::begin(kRankIcons), std::end(kRankIcons), pixel) != std::end(kRankIcons);
}

bool IsDark(const Rgb& pixel) {
    return pixel.red < 60 && pixel.green < 60 && pixel.blue < 60;
}

int CountIcons(const ScreenImage& image, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            count += IsRankIcon(image.At(x, y)) ? 1 : 0;
    return count;
}

// The first row of the area holding a pixel of the icon; -1 when none.
int RowOfIcon(const ScreenImage& image, const Rect& area, const Rgb& icon) {
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            if (image.At(x, y) == icon)
                return y;
    return -1;
}

class LobbyPlayerListPath : public LobbySessionTest {
protected:
    // Logs on to the room scene and waits for the room's players in the pane: the window's
    // settled picture.
    ScreenImage OpenRoom() {
        StartServer({"--user", "tester:", "--then", "room"});
        // Without the Info page the player list is the central tabs' first, shown.
        WriteOnlineSettings("tester",
                            [](RZConfig& config) { config.WriteBool(SString("HTML"), false); });
        OpenLobby();
        if (HasFatalFailure())
            return ScreenImage();
        const Rect window = desk.WindowRect(lobby);
        icons = Rect{window.x, window.y, kIconColumnWidth, window.height / 2};
        bool listed = false;
        const ScreenImage shown = desk.WaitForScreen(
            [&](const ScreenImage& now) { return CountIcons(now, icons) > 7 * 60; }, kWait,
            &listed);
        EXPECT_TRUE(listed) << "no rank icons; " << desk.Shot("players-missing", shown);
        return desk.SettledScreen(kWait, PaneArea());
    }
    // The player list pane with its tool bar: the upper part of the window left of the chat
    // pane (the chat's cursor keeps changing the rest).
    Rect PaneArea() const {
        const Rect window = desk.WindowRect(lobby);
        return Rect{window.x, window.y, ChatPane().x - window.x, window.height * 3 / 4};
    }
    // The end of the list's white ground below its rows, at x: the tool bar's row lies just
    // below it.
    static int ListBottom(const ScreenImage& image, const Rect& window, int x) {
        for (int y = window.y + window.height / 3; y < window.Bottom(); ++y)
            if (image.At(x, y) != Rgb{255, 255, 255})
                return y;
        return -1;
    }
    // The close button of the chat pane's title bar: the first pixel of its cross from the top in
    // the window's right edge strip; y 0 when none.
    static std::pair<int, int> ChatCloseButton(const ScreenImage& image, const Rect& window) {
        for (int y = window.y; y < window.y + window.height / 4; ++y)
            for (int x = window.Right() - kCloseStrip; x < window.Right(); ++x)
                if (image.At(x, y).red < kCloseInk && image.At(x, y).green < kCloseInk)
                    return {x + 3, y + 3};
        return {0, 0};
    }
    // The right end of the tool bar's texts in its row: the last button's ("Ping").
    static int LastButtonTextRight(const ScreenImage& image, const Rect& window, int row) {
        for (int x = window.x + window.width / 2; x > window.x; --x)
            for (int dy = -5; dy <= 5; ++dy)
                if (IsDark(image.At(x, row + dy)))
                    return x;
        return -1;
    }

    Rect icons;
};

TEST_F(LobbyPlayerListPath, TheRoomsPlayersShowAndPingReachesTheSelectedPlayer) {
    const ScreenImage room = OpenRoom();
    ASSERT_FALSE(HasFailure());
    desk.Shot("player-list", room);
    const int fennasRow = RowOfIcon(room, icons, kFennasIcon);
    ASSERT_GT(fennasRow, 0) << desk.Shot("no-first-row", room);

    // The chat and the rooms closed, the central tabs take the window's width and their tool
    // bar shows its last button.
    const Rect window = desk.WindowRect(lobby);
    // Window › Panes › Rooms by its key, then the chat pane's close button at its top right.
    desk.Key("ctrl+alt+s");
    WaitForSettledWindow(lobby);
    const auto [closeX, closeY] = ChatCloseButton(desk.Screen(), window);
    ASSERT_GT(closeY, 0) << desk.Shot("no-chat-close-button");
    desk.Click(closeX, closeY);
    WaitForSettledWindow(lobby);
    desk.Shot("players-wide", desk.Screen());
    // Fenna's row selected, then the tool bar's last button.
    desk.Click(window.x + 60, fennasRow + 5);
    // Every row stays drawn, Fenna's selected.
    const ScreenImage clicked = desk.SettledScreen(kWait, PaneArea());
    EXPECT_GT(CountIcons(clicked, icons), 7 * 60)
        << "rows went at the click; " << desk.Shot("rows-gone", clicked);
    desk.Shot("player-selected", clicked);
    const ScreenImage wide = desk.SettledScreen(kWait, PaneArea());
    const int listBottom = ListBottom(wide, window, window.x + window.width / 6);
    ASSERT_GT(listBottom, 0) << desk.Shot("no-list-ground", wide);
    const int toolRow = listBottom + kToolRowBelowList;
    const int pingRight = LastButtonTextRight(wide, window, toolRow);
    ASSERT_GT(pingRight, window.x) << desk.Shot("no-tool-bar", wide);
    bool pinged = false;
    RepeatUntilShown([&] { desk.Click(pingRight - 10, toolRow); },
                     [&](const ScreenImage&) {
                         return ServerSaid("PING " + std::to_string(kOwnSession) + " " +
                                               std::to_string(kFennasId),
                                           1s);
                     },
                     kClickAgain, pinged);
    EXPECT_TRUE(pinged) << "no ping reached the server; " << desk.Shot("no-ping");
    // The list still shows every player, Fenna selected.
    bool stays = false;
    const ScreenImage after = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountIcons(now, icons) > 7 * 60; }, kWait, &stays);
    EXPECT_TRUE(stays) << "the players went; " << desk.Shot("players-gone", after);
    desk.Shot("player-list-pinged", desk.SettledScreen(kWait, PaneArea()));
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("lobby-stays");
}

TEST_F(LobbyPlayerListPath, ARightClickOnAPlayerOpensTheLobbysPlayerMenu) {
    const ScreenImage room = OpenRoom();
    ASSERT_FALSE(HasFailure());
    const int fennasRow = RowOfIcon(room, icons, kFennasIcon);
    ASSERT_GT(fennasRow, 0) << desk.Shot("no-first-row", room);
    const Rect window = desk.WindowRect(lobby);
    const std::vector<WindowId> before = desk.FindWindowsOfProcess(program.Pid());
    desktop::RunTool({"xdotool", "mousemove", std::to_string(window.x + 60),
                      std::to_string(fennasRow + 5), "click", "3"});
    const WindowId menu = WaitForOtherWindow(before);
    ASSERT_NE(menu, 0u) << "no player menu; " << desk.Shot("no-player-menu");
    const Rect menuRect = desk.WindowRect(menu);
    // The lobby's menu: the shared items, the challenge and the queries, a submenu and the
    // rating distribution, many rows high.
    EXPECT_GT(menuRect.height, 200) << desk.Shot("player-menu-short");
    desk.Shot("player-menu");
    desk.Key("Escape");
    EXPECT_TRUE(desk.WaitForWindowGone(menu, kWait)) << desk.Shot("player-menu-stays");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("lobby-stays");
}

} // namespace
} // namespace lobbyplayerlist
} // namespace desktoptest
