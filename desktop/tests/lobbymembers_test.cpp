// The members' lists on the real display, against the project's loopback playing server: a
// member chooses Tools › Rank Info and reads what he lacks for the next rank, then Edit ›
// Search › Search Titled Players, whose member list the server answers and whose unknown
// member's name the lobby asks for while the list is open; on the world map's menu "Places
// here" lists the members the server finds there, and a line asks for its member's profile;
// with his own rating data at hand (View › Rating Data) the player menu's "Opponent info" shows
// his record against Fenna. The server reports each request.
#include "desktop/tests/lobbysession.h"

#include "desktop/harness/commandrun.h"

#include "app/settings/rzconfig.h"

#include <functional>
#include <string>
#include <vector>

namespace desktoptest {
namespace lobbymembers {
namespace {

using namespace lobbysession;

// The central tabs' "World map" tab, from the window's top left corner, and the map's top
// left corner below the pane's title.
constexpr int kWorldMapTabX = 153;
constexpr int kTabsY = 39;
constexpr int kMapCornerFromTop = 80;
// The map menu's "Places here" row without a player under the pointer (after zoom in, zoom
// out, city names and animation).
constexpr std::size_t kPlacesRow = 4;
constexpr int kLeastSea = 20000;
// The geographic list's "Player information" button, in dialog units (1.5 pixels each).
constexpr int kQueryX = 62;
constexpr int kQueryY = 213;
constexpr double kPixelsPerUnit = 1.5;

bool IsSea(const Rgb& pixel) {
    return pixel.blue > 150 && pixel.red < 60 && pixel.green < 60;
}

int CountSea(const ScreenImage& image, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            count += IsSea(image.At(x, y)) ? 1 : 0;
    return count;
}

// The middle rows of a menu's text lines, separators left out.
std::vector<int> MenuTextRows(const ScreenImage& image, const Rect& menu) {
    std::vector<int> rows;
    int runStart = -1;
    for (int y = menu.y + 2; y < menu.Bottom() - 2; ++y) {
        bool ink = false;
        for (int x = menu.x + menu.width / 8; x < menu.x + menu.width / 2 && !ink; ++x) {
            const Rgb pixel = image.At(x, y);
            ink = pixel.red < 170 && pixel.green < 170 && pixel.blue < 170;
        }
        if (ink && runStart < 0)
            runStart = y;
        if (!ink && runStart >= 0) {
            if (y - runStart > 3)
                rows.push_back((runStart + y) / 2);
            runStart = -1;
        }
    }
    return rows;
}

// Fenna's rank icon in the room scene and the player list's column part that holds the icons.
constexpr Rgb kFennasRankIcon{70, 140, 200};
constexpr int kIconColumn = 24;
// The player menu's rows below "Opponent information": the Edit submenu and the statistics.
constexpr std::size_t kRowsAfterOpponentInfo = 2;

int RowOfColour(const ScreenImage& image, const Rect& area, const Rgb& colour) {
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            if (image.At(x, y) == colour)
                return y;
    return -1;
}

// Rows of the running Tools menu: Rank Info is its sixth.
constexpr std::size_t kRankInfoRow = 5;
// The Search submenu's third entry.
constexpr int kTitledPlayersEntry = 3;

class LobbyMembersPath : public LobbySessionTest {
protected:
    // Waits for a new window of the program, settled, and shoots it.
    WindowId ShootNewWindow(const std::vector<WindowId>& known, const std::string& shot) {
        const WindowId window = WaitForOtherWindow(known);
        if (window == 0)
            return 0;
        WaitForSettledWindow(window);
        desk.Shot(shot, desk.SettledScreen(kWait, desk.WindowRect(window)));
        return window;
    }
};

TEST_F(LobbyMembersPath, AMemberReadsHisRankInformationAndTheTitledPlayers) {
    StartServer({"--user", "tester:", "--then", "room"});
    WriteOnlineSettings("tester",
                        [](RZConfig& config) { config.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    WaitForSettledWindow(lobby);

    // Tools › Rank Info: the server's rank information in its page.
    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    const int tools = LobbyMenus().TitleIndex("Tools");
    const Rect menu = desk.OpenMenu(lobby, tools, kWait, LobbyMenus().Titles().size());
    ASSERT_FALSE(menu.Empty()) << desk.Shot("members-no-tools-menu");
    const std::vector<Rect> rows = desk.MenuItems(menu, desk.Screen());
    ASSERT_GT(rows.size(), kRankInfoRow) << desk.Shot("members-tools-rows");
    const Rect& rankRow = rows[kRankInfoRow];
    desk.Click(rankRow.x + rankRow.width / 2, rankRow.y + rankRow.height / 2);
    ASSERT_TRUE(ServerSaid("RANK INFO tester")) << desk.Shot("members-rank-not-asked");
    const WindowId rank = ShootNewWindow(known, "members-rank-info");
    ASSERT_NE(rank, 0u) << "no rank information; " << desk.Shot("members-no-rank-info");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(rank, kWait)) << desk.Shot("members-rank-stays");

    // Edit › Search › Search Titled Players: the member list of three, one of them unknown.
    WaitForSettledWindow(lobby);
    known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(desk.ClickMenuPath(lobby, LobbyMenus(), "Edit", "Search", kWait))
        << desk.Shot("members-no-search-menu");
    for (int step = 0; step < kTitledPlayersEntry; ++step)
        desk.Key("Down");
    desk.Key("Return");
    ASSERT_TRUE(ServerSaid("TITLED tester")) << desk.Shot("members-titled-not-asked");
    EXPECT_TRUE(ServerSaid("NAMES 815")) << desk.Shot("members-names-not-asked");
    const WindowId members = ShootNewWindow(known, "members-titled-list");
    ASSERT_NE(members, 0u) << "no member list; " << desk.Shot("members-no-list");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(members, kWait)) << desk.Shot("members-list-stays");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("members-lobby-stays");
}

TEST_F(LobbyMembersPath, PlacesHereOnTheWorldMapListsTheMembersThereAndAsksForAProfile) {
    StartServer({"--user", "tester:", "--then", "room"});
    WriteOnlineSettings("tester",
                        [](RZConfig& config) { config.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    WaitForSettledWindow(lobby);
    const Rect window = desk.WindowRect(lobby);
    desk.Click(window.x + kWorldMapTabX, window.y + kTabsY);
    const Rect mapArea{window.x, window.y + kMapCornerFromTop, ChatPane().x - window.x,
                       window.height * 3 / 4 - kMapCornerFromTop};
    bool shown = false;
    desk.WaitForScreen([&](const ScreenImage& now) { return CountSea(now, mapArea) > kLeastSea; },
                       kWait, &shown);
    ASSERT_TRUE(shown) << desk.Shot("geo-no-map");
    // A right click on the sea west of Europe, where no player stands.
    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    desktop::RunTool({"xdotool", "mousemove", std::to_string(mapArea.x + mapArea.width / 5),
                      std::to_string(mapArea.y + mapArea.height / 2), "click", "3"});
    const WindowId menu = WaitForOtherWindow(known);
    ASSERT_NE(menu, 0u) << "no map menu; " << desk.Shot("geo-no-menu");
    const Rect menuArea = desk.WindowRect(menu);
    const ScreenImage menuImage = desk.Screen();
    const std::vector<int> rows = MenuTextRows(menuImage, menuArea);
    ASSERT_GT(rows.size(), kPlacesRow) << desk.Shot("geo-menu-rows", menuImage);
    known = desk.FindWindowsOfProcess(program.Pid());
    desk.Click(menuArea.x + menuArea.width / 3, rows[kPlacesRow]);
    ASSERT_TRUE(ServerSaid("GEO QUERY tester")) << desk.Shot("geo-not-asked");
    const WindowId places = ShootNewWindow(known, "geo-members");
    ASSERT_NE(places, 0u) << "no geographic list; " << desk.Shot("geo-no-list");
    // The first line, then Player information: Fenna's profile is asked for.
    desk.Key("Down");
    const Rect box = desk.WindowRect(places);
    known = desk.FindWindowsOfProcess(program.Pid());
    desk.Click(box.x + static_cast<int>(kQueryX * kPixelsPerUnit),
               box.y + static_cast<int>(kQueryY * kPixelsPerUnit));
    ASSERT_TRUE(ServerSaid("PROFILE Fenna")) << desk.Shot("geo-no-profile-request");
    // Her profile opens over the list, which stays open.
    const WindowId profile = ShootNewWindow(known, "geo-profile");
    ASSERT_NE(profile, 0u) << "no profile; " << desk.Shot("geo-no-profile");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(profile, kWait)) << desk.Shot("geo-profile-stays");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(places, kWait)) << desk.Shot("geo-list-stays");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("geo-lobby-stays");
}

TEST_F(LobbyMembersPath, TheOpponentInfoShowsTheRecordAgainstAPlayerOfTheRoom) {
    StartServer({"--user", "tester:", "--then", "room"});
    WriteOnlineSettings("tester",
                        [](RZConfig& config) { config.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    WaitForSettledWindow(lobby);
    // View › Rating Data: the own rating data, in their sheet, closed again.
    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(desk.ClickMenuPath(lobby, LobbyMenus(), "View", "Rating Data", kWait))
        << desk.Shot("opponent-no-view-menu");
    ASSERT_TRUE(ServerSaid("RATINGS 500")) << desk.Shot("opponent-ratings-not-asked");
    const WindowId sheet = ShootNewWindow(known, "opponent-own-ratings");
    ASSERT_NE(sheet, 0u) << "no rating sheet; " << desk.Shot("opponent-no-sheet");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(sheet, kWait)) << desk.Shot("opponent-sheet-stays");

    // Fenna's row, then its menu's "Opponent information", the row before the Edit submenu and
    // the statistics pane.
    WaitForSettledWindow(lobby);
    const Rect window = desk.WindowRect(lobby);
    const Rect icons{window.x, window.y, kIconColumn, window.height / 2};
    const int fennasRow = RowOfColour(desk.Screen(), icons, kFennasRankIcon);
    ASSERT_GT(fennasRow, 0) << desk.Shot("opponent-no-players");
    desk.Click(window.x + 60, fennasRow + 5);
    WaitForSettledWindow(lobby);
    known = desk.FindWindowsOfProcess(program.Pid());
    desktop::RunTool({"xdotool", "mousemove", std::to_string(window.x + 60),
                      std::to_string(fennasRow + 5), "click", "3"});
    const WindowId menu = WaitForOtherWindow(known);
    ASSERT_NE(menu, 0u) << "no player menu; " << desk.Shot("opponent-no-menu");
    WaitForSettledWindow(menu);
    const Rect menuArea = desk.WindowRect(menu);
    const ScreenImage menuImage = desk.Screen();
    const std::vector<int> rows = MenuTextRows(menuImage, menuArea);
    desk.Shot("opponent-player-menu", menuImage);
    ASSERT_GT(rows.size(), kRowsAfterOpponentInfo) << desk.Shot("opponent-menu-rows", menuImage);
    known = desk.FindWindowsOfProcess(program.Pid());
    desk.Click(menuArea.x + menuArea.width / 3, rows[rows.size() - 1 - kRowsAfterOpponentInfo]);
    EXPECT_TRUE(desk.WaitForWindowGone(menu, kWait)) << desk.Shot("opponent-menu-stays");
    const WindowId record = ShootNewWindow(known, "opponent-record");
    ASSERT_NE(record, 0u) << "no opponent record; " << desk.Shot("opponent-no-record");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(record, kWait)) << desk.Shot("opponent-record-stays");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("opponent-lobby-stays");
}

} // namespace
} // namespace lobbymembers
} // namespace desktoptest
