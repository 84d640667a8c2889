// The event editor: the kind buttons (an unknown kind shows and saves as Other), the pattern of
// playing days as 32 characters and back, the four flags beside the entry's other bits, the
// start with its seconds cleared, minutes out of range keeping the dialog open, and the
// editor as the administrator sees it (screenshots/online_event_editor.png).
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/onlinedialogs/admin/ceventitemdia.h"
#include "app/onlinewin/calendar/eventcalendaritem.h"
#include "platform/controls/datetimepickcontrol.h"
#include "platform/system/clock.h"

#include <string>

namespace eventitemtest {

class EventItemTest : public EntryDialogTest {};

TEST_F(EventItemTest, ThePatternOfPlayingDaysReadsAndTypesBack) {
    const std::uint32_t word = 0x1 | 0x2 | 0x40;
    const SString text = CEventItemDia::PatternText(word);
    EXPECT_EQ(std::string(text.GetStr()), "1100001" + std::string(25, '0'));
    EXPECT_EQ(CEventItemDia::PatternWord(text), word);
    EXPECT_EQ(CEventItemDia::PatternWord(SString((std::string(32, '0') + "1").c_str())), 0x1u)
        << "a 33rd character counts for day 0";
    EXPECT_EQ(CEventItemDia::PatternWord(SString("x1?1")), 0xAu) << "other characters rest";
}

TEST_F(EventItemTest, KindsFlagsStartAndTextsComeBackEdited) {
    EventCalendarItem entry(350);
    entry.status = 0x1 | 0x2 | 0x40;
    entry.date.SetFields(14, 3, 2026);
    entry.time.SetFields(18, 30, 45, 0);
    entry.minutesBefore = 30;
    entry.minutesAfter = 90;
    entry.SetTitle(7, SString("Blitz evening"));
    entry.SetTitle(1, SString("Blitzabend"));
    entry.words[0] = 0x43;
    CEventItemDia dialog(nullptr, entry, 0);
    driver.Arm([&](plat::HWND window) {
        EXPECT_TRUE(Checked(window, CEventItemDia::kFirstKind + 6)) << "kind 350 shows Other";
        EXPECT_TRUE(Checked(window, CEventItemDia::kWeekly));
        EXPECT_FALSE(Checked(window, CEventItemDia::kDaily));
        EXPECT_EQ(Text(window, CEventItemDia::kDefaultText), "Blitz evening");
        EXPECT_EQ(Text(window, CEventItemDia::kPattern), "1100001" + std::string(25, '0'));
        EXPECT_EQ(Text(window, CEventItemDia::kBefore), "30");
        Screenshot(window, "online_event_editor");
        // Out of range: the dialog stays.
        Type(window, CEventItemDia::kBefore, "1441");
        ModalDialogDriver::Click(window, plat::IDOK);
        EXPECT_TRUE(plat::IsWindowVisible(window));
        Type(window, CEventItemDia::kBefore, "1440");
        ClickCheck(window, CEventItemDia::kDaily);
        ClickCheck(window, CEventItemDia::kWeekly);
        Type(window, CEventItemDia::kSecondText, "Schnellschach");
        Type(window, CEventItemDia::kPattern, "0011");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), plat::IDOK);
    EXPECT_EQ(entry.kind, 0) << "Other saves as 0";
    EXPECT_EQ(entry.status, 0x1 | 0x8 | 0x40) << "weekly off, daily on, other bits kept";
    EXPECT_EQ(entry.minutesBefore, 1440);
    EXPECT_EQ(entry.minutesAfter, 90);
    EXPECT_EQ(entry.GetTitle(1), SString("Schnellschach"));
    EXPECT_EQ(entry.words[0], 0xC);
    EXPECT_EQ(entry.date.GetDay(), 14u);
    EXPECT_EQ(entry.time.GetHours(), 18u);
    EXPECT_EQ(entry.time.GetMinutes(), 30u);
    EXPECT_EQ(entry.time.GetSeconds(), 0u) << "the seconds are cleared";
}

TEST_F(EventItemTest, KnownKindsKeepTheirButtons) {
    for (const std::int32_t kind : {100, 200, 300, 400, 500, 600})
        EXPECT_EQ(CEventItemDia::KindOfIndex(CEventItemDia::KindIndex(kind)), kind) << kind;
    EXPECT_EQ(CEventItemDia::KindOfIndex(CEventItemDia::KindIndex(0)), 0);
}

// The buttons past the known kinds, and before them, stand for no kind; an unknown kind takes
// the last button.
TEST_F(EventItemTest, TheButtonsOutsideTheKnownKindsStandForNoKind) {
    for (const int index : {-1, CEventItemDia::kKinds - 1, CEventItemDia::kKinds})
        EXPECT_EQ(CEventItemDia::KindOfIndex(index), 0) << index;
    EXPECT_EQ(CEventItemDia::KindIndex(700), CEventItemDia::kKinds - 1);
    EXPECT_EQ(CEventItemDia::KindIndex(100), 0);
}

TEST_F(EventItemTest, CancelLeavesTheEntry) {
    EventCalendarItem entry(100);
    entry.minutesBefore = 15;
    CEventItemDia dialog(nullptr, entry, 0);
    driver.Arm([](plat::HWND window) {
        Type(window, CEventItemDia::kBefore, "200");
        ModalDialogDriver::Click(window, plat::IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), plat::IDCANCEL);
    EXPECT_EQ(entry.minutesBefore, 15);
    EXPECT_EQ(entry.kind, 100);
}

} // namespace eventitemtest
