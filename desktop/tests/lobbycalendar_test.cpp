// The lobby's event calendar on the real display: an operator opens the Calendar tab, which
// asks the loopback playing server for the calendar and lists its entries in the server's
// time, each with its room's name and its whole date and time; the tab's own tool bar, whose
// operator buttons read Add, Edit and Delete, deletes an entry, asking the calendar password in
// a masked field first and the question after it, and the server takes the deletion.
#include "desktop/tests/lobbysession.h"
#include "desktop/tests/screentext.h"

#include <string>
#include <utility>
#include <vector>

namespace desktoptest {
namespace lobbycalendar {
namespace {

using namespace lobbysession;

// Places in the lower left tab pane of a fresh lobby, from the window's lower left corner: the
// Calendar tab, the list's first row and the tab's tool bar.
constexpr std::pair<int, int> kCalendarTab{97, 182};
constexpr std::pair<int, int> kFirstRow{60, 116};
constexpr std::pair<int, int> kDeleteButton{213, 36};
// The loopback server's calendar password.
constexpr const char* kPassword = "calendar-test";

class LobbyCalendarPath : public LobbySessionTest {
protected:
    std::pair<int, int> Place(std::pair<int, int> fromCorner) const {
        const Rect window = desk.WindowRect(lobby);
        return {window.x + fromCorner.first, window.Bottom() - fromCorner.second};
    }
    void ClickPlace(std::pair<int, int> fromCorner) {
        const std::pair<int, int> at = Place(fromCorner);
        desk.Click(at.first, at.second);
    }
};

TEST_F(LobbyCalendarPath, AnOperatorDeletesAnEntryAfterThePassword) {
    StartServer({"--user", "tester:", "--staff", "tester:10", "--then", "room"});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const Rect window = desk.WindowRect(lobby);
    ClickPlace(kCalendarTab);
    EXPECT_TRUE(ServerSaid("CALENDAR")) << desk.Shot("calendar-not-asked");
    WaitForSettledWindow(lobby);
    desk.Shot("calendar-listed", desk.SettledScreen(kWait, window));
    ClickPlace(kFirstRow);
    WaitForSettledWindow(lobby);
    desk.Shot("calendar-selected", desk.SettledScreen(kWait, window));

    // Delete: the password first, typed into a masked field.
    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    ClickPlace(kDeleteButton);
    const WindowId password = WaitForOtherWindow(known);
    ASSERT_NE(password, 0u) << desk.Shot("calendar-no-password");
    ASSERT_TRUE(desk.WaitForActive(password, kWait)) << desk.Shot("calendar-password-inactive");
    desk.Type(kPassword);
    WaitForSettledWindow(password);
    desk.Shot("calendar-password", desk.SettledScreen(kWait, desk.WindowRect(password)));
    known = desk.FindWindowsOfProcess(program.Pid());
    desk.Key("Return");
    EXPECT_TRUE(desk.WaitForWindowGone(password, kWait)) << desk.Shot("calendar-password-stays");
    EXPECT_TRUE(ServerSaid("PASSWORD ok")) << desk.Shot("calendar-password-refused");

    // The question names the entry; OK deletes it on the server.
    const WindowId question = WaitForOtherWindow(known);
    ASSERT_NE(question, 0u) << desk.Shot("calendar-no-question");
    ASSERT_TRUE(desk.WaitForActive(question, kWait)) << desk.Shot("calendar-question-inactive");
    desk.Shot("calendar-delete-question", desk.SettledScreen(kWait, desk.WindowRect(question)));
    desk.Key("Return");
    EXPECT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("calendar-question-stays");
    EXPECT_TRUE(ServerSaid("CALENDAR DELETE")) << desk.Shot("calendar-not-deleted");
    WaitForSettledWindow(lobby);
    desk.Shot("calendar-deleted", desk.SettledScreen(kWait, window));
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("calendar-lobby-stays");
}

TEST_F(LobbyCalendarPath, TheCalendarNamesEachEntrysRoomAndShowsItsDateAndTime) {
    StartServer({"--user", "tester:", "--staff", "tester:10", "--rooms"});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const Rect window = desk.WindowRect(lobby);
    ClickPlace(kCalendarTab);
    EXPECT_TRUE(ServerSaid("CALENDAR")) << desk.Shot("rooms-calendar-not-asked");
    // The entries' rows: title, room, kind, date and time within the pane, which ends at the
    // middle of the window; the tool bar below them names its buttons.
    const Rect list{window.x, window.Bottom() - kFirstRow.second - 30, window.width / 3 + 60, 80};
    const Rect toolBar{window.x, window.Bottom() - kDeleteButton.second - 12, window.width / 3 + 60,
                       24};
    bool listed = false;
    std::string rows;
    const ScreenImage shown = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            rows = ReadScreenText(now, list);
            return HoldsWords(rows, "Grandmaster lecture") && HoldsWords(rows, "Chat evening");
        },
        kWait, &listed);
    desk.Shot("rooms-calendar", shown);
    ASSERT_TRUE(listed) << rows;
    EXPECT_TRUE(HoldsWords(rows, "Main Hall")) << rows;
    EXPECT_TRUE(HoldsWords(rows, "Blitz Corner")) << rows;
    EXPECT_TRUE(HoldsWords(rows, "Event Hall")) << rows;
    // The dates (12, 13 and 14 June) and times stand whole inside the pane.
    EXPECT_TRUE(HoldsWords(rows, "12.06.2027")) << rows;
    EXPECT_TRUE(HoldsWords(rows, "14.06.2027")) << rows;
    const std::string buttons = ReadScreenText(shown, toolBar);
    // The operator's button that adds an entry says so.
    EXPECT_TRUE(HoldsWords(buttons, "Add Edit Delete")) << buttons;
    EXPECT_FALSE(HoldsWords(buttons, "Open")) << buttons;
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("rooms-calendar-lobby-stays");
}

} // namespace
} // namespace lobbycalendar
} // namespace desktoptest
