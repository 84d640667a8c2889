/*
 * Turns a one-line edit into a date or time field whose value exists only as the window text.
 * Setting a value formats it and sends it on as WM_SETTEXT; asking for it parses the text afresh,
 * so there is no second copy to keep in step. Messages other than these two and WM_CREATE go
 * straight to EditWindowProc.
 */
#include "platform/controls/datetimepickcontrol.h"

#include "platform/controls/editcontrol.h"

#include <cstdio>
#include <string>

namespace plat {

namespace {

constexpr std::size_t kDateLength = 10;
constexpr std::size_t kTimeLength = 5;

bool IsTimePicker(HWND hwnd) {
    // DTS_TIMEFORMAT has two bits, so the whole mask is compared; one of them alone still means a
    // date picker.
    return (GetWindowStyle(hwnd) & DTS_TIMEFORMAT) == DTS_TIMEFORMAT;
}

// The date of a "year-month-day" text; false when the text is none or names no day.
bool ParseDate(const std::string& text, SYSTEMTIME& date) {
    unsigned year = 0;
    unsigned month = 0;
    unsigned day = 0;
    char rest = 0;
    // The trailing %c catches leftovers: "2026-12-14" gives 3 conversions, "2026-12-14x" gives 4
    // and "2026-12" gives 2, so exactly 3 is accepted.
    if (std::sscanf(text.c_str(), "%u-%u-%u%c", &year, &month, &day, &rest) != 3)
        return false;
    if (year < 1601 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    date = SYSTEMTIME{};
    date.wYear = static_cast<std::uint16_t>(year);
    date.wMonth = static_cast<std::uint16_t>(month);
    date.wDay = static_cast<std::uint16_t>(day);
    return true;
}

// The time of an "hours:minutes" text; false when the text names no time of day.
bool ParseTime(const std::string& text, SYSTEMTIME& time) {
    unsigned hour = 0;
    unsigned minute = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%u:%u%c", &hour, &minute, &rest) != 2)
        return false;
    if (hour > 23 || minute > 59)
        return false;
    time = SYSTEMTIME{};
    time.wHour = static_cast<std::uint16_t>(hour);
    time.wMinute = static_cast<std::uint16_t>(minute);
    return true;
}

std::string TimeText(const SYSTEMTIME& time) {
    char text[16] = {};
    std::snprintf(text, sizeof text, "%02u:%02u", unsigned{time.wHour}, unsigned{time.wMinute});
    return text;
}

std::string DateText(const SYSTEMTIME& date) {
    // Room for any field values, five digits each, so that no text is ever cut.
    char text[20] = {};
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", unsigned{date.wYear}, unsigned{date.wMonth},
                  unsigned{date.wDay});
    return text;
}

LRESULT DateTimePickProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case DTM_GETSYSTEMTIME: {
        const std::string text = GetWindowText(hwnd);
        if (text.empty())
            return GDT_NONE;
        auto* date = reinterpret_cast<SYSTEMTIME*>(lParam);
        // Parsed into a local first, so the caller's structure stays untouched on GDT_ERROR. With
        // a null lParam the answer alone tells whether the text is valid.
        SYSTEMTIME read;
        if (!(IsTimePicker(hwnd) ? ParseTime(text, read) : ParseDate(text, read)))
            return GDT_ERROR;
        if (date)
            *date = read;
        return GDT_VALID;
    }
    case DTM_SETSYSTEMTIME: {
        const auto* date = reinterpret_cast<const SYSTEMTIME*>(lParam);
        std::string text;
        // Any other wParam, or a null pointer, leaves the text empty, which DTM_GETSYSTEMTIME
        // later answers with GDT_NONE.
        if (wParam == static_cast<WPARAM>(GDT_VALID) && date)
            text = IsTimePicker(hwnd) ? TimeText(*date) : DateText(*date);
        SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        return 1;
    }
    case WM_CREATE: {
        const LRESULT answer = EditWindowProc(hwnd, message, wParam, lParam);
        // Must follow the edit's own WM_CREATE, which makes the state that holds the limit; sent
        // earlier, the limit would be lost.
        EditWindowProc(hwnd, EM_LIMITTEXT, IsTimePicker(hwnd) ? kTimeLength : kDateLength, 0);
        return answer;
    }
    default:
        return EditWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

void RegisterDateTimePickClass() {
    RegisterEditClass();
    if (!IsClassRegistered(DATETIMEPICK_CLASS))
        RegisterClass(WNDCLASS{DATETIMEPICK_CLASS, &DateTimePickProc});
}

} // namespace plat
