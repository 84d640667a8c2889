// The lobby's chat pane on the real display: logged on to the project's loopback playing server,
// the online window shows the chat pane beside the connection lines, with its list, recipient
// chooser, input and emoticon button. A scripted partner the pane does not know writes to the
// user; the user types a line and presses Enter without having chosen anybody, and the pane says
// so in red while no chat line reaches the server. A player of the room writes privately: the
// line shows in the pane, the writer becomes the recipient, and the user's answer reaches the
// server byte for byte, after its typing notice. The list's menu opens the chat settings and,
// among its filters, the minimum-rank dialog.
#include "desktop/tests/desktoptest.h"

#include "app/settings/rzconfig.h"
#include "common/testing/testfolders.h"
#include "platform/system/process.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

// The portal's Online item, from the client area's corner.
constexpr int kChatOnlineItemX = 160;
constexpr int kChatOnlineItemY = 376;
// The title of the online window.
constexpr const char* kLobbyTitle = "Lobby";
// The chat pane's width at the right of the online window's client area.
constexpr int kChatPaneWidth = 460;
// The input line sits this far above the window's bottom edge, the recipient chooser's line
// this far.
constexpr int kInputFromBottom = 44;
constexpr int kChooserFromBottom = 68;
// The input's text starts this far right of the pane's left edge; typed text shows more dark
// pixels there than the blinking caret alone.
constexpr int kInputTextLeft = 40;
constexpr int kTypedInk = 40;
constexpr int kCaretInk = 25;
// A place in the chat list, this far above the window's bottom edge and right of the pane's
// left edge.
constexpr int kListFromBottom = 260;
constexpr int kListFromLeft = 24;
// The corner of the window that holds the chat pane's emoticon button, and how many pixels of
// its yellow face show there at least.
constexpr int kButtonCorner = 60;
constexpr int kFaceInk = 20;
// How long a right click may go unanswered before it is made again.
constexpr auto kMenuAgain = 5s;
// The items of the chat list's menu in the lobby: filters, answer, player information, edit,
// report, font, chat settings, speaking incoming lines (the desktop has a voice) and close.
constexpr std::size_t kListMenuItems = 9;
// The loopback server numbers its sessions from 5001; the room scene's Fenna has the id 7001.
constexpr std::int32_t kOwnSession = 5001;
constexpr std::int32_t kFennaId = 7001;

// Pixels of the area in the colour: the emoticons' yellow faces or the notice's red.
int CountChatColour(const ScreenImage& image, const Rect& area, bool yellow) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x) {
            const auto pixel = image.At(x, y);
            const bool isYellow = pixel.red > 230 && pixel.green > 190 && pixel.blue < 60;
            const bool isRed = pixel.red > 200 && pixel.green < 80 && pixel.blue < 80;
            count += (yellow ? isYellow : isRed) ? 1 : 0;
        }
    return count;
}

// Pixels of the area in a dark colour: the chooser's black text on its white ground.
int CountDark(const ScreenImage& image, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x) {
            const auto pixel = image.At(x, y);
            count += pixel.red < 90 && pixel.green < 90 && pixel.blue < 90 ? 1 : 0;
        }
    return count;
}

// The hex digits of the bytes of a text as a chat record holds it: its length (int32) and its
// characters.
std::string HexText(const std::string& text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    const auto length = static_cast<std::uint32_t>(text.size());
    for (int shift = 0; shift < 32; shift += 8)
        for (const int nibble : {4, 0})
            hex += kDigits[(length >> (shift + nibble)) & 0xF];
    for (const unsigned char c : text) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 0xF];
    }
    return hex;
}

class LobbyChat : public DesktopTest {
protected:
    ~LobbyChat() override {
        if (server.IsRunning())
            server.Kill();
    }

