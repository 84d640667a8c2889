// The administration on the real display, against the project's loopback playing server and
// its administration scene: an administrator (rank 10 on the server) chooses Tools › Admin ›
// Users, gives the staff word at the prompt, finds joe in the users dialog (which shows no
// field names before) with Return in the Username field, sees that joe's account does not
// expire, locks his client for 7 days in the lock dialog, saves his account (still without
// expiry), kicks him and closes the dialog; then Tools › Statistics shows the server's summary
// with its day histogram and Tools › Admin › Server Statistics the full report. The Admin
// popup names each staff command, and its Message to All Users writes the server's message to
// every user in the compose dialog. A member opens Edit › User data, changes his last name and
// saves it, then opens Fenna's profile from the player list. The server reports each request.
#include "desktop/tests/lobbysession.h"
#include "desktop/tests/screentext.h"

#include "app/settings/rzconfig.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace desktoptest {
namespace lobbyadmin {
namespace {

using namespace lobbysession;

// Dialog units of the users and lock dialogs' descriptions (MS Sans Serif 8) are 1.5 pixels.
constexpr double kPixelsPerUnit = 1.5;
// The users dialog's expiry date field (left, top, width, height in its units).
constexpr int kExpiresField[] = {258, 58, 80, 12};
// The staff's commands in the Admin popup, top to bottom, as a rank 10 member sees them.
const char* const kStaffCommands[] = {"User",
                                      "Set Greeting",
                                      "New Account",
                                      "Server Statistics",
                                      "Broadcast Accounting",
                                      "Message to All Users",
                                      "Watch List"};
constexpr std::size_t kMessageToAllRow = 5;
// The compose dialog of the server's message (300 by 214 units): its text and OK.
constexpr int kComposeWidth = 300;
constexpr int kComposeHeight = 214;
constexpr std::pair<int, int> kComposeText{150, 120};
constexpr std::pair<int, int> kComposeOk{211, 201};

// The middle of a control given in dialog units (left, top, width, height), on the screen.
std::pair<int, int> ControlMiddle(const Rect& dialog, int left, int top, int width, int height) {
    return {dialog.x + static_cast<int>((left + width / 2.0) * kPixelsPerUnit),
            dialog.y + static_cast<int>((top + height / 2.0) * kPixelsPerUnit)};
}

// Fenna's rank icon in the room scene (scripts/make-rank-icons.py) and the list's first column
// part that holds the icons; the player list's tool bar row below the list's white ground, the
// button gaps in it, and its "Player information" button, the third.
constexpr Rgb kFennasRankIcon{70, 140, 200};
constexpr int kIconColumn = 24;
constexpr int kToolBarBelowList = 14;
constexpr int kButtonGap = 10;
constexpr std::size_t kInformationButton = 2;

bool IsInk(const Rgb& pixel) {
    return pixel.red < 60 && pixel.green < 60 && pixel.blue < 60;
}

// The first row of the area holding the colour; -1 when none.
int RowOfColour(const ScreenImage& image, const Rect& area, const Rgb& colour) {
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            if (image.At(x, y) == colour)
                return y;
    return -1;
}

// The end of the list's white ground below its rows, at x.
int ListGroundEnd(const ScreenImage& image, const Rect& window, int x) {
    for (int y = window.y + window.height / 3; y < window.Bottom(); ++y)
        if (image.At(x, y) != Rgb{255, 255, 255})
            return y;
    return -1;
}

// The captions of the tool bar's buttons in the row, left to right: runs of ink columns.
std::vector<std::pair<int, int>> ButtonCaptions(const ScreenImage& image, int left, int right,
                                                int row) {
    std::vector<std::pair<int, int>> captions;
    for (int x = left; x < right; ++x) {
        bool ink = false;
        for (int dy = -5; dy <= 5 && !ink; ++dy)
            ink = IsInk(image.At(x, row + dy));
        if (!ink)
            continue;
        if (captions.empty() || x - captions.back().second > kButtonGap)
            captions.push_back({x, x});
        captions.back().second = x;
    }
    return captions;
}

// The text's bytes in hexadecimal, as the server reports a mail's text.
std::string ToHex(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : text) {
        hex += digits[c >> 4];
        hex += digits[c & 0xF];
    }
    return hex;
}

// Pixels of the area in the day histogram's red line.
int CountRed(const ScreenImage& image, const Rect& area) {
    int red = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x) {
            const Rgb pixel = image.At(x, y);
            red += pixel.red > 200 && pixel.green < 60 && pixel.blue < 60 ? 1 : 0;
        }
    return red;
}

