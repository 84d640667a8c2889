// Online from the start portal: with the project's loopback playing server set up in the online
// settings and a log-on name, the Online item asks for the log-on and opens the lobby window, whose
// lobby manager logs on over TLS and writes its lines into the window's output pane; a server that
// stops and comes back is found again, one that stays away ends in the give-up line. A refused
// log-on is reported in a box; without a server the program says that none is set up.
#include "desktop/tests/desktoptest.h"
#include "desktop/tests/fakeclock.h"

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

// The name the window toolkit maps its own windows under (the program file's name), and the
// title of the panel that shows while the lobby opens.
const std::string kToolkitWindowTitle = std::filesystem::path(ARDENIX_PROGRAM).filename().string();
constexpr const char* kLogOnPanelTitle = "Ardenix Online";
// How many times as fast the clock runs of a program that waits for a server gone for good.
constexpr int kGiveUpClockSpeed = 6;

class OnlinePath : public DesktopTest {
protected:
    // The server runs until it is stopped; it goes with the test.
    ~OnlinePath() override {
        if (server.IsRunning())
            server.Kill();
    }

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
        RunServer(arguments);
    }

    // Starts the server with the certificate made before, on the port when one is given.
    void RunServer(const std::vector<std::string>& arguments, int onPort = 0) {
        std::vector<std::string> all = {
            ::ardenix_testing::SourcePath("testing/lobbyserver/lobbyserver.py"),
            "--cert",
            (certificates / "cert.pem").string(),
            "--key",
            (certificates / "key.pem").string(),
            "--port",
            std::to_string(onPort)};
        all.insert(all.end(), arguments.begin(), arguments.end());
        ASSERT_TRUE(server.Start("python3", all));
        std::string line;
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
    bool ServerSaid(const std::string& prefix, std::chrono::milliseconds wait = kWait) {
        const auto end = std::chrono::steady_clock::now() + wait;
        std::string line;
        while (std::chrono::steady_clock::now() < end)
            if (server.ReadLine(line, 1000) && line.rfind(prefix, 0) == 0)
                return true;
        return false;
    }

    // Clicks Online on the portal (and, with a server set up, confirms the log-on dialog) and
    // answers the message box the program shows, after its screenshot under the name.
    void ClickOnlineAndShootAnswer(const char* shot, bool logOn) {
        const WindowId portal = StartToPortal();
        ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
        const Rect at = desk.WindowRect(portal);
        desk.Click(at.x + kOnlineItemX, at.y + kOnlineItemY);
        if (logOn)
            ConfirmLogOnDialog(portal);
        WindowId message = 0;
        desk.WaitForScreen(
            [&](const ScreenImage&) {
                for (const WindowId window : desk.FindWindowsOfProcess(program.Pid())) {
                    const Rect area = desk.WindowRect(window);
                    // The message box has a title of its own; the toolkit maps a small window
                    // under its name while the lobby's browser starts, and the log-on panel
                    // shows while the lobby opens.
                    const std::string title = desk.WindowTitle(window);
                    if (window != portal && !area.Empty() && area.width < kPortalWidth &&
                        area.height < kPortalHeight / 2 && !title.empty() &&
                        title != kToolkitWindowTitle && title != kLogOnPanelTitle)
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
        EXPECT_TRUE(painted) << desk.WindowTitle(message) << " "
                             << desk.Shot("online-message-blank", shown);
        desk.Shot(shot, shown);
        desk.Key("Return");
        EXPECT_TRUE(desk.WaitForWindowGone(message, kWait)) << desk.Shot("online-message-stays");
    }

    std::filesystem::path certificates;
    plat::ChildProcess server;
    int port = 0;
};

// How many pixels of the area show the output pane's red of alerts.
int CountRedInk(const ScreenImage& image, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x) {
            const auto pixel = image.At(x, y);
            count += pixel.red > 160 && pixel.green < 110 && pixel.blue < 110 ? 1 : 0;
        }
    return count;
}

// The output pane's dark ground, which its lines are written on.
bool IsOutputGround(const desktop::Rgb& pixel) {
    const auto near = [](int channel) { return channel > 54 && channel < 68; };
    return near(pixel.red) && near(pixel.green) && near(pixel.blue);
}

// How many lines of yellow connection text the output pane shows in the area: runs of pixel
// rows holding yellow ink beside the pane's dark ground. The yellow smiley button beside the
// input line sits on a light button, so it counts for nothing.
int CountYellowLines(const ScreenImage& image, const Rect& area) {
    const auto isYellow = [](const desktop::Rgb& pixel) {
        return pixel.red > 160 && pixel.green > 160 && pixel.blue < 110;
    };
    const auto rowHasLine = [&](int y) {
        for (int x = area.x + 2; x < area.Right() - 2; ++x)
            if (isYellow(image.At(x, y)))
                for (const int step : {-2, -1, 1, 2})
                    if (IsOutputGround(image.At(x + step, y)))
                        return true;
        return false;
    };
    int lines = 0;
    bool inLine = false;
    for (int y = area.y; y < area.Bottom(); ++y) {
        const bool has = rowHasLine(y);
        lines += has && !inLine ? 1 : 0;
        inLine = has;
    }
    return lines;
}

class LobbyPath : public OnlinePath {
protected:
    // Clicks Online and waits for the lobby window, logged on to the server.
    void OpenLobbyLoggedOn() {
        StartServer({"--user", "tester:"});
        WriteOnlineSettings("tester");
        portal = StartToPortal();
        ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
        const Rect at = desk.WindowRect(portal);
        desk.Click(at.x + kOnlineItemX, at.y + kOnlineItemY);
        ConfirmLogOnDialog(portal);
        // By its title: a short-lived window of the toolkit may come and go before it.
        lobby = WaitForTitled("Lobby");
        ASSERT_NE(lobby, 0u) << desk.Shot("no-lobby-window");
        EXPECT_TRUE(ServerSaid("RECEIVED type=15 user=0 value=1 payload=06000000746573746572"
                               "64000b00080000004600030000000000000000"));
        ASSERT_TRUE(ServerSaid(std::string("LOGON name=tester installation=") + kInstallation));
        ASSERT_TRUE(ServerSaid("ACCEPTED tester"));
        // The connecting, connected and logged-on lines, in that order.
        bool shown = false;
        const ScreenImage image = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return CountYellowLines(now, desk.WindowRect(lobby)) >= 3;
            },
            kWait, &shown);
        ASSERT_TRUE(shown) << "no log-on line; " << desk.Shot("lobby-logon-missing", image);
        desk.Shot("lobby-logon", image);
        EXPECT_EQ(CountRedInk(image, desk.WindowRect(lobby)), 0) << "a red line already";
    }

    // Closes the lobby window as a user does; the program leaves the server.
    void CloseLobby() { EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("lobby-stays"); }

    WindowId portal = 0;
    WindowId lobby = 0;
};

