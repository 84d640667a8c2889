// The move activity meter of a played server game on the real display: a player of the room,
// played by the loopback server's scene, starts a game with the user and makes his first move;
// the user's mouse rests over the game's window and then jumps sideways while he is to move,
// and when he resigns the game's report to the server counts that interval and carries the
// machine's processor count. The window's opponent pane asked the server for the opponent's
// profile, which it shows.
#include "desktop/tests/lobbysession.h"

#include <algorithm>
#include <string>
#include <thread>

namespace desktoptest {
namespace {

using lobbysession::LobbySessionTest;

// The player of the room whom the scene plays (Orlanda of the server's room).
constexpr const char* kActivityOpponent = "7002";
// The mouse rests well above the meter's two seconds, then jumps this far sideways.
constexpr auto kActivityRest = std::chrono::milliseconds(3500);
constexpr int kActivityJump = 200;

class ServerActivityPath : public LobbySessionTest {};

TEST_F(ServerActivityPath, ARestAndAJumpWhileToMoveCountInTheGamesReport) {
    StartServer({"--user", "tester:", "--then", "room", "--then", "wait:2", "--then",
                 std::string("robotgame:") + kActivityOpponent});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());

    ASSERT_TRUE(ServerSaid("START GAME")) << desk.Shot("activity-no-start");
    const WindowId frame = WaitForOtherWindow({portal, lobby});
    ASSERT_NE(frame, 0u) << desk.Shot("activity-no-frame");
    WaitForSettledWindow(frame);
    ASSERT_TRUE(ServerSaid("ROBOT MOVE")) << desk.Shot("activity-no-move");
    ASSERT_TRUE(ServerSaid("ROBOT DRAW OFFER")) << desk.Shot("activity-no-offer");

    // The user is to move: the mouse comes to the window, rests, and jumps.
    const Rect window = desk.WindowRect(frame);
    const int x = window.x + window.width / 4;
    const int y = window.y + window.height / 2;
    desk.MoveMouse(x, y);
    std::this_thread::sleep_for(kActivityRest);
    desk.MoveMouse(x + kActivityJump, y);
    desk.Shot("activity-after-jump", desk.SettledScreen(kWait, window));

    // Game › Resign, confirmed: the result and the game's one report go to the server.
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "Resign", kWait))
        << desk.Shot("activity-no-game-menu");
    const WindowId question = WaitForOtherWindow({portal, lobby, frame});
    ASSERT_NE(question, 0u) << desk.Shot("activity-no-resign-question");
    ASSERT_TRUE(desk.WaitForActive(question, kWait)) << desk.Shot("activity-question-inactive");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("activity-question-stays");
    ASSERT_TRUE(ServerSaid("REPORT ")) << desk.Shot("activity-no-report");
    const std::string& report = said.back();
    EXPECT_NE(report.find(" activity=1 "), std::string::npos) << report;
    EXPECT_EQ(report.find(" processors=0 "), std::string::npos) << report;
    EXPECT_NE(report.find(" flags=0"), std::string::npos) << "no peer link: " << report;
    desk.Shot("activity-resigned", desk.SettledScreen(kWait, window));
    // The game's window asked the server for the opponent's profile for its opponent pane.
    EXPECT_NE(std::find(said.begin(), said.end(), "PROFILE Orlanda"), said.end());
}

} // namespace
} // namespace desktoptest
