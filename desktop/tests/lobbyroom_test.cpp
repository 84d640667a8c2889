// The lobby's room on the real display: Online from the portal asks for the log-on and logs the
// settings' user on to the project's loopback playing server, whose room scene lists its
// players; the lobby window shows them with their rank icons, ratings, distances, connection bars
// and friend and foe marks, friends first and then by rating, the friend and the foe coming from
// the user's own files. A challenge the server sends shows in the chat and asks the user, who
// declines it.
#include "desktop/tests/desktoptest.h"
#include "desktop/tests/lobbysession.h"

#include "app/settings/rzconfig.h"
#include "common/testing/testfolders.h"
#include "platform/system/process.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

// The portal's Online item, from the client area's corner.
constexpr int kRoomOnlineItemX = 160;
constexpr int kRoomOnlineItemY = 376;
// The disc colours of the rank icons the room scene's players carry (the guest's grey aside,
// which menu texts have too): Fenna the friend (a knight with a plus mark) and the others, as
// scripts/make-rank-icons.py draws them.
constexpr Rgb kFriendsIcon{70, 140, 200};
constexpr Rgb kRankIcons[] = {{120, 170, 90}, {70, 140, 200}, {60, 90, 200}, {150, 80, 190},
                              {200, 60, 60},  {200, 140, 30}, {0, 120, 120}, {30, 150, 60}};
// The width of the list's first column part that holds the icons.
constexpr int kIconColumnWidth = 24;
// White pixels of the chat's challenge line, at the least.
constexpr int kChallengeInk = 50;

bool IsRankIcon(const Rgb& pixel) {
    return std::find(std::begin(kRankIcons), std::end(kRankIcons), pixel) != std::end(kRankIcons);
}

class LobbyRoomPath : public DesktopTest {
protected:
    ~LobbyRoomPath() override {
        if (server.IsRunning())
            server.Kill();
    }

    // Makes a certificate and starts the loopback server over TLS with the steps after the
    // log-on of the user "tester".
    void StartServer(const std::vector<std::string>& steps) {
        const auto certificates = program.Home().parent_path() / "server";
        std::filesystem::create_directories(certificates);
        certificate = certificates / "cert.pem";
        plat::ChildProcess openssl;
        ASSERT_TRUE(openssl.Start(
            "openssl",
            {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
             "-days", "2", "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost",
             "-keyout", (certificates / "key.pem").string(), "-out", certificate.string()}));
        std::string line;
        while (openssl.ReadLine(line, static_cast<int>(std::chrono::milliseconds(kWait).count()))) {
        }
        ASSERT_EQ(openssl.End(), 0);
        std::vector<std::string> arguments = {
            ::ardenix_testing::SourcePath("testing/lobbyserver/lobbyserver.py"),
            "--cert",
            certificate.string(),
            "--key",
            (certificates / "key.pem").string(),
            "--user",
            "tester:"};
        for (const auto& step : steps) {
            arguments.push_back("--then");
            arguments.push_back(step);
        }
        ASSERT_TRUE(server.Start("python3", arguments));
        ASSERT_TRUE(
            server.ReadLine(line, static_cast<int>(std::chrono::milliseconds(kWait).count())));
        ASSERT_EQ(line.rfind("PORT ", 0), 0u) << line;
        port = std::stoi(line.substr(5));
    }

    // The server in the online settings, the log-on name in the program's settings, and the
    // user's friend and foe in the lobby's files.
    void WriteUserFiles() const {
        std::filesystem::create_directories(program.MainSettings().parent_path());
        RZConfig config(DirEntry(SString(program.MainSettings().c_str())));
        config.ResetGroup(SString("GameServer"));
        config.WriteInt(SString("ServerCount"), 1);
        config.WriteString(SString("ServerHost1"), SString("localhost"));
        config.WriteInt(SString("ServerPort1"), port);
        config.WriteInt(SString("ServerTimeout1"), 20);
        config.WriteString(SString("ServerTrustFile"), SString(certificate.c_str()));
        // Without the Info page the player list is the central tabs' first, shown.
        config.WriteBool(SString("HTML"), false);
        config.ResetGroup(SString("General"));
        config.WriteCrypted(SString("LoginName"), SString("tester"));
        config.Save();
        const auto client = program.MainSettings().parent_path().parent_path() / "Client";
        std::filesystem::create_directories(client);
        std::ofstream(client / "FriendsEx.ini") << "Fenna,1\r\n";
        std::ofstream(client / "FoesEx.ini") << "grimbald,1\r\n";
    }

