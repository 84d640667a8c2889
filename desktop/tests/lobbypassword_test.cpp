// The lobby's password change on the real display: Edit › Change Password opens the password
// dialog over the online window; the new password is typed twice into masked fields, OK sends
// the change to the loopback playing server, which reports the user and hint but never the
// password, and no text of the program's report lines carries it either.
#include "desktop/tests/lobbysession.h"

#include <string>
#include <vector>

namespace desktoptest {
namespace lobbypassword {
namespace {

using namespace lobbysession;

constexpr const char* kNewPassword = "Fresh-pass-42";

class LobbyPasswordPath : public LobbySessionTest {};

TEST_F(LobbyPasswordPath, AMemberChangesThePasswordThroughTheMaskedDialog) {
    StartServer({"--user", "tester:", "--then", "room"});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const Rect window = desk.WindowRect(lobby);

    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(desk.ClickMenuPath(lobby, LobbyMenus(), "Edit", "Change Password", kWait))
        << desk.Shot("password-no-menu");
    const WindowId dialog = WaitForOtherWindow(known);
    ASSERT_NE(dialog, 0u) << desk.Shot("password-no-dialog");
    ASSERT_TRUE(desk.WaitForActive(dialog, kWait)) << desk.Shot("password-dialog-inactive");
    EXPECT_NE(desk.WindowTitle(dialog).find("tester"), std::string::npos)
        << desk.WindowTitle(dialog);

    // Without a current password the focus is in the new password's field.
    desk.Type(kNewPassword);
    desk.Key("Tab");
    desk.Type(kNewPassword);
    WaitForSettledWindow(dialog);
    const ScreenImage typed = desk.SettledScreen(kWait, desk.WindowRect(dialog));
    desk.Shot("password-typed", typed);
    desk.Key("Return");
    EXPECT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("password-dialog-stays");
    EXPECT_TRUE(ServerSaid("PASSWORD name=tester")) << desk.Shot("password-not-sent");
    for (const std::string& line : said)
        EXPECT_EQ(line.find(kNewPassword), std::string::npos) << line;

    WaitForSettledWindow(lobby);
    desk.Shot("password-changed", desk.SettledScreen(kWait, window));
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("password-lobby-stays");
}

} // namespace
} // namespace lobbypassword
} // namespace desktoptest
