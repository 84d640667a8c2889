/*
 * Drives the picker purely through window messages, with a value going in as a SYSTEMTIME or as
 * raw text and coming back as shown text or as a parsed SYSTEMTIME. The answer to
 * DTM_GETSYSTEMTIME tells a good value, an empty field and unreadable text apart. The window class
 * has to be registered before a picker is created, and the parent records the WM_COMMAND messages
 * it is sent.
 */
#include "platform/controls/datetimepickcontrol.h"

#include "platform/controls/editcontrol.h"
#include "platform/controls/tests/controltesting.h"

#include <gtest/gtest.h>

namespace {

using namespace plat;

// A date set is shown as year-month-day and read back; a typed date is read; an empty field
// holds no date and a text that names no day is an error. Changes reach the parent as edits'
// do.
TEST(DateTimePickControlTest, ShowsTypedAndSetDates) {
    RecordingParent parent({WM_COMMAND}, WS_OVERLAPPEDWINDOW, 300, 100);
    RegisterDateTimePickClass();
    const HWND picker = CreateWindowEx(0, DATETIMEPICK_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, 120,
                                       20, parent.hwnd, 7);
    ASSERT_NE(picker, nullptr);
    SYSTEMTIME date;
    date.wYear = 1999;
    date.wMonth = 3;
    date.wDay = 7;
    // Single digits are padded with zeros, so month 3 and day 7 show as "03" and "07".
    SendMessage(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date));
    EXPECT_EQ(GetWindowText(picker), "1999-03-07");
    EXPECT_FALSE(parent.Words(WM_COMMAND).empty()) << "the field reports its change";
    SYSTEMTIME read;
    EXPECT_EQ(SendMessage(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&read)),
              GDT_VALID);
    EXPECT_EQ(read.wYear, 1999);
    EXPECT_EQ(read.wMonth, 3);
    EXPECT_EQ(read.wDay, 7);

    struct Case {
        const char* text;
        LRESULT answer;
    };
    // Month 13 is refused, not carried into the next year, and "2026-1-5x" fails because of the
    // one character left over after a readable date.
    for (const Case& test :
         {Case{"2026-12-14", GDT_VALID}, Case{"", GDT_NONE}, Case{"2026-13-01", GDT_ERROR},
          Case{"yesterday", GDT_ERROR}, Case{"2026-1-5x", GDT_ERROR}}) {
        SendMessage(picker, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(test.text));
        EXPECT_EQ(SendMessage(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&read)),
                  test.answer)
            << test.text;
    }
    // GDT_NONE needs no SYSTEMTIME, so the pointer is null; the text left by the last case is
    // wiped.
    SendMessage(picker, DTM_SETSYSTEMTIME, GDT_NONE, 0);
    EXPECT_EQ(GetWindowText(picker), "");
}

} // namespace

namespace {

using namespace plat;

// A time picker shows and reads hours and minutes; a text that names no time of day is an error.
TEST(DateTimePickControlTest, TimePickerShowsAndReadsTimesOfDay) {
    RecordingParent parent({WM_COMMAND}, WS_OVERLAPPEDWINDOW, 300, 100);
    RegisterDateTimePickClass();
    // DTS_TIMEFORMAT alone turns the same window class from dates to times.
    const HWND picker =
        CreateWindowEx(0, DATETIMEPICK_CLASS, "", WS_CHILD | WS_VISIBLE | DTS_TIMEFORMAT, 0, 0, 60,
                       20, parent.hwnd, 8);
    ASSERT_NE(picker, nullptr);
    SYSTEMTIME time{};
    time.wHour = 7;
    time.wMinute = 5;
    SendMessage(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
    EXPECT_EQ(GetWindowText(picker), "07:05");
    struct Case {
        const char* text;
        LRESULT answer;
        int hour;
        int minute;
    };
    // 24:00 and 12:60 lie one step past the last hour and the last minute. "0:00" shows that typed
    // hours need no leading zero, although shown ones have it.
    for (const Case& test : {Case{"23:30", GDT_VALID, 23, 30}, Case{"0:00", GDT_VALID, 0, 0},
                             Case{"24:00", GDT_ERROR, 0, 0}, Case{"12:60", GDT_ERROR, 0, 0},
                             Case{"", GDT_NONE, 0, 0}, Case{"noon", GDT_ERROR, 0, 0}}) {
        SendMessage(picker, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(test.text));
        SYSTEMTIME read{};
        EXPECT_EQ(SendMessage(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&read)),
                  test.answer)
            << test.text;
        // The zeros in the refused and empty rows are only fillers, so they are not compared.
        if (test.answer == GDT_VALID) {
            EXPECT_EQ(read.wHour, test.hour) << test.text;
            EXPECT_EQ(read.wMinute, test.minute) << test.text;
        }
    }
}

} // namespace
