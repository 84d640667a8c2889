// A game played through the server on the real display: a player of the room, played by the
// loopback server's scene, starts a game with the user; the played game's frame opens with its
// board and clocks, the player's first move reaches the board, his draw offer lights the draw
// button, a line typed in the game's chat goes to him, and resigning from the Game menu asks,
// then sends the resignation and the result, and the game's report follows.
#include "desktop/tests/lobbysession.h"

#include <string>

namespace desktoptest {
namespace {

using lobbysession::LobbySessionTest;

// The player of the room whom the scene plays (Orlanda of the server's room).
constexpr const char* kOpponent = "7002";
// The input line of the game's chat pane, in thousandths of the frame's width and height.
constexpr int kChatInputX = 800;
constexpr int kChatInputY = 757;

class ServerGamePath : public LobbySessionTest {};

TEST_F(ServerGamePath, TheGameWindowFollowsMovesOffersAndTheResignation) {
    StartServer({"--user", "tester:", "--then", "room", "--then", "wait:2", "--then",
                 std::string("robotgame:") + kOpponent});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());

    // The played game's frame opens; its board reports ready and the handshake runs.
    ASSERT_TRUE(ServerSaid("START GAME")) << desk.Shot("servergame-no-start");
    const WindowId frame = WaitForOtherWindow({portal, lobby});
    ASSERT_NE(frame, 0u) << desk.Shot("servergame-no-frame");
    WaitForSettledWindow(frame);
    ASSERT_TRUE(ServerSaid("REQUEST code=411")) << desk.Shot("servergame-no-handshake");

    // The opponent's move and draw offer arrive.
    ASSERT_TRUE(ServerSaid("ROBOT MOVE")) << desk.Shot("servergame-no-move");
    ASSERT_TRUE(ServerSaid("ROBOT DRAW OFFER")) << desk.Shot("servergame-no-offer");
    const Rect window = desk.WindowRect(frame);
    desk.Shot("servergame-draw-offer", desk.SettledScreen(kWait, window));

    // The game's chat talks to the opponent first: a line typed there goes to him.
    desk.Click(window.x + window.width * kChatInputX / 1000,
               window.y + window.height * kChatInputY / 1000);
    desk.Type("Good luck");
    desk.Key("Return");
    ASSERT_TRUE(ServerSaid("CHAT type=900 user=" + std::to_string(lobbysession::kOwnSession) +
                           " value=" + kOpponent))
        << desk.Shot("servergame-no-chat-line");

    // Game › Resign asks; OK resigns and the result goes to the server.
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "Resign", kWait))
        << desk.Shot("servergame-no-game-menu");
    const WindowId question = WaitForOtherWindow({portal, lobby, frame});
    ASSERT_NE(question, 0u) << desk.Shot("servergame-no-resign-question");
    ASSERT_TRUE(desk.WaitForActive(question, kWait)) << desk.Shot("servergame-question-inactive");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("servergame-question-stays");
    EXPECT_TRUE(ServerSaid("REQUEST code=260")) << desk.Shot("servergame-no-resignation");
    EXPECT_TRUE(ServerSaid("RESULT code=2")) << desk.Shot("servergame-no-result");
    EXPECT_TRUE(ServerSaid("REPORT ")) << desk.Shot("servergame-no-report");
    desk.Shot("servergame-resigned", desk.SettledScreen(kWait, window));
}

} // namespace
} // namespace desktoptest
