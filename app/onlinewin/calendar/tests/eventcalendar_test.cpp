// The event calendar: the entries' wire form, titles, pictures and running times on a stepped
// clock, the times shown in the local zone from the server's across daylight-saving changes
// (TZ fixed per case), the list read from calendar messages (kind 2 skipped, damaged entries
// dropped), and the pane over a lobby manager that keeps what it sends: the operators'
// password in a masked field, sent once and never shown, the changes that wait for its
// confirmation, an opened entry's room and best game, and a picture.
#include "app/onlinewin/calendar/eventcalendarwin.h"

#include "app/core/data/databuffer.h"
#include "app/core/events/inquirylist.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/askdialogs.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/dialogs/tests/recordingdialoghost.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/groupitem.h"
#include "app/online/lobby/lobbysessionassistant.h"
#include "app/online/lobby/tests/chattestbed.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/lobbybase/lobbyinquiry.h"
#include "app/toolkit/widgets/closemenu.h"
#include "common/testing/pumpmessages.h"
#include "common/testing/testfolders.h"
#include "framework/window/tests/savedpicture.h"
#include "framework/window/zwinit.h"
#include "platform/controls/editcontrol.h"
#include "platform/window/guiapp.h"
#include "platform/window/window.h"

#include "framework/window/toolbar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The arguments run day, month, year, so Date(10, 5, 2026) is 10 May 2026. The word starts as 0
// and SetFields then fills in all three fields.
PackedDate Date(unsigned day, unsigned month, unsigned year) {
    PackedDate date(0u);
    date.SetFields(day, month, year);
    return date;
}

// Entries are compared by their whole time word, so the two finer fields are set to 0 here to keep
// words from equal hours and minutes equal.
PackedTime Time(unsigned hours, unsigned minutes) {
    PackedTime time;
    time.SetFields(hours, minutes, 0, 0);
    return time;
}

// TZ set for the scope, the earlier one back afterwards.
class ZoneScope {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may no longer be valid once the variable changes. The tzset call makes the C library's local
    // time conversions take up the new zone.
    explicit ZoneScope(const char* zone) {
        const char* old = std::getenv("TZ");
        hadZone = old != nullptr;
        saved = old ? old : "";
        setenv("TZ", zone, 1);
        tzset();
    }
    // Scopes nest: a test's own zone ends before the fixture's UTC one, so each destructor puts
    // back what its constructor found. A variable that was unset before is removed again rather
    // than left empty.
    ~ZoneScope() {
        if (hadZone)
            setenv("TZ", saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Tells an unset TZ from one set to an empty text, since saved is empty in both cases and the
    // two can mean different zones.
    bool hadZone = false;
    std::string saved;
};

// The zone offset, sort column, clock and language are static in EventCalendarItem and so outlive
// a test. SetUp gives them known values and TearDown puts them back, otherwise one test's zone or
// clock would reach the next.
class CalendarEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventCalendarItem::SetZoneOffset(0);
        // The lambda reads the member at each call, so a test moves the clock simply by assigning
        // to now; nothing has to be set again.
        EventCalendarItem::SetClock([this] { return now; });
        EventCalendarItem::SetInterfaceLanguage([this] { return language; });
    }
    // The clock and language functions hold a pointer to this fixture and must be taken out before
    // it is destroyed.
    void TearDown() override {
        EventCalendarItem::SetClock(nullptr);
        EventCalendarItem::SetInterfaceLanguage(nullptr);
        EventCalendarItem::SetZoneOffset(0);
        EventCalendarItem::SetSortColumn(EventCalendarItem::DateColumn);
    }
    // An entry of the kind starting at 20:00 UTC on 10 May 2026.
    static EventCalendarDisplayItem Entry(std::int32_t kind) {
        // The minutes before and after, the room and the titles keep their defaults; a test that
        // depends on other values sets them itself.
        EventCalendarDisplayItem entry(kind);
        entry.date = Date(10, 5, 2026);
        entry.time = Time(20, 0);
        return entry;
    }
    // Being a member, the zone is set before SetUp runs and put back after TearDown, so the whole
    // test runs in UTC unless it opens a scope of its own.
    ZoneScope utc{"UTC"};
    std::time_t now = 0;
    std::int32_t language = 1;
};

