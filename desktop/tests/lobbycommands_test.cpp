// The lobby's commands that reach the server, the user's web browser and the Info tab, on the
// real display against the project's loopback playing server: File › New › Message writes a
// mail to the name the user types; Edit › Payments › Pay Selected Player proposes a payment to
// the player selected in the room, who takes payments; Fill up account opens the thaler shop's
// page for the user in the desktop's web browser. A system
// operator's route trace from the users dialog is drawn on the world map as the server names its
// hops' places. A trusted-certificate file that other users may write is refused before any log-on,
// and the user is told why.
#include "desktop/tests/lobbysession.h"
#include "desktop/tests/screentext.h"

#include "app/settings/rzconfig.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace desktoptest {
namespace lobbycommands {
namespace {

using namespace lobbysession;

// Fenna's rank icon in the room scene and the player list's column part that holds the icons.
constexpr Rgb kFennasIcon{70, 140, 200};
constexpr int kIconColumnWidth = 24;
// Places in the compose dialog, in the units of its template (300 by 214): the recipient, the
// subject, the text, OK.
constexpr int kComposeWidth = 300;
constexpr int kComposeHeight = 214;
constexpr std::pair<int, int> kRecipientPlace{139, 14};
constexpr std::pair<int, int> kSubjectPlace{170, 32};
constexpr std::pair<int, int> kTextPlace{150, 120};
constexpr std::pair<int, int> kComposeOkPlace{211, 201};
// Places in the payment proposal (230 by 96): the amount, the reason, OK.
constexpr int kPayWidth = 230;
constexpr int kPayHeight = 96;
constexpr std::pair<int, int> kAmountPlace{134, 14};
constexpr std::pair<int, int> kReasonPlace{135, 46};
constexpr std::pair<int, int> kPayOkPlace{87, 81};
// The users dialog's units are 1.5 pixels; its Username field and Trace Route button.
constexpr double kPixelsPerUnit = 1.5;
constexpr int kUsernameField[] = {50, 8, 90, 12};
constexpr int kTraceRouteButton[] = {280, 230, 62, 14};
constexpr int kCloseButton[] = {348, 230, 62, 14};
// The central tabs (without the Info page) and the world map's tab, from the window's corner.
constexpr int kWorldMapTabX = 153;
constexpr int kTabsY = 39;
// The track of a route on the map is drawn in yellow (its shades where it runs over land and
// sea).
// The route from Frankfurt by Reykjavik and Lisbon to Rome covers at least so many pixels.
constexpr int kLeastRoutePixels = 100;
bool IsRouteYellow(const Rgb& pixel) {
    return pixel.red > 200 && pixel.green > 200 && pixel.blue < 100;
}

// The first row of the area holding a pixel of the colour; -1 when none.
int RowOfColour(const ScreenImage& image, const Rect& area, const Rgb& colour) {
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            if (image.At(x, y) == colour)
                return y;
    return -1;
}

int CountRoute(const ScreenImage& image, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            count += IsRouteYellow(image.At(x, y)) ? 1 : 0;
    return count;
}

class LobbyCommandsPath : public LobbySessionTest {
protected:
    // Opens the lobby's menu of the title and its submenu, and clicks the submenu's row that
    // reads the item's words (the frame shows only some of the resource's items to some users);
    // false when a step found nothing to click.
    bool ClickSubMenuRow(const std::string& title, const std::string& submenu,
                         const std::string& item) {
        const int titleIndex = LobbyMenus().TitleIndex(title);
        const int subIndex = LobbyMenus().ItemIndex(titleIndex, submenu);
        if (titleIndex < 0 || subIndex < 0)
            return false;
        const Rect menu = desk.OpenMenu(lobby, titleIndex, kWait, LobbyMenus().Titles().size());
        if (menu.Empty())
            return false;
        const ScreenImage open = desk.Screen();
        const std::vector<Rect> rows = desk.MenuItems(menu, open);
        if (subIndex >= static_cast<int>(rows.size()))
            return false;
        ScreenImage shown;
        const Rect sub = OpenSubMenu(menu, open, rows[std::size_t(subIndex)], shown);
        if (sub.Empty())
            return false;
        for (const Rect& row : desk.MenuItems(sub, shown))
            if (HoldsWords(ReadScreenText(shown, row), item)) {
                desk.Click(row.x + row.width / 2, row.y + row.height / 2);
                return true;
            }
        return false;
    }
    // The room's player list shows Fenna: her row, found by her rank icon; -1 when not.
    int FennasRow() {
        const Rect window = desk.WindowRect(lobby);
        const Rect icons{window.x, window.y, kIconColumnWidth, window.height / 2};
        bool listed = false;
        const ScreenImage room = desk.WaitForScreen(
            [&](const ScreenImage& now) { return RowOfColour(now, icons, kFennasIcon) > 0; }, kWait,
            &listed);
        return listed ? RowOfColour(room, icons, kFennasIcon) : -1;
    }
    // A web browser of the desktop's that writes every address it is asked to open into a file
    // (the desktop's opener takes it from the program's own XDG folders).
    std::filesystem::path InstallRecordingBrowser() {
        const std::filesystem::path root = program.Home().parent_path();
        const std::filesystem::path opened = root / "opened.txt";
        const std::filesystem::path script = root / "browser.sh";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened.string()
                              << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        std::filesystem::create_directories(root / "data" / "applications");
        std::ofstream(root / "data" / "applications" / "ardenix-test-browser.desktop")
            << "[Desktop Entry]\nType=Application\nName=Test browser\nExec=" << script.string()
            << " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n";
        std::filesystem::create_directories(root / "config");
        std::ofstream(root / "config" / "mimeapps.list")
            << "[Default Applications]\nx-scheme-handler/http=ardenix-test-browser.desktop\n"
               "x-scheme-handler/https=ardenix-test-browser.desktop\n";
        return opened;
    }
};

TEST_F(LobbyCommandsPath, NewMessageFromTheFileMenuSendsTheMailToTheNameTyped) {
    StartServer({"--user", "tester:", "--then", "room"});
    WriteOnlineSettings("tester", [](RZConfig& c) { c.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    WaitForSettledWindow(lobby);
    const std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(ClickSubMenuRow("File", "New", "Message")) << desk.Shot("newmail-no-item");
    const WindowId dialog = WaitForOtherWindow(known);
    ASSERT_NE(dialog, 0u) << "no compose dialog; " << desk.Shot("newmail-no-dialog");
    ASSERT_TRUE(desk.WaitForActive(dialog, kWait)) << desk.Shot("newmail-dialog-inactive");
    WaitForSettledWindow(dialog);
    ClickDialogPlace(dialog, kRecipientPlace, kComposeWidth, kComposeHeight);
    desk.Type("Fenna");
    ClickDialogPlace(dialog, kSubjectPlace, kComposeWidth, kComposeHeight);
    desk.Type("Lesson");
    ClickDialogPlace(dialog, kTextPlace, kComposeWidth, kComposeHeight);
    desk.Type("See you at eight");
    desk.Shot("newmail-compose", desk.SettledScreen(kWait, desk.WindowRect(dialog)));
    ClickDialogPlace(dialog, kComposeOkPlace, kComposeWidth, kComposeHeight);
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("newmail-dialog-stays");
    EXPECT_TRUE(ServerSaid("MAIL from=tester to=Fenna subject=Lesson"))
        << desk.Shot("newmail-not-sent");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("newmail-lobby-stays");
}

TEST_F(LobbyCommandsPath, PaySelectedPlayerProposesThePaymentToThePlayerSelected) {
    StartServer({"--user", "tester:", "--payable", "Fenna", "--then", "room"});
    WriteOnlineSettings("tester", [](RZConfig& c) { c.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const int row = FennasRow();
    ASSERT_GT(row, 0) << "Fenna is not listed; " << desk.Shot("pay-no-player");
    desk.Click(desk.WindowRect(lobby).x + 60, row + 5);
    WaitForSettledWindow(lobby);
    const std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(ClickSubMenuRow("Edit", "Payments", "Pay Selected Player"))
        << desk.Shot("pay-no-item");
    const WindowId dialog = WaitForOtherWindow(known);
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
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("pay-lobby-stays");
}

TEST_F(LobbyCommandsPath, FillUpAccountOpensTheShopPageInTheWebBrowser) {
    const std::filesystem::path opened = InstallRecordingBrowser();
    StartServer({"--user", "tester:", "--then", "room"});
    WriteOnlineSettings("tester", [](RZConfig& c) { c.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    WaitForSettledWindow(lobby);
    ASSERT_TRUE(ClickSubMenuRow("Edit", "Payments", "Buy thalers")) << desk.Shot("fillup-no-item");
    const std::string page = "http://localhost/shope/thaler.asp?user=tester\n";
    EXPECT_TRUE(WaitUntil([&] { return FileBytes(opened) == page; }))
        << "opened: " << FileBytes(opened) << "; " << desk.Shot("fillup-not-opened");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("fillup-lobby-stays");
}

TEST_F(LobbyCommandsPath, AStaffRouteTraceIsDrawnOnTheWorldMapAsItsHopsArePlaced) {
    StartServer(
        {"--user", "tester:", "--staff", "tester:10", "--then", "room", "--then", "commands"});
    WriteOnlineSettings("tester", [](RZConfig& c) { c.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    WaitForSettledWindow(lobby);
    const Rect window = desk.WindowRect(lobby);
    const Rect central{window.x, window.y, ChatPane().x - window.x, window.height * 3 / 4};
    // Tools › Admin › Users: the Admin submenu stands before Options, the menu's last row.
    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    const Rect tools =
        desk.OpenMenu(lobby, LobbyMenus().TitleIndex("Tools"), kWait, LobbyMenus().Titles().size());
    ASSERT_FALSE(tools.Empty()) << desk.Shot("trace-no-tools-menu");
    const std::vector<Rect> rows = desk.MenuItems(tools, desk.Screen());
    ASSERT_GE(rows.size(), 3u) << desk.Shot("trace-tools-rows");
    const Rect admin = rows[rows.size() - 2];
    desk.Click(admin.x + admin.width / 2, admin.y + admin.height / 2);
    desk.Key("Down");
    desk.Key("Return");
    const WindowId prompt = WaitForOtherWindow(known);
    ASSERT_NE(prompt, 0u) << "no prompt; " << desk.Shot("trace-no-prompt");
    WaitForSettledWindow(prompt);
    desk.Type("staffword");
    desk.Key("Return");
    ASSERT_TRUE(ServerSaid("STAFF 436 tester")) << desk.Shot("trace-not-asked");
    ASSERT_TRUE(desk.WaitForWindowGone(prompt, kWait)) << desk.Shot("trace-prompt-stays");
    const WindowId users = WaitForOtherWindow(known);
    ASSERT_NE(users, 0u) << "no users dialog; " << desk.Shot("trace-no-users-dialog");
    WaitForSettledWindow(users);
    const Rect box = desk.WindowRect(users);
    const auto click = [&](const int control[4]) {
        desk.Click(box.x + static_cast<int>((control[0] + control[2] / 2.0) * kPixelsPerUnit),
                   box.y + static_cast<int>((control[1] + control[3] / 2.0) * kPixelsPerUnit));
    };
    click(kUsernameField);
    desk.Type("joe");
    desk.Key("Return");
    ASSERT_TRUE(ServerSaid("ACCOUNT FIND joe found")) << desk.Shot("trace-not-found");
    WaitForSettledWindow(users);
    // The trace begins (in the chat: "Begin Trace:"); its hops' places come from the server.
    click(kTraceRouteButton);
    bool begun = false;
    const ScreenImage traced = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return HoldsWords(ReadScreenText(now, ChatLines(now, ChatPane())), "Begin Trace");
        },
        kWait, &begun);
    ASSERT_TRUE(begun) << desk.Shot("trace-not-begun", traced);
    for (const char* hop :
         {"located:Reykjavik:64.15:-21.94", "located:Lisbon:38.72:-9.14", "located:Rome:41.9:12.5"})
        ASSERT_TRUE(server.WriteLine(hop));
    ASSERT_TRUE(ServerSaid("STEP located:Rome")) << desk.Shot("trace-no-hops");
    click(kCloseButton);
    ASSERT_TRUE(desk.WaitForWindowGone(users, kWait)) << desk.Shot("trace-users-stays");
    // The world map shows the route in yellow.
    bool drawn = false;
    const ScreenImage map = RepeatUntilShown(
        [&] { desk.Click(window.x + kWorldMapTabX, window.y + kTabsY); },
        [&](const ScreenImage& now) { return CountRoute(now, central) > kLeastRoutePixels; }, 3s,
        drawn);
    EXPECT_TRUE(drawn) << "no route on the map; " << desk.Shot("trace-no-route", map);
    desk.Shot("trace-route", map);
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("trace-lobby-stays");
}

TEST_F(LobbyCommandsPath, ATrustFileOthersMayWriteIsRefusedWithTheReason) {
    StartServer({"--user", "tester:"});
    WriteOnlineSettings("tester");
    std::filesystem::permissions(certificate, std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::add);
    portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("trust-no-portal");
    const Rect at = desk.WindowRect(portal);
    desk.Click(at.x + kOnlineItemX, at.y + kOnlineItemY);
    ASSERT_NO_FATAL_FAILURE(ConfirmLogOnDialog(portal));
    // The box that tells the user why: the file's name and that others may write it.
    bool told = false;
    std::string text;
    WindowId box = 0;
    const bool shown = WaitUntil([&] {
        for (const WindowId window : desk.FindWindowsOfProcess(program.Pid())) {
            if (window == portal)
                continue;
            text = ReadScreenText(desk.Screen(), desk.WindowRect(window));
            if (HoldsWords(text, "other users may write it")) {
                box = window;
                told = true;
            }
        }
        return told;
    });
    EXPECT_TRUE(shown) << text << "; " << desk.Shot("trust-not-told");
    // The box's own text, read exactly (the screen's reading of it may miss a letter).
    EXPECT_TRUE(WaitForLabel(Tree(), {}, "is not used: other users may write it"))
        << text << ";\n"
        << Tree().Describe();
    if (box)
        desk.Shot("trust-refused", desk.SettledScreen(kWait, desk.WindowRect(box)));
    // Nothing of the log-on reached the server.
    EXPECT_FALSE(ServerSaid("LOGON", 2s)) << "the program logged on over the refused file";
}

} // namespace
} // namespace lobbycommands
} // namespace desktoptest
