// The lobby's chat pane on the real display: logged on to the project's loopback playing server,
// the online window shows the chat pane beside the connection lines, with its list, recipient
// chooser, input and emoticon button. A scripted partner the pane does not know writes to the
// user; the user types a line and presses Enter without having chosen anybody, and the pane says
// so in red while no chat line reaches the server. A player of the room writes privately: the
// line shows in the pane, the writer becomes the recipient, and the user's answer reaches the
// server byte for byte, after its typing notice; the list's menu on her line asks the server
// about her (Player info), whose answer opens her player information. The list's menu opens
// the chat settings and, among its filters, the minimum-rank dialog.
#include "desktop/tests/lobbysession.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

using namespace lobbysession;

// The input line sits this far above the window's bottom edge, the recipient chooser's line
// this far.
constexpr int kInputFromBottom = 44;
constexpr int kChooserFromBottom = 68;
// The input's text starts this far right of the pane's left edge; typed text shows more dark
// pixels there than the blinking caret alone.
constexpr int kInputTextLeft = 40;
constexpr int kTypedInk = 40;
constexpr int kCaretInk = 25;
// A place in the chat list this far right of the pane's left edge.
constexpr int kListFromLeft = 24;
// How long a right click may go unanswered before it is made again.
constexpr auto kMenuAgain = 5s;
// The items of the chat list's menu in the lobby: filters, answer, player information, edit,
// report, font, chat settings, speaking incoming lines (the desktop has a voice) and close.
constexpr std::size_t kListMenuItems = 9;
// The room scene's Fenna has the id 7001.
constexpr std::int32_t kFennaId = 7001;

// Pixels of the area in the notice's red.
int CountRed(const ScreenImage& image, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x) {
            const auto pixel = image.At(x, y);
            count += pixel.red > 200 && pixel.green < 80 && pixel.blue < 80 ? 1 : 0;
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

// Whether the pixel row of the area holds the connection lines' yellow.
bool HasYellow(const ScreenImage& image, const Rect& area, int y) {
    for (int x = area.x; x < area.Right(); ++x) {
        const auto pixel = image.At(x, y);
        if (pixel.red > 180 && pixel.green > 180 && pixel.blue < 80)
            return true;
    }
    return false;
}

// The pixel row just below the last yellow line of the area; the area's top without one.
int BelowYellowLines(const ScreenImage& image, const Rect& area) {
    int below = area.y;
    for (int y = area.y; y < area.Bottom(); ++y)
        if (HasYellow(image, area, y))
            below = y + 1;
    return below;
}

// The lines of the chat list's area written in the connection lines' yellow: runs of pixel
// rows that hold yellow.
int YellowLines(const ScreenImage& image, const Rect& area) {
    int lines = 0;
    bool inLine = false;
    for (int y = area.y; y < area.Bottom(); ++y) {
        bool yellow = false;
        for (int x = area.x; x < area.Right() && !yellow; ++x) {
            const auto pixel = image.At(x, y);
            yellow = pixel.red > 180 && pixel.green > 180 && pixel.blue < 80;
        }
        lines += yellow && !inLine ? 1 : 0;
        inLine = yellow;
    }
    return lines;
}

class LobbyChat : public LobbySessionTest {
protected:
    // Right-clicks the chat list (at the height y, or below its rows) and waits for its menu
    // below and right of the click, painted with at least the count of items; whether it
    // showed, with its area and items in the last picture. A click the busy program lets pass
    // is made again, after Escape has closed a menu that may be opening.
    bool OpenListMenu(std::size_t count, Rect& menu, std::vector<Rect>& items, ScreenImage& shown,
                      int y = -1) {
        const Rect pane = ChatPane();
        // Near the list's left edge, so that the filters' submenu has room at the menu's right.
        const int x = pane.x + kListFromLeft;
        if (y < 0)
            y = pane.Bottom() - kListFromBottom;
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
        [&](const ScreenImage& now) { return CountYellow(now, bottom) > 20; }, kWait, &shown);
    ASSERT_TRUE(shown) << "no chat pane; " << desk.Shot("lobbychat-missing", image);
    desk.Shot("lobbychat-pane", image);

    // The user writes without a recipient: the pane asks for one in red.
    desk.Click(pane.x + pane.width / 2, pane.Bottom() - kInputFromBottom);
    desk.Type("good evening");
    desk.Key("Return");
    bool asked = false;
    const ScreenImage notice = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountRed(now, pane) > 30; }, kWait, &asked);
    EXPECT_TRUE(asked) << desk.Shot("lobbychat-no-notice", notice);
    desk.Shot("lobbychat-notice", notice);
    ServerSaid("RECEIVED type=900", std::chrono::seconds(2));
    for (const std::string& line : said)
        EXPECT_EQ(line.rfind("RECEIVED type=900", 0), std::string::npos) << line;
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("lobbychat-stays");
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

    // Her line follows the connection's yellow lines (the lines' starts, left of her line's
    // yellow emoticon); its menu's third item, Player info, asks the server about her by name
    // (type 200). A left click selects her line first, as a user's hand does.
    const Rect starts{pane.x, pane.y, 60, pane.height / 2};
    const int herLine = BelowYellowLines(desk.SettledScreen(kWait, pane), starts) + 7;
    desk.Click(pane.x + kListFromLeft, herLine);
    Rect menu;
    std::vector<Rect> items;
    ScreenImage open;
    ASSERT_TRUE(OpenListMenu(kListMenuItems, menu, items, open, herLine))
        << "no menu; " << desk.Shot("lobbychat-no-line-menu", open);
    desk.Shot("lobbychat-line-menu", open);
    const std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    const Rect info = items[2];
    desk.Click(info.x + info.width / 3, info.y + info.height / 2);
    ASSERT_TRUE(ServerSaid("RECEIVED type=200")) << desk.Shot("lobbychat-no-player-info");
    const std::string query = "payload=" + HexText("Fenna");
    EXPECT_EQ(said.back().substr(said.back().size() - std::min(said.back().size(), query.size())),
              query)
        << said.back();
    // The server's answer opens her player information.
    const WindowId card = WaitForOtherWindow(known);
    ASSERT_NE(card, 0u) << "no player information; " << desk.Shot("lobbychat-no-card");
    WaitForSettledWindow(card);
    desk.Shot("lobbychat-player-info", desk.SettledScreen(kWait, desk.WindowRect(card)));
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(card, kWait)) << desk.Shot("lobbychat-card-stays");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("lobbychat-stays");
}

