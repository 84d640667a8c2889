// The rematch after a game played through the server, on the real display: the room's player
// whom the loopback server's scene plays starts a game with the user, the user resigns from the
// Game menu, and the opponent's offer of the next game opens the rematch dialog over the
// finished game; its Accept button sends the challenge back accepted and closes it.
#include "desktop/tests/lobbysession.h"

#include "app/settings/rzconfig.h"

#include <chrono>
#include <string>

namespace desktoptest {
namespace {

using lobbysession::LobbySessionTest;

// The player of the room whom the scene plays (Orlanda of the server's room).
constexpr const char* kRematchOpponent = "7002";
// The dialog's Accept button, in thousandths of its window's width and height.
constexpr int kAcceptX = 180;
constexpr int kAcceptY = 800;

class RematchPath : public LobbySessionTest {};

TEST_F(RematchPath, TheOpponentsOfferAfterTheResignationOpensTheRematchDialog) {
    StartServer({"--user", "tester:", "--then", "room", "--then", "wait:2", "--then",
                 std::string("robotgame:") + kRematchOpponent, "--then",
                 std::string("rematch:") + kRematchOpponent});
    WriteOnlineSettings("tester", [](RZConfig& c) { c.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());

    ASSERT_TRUE(ServerSaid("START GAME")) << desk.Shot("rematch-no-start");
    const WindowId frame = WaitForOtherWindow({portal, lobby});
    ASSERT_NE(frame, 0u) << desk.Shot("rematch-no-frame");
    WaitForSettledWindow(frame);
    ASSERT_TRUE(ServerSaid("ROBOT MOVE")) << desk.Shot("rematch-no-move");

    // Game › Resign asks; OK resigns and the game is over.
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "Resign", kWait))
        << desk.Shot("rematch-no-game-menu");
    const WindowId question = WaitForOtherWindow({portal, lobby, frame});
    ASSERT_NE(question, 0u) << desk.Shot("rematch-no-resign-question");
    ASSERT_TRUE(desk.WaitForActive(question, kWait)) << desk.Shot("rematch-question-inactive");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("rematch-question-stays");
    ASSERT_TRUE(ServerSaid("RESULT code=")) << desk.Shot("rematch-no-result");

    // The opponent offers the next game: the rematch dialog asks, its Accept button focused.
    ASSERT_TRUE(ServerSaid("REMATCH OFFER from=" + std::string(kRematchOpponent)))
        << desk.Shot("rematch-no-offer");
    const WindowId dialog = desk.WaitForWindow("Rematch", kWait);
    ASSERT_NE(dialog, 0u) << desk.Shot("rematch-no-dialog");
    ASSERT_TRUE(desk.WaitForActive(dialog, kWait)) << desk.Shot("rematch-dialog-inactive");
    desk.Shot("rematch-dialog", desk.SettledScreen(kWait, desk.WindowRect(frame)));
    const Rect area = desk.WindowRect(dialog);
    desk.Click(area.x + area.width * kAcceptX / 1000, area.y + area.height * kAcceptY / 1000);
    EXPECT_TRUE(ServerSaid("CHALLENGE state=2 from=" + std::string(kRematchOpponent) +
                           " to=" + std::to_string(lobbysession::kOwnSession)))
        << desk.Shot("rematch-not-accepted");
    EXPECT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("rematch-dialog-stays");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("rematch-lobby-stays");
}

} // namespace
} // namespace desktoptest
