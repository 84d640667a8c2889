// The online ratings in the lobby on the real display, against the project's loopback playing
// server and its ratings scene: a player selected in the room's list, the list's "Elo" button
// asks the server for his rating data and his rating results sheet opens, whose "Chart" button
// shows his rating over his games; the lobby's View › Top Rating List › Blitz asks for the
// blitz top list and shows it; each of View › Top Lists asks for its list and shows its rows.
#include "desktop/tests/lobbysession.h"
#include "desktop/tests/screentext.h"

#include "app/settings/rzconfig.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace desktoptest {
namespace lobbyratings {
namespace {

using namespace lobbysession;

// Fenna's rank icon in the room scene (scripts/make-rank-icons.py) and the list's first column
// part that holds the icons.
constexpr Rgb kFennasRankIcon{70, 140, 200};
constexpr int kIconColumn = 24;
// The list's tool bar row below the list's white ground, and the button gaps in it (wider than
// the gaps between the words of a caption).
constexpr int kToolBarBelowList = 14;
constexpr int kButtonGap = 10;
// The "Elo" button is the tool bar's fourth.
constexpr std::size_t kEloButton = 3;
// The middle of a menu's last row, above the menu's lower edge.
constexpr int kLastMenuRowFromBottom = 10;
// The results sheet's "Chart" button, from its client area's top right corner.
constexpr int kChartFromRight = 131;
constexpr int kChartFromTop = 110;

bool IsInk(const Rgb& pixel) {
    return pixel.red < 60 && pixel.green < 60 && pixel.blue < 60;
}

// The first row of the area holding the icon's colour; -1 when none.
int RowOfRankIcon(const ScreenImage& image, const Rect& area, const Rgb& icon) {
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            if (image.At(x, y) == icon)
                return y;
    return -1;
}

// The end of the list's white ground below its rows, at x.
int ListGroundEnd(const ScreenImage& image, const Rect& window, int x) {
    for (int y = window.y + window.height / 3; y < window.Bottom(); ++y)
        if (image.At(x, y) != Rgb{255, 255, 255})
            return y;
    return -1;
}

// The captions of the tool bar's buttons in the row, left to right: runs of ink columns.
std::vector<std::pair<int, int>> ButtonCaptions(const ScreenImage& image, int left, int right,
                                                int row) {
    std::vector<std::pair<int, int>> captions;
    for (int x = left; x < right; ++x) {
        bool ink = false;
        for (int dy = -5; dy <= 5 && !ink; ++dy)
            ink = IsInk(image.At(x, row + dy));
        if (!ink)
            continue;
        if (captions.empty() || x - captions.back().second > kButtonGap)
            captions.push_back({x, x});
        captions.back().second = x;
    }
    return captions;
}

class LobbyRatingsPath : public LobbySessionTest {
protected:
    // Waits for a window of the program other than the known ones, settled; shoots it.
    WindowId ShootNewWindow(const std::vector<WindowId>& known, const std::string& shot) {
        const WindowId window = WaitForOtherWindow(known);
        if (window == 0)
            return 0;
        WaitForSettledWindow(window);
        desk.Shot(shot, desk.SettledScreen(kWait, desk.WindowRect(window)));
        return window;
    }
    // Closes a dialog by Escape; whether it went.
    bool CloseDialog(WindowId dialog) {
        desk.Key("Escape");
        return desk.WaitForWindowGone(dialog, kWait);
    }
};

TEST_F(LobbyRatingsPath, TheResultsSheetItsChartTheBlitzTopListAndTheRoomsDistributionShow) {
    StartServer({"--user", "tester:", "--then", "room"});
    // Without the Info page the player list is the central tabs' first, shown.
    WriteOnlineSettings("tester",
                        [](RZConfig& config) { config.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const Rect window = desk.WindowRect(lobby);
    const Rect icons{window.x, window.y, kIconColumn, window.height / 2};
    int fennasRow = -1;
    const ScreenImage room = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            fennasRow = RowOfRankIcon(now, icons, kFennasRankIcon);
            return fennasRow > 0;
        },
        kWait);
    ASSERT_GT(fennasRow, 0) << desk.Shot("ratings-no-players", room);
    desk.Click(window.x + 60, fennasRow + 5);
    WaitForSettledWindow(lobby);

    // The list's "Elo" button: the rating results sheet of the selected player.
    const ScreenImage list = desk.Screen();
    const int ground = ListGroundEnd(list, window, window.x + window.width / 6);
    ASSERT_GT(ground, 0) << desk.Shot("ratings-no-list", list);
    const int toolRow = ground + kToolBarBelowList;
    const auto captions = ButtonCaptions(list, window.x, ChatPane().x, toolRow);
    ASSERT_GT(captions.size(), kEloButton) << desk.Shot("ratings-no-tool-bar", list);
    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    const auto& elo = captions[kEloButton];
    desk.Click((elo.first + elo.second) / 2, toolRow);
    EXPECT_TRUE(ServerSaid("RATINGS 500")) << desk.Shot("ratings-not-asked");
    const WindowId sheet = ShootNewWindow(known, "ratings-results-sheet");
    ASSERT_NE(sheet, 0u) << "no results sheet; " << desk.Shot("ratings-no-sheet");
    // The sheet's chart button: his rating over his games.
    known = desk.FindWindowsOfProcess(program.Pid());
    const Rect sheetArea = desk.WindowRect(sheet);
    desk.Click(sheetArea.Right() - kChartFromRight, sheetArea.y + kChartFromTop);
    const WindowId chart = ShootNewWindow(known, "ratings-rating-chart");
    ASSERT_NE(chart, 0u) << "no rating chart; " << desk.Shot("ratings-no-chart");
    EXPECT_TRUE(CloseDialog(chart)) << desk.Shot("ratings-chart-stays");
    EXPECT_TRUE(CloseDialog(sheet)) << desk.Shot("ratings-sheet-stays");

    // View › Top Rating List › Blitz: the blitz category's list (word 2).
    known = desk.FindWindowsOfProcess(program.Pid());
    // View › Top Rating List opens its submenu; Blitz is its second item.
    ASSERT_TRUE(desk.ClickMenuPath(lobby, LobbyMenus(), "View", "Top Rating List", kWait))
        << desk.Shot("ratings-no-top-menu");
    WaitForSettledWindow(lobby);
    desk.Key("Down");
    desk.Key("Down");
    desk.Key("Return");
    EXPECT_TRUE(ServerSaid("RATINGS 502 2")) << desk.Shot("ratings-top-not-asked");
    const WindowId top = ShootNewWindow(known, "ratings-blitz-top-list");
    ASSERT_NE(top, 0u) << "no top list; " << desk.Shot("ratings-no-top-list");
    EXPECT_TRUE(CloseDialog(top)) << desk.Shot("ratings-top-list-stays");

    // The player menu's last item: the distribution of the room's ratings.
    known = desk.FindWindowsOfProcess(program.Pid());
    desktop::RunTool({"xdotool", "mousemove", std::to_string(window.x + 60),
                      std::to_string(fennasRow + 5), "click", "3"});
    const WindowId menu = WaitForOtherWindow(known);
    ASSERT_NE(menu, 0u) << "no player menu; " << desk.Shot("ratings-no-player-menu");
    const Rect menuArea = desk.WindowRect(menu);
    known = desk.FindWindowsOfProcess(program.Pid());
    desk.Click(menuArea.x + menuArea.width / 2, menuArea.Bottom() - kLastMenuRowFromBottom);
    const WindowId distribution = ShootNewWindow(known, "ratings-room-distribution");
    ASSERT_NE(distribution, 0u) << "no distribution; " << desk.Shot("ratings-no-distribution");
    EXPECT_TRUE(CloseDialog(distribution)) << desk.Shot("ratings-distribution-stays");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("ratings-lobby-stays");
}

// View › Top Lists: Applause, Manners and Nr of Games, each asking the server for its list and
// showing the rows it sent under the list's own title.
TEST_F(LobbyRatingsPath, EveryTopListShowsTheRowsTheServerSent) {
    StartServer({"--user", "tester:", "--then", "room"});
    WriteOnlineSettings("tester",
                        [](RZConfig& config) { config.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    struct TopListItem {
        const char* request;
        const char* title;
    };
    const TopListItem items[] = {{"RATINGS 505", "Top List: Applause"},
                                 {"RATINGS 507", "Top List: Manners"},
                                 {"RATINGS 509", "Top List: Nr of Games"}};
    for (std::size_t i = 0; i < std::size(items); ++i) {
        SCOPED_TRACE(items[i].title);
        const std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
        ASSERT_TRUE(desk.ClickMenuPath(lobby, LobbyMenus(), "View", "Top Lists", kWait))
            << desk.Shot("toplists-no-menu");
        WaitForSettledWindow(lobby);
        // The submenu opens with nothing marked: the first Down marks its first item.
        for (std::size_t down = 0; down <= i; ++down)
            desk.Key("Down");
        desk.Key("Return");
        EXPECT_TRUE(ServerSaid(items[i].request)) << desk.Shot("toplists-not-asked");
        const WindowId list = ShootNewWindow(known, "toplists-list");
        ASSERT_NE(list, 0u) << "no list; " << desk.Shot("toplists-no-list");
        EXPECT_EQ(desk.WindowTitle(list), items[i].title);
        const std::string rows =
            ReadScreenText(desk.SettledScreen(kWait, desk.WindowRect(list)), desk.WindowRect(list));
        EXPECT_TRUE(HoldsWords(rows, "Orlanda") && HoldsWords(rows, "Ulfberht"))
            << rows << "; " << desk.Shot("toplists-rows-missing");
        EXPECT_TRUE(CloseDialog(list)) << desk.Shot("toplists-list-stays");
    }
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("toplists-lobby-stays");
}

} // namespace
} // namespace lobbyratings
} // namespace desktoptest
