// Online from the start portal: with the project's loopback playing server set up in the online
// settings and a log-on name, the Online item logs on over TLS and says whether the server
// accepted or refused the log-on; without a server it says that none is set up.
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
constexpr int kOnlineItemX = 160;
constexpr int kOnlineItemY = 376;
// The installation identifier the settings hold; the log-on carries it to the server.
constexpr const char* kInstallation = "{0A1B2C3D-4E5F-4061-8273-8495A6B7C8D9}";

class OnlinePath : public DesktopTest {
protected:
    // Makes the server's certificate and starts the server with the arguments over TLS.
    void StartServer(const std::vector<std::string>& arguments) {
        certificates = program.Home().parent_path() / "server";
        std::filesystem::create_directories(certificates);
        plat::ChildProcess openssl;
        ASSERT_TRUE(openssl.Start("openssl",
                                  {"req", "-x509", "-newkey", "ec", "-pkeyopt",
                                   "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj",
                                   "/CN=localhost", "-addext", "subjectAltName=DNS:localhost",
                                   "-keyout", (certificates / "key.pem").string(), "-out",
                                   (certificates / "cert.pem").string()}));
        std::string line;
        while (openssl.ReadLine(line, static_cast<int>(std::chrono::milliseconds(kWait).count()))) {
        }
        ASSERT_EQ(openssl.End(), 0);
        std::vector<std::string> all = {
            ::ardenix_testing::SourcePath("testing/lobbyserver/lobbyserver.py"), "--cert",
            (certificates / "cert.pem").string(), "--key", (certificates / "key.pem").string()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        ASSERT_TRUE(server.Start("python3", all));
        ASSERT_TRUE(
            server.ReadLine(line, static_cast<int>(std::chrono::milliseconds(kWait).count())));
        ASSERT_EQ(line.rfind("PORT ", 0), 0u) << line;
        port = std::stoi(line.substr(5));
    }

    // The server as the online settings' only server with its certificate, the log-on name
    // and the installation's identifier in the program's settings.
    void WriteOnlineSettings(const char* user) const {
        std::filesystem::create_directories(program.MainSettings().parent_path());
        RZConfig config(DirEntry(SString(program.MainSettings().c_str())));
        config.ResetGroup(SString("GameServer"));
        config.WriteInt(SString("ServerCount"), 1);
        config.WriteString(SString("ServerHost1"), SString("localhost"));
        config.WriteInt(SString("ServerPort1"), port);
        config.WriteInt(SString("ServerTimeout1"), 20);
        config.WriteString(SString("ServerTrustFile"),
                           SString((certificates / "cert.pem").c_str()));
        config.ResetGroup(SString("General"));
        config.WriteCrypted(SString("LoginName"), SString(user));
        config.WriteString(SString("ProgGUID"), SString(kInstallation));
        config.Save();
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

    // Clicks Online on the portal and answers the message box the program shows, after its
    // screenshot under the name.
    void ClickOnlineAndShootAnswer(const char* shot) {
        const WindowId portal = StartToPortal();
        ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
        const Rect at = desk.WindowRect(portal);
        desk.Click(at.x + kOnlineItemX, at.y + kOnlineItemY);
        WindowId message = 0;
        desk.WaitForScreen(
            [&](const ScreenImage&) {
                for (const WindowId window : desk.FindWindowsOfProcess(program.Pid())) {
                    const Rect area = desk.WindowRect(window);
                    if (window != portal && area.width < kPortalWidth &&
                        area.height < kPortalHeight / 2)
                        message = window;
                }
                return message != 0;
            },
            kWait);
        ASSERT_NE(message, 0u) << "no message box; " << desk.Shot("no-online-message");
        bool painted = false;
        const ScreenImage shown = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return Desktop::IsPainted(now, desk.WindowRect(message));
            },
            kWait, &painted);
        EXPECT_TRUE(painted) << desk.Shot("online-message-blank", shown);
        desk.Shot(shot, shown);
        desk.Key("Return");
        EXPECT_TRUE(desk.WaitForWindowGone(message, kWait)) << desk.Shot("online-message-stays");
    }

    std::filesystem::path certificates;
    plat::ChildProcess server;
    int port = 0;
};

TEST_F(OnlinePath, AcceptedLogOnIsReported) {
    StartServer({"--user", "tester:"});
    WriteOnlineSettings("tester");
    ClickOnlineAndShootAnswer("online-logon-accepted");
    EXPECT_TRUE(ServerSaid(std::string("LOGON name=tester installation=") + kInstallation));
    EXPECT_TRUE(ServerSaid("ACCEPTED tester"));
    // The program logs off again once it has told the user.
    EXPECT_TRUE(ServerSaid("RECEIVED type=16"));
}

TEST_F(OnlinePath, RefusedLogOnIsReported) {
    StartServer({"--user", "tester:", "--refuse", "tester:24"});
    WriteOnlineSettings("tester");
    ClickOnlineAndShootAnswer("online-logon-refused");
    EXPECT_TRUE(ServerSaid("REFUSED 24"));
}

TEST_F(OnlinePath, WithoutServerTheProgramSaysSo) {
    ClickOnlineAndShootAnswer("online-no-server");
}

} // namespace
} // namespace desktoptest