// The entry is checked twice: first word by word from the raw buffer, which fixes the order on the
// wire, then through Read. A round trip alone would also pass if Write and Read shared the same
// wrong order.
TEST_F(CalendarEntryTest, TheWireFormReadsBackFieldByField) {
    EventCalendarDisplayItem entry = Entry(300);
    entry.status = 1;
    entry.roomId = 12;
    entry.firstText = "Simul";
    entry.secondText = "with the champion";
    entry.minutesBefore = 30;
    entry.minutesAfter = 90;
    entry.entryId = 77;
    entry.words = {1, 2, 3, 4};
    entry.SetTitle(0, SString("Simultan"));
    entry.SetTitle(9, SString("Simultaneous"));
    DataBuffer buffer;
    entry.Write(buffer);
    // Status, kind, date word, time word, then the first text's length and bytes.
    buffer.Rewind();
    EXPECT_EQ(buffer.ReadInt(), 1);
    EXPECT_EQ(buffer.ReadInt(), 300);
    // ReadInt gives a signed value, so it is cast before the comparison with the unsigned packed
    // word.
    EXPECT_EQ(static_cast<std::uint32_t>(buffer.ReadInt()), Date(10, 5, 2026).GetWord());
    EXPECT_EQ(static_cast<std::uint32_t>(buffer.ReadInt()), Time(20, 0).GetWord());
    // The 5 is the length of "Simul": a text goes out as its length followed by its bytes.
    EXPECT_EQ(buffer.ReadInt(), 5);
    buffer.Rewind();
    EventCalendarDisplayItem read;
    ASSERT_TRUE(read.Read(buffer));
    // Nothing may remain unread. Entries follow one another in a calendar message, so a reader
    // that stopped early would begin the next entry in the middle of this one.
    EXPECT_EQ(buffer.Available(), 0);
    EXPECT_EQ(read.status, 1);
    EXPECT_EQ(read.kind, 300);
    EXPECT_EQ(read.date.GetWord(), entry.date.GetWord());
    EXPECT_EQ(read.time.GetWord(), entry.time.GetWord());
    EXPECT_EQ(read.firstText, SString("Simul"));
    EXPECT_EQ(read.secondText, SString("with the champion"));
    EXPECT_EQ(read.minutesBefore, 30);
    EXPECT_EQ(read.minutesAfter, 90);
    EXPECT_EQ(read.entryId, 77);
    EXPECT_EQ(read.roomId, 12);
    EXPECT_EQ(read.GetTitle(9), SString("Simultaneous"));
    EXPECT_EQ(read.words, entry.words);
}

// With language 1 and just title 9 filled, the title column falls back to title 9. Once title 1
// exists it wins, although title 9 is still there.
TEST_F(CalendarEntryTest, TitlesFallBackToTheFirstOfLanguagesSevenToSeventeen) {
    EventCalendarDisplayItem entry = Entry(100);
    entry.SetTitle(9, SString("Lecture on endings"));
    language = 1;
    EXPECT_EQ(entry.GetCellText(EventCalendarItem::TitleColumn), SString("Lecture on endings"));
    entry.SetTitle(1, SString("Vortrag"));
    EXPECT_EQ(entry.GetCellText(EventCalendarItem::TitleColumn), SString("Vortrag"));
    // There are five columns, numbered from 0, so column 9 has no text of its own and gives the
    // question mark.
    EXPECT_EQ(entry.GetCellText(9), SString("?"));
}

// The entries keep their default minutes, and the cases expect a running time of one hour on each
// side of the start with both ends included: 3600 seconds after still runs, 3601 does not and
// takes picture 8. A cancelled entry does not run at all and takes picture 8 as soon as that time
// would begin, at -3600.
TEST_F(CalendarEntryTest, PicturesAndRunningTimesFollowTheClock) {
    struct Case {
        const char* name;
        std::int32_t kind;
        std::int32_t status;
        std::time_t offsetFromStart;
        bool running;
        std::int32_t image;
    };
    const Case cases[] = {
        {"show, two hours before", 100, 0, -7200, false, 0},
        {"show, one hour before", 100, 0, -3600, true, 0},
        {"show, at the start", 100, 0, 0, true, 0},
        {"show, one hour after", 100, 0, 3600, true, 0},
        {"show, just over an hour after", 100, 0, 3601, false, 8},
        {"tournament before its begin", 400, 0, -3601, false, 3},
        {"other kind", 700, 0, -7200, false, 7},
        {"kind 1", 1, 0, -7200, false, 7},
        {"cancelled, before its begin", 200, 1, -3601, false, 1},
        {"cancelled, at its begin", 200, 1, -3600, false, 8},
        {"cancelled, after its begin", 200, 1, -3599, false, 8},
    };
    for (const Case& c : cases) {
        EventCalendarDisplayItem entry = Entry(c.kind);
        entry.status = c.status;
        // The clock is set relative to the entry's own start, so the cases hold offsets in seconds
        // and do not depend on the date Entry uses.
        now = entry.GetStartTime() + c.offsetFromStart;
        EXPECT_EQ(entry.IsRunningNow(), c.running) << c.name;
        EXPECT_EQ(entry.GetImageIndex(), c.image) << c.name;
    }
}