TEST_F(LobbyPath, OnlineOpensTheLobbyWhoseOutputShowsTheLogOn) {
    OpenLobbyLoggedOn();
    CloseLobby();
    EXPECT_TRUE(ServerSaid("RECEIVED type=16")) << "no log-off";
}

TEST_F(LobbyPath, AServerStoppedAndRestartedIsFoundAgain) {
    OpenLobbyLoggedOn();
    const int was = port;
    server.Kill();
    server.End();
    RunServer({"--user", "tester:"}, was);
    // The keep-alive finds the connection gone within its 10 seconds; the reconnection logs on
    // to the server that is back.
    EXPECT_TRUE(ServerSaid("ACCEPTED tester", 3 * kWait));
    const Rect area = desk.WindowRect(lobby);
    const ScreenImage image = desk.SettledScreen(kWait, area);
    desk.Shot("lobby-reconnected", image);
    EXPECT_EQ(CountRedInk(image, area), 0) << "the program gave up";
    CloseLobby();
}

TEST_F(LobbyPath, AServerGoneForGoodEndsInTheGiveUpLine) {
    ASSERT_TRUE(FastClock::Installed()) << "install the package faketime";
    {
        // The program (and the server) run on a clock as many times as fast: the keep-alive
        // and the attempts pass their seconds in a fraction.
        const FastClock fast(kGiveUpClockSpeed);
        ASSERT_NO_FATAL_FAILURE(OpenLobbyLoggedOn());
    }
    server.Kill();
    server.End();
    // The first attempt comes within the keep-alive's 10 seconds, the next ones 6 seconds apart;
    // after the last one the give-up line shows in red.
    bool gaveUp = false;
    const ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountRedInk(now, desk.WindowRect(lobby)) > 20; },
        4 * kWait, &gaveUp);
    EXPECT_TRUE(gaveUp) << desk.Shot("lobby-no-give-up", image);
    desk.Shot("lobby-give-up", image);
    CloseLobby();
}

TEST_F(OnlinePath, RefusedLogOnIsReported) {
    StartServer({"--user", "tester:", "--refuse", "tester:24"});
    WriteOnlineSettings("tester");
    ClickOnlineAndShootAnswer("online-logon-refused", true);
    EXPECT_TRUE(ServerSaid("REFUSED 24"));
}

TEST_F(OnlinePath, WithoutServerTheProgramSaysSo) {
    ClickOnlineAndShootAnswer("online-no-server", false);
}

} // namespace
} // namespace desktoptest
