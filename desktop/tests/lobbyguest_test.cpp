// A guest in the loopback server's room tree on the real display: Online on the portal and the
// log-on dialog's guest button log on; the lobby enters the Main Hall the log-on names, its
// chat shows the room's welcome text and the arrival of another player; that player's
// challenge comes as a question, and Yes accepts it: the server's start record opens the game
// session, and the server hears the guest playing.
#include "desktop/tests/desktoptest.h"
#include "desktop/tests/lobbysession.h"

#include "app/settings/rzconfig.h"
#include "common/testing/testfolders.h"
#include "platform/system/process.h"

#include <chrono>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

// The portal's Online item, from the client area's corner.
constexpr int kGuestOnlineX = 160;
constexpr int kGuestOnlineY = 376;
// The log-on dialog's description: its size and the guest button's middle, in its units.
constexpr int kGuestLogonWidth = 232;
constexpr int kGuestLogonHeight = 136;
constexpr std::pair<int, int> kGuestLogonButton = {116, 75};
// The playing bit of a status word.
constexpr unsigned kPlayingState = 0x4;

// The player list's first row below the central tabs' strip, its title and its header.
constexpr int kFirstRowTop = 86;

class LobbyGuestPath : public DesktopTest {
protected:
    ~LobbyGuestPath() override {
        if (server.IsRunning())
            server.Kill();
    }

    // Makes a certificate, starts the server over TLS with the room tree and the steps, and
    // writes the online settings: the server and its certificate.
    void StartServerAndSettings(const std::vector<std::string>& steps) {
        const auto folder = program.Home().parent_path() / "guestserver";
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
        std::vector<std::string> arguments = {
            ::ardenix_testing::SourcePath("testing/lobbyserver/lobbyserver.py"),
            "--cert",
            (folder / "cert.pem").string(),
            "--key",
            (folder / "key.pem").string(),
            "--rooms"};
        for (const auto& step : steps) {
            arguments.push_back("--then");
            arguments.push_back(step);
        }
        ASSERT_TRUE(server.Start("python3", arguments));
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
        // Without the Info page the player list is the central tabs' first, shown.
        config.WriteBool(SString("HTML"), false);
        config.Save();
    }

    // The server's next line that starts with the prefix, within the wait; empty when none.
    std::string ServerLine(const std::string& prefix) {
        const auto end = std::chrono::steady_clock::now() + kWait;
        std::string line;
        while (std::chrono::steady_clock::now() < end)
            if (server.ReadLine(line, 1000) && line.rfind(prefix, 0) == 0)
                return line;
        return {};
    }
    bool ServerSaid(const std::string& prefix) { return !ServerLine(prefix).empty(); }

    plat::ChildProcess server;
};

// How many pixels of the area are not the chat list's dark ground.
int CountTextPixels(const ScreenImage& image, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x) {
            const Rgb pixel = image.At(x, y);
            count += pixel.red + pixel.green + pixel.blue > 400 ? 1 : 0;
        }
    return count;
}

// How many pixels of the area are dark (text on the list's light ground).
int CountDarkPixels(const ScreenImage& image, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x) {
            const Rgb pixel = image.At(x, y);
            count += pixel.red + pixel.green + pixel.blue < 150 ? 1 : 0;
        }
    return count;
}

TEST_F(LobbyGuestPath, AGuestSeesTheWelcomeAndAnArrivalAndAcceptsAChallenge) {
    StartServerAndSettings({"visitor:Orlanda", "wait:3", "visitor-challenge:Orlanda"});
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("guest-no-portal");
    const Rect at = desk.WindowRect(portal);
    desk.Click(at.x + kGuestOnlineX, at.y + kGuestOnlineY);
    const WindowId dialog = WaitForOtherWindow({portal});
    ASSERT_NE(dialog, 0u) << desk.Shot("guest-no-logon-dialog");
    WaitForSettledWindow(dialog);
    ClickDialogPlace(dialog, kGuestLogonButton, kGuestLogonWidth, kGuestLogonHeight);
    ASSERT_TRUE(ServerSaid("ACCEPTED Guest")) << desk.Shot("guest-refused");
    const WindowId lobby = WaitForTitled("Lobby");
    ASSERT_NE(lobby, 0u) << desk.Shot("guest-no-lobby");
    ASSERT_TRUE(ServerSaid("ENTER 10")) << desk.Shot("guest-no-room");
    ASSERT_TRUE(ServerSaid("VISITOR Orlanda")) << desk.Shot("guest-no-visitor");

    const Rect window = desk.WindowRect(lobby);
    // The player list's rows (the guest and the visitor) below its header in the central tabs.
    const Rect rows{window.x, window.y + kFirstRowTop, window.width / 3, 40};
    bool listed = false;
    desk.WaitForScreen([&](const ScreenImage& now) { return CountDarkPixels(now, rows) > 100; },
                       kWait, &listed);
    EXPECT_TRUE(listed) << "no players listed; " << desk.Shot("guest-no-players");
    const ScreenImage before = desk.SettledScreen(kWait, window);
    desk.Shot("lobby-guest-output", before);
    // The chat's lines: the connection lines, the welcome text and the arrival.
    const Rect output = lobbysession::FindChatList(before, window);
    ASSERT_FALSE(output.Empty()) << "no chat pane";
    EXPECT_GT(CountTextPixels(before, output), 200) << "no lines in the chat";

    // The visitor's challenge asks the user; Return takes the question's Yes.
    const WindowId question = WaitForOtherWindow({portal, lobby});
    ASSERT_NE(question, 0u) << desk.Shot("guest-no-question");
    ASSERT_TRUE(desk.WaitForActive(question, kWait)) << desk.Shot("guest-question-not-active");
    desk.Shot("lobby-guest-challenge-question", desk.SettledScreen(kWait));
    desk.Key("alt+y");
    EXPECT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("guest-question-stays");
    EXPECT_TRUE(ServerSaid("CHALLENGE state=2")) << desk.Shot("guest-not-accepted");
    EXPECT_TRUE(ServerSaid("START ")) << desk.Shot("guest-no-start");
    // The session opened: the guest's status says he plays. The status lines are read until
    // one says so, and no further: the next may never come.
    bool playing = false;
    std::string line;
    while (!playing && !(line = ServerLine("STATUS ")).empty())
        playing = (std::stoul(line.substr(line.rfind(' ') + 1), nullptr, 16) & kPlayingState) != 0;
    EXPECT_TRUE(playing) << desk.Shot("guest-not-playing");
    desk.Shot("lobby-guest-session");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("guest-lobby-stays");
}

} // namespace
} // namespace desktoptest