// The offset counts minutes west of UTC, so UTC is the server's time plus the offset. With -60,
// 20:00 on the server is 19:00 UTC, which New York shows as 14:00 on 7 March and, with summer time
// begun, as 15:00 on 9 March.
TEST_F(CalendarEntryTest, TimesShowInTheLocalZoneAcrossDaylightSavingChanges) {
    struct Case {
        const char* zone;
        std::int32_t serverOffset; // minutes west of UTC
        PackedDate date;
        PackedTime time;
        const char* localDate;
        const char* localTime;
    };
    // The cases lie on both sides of each clock change, so a fixed difference between the zones
    // would fail one of every pair. 23:30 UTC on 31 December is 00:30 in Berlin, which must carry
    // the day, the month and the year.
    const Case cases[] = {
        // The server on UTC; Berlin changes on 29 March 2026.
        {"Europe/Berlin", 0, Date(28, 3, 2026), Time(18, 0), "28.03.2026", "19:00"},
        {"Europe/Berlin", 0, Date(29, 3, 2026), Time(18, 0), "29.03.2026", "20:00"},
        {"Europe/Berlin", 0, Date(31, 12, 2026), Time(23, 30), "01.01.2027", "00:30"},
        // New York changes on 8 March 2026; the server on central European time.
        {"America/New_York", -60, Date(7, 3, 2026), Time(20, 0), "07.03.2026", "14:00"},
        {"America/New_York", -60, Date(9, 3, 2026), Time(20, 0), "09.03.2026", "15:00"},
        {"America/New_York", 300, Date(1, 11, 2026), Time(12, 0), "01.11.2026", "12:00"},
        {"America/New_York", 300, Date(2, 11, 2026), Time(12, 0), "02.11.2026", "12:00"},
        {"America/New_York", 300, Date(31, 10, 2026), Time(12, 0), "31.10.2026", "13:00"},
    };
    for (const Case& c : cases) {
        // Opened inside the loop, so each case's zone is undone before the next one is set.
        const ZoneScope zone(c.zone);
        EventCalendarItem::SetZoneOffset(c.serverOffset);
        EventCalendarDisplayItem entry(100);
        entry.date = c.date;
        entry.time = c.time;
        EXPECT_EQ(std::string(entry.GetDateText().GetStr()), c.localDate)
            << c.zone << " " << c.date.ToText().GetStr();
        EXPECT_EQ(std::string(entry.GetTimeText().GetStr()), c.localTime)
            << c.zone << " " << c.date.ToText().GetStr();
    }
}

// The display item fills itself with the time in the server's zone, the plain EventCalendarItem
// with the local time. At 19:00 UTC with offset -60 the first holds 20 hours and the second, in
// New York's summer time, 15.
TEST_F(CalendarEntryTest, ANewEntryStartsNowInTheServersZone) {
    const ZoneScope zone("America/New_York");
    // The start is taken while the offset is still 0, so 20:00 counts as UTC here. Setting the
    // offset of -60 first would make the same fields stand for a moment one hour earlier.
    now = Entry(0).GetStartTime() - 3600; // 10 May 2026, 19:00 UTC, 20:00 for the server
    EventCalendarItem::SetZoneOffset(-60);
    EventCalendarDisplayItem shown(0);
    shown.SetToNow();
    EXPECT_EQ(std::string(shown.date.ToText().GetStr()), "10.05.2026");
    EXPECT_EQ(shown.time.GetHours(), 20u);
    // The stored hour is 20, yet the text shows 15:00: the fields stay in the server's zone and
    // are converted when they are shown.
    EXPECT_EQ(std::string(shown.GetTimeText().GetStr()), "15:00") << "15:00 in New York";
    EventCalendarItem local(0);
    local.SetToNow();
    EXPECT_EQ(local.time.GetHours(), 15u);
}

// A calendar message: the zone offset, the count, the entries as written.
DataBuffer CalendarMessage(std::int32_t offset,
                           const std::vector<EventCalendarDisplayItem>& entries,
                           std::int32_t count) {
    // The count comes from the caller and not from the vector's size, so a test can announce more
    // or fewer entries than really follow.
    DataBuffer payload;
    payload.WriteInt(offset);
    payload.WriteInt(count);
    for (const EventCalendarDisplayItem& entry : entries)
        entry.Write(payload);
    return payload;
}

// An entry as written up to its room id, then a title count and the further words.
DataBuffer EntryWithTitleCount(std::int32_t count) {
    DataBuffer buffer;
    // Written by hand because Write takes the number of titles from the entry itself and could not
    // produce a negative one.
    for (const std::int32_t word : {0, 100, 0, 0})
        buffer.WriteInt(word); // status, kind, date, time
    buffer.WriteString(SString("Lecture"));
    buffer.WriteString(SString());
    // The title count is the fifth word. The four zeros after it are the entry's further words,
    // which Read expects even when there are no titles.
    for (const std::int32_t word : {60, 60, 5, 10, count, 0, 0, 0, 0})
        buffer.WriteInt(word);
    // An empty block closes the entry. The case with a count of 0 must read back with it in place.
    buffer.BeginBlock();
    buffer.EndBlock();
    buffer.Rewind();
    return buffer;
}

// No titles at all is a valid entry, a negative count is not. For the length of a title the limit
// is 1000 characters inclusive, tested one below, at and one above it.
TEST_F(CalendarEntryTest, DamagedTitlesRefuseTheEntry) {
    EventCalendarDisplayItem read;
    DataBuffer none = EntryWithTitleCount(0);
    EXPECT_TRUE(read.Read(none)) << "an entry without titles";
    DataBuffer negative = EntryWithTitleCount(-1);
    EXPECT_FALSE(read.Read(negative)) << "a negative number of titles";

    struct Case {
        const char* name;
        std::size_t length;
        bool taken;
    };
    const Case cases[] = {{"a title of 999 characters", 999, true},
                          {"a title of 1000 characters", 1000, true},
                          {"a title of 1001 characters", 1001, false}};
    for (const Case& c : cases) {
        EventCalendarDisplayItem entry = Entry(100);
        entry.SetTitle(9, SString(std::string(c.length, 't').c_str()));
        // A second title follows the long one to show that all of the long one was consumed. If it
        // were cut short, the next title would be read from the wrong place.
        entry.SetTitle(10, SString("next"));
        DataBuffer buffer;
        entry.Write(buffer);
        buffer.Rewind();
        EXPECT_EQ(read.Read(buffer), c.taken) << c.name;
        if (c.taken)
            EXPECT_EQ(read.GetTitle(10), SString("next")) << c.name;
    }
}

