#include "desktop/tests/lobbysession.h"

#include "app/settings/rzconfig.h"
#include "common/testing/testfolders.h"

#include <chrono>

namespace desktoptest {
namespace lobbysession {

int CountYellow(const ScreenImage& image, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x) {
            const auto pixel = image.At(x, y);
            count += pixel.red > 230 && pixel.green > 190 && pixel.blue < 60 ? 1 : 0;
        }
    return count;
}

int CountDark(const ScreenImage& image, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x) {
            const auto pixel = image.At(x, y);
            count += pixel.red < 90 && pixel.green < 90 && pixel.blue < 90 ? 1 : 0;
        }
    return count;
}

LobbySessionTest::~LobbySessionTest() {
    if (server.IsRunning())
        server.Kill();
}

void LobbySessionTest::StartServer(const std::vector<std::string>& arguments) {
    const std::filesystem::path folder = program.Home().parent_path() / "server";
    std::filesystem::create_directories(folder);
    certificate = folder / "cert.pem";
    plat::ChildProcess openssl;
    ASSERT_TRUE(openssl.Start(
        "openssl",
        {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
         "-days", "2", "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost",
         "-keyout", (folder / "key.pem").string(), "-out", certificate.string()}));
    const int waitMs = static_cast<int>(std::chrono::milliseconds(kWait).count());
    std::string line;
    while (openssl.ReadLine(line, waitMs)) {
    }
    ASSERT_EQ(openssl.End(), 0);
    std::vector<std::string> all = {
        ::ardenix_testing::SourcePath("testing/lobbyserver/lobbyserver.py"), "--cert",
        certificate.string(), "--key", (folder / "key.pem").string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    ASSERT_TRUE(server.Start("python3", all));
    ASSERT_TRUE(server.ReadLine(line, waitMs));
    ASSERT_EQ(line.rfind("PORT ", 0), 0u) << line;
    port = std::stoi(line.substr(5));
}

void LobbySessionTest::WriteOnlineSettings(const char* user,
                                           const std::function<void(RZConfig&)>& more) const {
    std::filesystem::create_directories(program.MainSettings().parent_path());
    RZConfig config(DirEntry(SString(program.MainSettings().c_str())));
    config.ResetGroup(SString("GameServer"));
    config.WriteInt(SString("ServerCount"), 1);
    config.WriteString(SString("ServerHost1"), SString("localhost"));
    config.WriteInt(SString("ServerPort1"), port);
    config.WriteInt(SString("ServerTimeout1"), 20);
    config.WriteString(SString("ServerTrustFile"), SString(certificate.c_str()));
    if (more)
        more(config);
    config.ResetGroup(SString("General"));
    config.WriteCrypted(SString("LoginName"), SString(user));
    config.Save();
}

bool LobbySessionTest::ServerSaid(const std::string& prefix, std::chrono::milliseconds wait) {
    const auto end = std::chrono::steady_clock::now() + wait;
    std::string line;
    while (std::chrono::steady_clock::now() < end)
        if (server.ReadLine(line, 1000)) {
            said.push_back(line);
            if (line.rfind(prefix, 0) == 0)
                return true;
        }
    return false;
}

void LobbySessionTest::OpenLobby() {
    portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const Rect at = desk.WindowRect(portal);
    desk.Click(at.x + kOnlineItemX, at.y + kOnlineItemY);
    ASSERT_NO_FATAL_FAILURE(ConfirmLogOnDialog(portal));
    // By its title: a short-lived window of the toolkit may show at the same time.
    lobby = WaitForTitled("Lobby");
    ASSERT_NE(lobby, 0u) << desk.Shot("no-lobby-window");
    ASSERT_TRUE(ServerSaid("ACCEPTED tester"));
    // The window has its final size once two pictures in a row show it in the same area with
    // the chat pane's emoticon button at its bottom right (the window manager may enlarge it
    // after it showed).
    Rect last;
    bool laidOut = false;
    const ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            const Rect window = desk.WindowRect(lobby);
            const bool same = window == last;
            last = window;
            const Rect button{window.Right() - kButtonCorner, window.Bottom() - kButtonCorner,
                              kButtonCorner, kButtonCorner};
            return same && CountYellow(now, button) > 20;
        },
        kWait, &laidOut);
    ASSERT_TRUE(laidOut) << "no chat pane; " << desk.Shot("lobby-chat-missing", image);
}

Rect LobbySessionTest::ChatPane() const {
    const Rect window = desk.WindowRect(lobby);
    return Rect{window.x + window.width - kChatPaneWidth, window.y, kChatPaneWidth, window.height};
}

} // namespace lobbysession
} // namespace desktoptest
