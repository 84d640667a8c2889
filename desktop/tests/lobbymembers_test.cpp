// The members' lists on the real display, against the project's loopback playing server: a
// member chooses Tools › Rank Info and reads what he lacks for the next rank, then Edit ›
// Search › Search Titled Players, whose member list the server answers and whose unknown
// member's name the lobby asks for while the list is open. The server reports each request.
#include "desktop/tests/lobbysession.h"

#include "app/settings/rzconfig.h"

#include <functional>
#include <string>
#include <vector>

namespace desktoptest {
namespace lobbymembers {
namespace {

using namespace lobbysession;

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
    EXPECT_TRUE(ServerSaid("NAMES 7090")) << desk.Shot("members-names-not-asked");
    const WindowId members = ShootNewWindow(known, "members-titled-list");
    ASSERT_NE(members, 0u) << "no member list; " << desk.Shot("members-no-list");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(members, kWait)) << desk.Shot("members-list-stays");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("members-lobby-stays");
}

} // namespace
} // namespace lobbymembers
} // namespace desktoptest