    // Makes a certificate and starts the loopback server over TLS with the arguments.
    void StartServer(const std::vector<std::string>& arguments) {
        const std::filesystem::path folder = program.Home().parent_path() / "server";
        std::filesystem::create_directories(folder);
        certificate = folder / "cert.pem";
        plat::ChildProcess openssl;
        ASSERT_TRUE(openssl.Start(
            "openssl",
            {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
             "-days", "2", "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost",
             "-keyout", (folder / "key.pem").string(), "-out", certificate.string()}));
        std::string line;
        while (openssl.ReadLine(line, static_cast<int>(std::chrono::milliseconds(kWait).count()))) {
        }
        ASSERT_EQ(openssl.End(), 0);
        std::vector<std::string> all = {
            ::ardenix_testing::SourcePath("testing/lobbyserver/lobbyserver.py"), "--cert",
            certificate.string(), "--key", (folder / "key.pem").string()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        ASSERT_TRUE(server.Start("python3", all));
        ASSERT_TRUE(
            server.ReadLine(line, static_cast<int>(std::chrono::milliseconds(kWait).count())));
        ASSERT_EQ(line.rfind("PORT ", 0), 0u) << line;
        port = std::stoi(line.substr(5));
    }

    // The server as the online settings' only server and the log-on name.
    void WriteOnlineSettings(const char* user) const {
        std::filesystem::create_directories(program.MainSettings().parent_path());
        RZConfig config(DirEntry(SString(program.MainSettings().c_str())));
        config.ResetGroup(SString("GameServer"));
        config.WriteInt(SString("ServerCount"), 1);
        config.WriteString(SString("ServerHost1"), SString("localhost"));
        config.WriteInt(SString("ServerPort1"), port);
        config.WriteInt(SString("ServerTimeout1"), 20);
        config.WriteString(SString("ServerTrustFile"), SString(certificate.c_str()));
        config.ResetGroup(SString("General"));
        config.WriteCrypted(SString("LoginName"), SString(user));
        config.Save();
    }

    // The server's report lines until one starts with the prefix (true) or the wait ends;
    // every line read is kept.
    bool ServerSaid(const std::string& prefix, std::chrono::milliseconds wait = kWait) {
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

    // Clicks Online on the portal, confirms the log-on dialog and waits for the lobby window
    // and the server's acceptance of the user.
    void OpenLobby() {
        const WindowId portal = StartToPortal();
        ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
        const Rect at = desk.WindowRect(portal);
        desk.Click(at.x + kChatOnlineItemX, at.y + kChatOnlineItemY);
        ASSERT_NO_FATAL_FAILURE(ConfirmLogOnDialog(portal));
        // By its title: a short-lived window of the toolkit may show at the same time.
        lobby = WaitForTitled(kLobbyTitle);
        ASSERT_NE(lobby, 0u) << desk.Shot("no-lobby-window");
        ASSERT_TRUE(ServerSaid("ACCEPTED tester"));
        // The window has its final size once two pictures in a row show it in the same area
        // with the chat pane's emoticon button at its bottom right (the window manager may
        // enlarge it after it showed).
        Rect last;
        bool laidOut = false;
        const ScreenImage image = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                const Rect window = desk.WindowRect(lobby);
                const bool same = window == last;
                last = window;
                const Rect button{window.Right() - kButtonCorner, window.Bottom() - kButtonCorner,
                                  kButtonCorner, kButtonCorner};
                return same && CountChatColour(now, button, true) > kFaceInk;
            },
            kWait, &laidOut);
        ASSERT_TRUE(laidOut) << "no chat pane in " << last.x << "," << last.y << " " << last.width
                             << "x" << last.height << "; " << desk.Shot("lobbychat-missing", image);
    }

