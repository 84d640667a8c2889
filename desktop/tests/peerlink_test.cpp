// A played server game over the direct link to the opponent's client, on the real display: the
// room's player whom the loopback server's scene plays starts a game with the user, and the
// scene, as that player's client, offers its address; the program links to it with the link's
// token, the player's first move reaches the board over the link seconds before the server's
// copy (which changes nothing), and resigning from the Game menu sends the resignation over the
// link as well; the game's report says that a peer link served the game.
#include "desktop/tests/lobbysession.h"

#include <string>

namespace desktoptest {
namespace {

using lobbysession::LobbySessionTest;

// The player of the room whom the scene plays (Orlanda of the server's room).
constexpr const char* kLinkedOpponent = "7002";

// The resignation question's title, the program's name.
constexpr const char* kQuestionCaption = "Ardenix";

using PeerLinkPath = LobbySessionTest;

TEST_F(PeerLinkPath, TheOpponentsMoveAndTheResignationCrossTheDirectLink) {
    StartServer({"--user", "tester:", "--then", "room", "--then", "wait:2", "--then",
                 std::string("peerrobotgame:") + kLinkedOpponent});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());

    ASSERT_TRUE(ServerSaid("START GAME")) << desk.Shot("peerlink-no-start");
    const WindowId frame = WaitForOtherWindow({portal, lobby});
    ASSERT_NE(frame, 0u) << desk.Shot("peerlink-no-frame");
    WaitForSettledWindow(frame);
    // The program links to the opponent's client with the server's token.
    ASSERT_TRUE(
        ServerSaid("PEER HELLO from=" + std::to_string(lobbysession::kOwnSession) + " token=ok"))
        << desk.Shot("peerlink-no-hello");

    // The move over the link shows before the server's copy goes out.
    ASSERT_TRUE(ServerSaid("PEER ROBOT MOVE")) << desk.Shot("peerlink-no-move");
    const Rect window = desk.WindowRect(frame);
    desk.Shot("peerlink-move-over-link", desk.SettledScreen(kWait, window));
    ASSERT_TRUE(ServerSaid("ROBOT MOVE")) << desk.Shot("peerlink-no-server-copy");
    desk.Shot("peerlink-after-server-copy", desk.SettledScreen(kWait, window));

    // Game › Resign asks; OK resigns over the link and through the server.
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "Resign", kWait))
        << desk.Shot("peerlink-no-game-menu");
    const WindowId question = WaitForOtherTitled({portal, lobby, frame}, kQuestionCaption);
    ASSERT_NE(question, 0u) << desk.Shot("peerlink-no-resign-question");
    ASSERT_TRUE(desk.WaitForActive(question, kWait)) << desk.Shot("peerlink-question-inactive");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("peerlink-question-stays");
    EXPECT_TRUE(ServerSaid("PEER REQUEST code=260")) << desk.Shot("peerlink-no-resignation");
    ASSERT_TRUE(ServerSaid("REPORT ")) << desk.Shot("peerlink-no-report");
    const std::string& report = said.back();
    EXPECT_NE(report.find(" flags=1"), std::string::npos) << "a peer link served: " << report;
    desk.Shot("peerlink-resigned", desk.SettledScreen(kWait, window));
}

} // namespace
} // namespace desktoptest
