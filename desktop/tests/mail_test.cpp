// Mail on the real display, against the project's loopback playing server: a right click on a
// player of the room opens the lobby's player menu, whose "Write mail" item opens the compose
// dialog addressed to him; the user types a text, part of it in green, finds Copy and Cut in
// the text's menu, and sends it; the
// server receives the mail with its coloured RTF, the player answers it, and the answer with
// the same coloured text arrives: the lobby says so, and once the lobby is closed the user's
// inbox in "duelhall.mail" holds it; the Inbox and Outbox tabs show the mailboxes. A payment
// proposed from the same menu is confirmed by the player and completed.
#include "desktop/tests/lobbysession.h"

#include "app/settings/rzconfig.h"

#include <string>
#include <vector>

namespace desktoptest {
namespace mailpath {
namespace {

using namespace lobbysession;

// The disc colour of Fenna's rank icon (scripts/make-rank-icons.py).
constexpr Rgb kFennasIcon{70, 140, 200};
// The list's first column part that holds the icons.
constexpr int kIconColumnWidth = 24;
// The player menu's rows of a member who is not playing, without separators: friend, foe,
// evaluation, applause, location, challenge, repeat, ratings, query, map, then "Write mail".
constexpr std::size_t kWriteMailRow = 10;
// Then opponent information, the player submenu and, for a player who takes payments,
// "Pay player".
constexpr std::size_t kPayRow = 13;
// Places in the compose dialog, in the units of its template (300 by 214): the text, the
// subject, the green colour button, OK.
constexpr int kDialogWidth = 300;
constexpr int kDialogHeight = 214;
constexpr std::pair<int, int> kSubjectPlace{170, 32};
constexpr std::pair<int, int> kTextPlace{150, 120};
constexpr std::pair<int, int> kGreenPlace{190, 67};
constexpr std::pair<int, int> kOkPlace{211, 201};
// The chat tabs' Inbox and Outbox, in thousandths of the lobby window, and the chat's dark
// background, which the mailbox's list replaces.
constexpr std::pair<int, int> kInboxTab{443, 55};
constexpr std::pair<int, int> kOutboxTab{470, 55};
constexpr Rgb kChatBackground{61, 61, 61};
// Places in the payment proposal (230 by 96): the amount, the reason, OK.
constexpr int kPayWidth = 230;
constexpr int kPayHeight = 96;
constexpr std::pair<int, int> kAmountPlace{134, 14};
constexpr std::pair<int, int> kReasonPlace{135, 46};
constexpr std::pair<int, int> kPayOkPlace{87, 81};

// The first row of the area holding a pixel of the colour; -1 when none.
int RowOfColour(const ScreenImage& image, const Rect& area, const Rgb& colour) {
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            if (image.At(x, y) == colour)
                return y;
    return -1;
}

// The text of a hex string's bytes.
std::string FromHex(const std::string& hex) {
    std::string text;
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2)
        text += static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16));
    return text;
}

class MailPath : public LobbySessionTest {
protected:
    // The server's report of the mail it received: the line that begins with the prefix.
    std::string SaidLine(const std::string& prefix) const {
        for (const std::string& line : said)
            if (line.rfind(prefix, 0) == 0)
                return line;
        return {};
    }
    std::filesystem::path MailFile() const {
        return program.MainSettings().parent_path().parent_path() / "Client" / "duelhall.mail";
    }
    // Selects Fenna in the player list, opens her menu with the right button and clicks the
    // menu's row (separators not counted); the menu's window is kept in menu_.
    void ChooseFennasMenuItem(std::size_t row, const std::string& shot) {
        const Rect window = desk.WindowRect(lobby);
        const Rect icons{window.x, window.y, kIconColumnWidth, window.height / 2};
        bool listed = false;
        const ScreenImage room = desk.WaitForScreen(
            [&](const ScreenImage& now) { return RowOfColour(now, icons, kFennasIcon) > 0; }, kWait,
            &listed);
        ASSERT_TRUE(listed) << "Fenna is not listed; " << desk.Shot(shot + "-no-player", room);
        const int fennasRow = RowOfColour(room, icons, kFennasIcon);
        desk.Click(window.x + 60, fennasRow + 5);
        const std::vector<WindowId> before = desk.FindWindowsOfProcess(program.Pid());
        desktop::RunTool({"xdotool", "mousemove", std::to_string(window.x + 60),
                          std::to_string(fennasRow + 5), "click", "3"});
        menu_ = WaitForOtherWindow(before);
        ASSERT_NE(menu_, 0u) << "no player menu; " << desk.Shot(shot + "-no-menu");
        const Rect menuRect = desk.WindowRect(menu_);
        const ScreenImage menuShown = desk.SettledScreen(kWait, menuRect);
        desk.Shot(shot + "-player-menu", menuShown);
        const std::vector<Rect> rows = desk.MenuItems(menuRect, menuShown);
        ASSERT_GT(rows.size(), row) << desk.Shot(shot + "-menu-short", menuShown);
        const Rect item = rows[row];
        desk.Click(item.x + item.width / 2, item.y + item.height / 2);
    }