class LobbyAdminPath : public LobbySessionTest {
protected:
    // Opens Tools and clicks its row; the rows as the running program shows them.
    void ClickToolsRow(const std::function<std::size_t(std::size_t rows)>& row) {
        const int tools = LobbyMenus().TitleIndex("Tools");
        const Rect menu = desk.OpenMenu(lobby, tools, kWait, LobbyMenus().Titles().size());
        ASSERT_FALSE(menu.Empty()) << desk.Shot("admin-no-tools-menu");
        const std::vector<Rect> rows = desk.MenuItems(menu, desk.Screen());
        ASSERT_GE(rows.size(), 3u) << desk.Shot("admin-tools-rows");
        const Rect chosen = rows[row(rows.size())];
        desk.Click(chosen.x + chosen.width / 2, chosen.y + chosen.height / 2);
    }
    void ClickControl(const Rect& dialog, int left, int top, int width, int height) {
        const auto [x, y] = ControlMiddle(dialog, left, top, width, height);
        desk.Click(x, y);
    }
    // Waits for a new window of the program, settled, and shoots it.
    WindowId ShootNewWindow(const std::vector<WindowId>& known, const std::string& shot) {
        const WindowId window = WaitForOtherWindow(known);
        if (window == 0)
            return 0;
        WaitForSettledWindow(window);
        desk.Shot(shot, desk.SettledScreen(kWait, desk.WindowRect(window)));
        return window;
    }
};

