// The own playing mode on the real display: Edit › Playing Mode in the lobby opens the server
// playing-mode dialog over the lobby; "No games" checked and OK tell the server the own status
// with the no-games bit, and the dialog closes.
#include "desktop/tests/lobbysession.h"

#include "app/settings/rzconfig.h"

#include <string>

namespace desktoptest {
namespace {

using lobbysession::LobbySessionTest;

// The dialog's "No games" box and its OK button, in thousandths of its window's width and
// height.
constexpr int kNoGamesX = 100;
constexpr int kNoGamesY = 74;
constexpr int kOkX = 497;
constexpr int kOkY = 930;

class PlayingModePath : public LobbySessionTest {};

TEST_F(PlayingModePath, EditPlayingModeOpensTheDialogWhoseChoiceReachesTheServer) {
    StartServer({"--user", "tester:", "--then", "room"});
    WriteOnlineSettings("tester", [](RZConfig& c) { c.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());

    ASSERT_TRUE(
        desk.ClickMenuPath(lobby, lobbysession::LobbyMenus(), "Edit", "Playing Mode", kWait))
        << desk.Shot("playingmode-no-menu");
    const WindowId dialog = desk.WaitForWindow("Playing Mode", kWait);
    ASSERT_NE(dialog, 0u) << desk.Shot("playingmode-no-dialog");
    ASSERT_TRUE(desk.WaitForActive(dialog, kWait)) << desk.Shot("playingmode-inactive");
    const Rect area = desk.WindowRect(dialog);
    desk.Shot("playingmode-dialog", desk.SettledScreen(kWait, area));
    desk.Click(area.x + area.width * kNoGamesX / 1000, area.y + area.height * kNoGamesY / 1000);
    desk.Click(area.x + area.width * kOkX / 1000, area.y + area.height * kOkY / 1000);
    EXPECT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("playingmode-stays");
    EXPECT_TRUE(ServerSaid("RECEIVED type=103 user=" + std::to_string(lobbysession::kOwnSession)))
        << desk.Shot("playingmode-no-status");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("playingmode-lobby-stays");
}

} // namespace
} // namespace desktoptest