// The lobby answers the room question of kind 4 with its room, or finally with none.
class RoomAnswer : public InquiryResponder {
public:
    // Questions of another class or kind get NoAnswer, so they stay open for other responders. The
    // room question is settled here either way: an unknown id gives FinalAnswer with a null room.
    // The answer points to this object's own member, so it is valid while the responder lives.
    std::int32_t Answer(void* query) override {
        auto* inquiry = static_cast<GlobalInquiry*>(query);
        if (inquiry->inquiryClass != LobbyInquiry::kInquiryClass ||
            inquiry->kind != EventCalendarItem::kRoomInquiry)
            return NoAnswer;
        inquiry->answer = inquiry->argument == room.roomId ? &room : nullptr;
        return FinalAnswer;
    }
    // Public so that a test can rename or renumber the room between two questions.
    GroupItem room;
};

TEST_F(CalendarEntryTest, TheRoomNameComesFromTheLobbysAnswerOrTheListedName) {
    // Declared before the responder, so the list is still there when the responder is destroyed at
    // the end of the test.
    InquiryList inquiries;
    EventCalendarDisplayItem entry = Entry(100);
    entry.roomId = 12;
    entry.knownRoomName = SString("Event Hall");
    EXPECT_EQ(entry.GetCellText(EventCalendarItem::RoomColumn), SString("Event Hall"))
        << "nobody answers";
    // The first check ran with no responder. From here on the lobby is asked, and its name is
    // preferred to the one stored in the entry.
    RoomAnswer lobby;
    lobby.room.roomId = 12;
    lobby.room.name = SString("Main Hall");
    EXPECT_EQ(entry.GetCellText(EventCalendarItem::RoomColumn), SString("Main Hall"));
    // Now the lobby answers finally, but with null, since 13 is not the entry's room 12. The
    // stored name must come back instead of an empty text.
    lobby.room.roomId = 13;
    EXPECT_EQ(entry.GetCellText(EventCalendarItem::RoomColumn), SString("Event Hall"))
        << "the lobby knows no such room";
}

// The hours 20, 18, 20, 19 belong to ids 1 to 4. Sorted, 18 and 19 come first as ids 2 and 4, then
// the two entries of 20:00 as 1 before 3, the order in which they arrived.
TEST_F(CalendarEntryTest, SortingByTimeKeepsEntriesOfOneTimeInTheirOrder) {
    std::vector<EventCalendarDisplayItem> entries;
    for (const unsigned hours : {20u, 18u, 20u, 19u}) {
        entries.push_back(Entry(100));
        entries.back().time = Time(hours, 0);
        // The size is taken after the push, so the ids begin at 1.
        entries.back().entryId = static_cast<std::int32_t>(entries.size());
    }
    EventCalendarItemList list;
    DataBuffer payload = CalendarMessage(0, entries, 4);
    ASSERT_EQ(list.ReadMessage(payload), 4);
    ASSERT_TRUE(list.Sort(EventCalendarItem::TimeColumn, false));
    std::vector<std::int32_t> order;
    for (int row = 0; row < list.GetItemCount(); ++row)
        order.push_back(list.GetElement(row)->entryId);
    EXPECT_EQ(order, (std::vector<std::int32_t>{2, 4, 1, 3}));
}

// Two bounds apply: the message's own count, even if more bytes follow, and kMaxEntries, even if
// the count and the bytes go beyond it. One entry over the limit is cut to the limit, and one
// under it is listed in full.
TEST_F(CalendarEntryTest, AMessageListsNoMoreEntriesThanItsCountAndTheLimit) {
    const std::vector<EventCalendarDisplayItem> two(2, Entry(100));
    EventCalendarItemList list;
    DataBuffer one = CalendarMessage(0, two, 1);
    EXPECT_EQ(list.ReadMessage(one), 1) << "the count, not the bytes, ends the list";
    DataBuffer none = CalendarMessage(0, two, 0);
    EXPECT_EQ(list.ReadMessage(none), 0);

    const std::vector<EventCalendarDisplayItem> many(EventCalendarItemList::kMaxEntries + 1,
                                                     Entry(100));
    DataBuffer limit = CalendarMessage(0, many, EventCalendarItemList::kMaxEntries + 1);
    EXPECT_EQ(list.ReadMessage(limit), EventCalendarItemList::kMaxEntries);
    const std::vector<EventCalendarDisplayItem> under(EventCalendarItemList::kMaxEntries - 1,
                                                      Entry(100));
    DataBuffer below = CalendarMessage(0, under, EventCalendarItemList::kMaxEntries - 1);
    EXPECT_EQ(list.ReadMessage(below), EventCalendarItemList::kMaxEntries - 1);
}

TEST_F(CalendarEntryTest, TheFiveColumnsHaveTheirWidthsAndOthersTheNarrowOne) {
    EventCalendarItemList list;
    // The first and last widths are for the columns just outside the range, -1 and kColumns, hence
    // the index column + 1 below.
    const int widths[] = {20, 220, 120, 80, 80, 56, 20};
    for (int column = -1; column <= EventCalendarItemList::kColumns; ++column)
        EXPECT_EQ(list.GetDefaultColumnWidth(column), widths[column + 1]) << "column " << column;
}

