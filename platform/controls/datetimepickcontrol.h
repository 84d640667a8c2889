#pragma once
// The platform's date picker (class "SysDateTimePick32"): a one-line field that shows a date
// as year, month and day ("2026-12-14") and lets the user type it; with DTS_TIMEFORMAT it shows
// a time of day as hours and minutes ("20:00") instead. It is an edit underneath;
// DTM_SETSYSTEMTIME shows a calendar date or time and DTM_GETSYSTEMTIME reads the typed one back.
#include "platform/system/clock.h"
#include "platform/window/window.h"

namespace plat {

// The class name of the date picker.
inline constexpr const char* DATETIMEPICK_CLASS = "SysDateTimePick32";

// The style of a time picker.
constexpr DWORD DTS_TIMEFORMAT = 0x0009;

// Messages: lParam points to a SYSTEMTIME.
constexpr UINT DTM_GETSYSTEMTIME = 0x1001;
constexpr UINT DTM_SETSYSTEMTIME = 0x1002;
// Answers of DTM_GETSYSTEMTIME and the wParam of DTM_SETSYSTEMTIME: a date is shown; none is
// shown; the text is no date.
constexpr LRESULT GDT_VALID = 0;
constexpr LRESULT GDT_NONE = 1;
constexpr LRESULT GDT_ERROR = -1;

// Registers the date picker's class (once; later calls do nothing).
void RegisterDateTimePickClass();

} // namespace plat
