// The calendar's event editor on the real display: an operator's Calendar tab shows the Add
// and Edit buttons once the log-on told his rank; Add asks the calendar password in a masked
// field, then opens the event editor on a new entry of the current room, whose OK adds it on
// the loopback playing server; Edit opens the editor on the selected entry, and its OK
// replaces that entry, without asking the password again.
#include "desktop/tests/lobbysession.h"

#include <string>
#include <utility>
#include <vector>

namespace desktoptest {
namespace lobbyeventeditor {
namespace {

using namespace lobbysession;

// Places in the lower left tab pane of a fresh lobby, from the window's lower left corner: the
// Calendar tab, the list's first row and the tab's tool bar buttons Add and Edit.
constexpr std::pair<int, int> kCalendarTab{97, 182};
constexpr std::pair<int, int> kFirstRow{60, 116};
constexpr std::pair<int, int> kAddButton{113, 36};
constexpr std::pair<int, int> kEditButton{160, 36};
// The loopback server's calendar password.
constexpr const char* kPassword = "calendar-test";

class LobbyEventEditorPath : public LobbySessionTest {
protected:
    void ClickPlace(std::pair<int, int> fromCorner) {
        const Rect window = desk.WindowRect(lobby);
        desk.Click(window.x + fromCorner.first, window.Bottom() - fromCorner.second);
    }
    // The next window of the program, active and settled, with its screenshot.
    WindowId NextActiveWindow(const std::vector<WindowId>& known, const std::string& shot) {
        const WindowId window = WaitForOtherWindow(known);
        if (window == 0 || !desk.WaitForActive(window, kWait))
            return 0;
        WaitForSettledWindow(window);
        desk.Shot(shot, desk.SettledScreen(kWait, desk.WindowRect(window)));
        return window;
    }
};

TEST_F(LobbyEventEditorPath, AnOperatorAddsAndEditsEntriesInTheEventEditor) {
    StartServer({"--user", "tester:", "--staff", "tester:10", "--then", "room"});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const Rect window = desk.WindowRect(lobby);
    ClickPlace(kCalendarTab);
    EXPECT_TRUE(ServerSaid("CALENDAR")) << desk.Shot("editor-calendar-not-asked");
    WaitForSettledWindow(lobby);
    desk.Shot("editor-calendar-buttons", desk.SettledScreen(kWait, window));

    // Add: the password first, then the editor on a new entry.
    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    ClickPlace(kAddButton);
    const WindowId password = NextActiveWindow(known, "editor-password");
    ASSERT_NE(password, 0u) << desk.Shot("editor-no-password");
    desk.Type(kPassword);
    known = desk.FindWindowsOfProcess(program.Pid());
    desk.Key("Return");
    EXPECT_TRUE(desk.WaitForWindowGone(password, kWait)) << desk.Shot("editor-password-stays");
    EXPECT_TRUE(ServerSaid("PASSWORD ok")) << desk.Shot("editor-password-refused");
    const WindowId added = NextActiveWindow(known, "editor-new-entry");
    ASSERT_NE(added, 0u) << desk.Shot("editor-no-editor");
    desk.Key("Return");
    EXPECT_TRUE(desk.WaitForWindowGone(added, kWait)) << desk.Shot("editor-new-entry-stays");
    EXPECT_TRUE(ServerSaid("CALENDAR ADD")) << desk.Shot("editor-not-added");

    // Edit: the selected entry in the editor, no second password.
    WaitForSettledWindow(lobby);
    ClickPlace(kFirstRow);
    WaitForSettledWindow(lobby);
    known = desk.FindWindowsOfProcess(program.Pid());
    ClickPlace(kEditButton);
    const WindowId edited = NextActiveWindow(known, "editor-selected-entry");
    ASSERT_NE(edited, 0u) << desk.Shot("editor-no-edit");
    desk.Key("Return");
    EXPECT_TRUE(desk.WaitForWindowGone(edited, kWait)) << desk.Shot("editor-edit-stays");
    EXPECT_TRUE(ServerSaid("CALENDAR EDIT")) << desk.Shot("editor-not-edited");
    WaitForSettledWindow(lobby);
    desk.Shot("editor-calendar-after", desk.SettledScreen(kWait, window));
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("editor-lobby-stays");
}

} // namespace
} // namespace lobbyeventeditor
} // namespace desktoptest