TEST_F(CalendarEntryTest, AnEntrysRoomIsNamedAsTheLobbysRoomListNamesIt) {
    EventCalendarDisplayItem entry = Entry(100);
    entry.roomId = 12;
    EventCalendarItemList list;
    DataBuffer payload = CalendarMessage(0, {entry}, 1);
    // The second argument gives a room's name by its id while the message is read. Nobody answers
    // room questions in this test, so the name shown must be the one stored at that time.
    ASSERT_EQ(list.ReadMessage(payload,
                               [](std::int32_t roomId) {
                                   return roomId == 12 ? SString("Event Hall") : SString();
                               }),
              1);
    EXPECT_EQ(std::string(list.GetCellText(0, EventCalendarItem::RoomColumn).GetStr()),
              "Event Hall");
    // The widths of the five columns fit the lobby's calendar pane.
    int width = 0;
    // The widths are 220, 120, 80, 80 and 56, together 556, which leaves 14 of the 570 free.
    for (int column = 0; column < EventCalendarItemList::kColumns; ++column)
        width += list.GetDefaultColumnWidth(column);
    EXPECT_LE(width, 570);
}

// An entry of kind 2 is read but not listed, so a count of 4 gives 3 rows. It must still be
// consumed in full, or the two entries behind it would be lost.
TEST_F(CalendarEntryTest, MessagesListTheEntriesButKindTwoAndStopAtADamagedOne) {
    std::vector<EventCalendarDisplayItem> entries;
    for (const std::int32_t kind : {100, 2, 300, 500}) {
        entries.push_back(Entry(kind));
        entries.back().entryId = kind;
    }
    // Nine days before the others, so the last entry read has to come first when sorted by date.
    entries[3].date = Date(1, 5, 2026);
    EventCalendarItemList list;
    DataBuffer payload = CalendarMessage(-120, entries, 4);
    EXPECT_EQ(list.ReadMessage(payload), 3);
    EXPECT_EQ(EventCalendarItem::GetZoneOffset(), -120);
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_TRUE(list.Sort(EventCalendarItem::DateColumn, false));
    EXPECT_EQ(list.GetElement(0)->entryId, 500) << "the earliest first";
    // GetElement follows the sorted rows, while GetElements keeps the order of the message.
    EXPECT_EQ(list.GetElements()[0].entryId, 100) << "sorting moves only the rows";
    EXPECT_EQ(
        static_cast<VectorRefListItem<EventCalendarDisplayItem>*>(list.GetItem(0))->GetImageIndex(),
        list.GetElement(0)->GetImageIndex());

    // A count far beyond the entries, then a text longer than allowed.
    DataBuffer endless = CalendarMessage(0, {entries[0]}, 0x7FFFFFFF);
    // The largest signed count must neither reserve room for that many entries nor loop on:
    // reading ends with the bytes, after one entry.
    EXPECT_EQ(list.ReadMessage(endless), 1);
    EventCalendarDisplayItem damaged = Entry(300);
    damaged.firstText = SString(std::string(150, 'x').c_str());
    DataBuffer broken = CalendarMessage(0, {entries[0], damaged, entries[2]}, 3);
    // The good entry behind the damaged one is dropped too, as there is no telling where it begins
    // once an entry fails to read.
    EXPECT_EQ(list.ReadMessage(broken), 1) << "reading ends at the damaged entry";

    EventCalendarItemList copy;
    copy.Assign(list);
    EXPECT_EQ(copy.GetItemCount(), 1);
    // The source is emptied before the copy is looked at, to show that Assign copies the entries
    // and does not share them.
    list.Clear();
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(copy.GetElement(0)->entryId, 100);
}

// The pane runs in a real window over a manager that records messages in sent instead of needing a
// server. Tests act through the pane or its list and then look at sent, edits and informed.
class CalendarPaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::EnsureGuiApplication();
        ZWInit();
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        catalogs = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(catalogs.get());
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(760, 300));
        host->Show();
        manager = std::make_unique<chattest::CapturingManager>(LogonIdentity("tester"), nullptr);
        output.Hear(*manager);
        manager->GetLocalPlayer()->userId = manager->GetOwnId();
        // Rank 9 makes the player a system operator and rank 3, used by some tests, an ordinary
        // member. It is set before the pane is made, because the pane chooses its tool bar buttons
        // from it.
        chattest::SetMemberRank(*manager->GetLocalPlayer(), 9);
        EventCalendarWin::Dialogs dialogs;
        // Stands for a user who types a title and presses OK. askPassword is left unset on
        // purpose, so the program's real password dialog opens and the driver can examine it.
        dialogs.editEntry = [this](EventCalendarItem& entry) {
            ++edits;
            entry.SetTitle(7, SString("Blitz arena"));
            return true;
        };
        dialogs.inform = [this](const SString& text) { informed.push_back(text.GetStr()); };
        dialogs.askOkCancel = [](const SString&) { return true; };
        EventCalendarWin::SetDialogs(std::move(dialogs));
        pane = std::make_unique<EventCalendarWin>(host.get(), manager.get());
        pane->SetPosSizePixel(Point(0, 0), Size(740, 280));
        pane->Show();
    }
    // The pane goes first, as it was given both the manager and the host window. The dialogs are
    // static and hold this fixture, so they are cleared as well.
    void TearDown() override {
        EventCalendarWin::SetDialogs({});
        pane.reset();
        manager.reset();
        host.reset();
        ardenix_testing::PumpUntil([] { return true; });
        ZWExit();
        // The global pointer is cleared here because the catalogue itself, a member, is destroyed
        // after TearDown.
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    // Copies the type and sub-type of each message and leaves sent as it is, so a test can still
    // look into single messages afterwards. Tests that want a fresh start clear sent themselves.
    std::vector<std::pair<int, int>> TakeSent() {
        std::vector<std::pair<int, int>> sent;
        for (const SocketsMessage& message : manager->sent)
            sent.emplace_back(message.type, message.subType);
        return sent;
    }

    LobbyTestBed bed;
    chattest::ChatFolder folder;
    RecordingDialogHost dialogHost;
    ModalDialogDriver driver;
    OutputListener output;
    std::unique_ptr<ProgramMessageManager> catalogs;
    std::unique_ptr<Window> host;
    std::unique_ptr<chattest::CapturingManager> manager;
    std::unique_ptr<EventCalendarWin> pane;
    int edits = 0;
    std::vector<std::string> informed;
};