// In the Main Hall, where members may write to the room, the chooser offers the room and has
// chosen it: a line typed and sent goes to the room, not to a person.
TEST_F(LobbyChat, ALineTypedInARoomThatAllowsItGoesToTheRoom) {
    StartServer({"--rooms", "--user", "tester:"});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    ASSERT_TRUE(ServerSaid("ENTER 10"));
    const Rect pane = ChatPane();
    const Rect chooser{pane.x + 12, pane.Bottom() - kChooserFromBottom - 7, pane.width - 60, 14};
    bool chosen = false;
    const ScreenImage room = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountDark(now, chooser) > 20; }, kWait, &chosen);
    ASSERT_TRUE(chosen) << "no recipient; " << desk.Shot("roomchat-no-room", room);
    desk.Shot("roomchat-room-chosen", room);
    // The connection's three lines and the room's welcome, once.
    const Rect list{pane.x, pane.y, pane.width * 2 / 3, pane.height / 2};
    EXPECT_EQ(YellowLines(desk.SettledScreen(kWait, pane), list), 4)
        << desk.Shot("roomchat-welcome-twice");
    const Rect input{pane.x + kInputTextLeft, pane.Bottom() - kInputFromBottom - 7,
                     pane.width - 2 * kInputTextLeft, 14};
    bool typed = false;
    const ScreenImage line = RepeatUntilShown(
        [&] {
            desk.Click(pane.x + pane.width / 2, pane.Bottom() - kInputFromBottom);
            desk.Key("End");
            for (int letter = 0; letter < 10; ++letter)
                desk.Key("BackSpace");
            desk.Type("Hello room");
        },
        [&](const ScreenImage& now) { return CountDark(now, input) > kTypedInk; }, 5s, typed);
    ASSERT_TRUE(typed) << "nothing typed; " << desk.Shot("roomchat-not-typed", line);
    desk.Key("Return");
    ASSERT_TRUE(ServerSaid("CHAT type=900")) << desk.Shot("roomchat-not-sent");
    // To the room (value 0, the room's id 10 as the aux value), the text as typed.
    EXPECT_EQ(said.back().rfind("CHAT type=900 user=" + std::to_string(kOwnSession) +
                                    " value=0 aux2=10 payload=" + HexText("Hello room"),
                                0),
              0u)
        << said.back();
    EXPECT_EQ(CountRed(desk.Screen(), pane), 0) << desk.Shot("roomchat-asks-recipient");
    desk.Shot("roomchat-sent", desk.SettledScreen(kWait, pane));
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("roomchat-stays");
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
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("lobbychat-stays");
}

} // namespace
} // namespace desktoptest