    bool ServerSaid(const std::string& prefix) {
        const auto end = std::chrono::steady_clock::now() + kWait;
        std::string line;
        while (std::chrono::steady_clock::now() < end)
            if (server.ReadLine(line, 1000) && line.rfind(prefix, 0) == 0)
                return true;
        return false;
    }

    plat::ChildProcess server;
    std::filesystem::path certificate;
    int port = 0;
};

// How many pixels of the area show a colour.
int CountRoomColour(const ScreenImage& image, const Rect& area,
                    const std::function<bool(const Rgb&)>& wanted) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            count += wanted(image.At(x, y)) ? 1 : 0;
    return count;
}

// The first row of rank icons from the top of the area: the colour of its first icon pixel.
Rgb TopmostIcon(const ScreenImage& image, const Rect& area) {
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            if (IsRankIcon(image.At(x, y)))
                return image.At(x, y);
    return Rgb{0, 0, 0};
}

TEST_F(LobbyRoomPath, TheRoomsPlayersAreListedFriendsFirstAndAChallengeShows) {
    // The challenge comes once the list was seen without it.
    StartServer({"room", "wait:6", "challenge:7002"});
    WriteUserFiles();
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("room-no-portal");
    const Rect at = desk.WindowRect(portal);
    desk.Click(at.x + kRoomOnlineItemX, at.y + kRoomOnlineItemY);
    ASSERT_NO_FATAL_FAILURE(ConfirmLogOnDialog(portal));
    // By its title: a short-lived window of the toolkit may show at the same time.
    const WindowId lobby = WaitForTitled("Lobby");
    ASSERT_NE(lobby, 0u) << desk.Shot("room-no-lobby");
    ASSERT_TRUE(ServerSaid("ACCEPTED tester"));
    // The friend and the foe of the user's files go to the server.
    EXPECT_TRUE(ServerSaid("FRIENDS 1 fenna"));
    EXPECT_TRUE(ServerSaid("FOES 1 grimbald"));

    const Rect window = desk.WindowRect(lobby);
    const Rect icons{window.x, window.y, kIconColumnWidth, window.height / 2};
    bool listed = false;
    const ScreenImage shown = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountRoomColour(now, icons, IsRankIcon) > 7 * 60; },
        kWait, &listed);
    ASSERT_TRUE(listed) << "no rank icons; " << desk.Shot("room-no-players", shown);
    const ScreenImage room = desk.SettledScreen(kWait, window);
    desk.Shot("lobby-room-players", room);
    EXPECT_TRUE(TopmostIcon(room, icons) == kFriendsIcon) << "the friend is not the first row";
    // The chat's lines.
    const Rect output = lobbysession::FindChatList(room, window);
    ASSERT_FALSE(output.Empty()) << desk.Shot("room-no-chat", room);

    // The challenge's line is the chat's only white line; the connection lines are yellow.
    const auto white = [](const Rgb& pixel) {
        return pixel.red > 200 && pixel.green > 200 && pixel.blue > 200;
    };
    bool challenged = false;
    const ScreenImage challenge = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountRoomColour(now, output, white) > kChallengeInk; },
        kWait, &challenged);
    EXPECT_TRUE(challenged) << "no challenge line in " << output.x << "," << output.y << " "
                            << output.width << "x" << output.height << "; "
                            << desk.Shot("room-no-challenge", challenge);
    desk.Shot("lobby-room-challenge", challenge);
    // The challenge asks the user; No declines it, back to the challenger.
    const WindowId question = WaitForOtherWindow({portal, lobby});
    ASSERT_NE(question, 0u) << desk.Shot("room-no-question");
    ASSERT_TRUE(desk.WaitForActive(question, kWait)) << desk.Shot("room-question-not-active");
    desk.Key("alt+n");
    EXPECT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("room-question-stays");
    EXPECT_TRUE(ServerSaid("CHALLENGE state=3 from=7002")) << desk.Shot("room-not-declined");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("room-lobby-stays");
}

} // namespace
} // namespace desktoptest
