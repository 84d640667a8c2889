/*
 * Runs a logged-on lobby against a loopback server and finds the chat in screen pictures by colour
 * alone. StartServer comes first, since it sets the certificate and port that WriteOnlineSettings
 * writes for the program to read. OpenLobby then starts the program, confirms the log-on and waits
 * for a steady layout, leaving portal, lobby and chatPane for the tests. The lines read from the
 * server gather in said, which ServerSaid extends with each call.
 */
#include "desktop/tests/lobbysession.h"

#include "app/settings/rzconfig.h"
#include "common/testing/testfolders.h"

#include <algorithm>
#include <chrono>
#include <iostream>

namespace desktoptest {
namespace lobbysession {

int CountYellow(const ScreenImage& image, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x) {
            const auto pixel = image.At(x, y);
            // The bounds are strict: 255,220,0 counts, while white fails on its blue and a dark
            // yellow of 200,180,0 on its red.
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

// The menu file is read at the first call only; later calls return the same layout.
const MenuLayout& LobbyMenus() {
    static const MenuLayout layout = MenuLayout::Read(
        (std::filesystem::path(ARDENIX_SOURCE_DIR) / "resources" / "menus" / "129.menu").string());
    return layout;
}

// Searches the strip at the window's right edge from the bottom up for the lowest row with at
// least two yellow pixels, and measures the pane from there. An empty Rect means that no pane was
// found.
Rect FindChatPane(const ScreenImage& image, const Rect& window) {
    const Rect strip{window.Right() - kButtonCorner, window.y, kButtonCorner, window.height};
    int lowest = -1;
    for (int y = strip.Bottom() - 1; y >= strip.y && lowest < 0; --y)
        if (CountYellow(image, Rect{strip.x, y, strip.width, 1}) > 1)
            lowest = y;
    // A stray yellow row is not enough: the square that ends just above it must hold more than 20
    // yellow pixels.
    if (lowest < 0 || CountYellow(image, Rect{strip.x, lowest - kButtonCorner, kButtonCorner,
                                              kButtonCorner}) <= 20)
        return Rect{};
    // The list's ground runs from its scroll bar leftwards to the list's left edge.
    const int row = lowest - kListAboveEmoticon;
    const int from = window.Right() - kButtonCorner;
    const auto ground = image.At(from, row);
    int left = from;
    // Stops at the first pixel of another colour, so the row must be one where the ground runs
    // unbroken to the list's left edge.
    while (left > window.x && image.At(left - 1, row) == ground)
        --left;
    const int x = left - kLeftOfList;
    return Rect{x, window.y, window.Right() - x, lowest + kBelowEmoticon - window.y};
}

Rect FindChatList(const ScreenImage& image, const Rect& window) {
    const Rect pane = FindChatPane(image, window);
    if (pane.Empty())
        return Rect{};
    // Up and down the list's ground beside its scroll bar, where no line reaches.
    const int x = window.Right() - kButtonCorner;
    // Undoes FindChatPane's sum: the pane's bottom less kBelowEmoticon is the yellow row again, so
    // both functions probe the same row of the list.
    const int row = pane.Bottom() - kBelowEmoticon - kListAboveEmoticon;
    const auto ground = image.At(x, row);
    int top = row;
    while (top > pane.y && image.At(x, top - 1) == ground)
        --top;
    int bottom = row;
    while (bottom < pane.Bottom() && image.At(x, bottom + 1) == ground)
        ++bottom;
    const int left = pane.x + kLeftOfList;
    // The width ends before the probed column, and the height leaves out the last ground row.
    return Rect{left, top, x - left, bottom - top};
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
    // Reads the output to its end before the exit code is asked for.
    while (openssl.ReadLine(line, waitMs)) {
    }
    ASSERT_EQ(openssl.End(), 0);
    std::vector<std::string> all = {
        ::ardenix_testing::SourcePath("testing/lobbyserver/lobbyserver.py"), "--cert",
        certificate.string(), "--key", (folder / "key.pem").string()};
    // The caller's arguments follow the certificate's, in the order given.
    all.insert(all.end(), arguments.begin(), arguments.end());
    ASSERT_TRUE(server.Start("python3", all));
    ASSERT_TRUE(server.ReadLine(line, waitMs));
    ASSERT_EQ(line.rfind("PORT ", 0), 0u) << line;
    // The port follows the five characters of the prefix: "PORT 4711" gives 4711.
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
    // The caller's additions come while GameServer is the current group; General is set
    // afterwards, so they may also change the group.
    if (more)
        more(config);
    config.ResetGroup(SString("General"));
    config.WriteCrypted(SString("LoginName"), SString(user));
    config.Save();
}

// Lines are used up as they are read, those before the match included, so a test must ask for the
// server's words in the order they come. The time is checked between reads of up to a second each,
// so a call can outlast its wait by about that much.
bool LobbySessionTest::ServerSaid(const std::string& prefix, std::chrono::milliseconds wait) {
    const auto end = std::chrono::steady_clock::now() + wait;
    const std::size_t first = said.size();
    std::string line;
    while (std::chrono::steady_clock::now() < end)
        if (server.ReadLine(line, 1000)) {
            said.push_back(line);
            if (line.rfind(prefix, 0) == 0)
                return true;
        }
    // What the server said instead (its last lines), for the failure's reader.
    std::cout << "[ server   ] no \"" << prefix << "\" in " << said.size() - first << " lines\n";
    // Prints at most 60 lines, and only this call's: with 200 lines in all and 100 before the call
    // it starts at 140, with 170 before it at 170. The inner minimum keeps the unsigned
    // subtraction from wrapping when fewer than 60 were read.
    for (std::size_t index = std::max(first, said.size() - std::min<std::size_t>(said.size(), 60));
         index < said.size(); ++index)
        std::cout << "[ server   ] " << said[index] << "\n";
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
    // The name is fixed here, so the settings must have been written for the user "tester".
    ASSERT_TRUE(ServerSaid("ACCEPTED tester"));
    // The window has its final size once two pictures in a row show it in the same area with
    // the chat pane in the same place (the window manager may enlarge it after it showed).
    Rect last;
    Rect lastChat;
    bool laidOut = false;
    const ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            const Rect window = desk.WindowRect(lobby);
            const Rect chat = FindChatPane(now, window);
            const bool same = window == last && chat == lastChat;
            last = window;
            lastChat = chat;
            // Two pictures without a pane also match each other, hence the check for an empty one.
            return same && !chat.Empty();
        },
        kWait, &laidOut);
    ASSERT_TRUE(laidOut) << "no chat pane; " << desk.Shot("lobby-chat-missing", image);
    chatPane = lastChat;
}

} // namespace lobbysession
} // namespace desktoptest