    // Right-clicks the chat list and waits for its menu below and right of the click, painted
    // with at least the count of items; whether it showed, with its area and items in the last
    // picture. A click the busy program lets pass is made again, after Escape has closed a menu
    // that may be opening.
    bool OpenListMenu(std::size_t count, Rect& menu, std::vector<Rect>& items, ScreenImage& shown) {
        const Rect pane = ChatPane();
        // Near the list's left edge, so that the filters' submenu has room at the menu's right.
        const int x = pane.x + kListFromLeft;
        const int y = pane.Bottom() - kListFromBottom;
        const ScreenImage closed = desk.SettledScreen(kWait, pane);
        const Rect below{x, y, closed.Width() - x, closed.Height() - y};
        bool again = false;
        bool opened = false;
        shown = RepeatUntilShown(
            [&] {
                if (again)
                    desk.Key("Escape");
                again = true;
                // A left click first gives the list the focus, as a user's hand does.
                desk.Click(x, y);
                desktop::RunTool(
                    {"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "3"});
            },
            [&](const ScreenImage& now) {
                menu = now.DifferenceFrom(closed, below);
                items = menu.Empty() ? std::vector<Rect>{} : desk.MenuItems(menu, now);
                return items.size() >= count;
            },
            kMenuAgain, opened);
        return opened;
    }

    // The chat pane's part of the online window.
    Rect ChatPane() const {
        const Rect window = desk.WindowRect(lobby);
        return Rect{window.x + window.width - kChatPaneWidth, window.y, kChatPaneWidth,
                    window.height};
    }

    plat::ChildProcess server;
    std::filesystem::path certificate;
    std::vector<std::string> said;
    int port = 0;
    WindowId lobby = 0;
};

TEST_F(LobbyChat, TheChatPaneStandsBesideTheLinesAndAsksForARecipient) {
    StartServer({"--user", "tester:", "--then", "wait:1", "--then", "chatline:Hello tester!"});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    ASSERT_TRUE(ServerSaid("STEP chatline"));

    // The pane's emoticon button shows its yellow face at the bottom right.
    const Rect pane = ChatPane();
    const Rect bottom{pane.x, pane.Bottom() - 60, pane.width, 60};
    bool shown = false;
    const ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountChatColour(now, bottom, true) > 20; }, kWait,
        &shown);
    ASSERT_TRUE(shown) << "no chat pane; " << desk.Shot("lobbychat-missing", image);
    desk.Shot("lobbychat-pane", image);

    // The user writes without a recipient: the pane asks for one in red.
    desk.Click(pane.x + pane.width / 2, pane.Bottom() - kInputFromBottom);
    desk.Type("good evening");
    desk.Key("Return");
    bool asked = false;
    const ScreenImage notice = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountChatColour(now, pane, false) > 30; }, kWait,
        &asked);
    EXPECT_TRUE(asked) << desk.Shot("lobbychat-no-notice", notice);
    desk.Shot("lobbychat-notice", notice);
    ServerSaid("RECEIVED type=900", std::chrono::seconds(2));
    for (const std::string& line : said)
        EXPECT_EQ(line.rfind("RECEIVED type=900", 0), std::string::npos) << line;
    EXPECT_TRUE(desk.CloseByWindowManager(lobby, kWait)) << desk.Shot("lobbychat-stays");
}

TEST_F(LobbyChat, APlayersPrivateLineShowsAndTheAnswerReachesTheServer) {
    StartServer({"--user", "tester:", "--then", "room", "--then", "wait:1", "--then",
                 "say:Fenna:Good evening, a game? [EMO_HAPPY]"});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    ASSERT_TRUE(ServerSaid("STEP say"));

    // The line shows in the pane and its writer, a player of the room, becomes the recipient:
    // the chooser names her.
    const Rect pane = ChatPane();
    const Rect chooser{pane.x + 12, pane.Bottom() - kChooserFromBottom - 7, pane.width - 60, 14};
    bool chosen = false;
    const ScreenImage line = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountDark(now, chooser) > 20; }, kWait, &chosen);
    ASSERT_TRUE(chosen) << "no recipient; " << desk.Shot("lobbychat-no-line", line);
    desk.Shot("lobbychat-private-line", desk.SettledScreen(kWait, pane));

    // The user answers: the typing notice goes first, then the line, both to Fenna. A click or
    // key the busy program lets pass is made again: the text replaces what the input holds
    // until it shows there, and Return is pressed until the input is empty again.
    const Rect input{pane.x + kInputTextLeft, pane.Bottom() - kInputFromBottom - 7,
                     pane.width - 2 * kInputTextLeft, 14};
    bool typed = false;
    const ScreenImage answer = RepeatUntilShown(
        [&] {
            desk.Click(pane.x + pane.width / 2, pane.Bottom() - kInputFromBottom);
            desk.Key("End");
            for (int letter = 0; letter < 6; ++letter)
                desk.Key("BackSpace");
            desk.Type("Gladly");
        },
        [&](const ScreenImage& now) { return CountDark(now, input) > kTypedInk; }, 5s, typed);
    ASSERT_TRUE(typed) << "nothing typed; " << desk.Shot("lobbychat-not-typed", answer);
    bool sent = false;
    const ScreenImage cleared = RepeatUntilShown(
        [&] { desk.Key("Return"); },
        [&](const ScreenImage& now) { return CountDark(now, input) < kCaretInk; }, 5s, sent);
    ASSERT_TRUE(sent) << "the input keeps the text; " << desk.Shot("lobbychat-not-sent", cleared);
    const std::string from = " user=" + std::to_string(kOwnSession) +
                             " value=" + std::to_string(kFennaId) + " aux2=0 payload=";
    ASSERT_TRUE(ServerSaid("CHAT type=903")) << desk.Shot("lobbychat-no-notice");
    EXPECT_EQ(said.back(), "CHAT type=903" + from + "01000000");
    ASSERT_TRUE(ServerSaid("CHAT type=900")) << desk.Shot("lobbychat-no-answer");
    // Text, weight 400, colour 14, two spare words; the lobby's context (flag 0x40000, one
    // recipient, context -1, no aux value) and no sender name.
    EXPECT_EQ(said.back(), "CHAT type=900" + from + HexText("Gladly") + "90010e0000000000" +
                               "00000400" + "01000000" + "ffffffff" + "00000000" + HexText(""));
    desk.Shot("lobbychat-answered", desk.SettledScreen(kWait, pane));
    EXPECT_TRUE(desk.CloseByWindowManager(lobby, kWait)) << desk.Shot("lobbychat-stays");
}

