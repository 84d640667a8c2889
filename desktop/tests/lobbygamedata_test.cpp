// An operator corrects a listed game's header on the real display, against the project's
// loopback playing server: the Games tab's row menu of an open game ends with the game-data
// entry, which opens the generated dialog over the game's header with the caret in the white
// name; Escape sends nothing; a name typed at once, a tournament typed into its field after a
// click and the result "0-1" chosen, confirmed with Return, reach the server as that name,
// tournament and result 0 in the game's header record with every value marked.
#include "desktop/tests/lobbysession.h"

#include "app/settings/rzconfig.h"

#include <algorithm>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

using lobbysession::LobbySessionTest;

// The central tabs' Games tab and the list's second row (the room's open session between Maren
// and Vesna), in thousandths of the lobby window.
constexpr int kDataGamesTabX = 60;
constexpr int kDataGamesTabY = 41;
constexpr int kDataRowX = 60;
constexpr int kOpenGameRowY = 124;
// The menu of an operator's open game: watch, open, join, leave, featured, game data.
constexpr std::size_t kOperatorMenuItems = 6;
// The generated dialog's title, the settings model's name.
const std::string kDialogTitle = "Edit GameItem";
// The result choice "0-1" in the dialog, in thousandths of the dialog.
constexpr int kBlackWinsX = 120;
constexpr int kBlackWinsY = 615;
// The tournament's text field, in thousandths of the dialog.
constexpr int kTournamentX = 680;
constexpr int kTournamentY = 317;

class LobbyGameDataPath : public LobbySessionTest {
protected:
    // Right-clicks the open game's row and clicks the menu's last item, the game data; the
    // dialog that opens, 0 when none did.
    WindowId OpenGameData(const Rect& window) {
        const int rowX = window.x + window.width * kDataRowX / 1000;
        const int rowY = window.y + window.height * kOpenGameRowY / 1000;
        desk.Click(rowX, rowY);
        WaitForSettledWindow(lobby);
        const std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
        desktop::RunTool(
            {"xdotool", "mousemove", std::to_string(rowX), std::to_string(rowY), "click", "3"});
        // The menu is the program's new window, read once it shows all its rows: a picture's
        // difference from the one before would also take in rows of the list drawn late.
        std::vector<Rect> items;
        const ScreenImage menu = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                const Rect popup =
                    desk.NewWindowOfProcess(program.Pid(), known, [](const Rect&) { return true; });
                items = popup.Empty() ? std::vector<Rect>{} : desk.MenuItems(popup, now);
                return items.size() >= kOperatorMenuItems;
            },
            kWait);
        EXPECT_EQ(items.size(), kOperatorMenuItems) << desk.Shot("gamedata-no-menu", menu);
        if (items.size() != kOperatorMenuItems)
            return 0;
        desk.Shot("gamedata-menu", menu);
        const Rect& entry = items.back();
        desk.Click(entry.x + entry.width / 3, entry.y + entry.height / 2);
        // The dialog by its title: the closing menu's window is no dialog.
        WindowId dialog = 0;
        WaitUntil([&] {
            for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
                if (desk.WindowTitle(window) == kDialogTitle)
                    dialog = window;
            return dialog != 0;
        });
        if (dialog != 0)
            WaitForSettledWindow(dialog);
        return dialog;
    }
};

TEST_F(LobbyGameDataPath, AnOperatorsCorrectedHeaderReachesTheServerOnlyWhenConfirmed) {
    StartServer(
        {"--user", "tester:", "--staff", "tester:9", "--then", "watch-room", "--then", "gamelist"});
    WriteOnlineSettings("tester", [](RZConfig& c) { c.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const Rect window = desk.WindowRect(lobby);
    desk.Click(window.x + window.width * kDataGamesTabX / 1000,
               window.y + window.height * kDataGamesTabY / 1000);
    WaitForSettledWindow(lobby);

    // Escape leaves the header as it was: nothing goes to the server.
    const WindowId cancelled = OpenGameData(window);
    ASSERT_NE(cancelled, 0u) << desk.Shot("gamedata-no-dialog");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(cancelled, kWait)) << desk.Shot("gamedata-stays");

    const WindowId dialog = OpenGameData(window);
    ASSERT_NE(dialog, 0u) << desk.Shot("gamedata-no-second-dialog");
    const Rect box = desk.WindowRect(dialog);
    desk.Shot("gamedata-dialog", desk.SettledScreen(kWait, box));
    // The caret stands in the white name with its text selected: typing replaces it. A click
    // into the tournament's field moves the caret there, and the typed text goes in.
    desk.Type("Marit");
    desk.Click(box.x + box.width * kTournamentX / 1000, box.y + box.height * kTournamentY / 1000);
    desk.Type("Spring Open");
    desk.Shot("gamedata-typed", desk.SettledScreen(kWait, box));
    // The result "0-1", the second choice of the result group.
    desk.Click(box.x + box.width * kBlackWinsX / 1000, box.y + box.height * kBlackWinsY / 1000);
    desk.Shot("gamedata-chosen", desk.SettledScreen(kWait, box));
    desk.Key("Return");
    ASSERT_TRUE(ServerSaid("GAMEHEADER game=")) << desk.Shot("gamedata-not-sent");
    const std::string& line = said.back();
    EXPECT_NE(line.find("mask=0x1ff white=Marit black=Vesna event=Spring Open "), std::string::npos)
        << line;
    EXPECT_NE(line.find("result=0 "), std::string::npos) << line;
    EXPECT_NE(line.find("ratings=2005,1795"), std::string::npos) << line;
    EXPECT_NE(line.find("value=1"), std::string::npos) << line;
    EXPECT_EQ(std::count_if(said.begin(), said.end(),
                            [](const std::string& one) { return one.rfind("GAMEHEADER", 0) == 0; }),
              1)
        << "the cancelled dialog sent nothing";
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("gamedata-lobby-stays");
}

} // namespace
} // namespace desktoptest
