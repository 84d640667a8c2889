// The log-on dialog on the real display: Online on the start portal shows it with the name of
// the settings; a member who types his password and a guest who takes the guest button are
// logged on to the project's loopback playing server, and the lobby window opens.
#include "desktop/tests/desktoptest.h"

#include "app/settings/rzconfig.h"
#include "common/testing/testfolders.h"
#include "platform/system/process.h"

#include <chrono>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

// The portal's Online item, from the client area's corner.
constexpr int kLogonOnlineX = 160;
constexpr int kLogonOnlineY = 376;
// The log-on dialog's description: its size and the guest button's middle, in its units.
constexpr int kLogonWidth = 232;
constexpr int kLogonHeight = 136;
constexpr std::pair<int, int> kGuestButton = {116, 75};

class LogonDialogPath : public DesktopTest {
protected:
    ~LogonDialogPath() override {
        if (server.IsRunning())
            server.Kill();
    }

    // Makes a certificate, starts the server over TLS with the member and writes the online
    // settings: the server, its certificate and the log-on name.
    void StartServerAndSettings() {
        const auto folder = program.Home().parent_path() / "logonserver";
        std::filesystem::create_directories(folder);
        plat::ChildProcess openssl;
        ASSERT_TRUE(openssl.Start(
            "openssl",
            {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
             "-days", "2", "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost",
             "-keyout", (folder / "key.pem").string(), "-out", (folder / "cert.pem").string()}));
        std::string line;
        while (openssl.ReadLine(line, static_cast<int>(std::chrono::milliseconds(kWait).count()))) {
        }
        ASSERT_EQ(openssl.End(), 0);
        ASSERT_TRUE(server.Start(
            "python3", {::ardenix_testing::SourcePath("testing/lobbyserver/lobbyserver.py"),
                        "--cert", (folder / "cert.pem").string(), "--key",
                        (folder / "key.pem").string(), "--port", "0", "--user", "tester:secret1"}));
        ASSERT_TRUE(
            server.ReadLine(line, static_cast<int>(std::chrono::milliseconds(kWait).count())));
        ASSERT_EQ(line.rfind("PORT ", 0), 0u) << line;
        std::filesystem::create_directories(program.MainSettings().parent_path());
        RZConfig config(DirEntry(SString(program.MainSettings().c_str())));
        config.ResetGroup(SString("GameServer"));
        config.WriteInt(SString("ServerCount"), 1);
        config.WriteString(SString("ServerHost1"), SString("localhost"));
        config.WriteInt(SString("ServerPort1"), std::stoi(line.substr(5)));
        config.WriteInt(SString("ServerTimeout1"), 20);
        config.WriteString(SString("ServerTrustFile"), SString((folder / "cert.pem").c_str()));
        config.ResetGroup(SString("General"));
        config.WriteCrypted(SString("LoginName"), SString("tester"));
        config.Save();
    }

    // Clicks Online and waits for the log-on dialog, painted; its screenshot under the name.
    WindowId OpenLogonDialog(const char* shot) {
        portal = StartToPortal();
        EXPECT_NE(portal, 0u) << desk.Shot("logon-no-portal");
        const Rect at = desk.WindowRect(portal);
        desk.Click(at.x + kLogonOnlineX, at.y + kLogonOnlineY);
        const WindowId dialog = WaitForOtherWindow({portal});
        EXPECT_NE(dialog, 0u) << desk.Shot("logon-no-dialog");
        if (dialog == 0)
            return 0;
        WaitForSettledWindow(dialog);
        bool painted = false;
        const ScreenImage shown = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return Desktop::IsPainted(now, desk.WindowRect(dialog));
            },
            kWait, &painted);
        EXPECT_TRUE(painted) << desk.Shot("logon-dialog-blank", shown);
        desk.Shot(shot, shown);
        return dialog;
    }

    // Whether the server reported a line that starts with the prefix, within the wait.
    bool ServerSaid(const std::string& prefix) {
        const auto end = std::chrono::steady_clock::now() + kWait;
        std::string line;
        while (std::chrono::steady_clock::now() < end)
            if (server.ReadLine(line, 1000) && line.rfind(prefix, 0) == 0)
                return true;
        return false;
    }

    // The lobby window opens once the dialog has gone; it is closed as a user does.
    void ExpectLobbyAndCloseIt(WindowId dialog, const char* shot) {
        EXPECT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("logon-dialog-stays");
        const WindowId lobby = WaitForOtherWindow({portal});
        ASSERT_NE(lobby, 0u) << desk.Shot("logon-no-lobby");
        WaitForSettledWindow(lobby);
        desk.Shot(shot);
        EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("logon-lobby-stays");
    }

    plat::ChildProcess server;
    WindowId portal = 0;
};

TEST_F(LogonDialogPath, AMemberTypesThePasswordAndReachesTheLobby) {
    StartServerAndSettings();
    const WindowId dialog = OpenLogonDialog("logon-dialog");
    ASSERT_NE(dialog, 0u);
    // The focus is on the password field; Return is the log-on button.
    desk.Type("secret1");
    desk.Key("Return");
    EXPECT_TRUE(ServerSaid("ACCEPTED tester")) << desk.Shot("logon-member-refused");
    ExpectLobbyAndCloseIt(dialog, "logon-member-lobby");
}

TEST_F(LogonDialogPath, TheGuestButtonLogsOnAsAGuest) {
    StartServerAndSettings();
    const WindowId dialog = OpenLogonDialog("logon-dialog-guest");
    ASSERT_NE(dialog, 0u);
    ClickDialogPlace(dialog, kGuestButton, kLogonWidth, kLogonHeight);
    EXPECT_TRUE(ServerSaid("ACCEPTED Guest")) << desk.Shot("logon-guest-refused");
    ExpectLobbyAndCloseIt(dialog, "logon-guest-lobby");
}

} // namespace
} // namespace desktoptest