// The rank is looked at on each request: the same pane sends sub-type 1 as an operator and 5 once
// the rank has dropped.
TEST_F(CalendarPaneTest, OperatorsRequestTheirCalendarMembersTheirs) {
    ASSERT_TRUE(manager->IsSysop());
    pane->RequestCalendar();
    chattest::SetMemberRank(*manager->GetLocalPlayer(), 3);
    pane->RequestCalendar();
    EXPECT_EQ(TakeSent(), (std::vector<std::pair<int, int>>{{230, 1}, {230, 5}}));
    EXPECT_EQ(manager->sent[0].userId, manager->GetOwnId());
    EXPECT_EQ(manager->sent[0].value, 1);
}

// The pane is made before the log-on tells the rank: the operator's buttons come with the
// first calendar request after it, and go again for a member.
TEST_F(CalendarPaneTest, TheOperatorsButtonsFollowTheRankKnownAtTheRequest) {
    const auto buttons = [this] {
        return pane->GetToolBar()->GetPCToolBarCtrl()->GetButtonCount();
    };
    // The pane was made in SetUp with rank 9, so this is the full number of buttons, against which
    // the late pane is measured below.
    const int operatorButtons = buttons();
    chattest::SetMemberRank(*manager->GetLocalPlayer(), 3);
    pane->RequestCalendar();
    EXPECT_EQ(buttons(), 1);
    // Made while the player is a member, so it begins with the one button. The new rank alone
    // changes nothing; the request that follows brings the others.
    auto late = std::make_unique<EventCalendarWin>(host.get(), manager.get());
    EXPECT_EQ(late->GetToolBar()->GetPCToolBarCtrl()->GetButtonCount(), 1);
    chattest::SetMemberRank(*manager->GetLocalPlayer(), 9);
    late->RequestCalendar();
    EXPECT_EQ(late->GetToolBar()->GetPCToolBarCtrl()->GetButtonCount(), operatorButtons);
    EXPECT_GT(operatorButtons, 1);
}

