// The lobby's game list on the real display, against the project's loopback playing server:
// the Games tab lists the room's games, the first the watching scene's game between Orlanda
// and Grimbald; a double click on it opens it in a watch frame, which asks the server for it;
// the window manager's close of the frame leaves it. Two games chosen and watched with the
// Watch button share the many-boards window, which closes when the window manager asks.
#include "desktop/tests/lobbysession.h"

#include "app/settings/rzconfig.h"

#include <string>
#include <vector>

namespace desktoptest {
namespace {

using lobbysession::LobbySessionTest;

// The central tabs' Games tab and the list's first row, in thousandths of the lobby window.
constexpr int kGamesTabX = 60;
constexpr int kGamesTabY = 41;
constexpr int kFirstRowX = 60;
constexpr int kFirstRowY = 109;
// The list's second row and its Watch button in its tool row.
constexpr int kSecondRowY = 124;
constexpr int kWatchButtonX = 25;
constexpr int kWatchButtonY = 767;
// The watched game of the watching scene.
const std::string kWatchedGame = "session=3211";

class LobbyGameListPath : public LobbySessionTest {};

TEST_F(LobbyGameListPath, ADoubleClickOnAListedGameWatchesItUntilTheFrameCloses) {
    StartServer({"--user", "tester:", "--then", "watch-room", "--then", "gamelist-watched"});
    WriteOnlineSettings("tester", [](RZConfig& c) { c.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const Rect window = desk.WindowRect(lobby);
    const auto at = [&](int x, int y) {
        return std::pair{window.x + window.width * x / 1000, window.y + window.height * y / 1000};
    };

    const auto [tabX, tabY] = at(kGamesTabX, kGamesTabY);
    desk.Click(tabX, tabY);
    desk.Shot("gamelist-games", desk.SettledScreen(kWait, window));

    const std::vector<WindowId> before = desk.FindWindowsOfProcess(program.Pid());
    const auto [rowX, rowY] = at(kFirstRowX, kFirstRowY);
    desktop::RunTool({"xdotool", "mousemove", std::to_string(rowX), std::to_string(rowY), "click",
                      "--repeat", "2", "1"});
    ASSERT_TRUE(ServerSaid("WATCHGAME " + kWatchedGame)) << desk.Shot("gamelist-not-watched");
    const WindowId frame = WaitForOtherWindow(before);
    ASSERT_NE(frame, 0u) << desk.Shot("gamelist-no-frame");
    WaitForSettledWindow(frame);
    desk.Shot("gamelist-watch-frame", desk.SettledScreen(kWait, desk.WindowRect(frame)));

    EXPECT_TRUE(desk.CloseByWindowManager(frame, kWait)) << desk.Shot("gamelist-frame-stays");
    EXPECT_TRUE(ServerSaid("WATCHLEAVE " + kWatchedGame)) << desk.Shot("gamelist-not-left");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("gamelist-lobby-stays");
}

TEST_F(LobbyGameListPath, TwoGamesWatchedTogetherShareTheManyBoardsWindow) {
    StartServer({"--user", "tester:", "--then", "watch-room", "--then", "gamelist-watched"});
    WriteOnlineSettings("tester", [](RZConfig& c) { c.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const Rect window = desk.WindowRect(lobby);
    const auto at = [&](int x, int y) {
        return std::pair{window.x + window.width * x / 1000, window.y + window.height * y / 1000};
    };
    const auto [tabX, tabY] = at(kGamesTabX, kGamesTabY);
    desk.Click(tabX, tabY);
    WaitForSettledWindow(lobby);

    // The first two games chosen, the Watch button opens them on the boards of one window.
    const auto [rowX, firstY] = at(kFirstRowX, kFirstRowY);
    const auto [secondX, secondY] = at(kFirstRowX, kSecondRowY);
    // Each click waits for the tree to say its row is chosen: on a busy machine a second
    // click that comes before the list took the first would choose one game alone.
    const std::vector<Accessible> rows = ShowingRows(Tree(), 2);
    ASSERT_GE(rows.size(), 2u) << "fewer than two games listed;\n"
                               << Tree().Describe() << desk.Shot("games-not-listed");
    desk.Click(rowX, firstY);
    ASSERT_TRUE(WaitForSelected(Tree(), rows[0])) << desk.Shot("first-game-not-chosen");
    desktop::RunTool({"xdotool", "mousemove", std::to_string(secondX), std::to_string(secondY),
                      "keydown", "ctrl", "click", "1", "keyup", "ctrl"});
    ASSERT_TRUE(WaitForSelected(Tree(), rows[1])) << desk.Shot("second-game-not-chosen");
    const std::vector<WindowId> before = desk.FindWindowsOfProcess(program.Pid());
    const auto [watchX, watchY] = at(kWatchButtonX, kWatchButtonY);
    desk.Click(watchX, watchY);
    ASSERT_TRUE(ServerSaid("WATCHGAME " + kWatchedGame)) << desk.Shot("manyboards-not-watched");
    const WindowId frame = WaitForOtherWindow(before);
    ASSERT_NE(frame, 0u) << desk.Shot("manyboards-no-frame");
    WaitForSettledWindow(frame);
    desk.Shot("manyboards-frame", desk.SettledScreen(kWait, desk.WindowRect(frame)));
    EXPECT_EQ(desk.FindWindowsOfProcess(program.Pid()).size(), before.size() + 1)
        << "one window for both games; " << desk.Shot("manyboards-two-frames");
    // The title names the selected board's players after "watching: ".
    const std::string title = desk.WindowTitle(frame);
    EXPECT_NE(title.find(": "), std::string::npos) << title;
    EXPECT_NE(title.find('-'), std::string::npos) << title;

    EXPECT_TRUE(desk.CloseByWindowManager(frame, kWait)) << desk.Shot("manyboards-frame-stays");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("manyboards-lobby-stays");
}

} // namespace
} // namespace desktoptest