TEST_F(LobbyAdminPath, StaffFindJoeLockHisClientSaveAndKickHimThenReadTheStatistics) {
    StartServer({"--user", "tester:", "--staff", "tester:10", "--then", "room"});
    WriteOnlineSettings("tester",
                        [](RZConfig& config) { config.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    WaitForSettledWindow(lobby);

    // Tools › Admin › Users: the Admin submenu stands before Options, the menu's last row.
    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_NO_FATAL_FAILURE(ClickToolsRow([](std::size_t rows) { return rows - 2; }));
    desk.Key("Down");
    desk.Key("Return");
    // The staff word, then the users dialog the server's answer opens.
    const WindowId prompt = WaitForOtherWindow(known);
    ASSERT_NE(prompt, 0u) << "no prompt; " << desk.Shot("admin-no-prompt");
    WaitForSettledWindow(prompt);
    // The prompt asks for the password in words, without the catalog's marks.
    const std::string asked = ReadScreenText(desk.Screen(), desk.WindowRect(prompt));
    EXPECT_TRUE(HoldsWords(asked, "Your Password:")) << asked << "; " << desk.Shot("admin-prompt");
    EXPECT_EQ(asked.find('~'), std::string::npos) << asked;
    desk.Type("staffword");
    desk.Key("Return");
    ASSERT_TRUE(ServerSaid("STAFF 436 tester")) << desk.Shot("admin-not-asked");
    ASSERT_TRUE(desk.WaitForWindowGone(prompt, kWait)) << desk.Shot("admin-prompt-stays");
    const WindowId users = ShootNewWindow(known, "admin-users-dialog");
    ASSERT_NE(users, 0u) << "no users dialog; " << desk.Shot("admin-no-users-dialog");
    const Rect box = desk.WindowRect(users);
    // Before a search the account's fields are empty: no control's name stands in them.
    const std::string empty = ReadScreenText(desk.Screen(), box);
    EXPECT_FALSE(HoldsWords(empty, "Txt")) << empty;

    // Find joe: his name in the Username edit, then Return.
    ClickControl(box, 50, 8, 90, 12);
    desk.Type("joe");
    desk.Key("Return");
    ASSERT_TRUE(ServerSaid("ACCOUNT FIND joe found")) << desk.Shot("admin-not-found");
    WaitForSettledWindow(users);
    const ScreenImage found = desk.SettledScreen(kWait, box);
    desk.Shot("admin-users-joe", found);
    // His account has no expiry: the date field shows no date.
    const Rect expires{box.x + static_cast<int>(kExpiresField[0] * kPixelsPerUnit),
                       box.y + static_cast<int>(kExpiresField[1] * kPixelsPerUnit),
                       static_cast<int>(kExpiresField[2] * kPixelsPerUnit),
                       static_cast<int>(kExpiresField[3] * kPixelsPerUnit)};
    const std::string expiry = ReadScreenText(found, expires);
    EXPECT_EQ(std::count_if(expiry.begin(), expiry.end(), ::isdigit), 0)
        << expiry << "; " << desk.Shot("admin-joe-expires", found);

    // Lock Guid: the lock dialog over joe, 7 days instead of 1.
    known = desk.FindWindowsOfProcess(program.Pid());
    ClickControl(box, 76, 212, 62, 14);
    const WindowId lock = ShootNewWindow(known, "admin-lock-dialog");
    ASSERT_NE(lock, 0u) << "no lock dialog; " << desk.Shot("admin-no-lock-dialog");
    const Rect lockBox = desk.WindowRect(lock);
    ClickControl(lockBox, 100, 91, 34, 12);
    desk.Key("End");
    desk.Key("BackSpace");
    desk.Key("BackSpace");
    desk.Type("7");
    desk.Shot("admin-lock-seven-days", desk.SettledScreen(kWait, lockBox));
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(lock, kWait)) << desk.Shot("admin-lock-stays");
    EXPECT_TRUE(ServerSaid("LOCK GUID joe")) << desk.Shot("admin-not-locked");
    EXPECT_NE(said.back().find("days=7 remarks='Locked by tester'"), std::string::npos)
        << said.back();

    // Save, then Kick Out.
    ClickControl(box, 195, 7, 45, 14);
    EXPECT_TRUE(ServerSaid("ACCOUNT SAVED joe rank=3..3")) << desk.Shot("admin-not-saved");
    EXPECT_NE(said.back().find(" expiry=0 "), std::string::npos) << said.back();
    ClickControl(box, 8, 212, 62, 14);
    EXPECT_TRUE(ServerSaid("ACCOUNT KICKED joe")) << desk.Shot("admin-not-kicked");
    // Close (nothing more is saved).
    ClickControl(box, 348, 230, 62, 14);
    EXPECT_TRUE(desk.WaitForWindowGone(users, kWait)) << desk.Shot("admin-users-stays");

    // Tools › Statistics (the menu's third row): the summary with the day histogram.
    WaitForSettledWindow(lobby);
    known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_NO_FATAL_FAILURE(ClickToolsRow([](std::size_t) { return std::size_t{2}; }));
    ASSERT_TRUE(ServerSaid("STATISTICS SUMMARY tester")) << desk.Shot("admin-no-summary");
    const WindowId summary = ShootNewWindow(known, "admin-statistics-histogram");
    ASSERT_NE(summary, 0u) << "no statistics; " << desk.Shot("admin-no-statistics");
    const Rect summaryBox = desk.WindowRect(summary);
    EXPECT_GT(CountRed(desk.Screen(), summaryBox), 200) << desk.Shot("admin-no-histogram");
    ClickControl(summaryBox, 262, 230, 50, 14);
    ASSERT_TRUE(desk.WaitForWindowGone(summary, kWait)) << desk.Shot("admin-statistics-stays");

    // Tools › Admin › Server Statistics (the submenu's fourth entry): the full report.
    WaitForSettledWindow(lobby);
    known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_NO_FATAL_FAILURE(ClickToolsRow([](std::size_t rows) { return rows - 2; }));
    for (int step = 0; step < 4; ++step)
        desk.Key("Down");
    desk.Key("Return");
    const WindowId password = WaitForOtherWindow(known);
    ASSERT_NE(password, 0u) << "no password prompt; " << desk.Shot("admin-no-password");
    WaitForSettledWindow(password);
    desk.Type("staffword");
    desk.Key("Return");
    ASSERT_TRUE(ServerSaid("STAFF 413 tester")) << desk.Shot("admin-full-not-asked");
    ASSERT_TRUE(desk.WaitForWindowGone(password, kWait)) << desk.Shot("admin-password-stays");
    const WindowId full = ShootNewWindow(known, "admin-full-statistics");
    ASSERT_NE(full, 0u) << "no full statistics; " << desk.Shot("admin-no-full-statistics");
    ClickControl(desk.WindowRect(full), 342, 216, 50, 14);
    ASSERT_TRUE(desk.WaitForWindowGone(full, kWait)) << desk.Shot("admin-full-stays");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("admin-lobby-stays");
}

TEST_F(LobbyAdminPath, TheAdminPopupNamesEachStaffCommandAndPostsTheMessageToAllUsers) {
    StartServer({"--user", "tester:", "--staff", "tester:10", "--then", "room"});
    WriteOnlineSettings("tester",
                        [](RZConfig& config) { config.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    WaitForSettledWindow(lobby);

    // Tools › Admin (the row before Options): each staff command under its own name.
    const int tools = LobbyMenus().TitleIndex("Tools");
    const Rect menu = desk.OpenMenu(lobby, tools, kWait, LobbyMenus().Titles().size());
    ASSERT_FALSE(menu.Empty()) << desk.Shot("popup-no-tools-menu");
    const ScreenImage open = desk.Screen();
    const std::vector<Rect> rows = desk.MenuItems(menu, open);
    ASSERT_GE(rows.size(), 3u) << desk.Shot("popup-tools-rows", open);
    ScreenImage shown;
    const Rect admin = OpenSubMenu(menu, open, rows[rows.size() - 2], shown);
    ASSERT_FALSE(admin.Empty()) << desk.Shot("popup-no-admin", shown);
    desk.Shot("popup-admin", shown);
    const std::vector<Rect> items = desk.MenuItems(admin, shown);
    ASSERT_EQ(items.size(), std::size(kStaffCommands)) << desk.Shot("popup-admin-rows", shown);
    const std::vector<std::string> lines = ReadScreenLines(shown, admin);
    ASSERT_EQ(lines.size(), std::size(kStaffCommands)) << ReadScreenText(shown, admin);
    for (std::size_t row = 0; row < lines.size(); ++row)
        EXPECT_TRUE(HoldsWords(lines[row], kStaffCommands[row])) << row << ": " << lines[row];

    // Message to All Users: the staff word, then the server's message in the compose dialog.
    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    const Rect chosen = items[kMessageToAllRow];
    desk.Click(chosen.x + chosen.width / 2, chosen.y + chosen.height / 2);
    const WindowId password = WaitForOtherWindow(known);
    ASSERT_NE(password, 0u) << "no password prompt; " << desk.Shot("popup-no-password");
    WaitForSettledWindow(password);
    desk.Type("staffword");
    desk.Key("Return");
    ASSERT_TRUE(ServerSaid("STAFF 415 tester")) << desk.Shot("popup-message-not-asked");
    ASSERT_TRUE(desk.WaitForWindowGone(password, kWait)) << desk.Shot("popup-password-stays");
    const WindowId compose = ShootNewWindow(known, "popup-compose");
    ASSERT_NE(compose, 0u) << "no compose dialog; " << desk.Shot("popup-no-compose");
    ASSERT_TRUE(desk.WaitForActive(compose, kWait)) << desk.Shot("popup-compose-inactive");
    ClickDialogPlace(compose, kComposeText, kComposeWidth, kComposeHeight);
    desk.Type("The server restarts at noon");
    WaitForSettledWindow(compose);
    desk.Shot("popup-compose-written", desk.SettledScreen(kWait, desk.WindowRect(compose)));
    ClickDialogPlace(compose, kComposeOk, kComposeWidth, kComposeHeight);
    ASSERT_TRUE(desk.WaitForWindowGone(compose, kWait)) << desk.Shot("popup-compose-stays");
    EXPECT_TRUE(ServerSaid("MAIL completed to=All")) << desk.Shot("popup-message-not-sent");
    EXPECT_NE(said.back().find(ToHex("The server restarts at noon")), std::string::npos)
        << said.back();
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("popup-lobby-stays");
}

TEST_F(LobbyAdminPath, AMemberChangesHisAccountDataAndOpensAProfile) {
    StartServer({"--user", "tester:", "--then", "room"});
    WriteOnlineSettings("tester",
                        [](RZConfig& config) { config.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    WaitForSettledWindow(lobby);
    // Edit › User data: the server sends the own record and picture, the dialog shows them.
    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(desk.ClickMenuPath(lobby, LobbyMenus(), "Edit", "User data", kWait))
        << desk.Shot("account-no-menu");
    const WindowId dialog = ShootNewWindow(known, "account-data-dialog");
    ASSERT_NE(dialog, 0u) << "no account data; " << desk.Shot("account-no-dialog");
    const Rect box = desk.WindowRect(dialog);
    // The last name: "Tester" becomes "Miller".
    ClickControl(box, 72, 40, 110, 12);
    desk.Key("End");
    for (int k = 0; k < 6; ++k)
        desk.Key("BackSpace");
    desk.Type("Miller");
    desk.Shot("account-data-edited", desk.SettledScreen(kWait, box));
    ClickControl(box, 212, 202, 50, 14);
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("account-dialog-stays");
    EXPECT_TRUE(ServerSaid("OWN DATA tester first='Tess' last='Miller'"))
        << desk.Shot("account-not-saved");
    EXPECT_TRUE(ServerSaid("OWN PICTURE tester")) << desk.Shot("account-no-picture");

    // Fenna's row in the player list, then the list's "Player information" button: her
    // profile.
    WaitForSettledWindow(lobby);
    const Rect window = desk.WindowRect(lobby);
    const Rect icons{window.x, window.y, kIconColumn, window.height / 2};
    int fennasRow = -1;
    const ScreenImage room = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            fennasRow = RowOfColour(now, icons, kFennasRankIcon);
            return fennasRow > 0;
        },
        kWait);
    ASSERT_GT(fennasRow, 0) << desk.Shot("profile-no-players", room);
    desk.Click(window.x + 60, fennasRow + 5);
    WaitForSettledWindow(lobby);
    const ScreenImage list = desk.Screen();
    const int ground = ListGroundEnd(list, window, window.x + window.width / 6);
    ASSERT_GT(ground, 0) << desk.Shot("profile-no-list", list);
    const int toolRow = ground + kToolBarBelowList;
    const auto captions = ButtonCaptions(list, window.x, ChatPane().x, toolRow);
    ASSERT_GT(captions.size(), kInformationButton) << desk.Shot("profile-no-tool-bar", list);
    known = desk.FindWindowsOfProcess(program.Pid());
    const auto& information = captions[kInformationButton];
    desk.Click((information.first + information.second) / 2, toolRow);
    EXPECT_TRUE(ServerSaid("PROFILE Fenna")) << desk.Shot("profile-not-asked");
    const WindowId profile = ShootNewWindow(known, "profile-dialog");
    ASSERT_NE(profile, 0u) << "no profile; " << desk.Shot("profile-no-dialog");
    ClickControl(desk.WindowRect(profile), 262, 202, 50, 14);
    ASSERT_TRUE(desk.WaitForWindowGone(profile, kWait)) << desk.Shot("profile-stays");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("account-lobby-stays");
}

} // namespace
} // namespace lobbyadmin
} // namespace desktoptest