TEST_F(LobbyChat, TheListsMenuOpensTheChatSettingsAndTheMinimumRank) {
    StartServer({"--user", "tester:"});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    WaitForSettledWindow(lobby);

    // The menu's third item from the end: the chat settings sheet.
    Rect menu;
    std::vector<Rect> items;
    ScreenImage open;
    ASSERT_TRUE(OpenListMenu(kListMenuItems, menu, items, open))
        << "no menu; " << desk.Shot("lobbychat-no-menu", open);
    ASSERT_EQ(items.size(), kListMenuItems) << desk.Shot("lobbychat-menu", open);
    desk.Shot("lobbychat-menu", open);
    const Rect settings = items[items.size() - 3];
    desk.Click(settings.x + settings.width / 3, settings.y + settings.height / 2);
    const WindowId sheet = WaitForTitled("Chat Settings");
    ASSERT_NE(sheet, 0u) << "no chat settings; " << desk.Shot("lobbychat-no-settings");
    WaitForSettledWindow(sheet);
    desk.Shot("lobbychat-settings", desk.SettledScreen(kWait, desk.WindowRect(sheet)));
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(sheet, kWait)) << desk.Shot("lobbychat-settings-stay");

    // The filters' last item: the minimum rank of private lines.
    ASSERT_TRUE(OpenListMenu(kListMenuItems, menu, items, open))
        << "no menu again; " << desk.Shot("lobbychat-no-menu-again", open);
    ScreenImage filters;
    const Rect submenu = OpenSubMenu(menu, open, items.front(), filters);
    ASSERT_FALSE(submenu.Empty()) << "no filters; " << desk.Shot("lobbychat-no-filters", filters);
    const std::vector<Rect> filterItems = desk.MenuItems(submenu, filters);
    ASSERT_FALSE(filterItems.empty());
    const std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    const Rect minRank = filterItems.back();
    desk.Click(minRank.x + minRank.width / 3, minRank.y + minRank.height / 2);
    const WindowId dialog = WaitForOtherWindow(known);
    ASSERT_NE(dialog, 0u) << "no minimum-rank dialog; " << desk.Shot("lobbychat-no-minrank");
    WaitForSettledWindow(dialog);
    desk.Shot("lobbychat-minrank", desk.SettledScreen(kWait, desk.WindowRect(dialog)));
    desk.Key("Escape");
    EXPECT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("lobbychat-minrank-stays");
    EXPECT_TRUE(desk.CloseByWindowManager(lobby, kWait)) << desk.Shot("lobbychat-stays");
}

} // namespace
} // namespace desktoptest