TEST_F(CalendarPaneTest, TheFirstAddAsksThePasswordMaskedAndWaitsForTheConfirmation) {
    bool masked = false;
    // Armed before the command, because the dialog is modal: ProcessMenuCommand does not return
    // until somebody has closed it.
    driver.Arm([&masked](plat::HWND dialog) {
        const plat::HWND edit = ModalDialogDriver::FirstChildOfClass(dialog, plat::WC_EDIT);
        masked = (plat::GetWindowStyle(edit) & plat::ES_PASSWORD) != 0;
        plat::SetWindowText(edit, "op3n-s3same");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_TRUE(pane->ProcessMenuCommand(EventCalendarWin::kCmdAdd));
    EXPECT_TRUE(masked) << "the password field shows no characters";
    // The password message is the sole one sent. The entry was edited, but no 230 message may go
    // out before the server has confirmed.
    ASSERT_EQ(TakeSent(), (std::vector<std::pair<int, int>>{{444, 0}}));
    SString sentPassword;
    ASSERT_TRUE(manager->sent[0].GetReadStream().ReadString(sentPassword, 100));
    EXPECT_EQ(sentPassword, SString("op3n-s3same"));
    EXPECT_EQ(informed, std::vector<std::string>{GetPlainMessageText(1145).GetStr()});
    EXPECT_EQ(edits, 1);
    // The password must not appear in any captured output line nor, in the loop below, in any text
    // shown to the user.
    for (const std::string& line : output.lines)
        EXPECT_EQ(line.find("op3n-s3same"), std::string::npos) << line;
    for (const std::string& text : informed)
        EXPECT_EQ(text.find("op3n-s3same"), std::string::npos);
    manager->sent.clear();

    // Takes the place of the server's confirmation, which reaches the pane from the lobby window.
    pane->SetAuthorised(true);
    EXPECT_TRUE(pane->ProcessMenuCommand(EventCalendarWin::kCmdAdd));
    EXPECT_EQ(driver.Pending(), 0u);
    // The add is followed by a request for the calendar. The pane does not put the entry into its
    // list itself but waits for the server's answer.
    ASSERT_EQ(TakeSent(), (std::vector<std::pair<int, int>>{{230, 2}, {230, 1}}));
    EventCalendarDisplayItem added;
    ASSERT_TRUE(added.Read(manager->sent[0].GetReadStream()));
    EXPECT_EQ(added.GetTitle(7), SString("Blitz arena"));
    EXPECT_EQ(added.roomId, manager->GetCurrentRoom().roomId);
    // Still the one text from the first attempt: the confirmed add shows none.
    EXPECT_EQ(informed.size(), 1u);
}

// The count of edits stays 0, so the password comes before the editor and a refusal ends the
// command there. No text is shown either, since the user cancelled knowingly.
TEST_F(CalendarPaneTest, ACancelledPasswordChangesNothing) {
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    pane->AddEntry();
    EXPECT_TRUE(manager->sent.empty());
    EXPECT_EQ(edits, 0);
    EXPECT_TRUE(informed.empty());
}

TEST_F(CalendarPaneTest, EditAndDeleteActOnTheSelectedEntryOnly) {
    pane->SetAuthorised(true);
    pane->EditEntry();
    pane->DeleteEntry();
    pane->OpenEntry();
    EXPECT_TRUE(manager->sent.empty()) << "nothing without a selection";
    EventCalendarDisplayItem entry(300);
    entry.entryId = 41;
    entry.roomId = 10;
    entry.SetTitle(7, SString("Simul"));
    SocketsMessage message(230, 1, 0);
    DataBuffer& payload = message.GetStream();
    payload.WriteInt(0);
    payload.WriteInt(1);
    entry.Write(payload);
    pane->OnCalendarMessage(message);
    ASSERT_EQ(pane->GetItems().GetItemCount(), 1);
    // The row can be selected once the calendar is listed. That happens at once here, being the
    // first calendar this pane receives.
    pane->GetListControl().Select(0, true);
    pane->EditEntry();
    pane->DeleteEntry();
    // Edit and delete each send their change and then ask for the calendar anew, so the delete
    // message is the third, at index 2.
    ASSERT_EQ(TakeSent(),
              (std::vector<std::pair<int, int>>{{230, 3}, {230, 1}, {230, 4}, {230, 1}}));
    EXPECT_EQ(manager->sent[2].aux2, 41) << "the entry id in the header's last word";
}

TEST_F(CalendarPaneTest, TheColumnsAreTitledAndOthersShowAQuestionMark) {
    EventCalendarItemList& list = pane->GetItems();
    const std::int32_t titles[] = {3285, 3286, 1324, 2229, 80};
    for (int column = 0; column < EventCalendarItemList::kColumns; ++column) {
        EXPECT_EQ(list.GetColumnTitle(column), GetPlainMessageText(titles[column]))
            << "column " << column;
        // Guards the comparison above, which would also hold if both sides were the same question
        // mark.
        EXPECT_NE(list.GetColumnTitle(column), SString("?")) << "column " << column;
    }
    EXPECT_EQ(list.GetColumnTitle(-1), SString("?"));
    EXPECT_EQ(list.GetColumnTitle(EventCalendarItemList::kColumns), SString("?"));
}

// The list's menu commands and the Return key act on the pane and answer as handled, so
// that nothing passes them on.
TEST_F(CalendarPaneTest, TheListsCommandsAndReturnAreHandledByThePane) {
    // Without this the delete command would open the password dialog, and no answer to it is armed
    // in this test.
    pane->SetAuthorised(true);
    EventCalendarDisplayItem entry(300);
    entry.entryId = 41;
    entry.roomId = 10;
    SocketsMessage message(230, 1, 0);
    DataBuffer& payload = message.GetStream();
    payload.WriteInt(0);
    payload.WriteInt(1);
    entry.Write(payload);
    pane->OnCalendarMessage(message);
    ASSERT_EQ(pane->GetItems().GetItemCount(), 1);
    EventCalendarListControl& list = pane->GetListControl();
    list.Select(0, true);
    manager->sent.clear();
    // The row stays listed and selected after this, because the list changes when the server's
    // answer comes. The Return key below relies on that.
    EXPECT_TRUE(list.OnCommand(EventCalendarWin::kCmdDelete));
    EXPECT_EQ(TakeSent(), (std::vector<std::pair<int, int>>{{230, 4}, {230, 1}}));
    EXPECT_TRUE(list.OnCommand(CloseMenu::kCloseCommand)) << "a pane outside a grid stays";
    manager->sent.clear();
    EXPECT_TRUE(list.KeyInput(KeyEvent(0, KeyCode(KEY_RETURN, 0, 0, 0), 0)));
    // Searched for by type, as opening an entry may send other messages too and their order is not
    // part of this test.
    const auto entered = std::find_if(manager->sent.begin(), manager->sent.end(),
                                      [](const SocketsMessage& sent) { return sent.type == 118; });
    EXPECT_NE(entered, manager->sent.end()) << "Return opens the entry: its room is asked for";
}

TEST_F(CalendarPaneTest, OpeningAnEntryAsksForItsUnknownRoomAndFollowsTheBestGameOfItsKind) {
    // Lets the current room follow games automatically. The entry's kind below is the same
    // constant as the watch mode expected at the end, so the kind must pass through unchanged.
    manager->GetCurrentRoom().flags = LobbySessionAssistant::kRoomAutoWatch;
    EventCalendarDisplayItem entry(LobbySessionAssistant::kAutoWatchTypeKind);
    entry.entryId = 42;
    entry.roomId = 77;
    entry.SetTitle(7, SString("Blitz final"));
    SocketsMessage message(230, 1, 0);
    DataBuffer& payload = message.GetStream();
    payload.WriteInt(0);
    payload.WriteInt(1);
    entry.Write(payload);
    pane->OnCalendarMessage(message);
    ASSERT_EQ(pane->GetItems().GetItemCount(), 1);
    pane->GetListControl().Select(0, true);
    manager->sent.clear();
    pane->OpenEntry();
    const auto asked = std::find_if(manager->sent.begin(), manager->sent.end(),
                                    [](const SocketsMessage& sent) { return sent.type == 118; });
    ASSERT_NE(asked, manager->sent.end()) << "the room the lobby does not know is asked for";
    // The room id travels in the header word aux2, as the entry id does in a delete message.
    EXPECT_EQ(asked->aux2, 77);
    LobbySessionAssistant* sessions = manager->GetSessionAssistant();
    ASSERT_NE(sessions, nullptr);
    EXPECT_TRUE(sessions->IsAutoWatchPending()) << "no games listed yet: it waits for them";
    EXPECT_EQ(sessions->GetAutoWatchMode(), LobbySessionAssistant::kAutoWatchTypeKind);
}

TEST_F(CalendarPaneTest, ScreenshotOfTheCalendarShowsARowPerEntry) {
    // The server is at offset -60 and Berlin has summer time in June, so the entries of 18:30,
    // 19:30 and 20:30 appear one hour later in the picture.
    const ZoneScope zone("Europe/Berlin");
    SocketsMessage message(230, 1, 0);
    DataBuffer& payload = message.GetStream();
    payload.WriteInt(-60);
    payload.WriteInt(3);
    const std::int32_t kinds[] = {100, 400, 600};
    const char* titles[] = {"Grandmaster lecture", "Weekend blitz tournament", "Chat evening"};
    for (int k = 0; k < 3; ++k) {
        EventCalendarDisplayItem entry(kinds[k]);
        entry.date = Date(static_cast<unsigned>(12 + k), 6, 2027);
        entry.time = Time(static_cast<unsigned>(18 + k), 30);
        entry.SetTitle(0, SString(titles[k]));
        entry.Write(payload);
    }
    pane->OnCalendarMessage(message);
    ardenix_testing::PumpUntil([] { return true; });
    const SavedPicture whole(pane->GetHWND(), "event_calendar.png");
    ListControl& list = pane->GetListControl();
    const SavedPicture picture(list.GetHWND(), "event_calendar-list.png");
    const CRectangle first = list.GetItemRect(0);
    // The distance between the tops of two neighbouring rows gives the row height. It must be
    // above 0, since the picture is cut into bands of this height.
    const int pitch = list.GetItemRect(1).Top() - first.Top();
    ASSERT_GT(pitch, 0) << "the calendar lists its entries";
    // Five bands are examined from the first row down: three with entries and two below them that
    // must stay empty. The threshold of 100 is above the ink of a row's picture alone, so a row
    // without its text fails.
    EXPECT_EQ(picture.InkedRows(first.Left(), first.Right(), first.Top(), pitch, 5, 100),
              (std::vector<bool>{true, true, true, false, false}))
        << "a row of text for each of the three entries (more ink than its picture alone) and "
           "none below";
}

} // namespace

namespace {

// A calendar answer of one entry titled by its number.
SocketsMessage CalendarOf(std::int32_t number) {
    // The number is both the id and the title, so a test can tell by entryId which calendar is
    // listed.
    EventCalendarDisplayItem entry(300);
    entry.entryId = number;
    entry.roomId = 10;
    entry.SetTitle(7, SString(std::to_string(number).c_str()));
    SocketsMessage message(230, 1, 0);
    DataBuffer& payload = message.GetStream();
    payload.WriteInt(0);
    payload.WriteInt(1);
    entry.Write(payload);
    return message;
}

} // namespace

// A server that sends calendar after calendar: the first is listed at once, those that come
// within the batch time wait for its end, and only the newest of them is listed then.
TEST_F(CalendarPaneTest, CalendarsComingInARowAreListedOnceABatchWithTheNewest) {
    SocketsMessage first = CalendarOf(1);
    pane->OnCalendarMessage(first);
    // Asserted and not merely expected, because the next line uses the first row.
    ASSERT_EQ(pane->GetItems().GetItemCount(), 1);
    EXPECT_EQ(pane->GetItems().GetElement(0)->entryId, 1);
    // Each of these comes within the batch time of the first and takes the place of the one
    // waiting, so calendars 2 to 99 are not listed at all.
    for (std::int32_t number = 2; number <= 100; ++number) {
        SocketsMessage next = CalendarOf(number);
        pane->OnCalendarMessage(next);
    }
    EXPECT_EQ(pane->GetItems().GetElement(0)->entryId, 1) << "nothing listed message by message";
    EXPECT_TRUE(pane->IsCalendarWaiting());
    // The batch timer gets its turn while messages are pumped. The list then goes straight from
    // calendar 1 to 100.
    EXPECT_TRUE(ardenix_testing::PumpUntil(
        [this] { return pane->GetItems().GetElement(0)->entryId == 100; }));
    // Listing the waiting calendar must also release it, or it would count as waiting for ever.
    EXPECT_FALSE(pane->IsCalendarWaiting());
}