    WindowId menu_ = 0;
};

TEST_F(MailPath, AMailFromThePlayerMenuReachesTheServerAndItsAnswerTheInbox) {
    StartServer({"--user", "tester:", "--mail-answers", "--then", "room"});
    // Without the Info page the player list is the central tabs' first, shown.
    WriteOnlineSettings("tester",
                        [](RZConfig& config) { config.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const Rect window = desk.WindowRect(lobby);
    ASSERT_NO_FATAL_FAILURE(ChooseFennasMenuItem(kWriteMailRow, "mail"));
    const WindowId menu = menu_;

    // The compose dialog, addressed to Fenna: "Hello " and "green" in green on Friday.
    const WindowId dialog = WaitForOtherWindow({portal, lobby, menu});
    ASSERT_NE(dialog, 0u) << "no compose dialog; " << desk.Shot("mail-no-dialog");
    ASSERT_TRUE(desk.WaitForActive(dialog, kWait)) << desk.Shot("mail-dialog-inactive");
    WaitForSettledWindow(dialog);
    ClickDialogPlace(dialog, kSubjectPlace, kDialogWidth, kDialogHeight);
    desk.Type("Friday");
    ClickDialogPlace(dialog, kTextPlace, kDialogWidth, kDialogHeight);
    desk.Type("Hello ");
    ClickDialogPlace(dialog, kGreenPlace, kDialogWidth, kDialogHeight);
    desk.Type("green");
    desk.Shot("mail-compose", desk.SettledScreen(kWait, desk.WindowRect(dialog)));

    // With the line selected, the right button in the text offers Copy and Cut; Escape leaves
    // the text as it was.
    desk.Key("shift+Home");
    const Rect area = desk.WindowRect(dialog);
    const std::vector<WindowId> beforeMenu = desk.FindWindowsOfProcess(program.Pid());
    desktop::RunTool({"xdotool", "mousemove",
                      std::to_string(area.x + area.width * kTextPlace.first / kDialogWidth),
                      std::to_string(area.y + area.height * kTextPlace.second / kDialogHeight),
                      "click", "3"});
    const WindowId textMenu = WaitForOtherWindow(beforeMenu);
    ASSERT_NE(textMenu, 0u) << "no text menu; " << desk.Shot("mail-no-text-menu");
    const Rect textMenuRect = desk.WindowRect(textMenu);
    const ScreenImage textMenuShown = desk.SettledScreen(kWait, textMenuRect);
    desk.Shot("mail-text-menu", textMenuShown);
    EXPECT_EQ(desk.MenuItems(textMenuRect, textMenuShown).size(), 2u) << "Copy and Cut";
    desk.Key("Escape");
    EXPECT_TRUE(desk.WaitForWindowGone(textMenu, kWait)) << desk.Shot("mail-text-menu-stays");

    ClickDialogPlace(dialog, kOkPlace, kDialogWidth, kDialogHeight);
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("mail-dialog-stays");

    // The server has the mail with its green text; Fenna answers.
    ASSERT_TRUE(ServerSaid("MAIL from=tester to=Fenna subject=Friday"))
        << desk.Shot("mail-not-sent");
    const std::string line = SaidLine("MAIL from=tester to=Fenna subject=Friday");
    const std::string rtf = FromHex(line.substr(line.find("text=") + 5));
    EXPECT_NE(rtf.find("\\red0\\green255\\blue0"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("Hello"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("green"), std::string::npos) << rtf;
    ASSERT_TRUE(ServerSaid("MAIL answer from=Fenna to=tester")) << desk.Shot("mail-no-answer");

    desk.Shot("mail-answered", desk.SettledScreen(kWait, window));

    // The chat tabs' Inbox shows the mailbox in place of the chat; the Outbox as well.
    const Rect chat = ChatPane();
    const auto darkPixels = [&](const ScreenImage& image) {
        int count = 0;
        for (int y = chat.y; y < chat.Bottom(); ++y)
            for (int x = chat.x; x < chat.Right(); ++x)
                count += image.At(x, y) == kChatBackground ? 1 : 0;
        return count;
    };
    const int chatShown = darkPixels(desk.SettledScreen(kWait, window));
    for (const auto& [tab, name] :
         {std::pair{kInboxTab, "inbox"}, std::pair{kOutboxTab, "outbox"}}) {
        desk.Click(window.x + window.width * tab.first / 1000,
                   window.y + window.height * tab.second / 1000);
        bool shown = false;
        const ScreenImage mailbox = desk.WaitForScreen(
            [&](const ScreenImage& now) { return darkPixels(now) < chatShown / 2; }, kWait, &shown);
        EXPECT_TRUE(shown) << "no " << name << "; "
                           << desk.Shot(std::string("mail-no-") + name, mailbox);
        desk.Shot(std::string("mail-") + name, desk.SettledScreen(kWait, window));
    }

    // Closing the lobby stores the mail: the answer, with the same coloured text, is in the
    // inbox.
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("mail-lobby-stays");
    const bool stored = WaitUntil([&] {
        const std::string bytes = FileBytes(MailFile());
        return bytes.find("Re: Friday") != std::string::npos &&
               bytes.find("\\red0\\green255\\blue0") != std::string::npos;
    });
    EXPECT_TRUE(stored) << "no answer in " << MailFile();
}

// The menu's "Pay player" item of a player who takes payments opens the proposal; its amount
// and reason reach the server, the player confirms, the user's client answers, and the
// server's notice of the completed payment shows in the lobby.
TEST_F(MailPath, APaymentFromThePlayerMenuIsConfirmedAndCompleted) {
    StartServer({"--user", "tester:", "--payable", "Fenna", "--then", "room"});
    // Without the Info page the player list is the central tabs' first, shown.
    WriteOnlineSettings("tester",
                        [](RZConfig& config) { config.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    ASSERT_NO_FATAL_FAILURE(ChooseFennasMenuItem(kPayRow, "pay"));
    const WindowId dialog = WaitForOtherWindow({portal, lobby, menu_});
    ASSERT_NE(dialog, 0u) << "no payment proposal; " << desk.Shot("pay-no-dialog");
    ASSERT_TRUE(desk.WaitForActive(dialog, kWait)) << desk.Shot("pay-dialog-inactive");
    WaitForSettledWindow(dialog);
    TypeIntoDialogField(dialog, kAmountPlace, kPayWidth, kPayHeight, "12");
    TypeIntoDialogField(dialog, kReasonPlace, kPayWidth, kPayHeight, "for the lesson");
    desk.Shot("pay-proposal", desk.SettledScreen(kWait, desk.WindowRect(dialog)));
    ClickDialogPlace(dialog, kPayOkPlace, kPayWidth, kPayHeight);
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("pay-dialog-stays");

    EXPECT_TRUE(ServerSaid(
        "PAYMENT kind=1 amount=12 from=tester to=Fenna reason=for the lesson to_user=7001"))
        << desk.Shot("pay-not-sent");
    // Fenna confirms; the user's client gives the proposer's answer.
    EXPECT_TRUE(ServerSaid("PAYMENT kind=20 amount=12 from=tester to=Fenna"))
        << desk.Shot("pay-no-answer");
    desk.Shot("pay-completed", desk.SettledScreen(kWait, desk.WindowRect(lobby)));
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("pay-lobby-stays");
}

} // namespace
} // namespace mailpath
} // namespace desktoptest
