#pragma once
// Time sources of the platform: the millisecond tick count and the local calendar time.
#include <cstdint>

namespace plat {

// Milliseconds since an arbitrary fixed point (system start); wraps after 49.7 days
// like the 32-bit tick count callers expect.
std::uint32_t GetTickCount();

// A calendar time broken into its fields (month 1-12, day of week 0 = Sunday).
struct SYSTEMTIME {
    std::uint16_t wYear = 0;
    std::uint16_t wMonth = 0;
    std::uint16_t wDayOfWeek = 0;
    std::uint16_t wDay = 0;
    std::uint16_t wHour = 0;
    std::uint16_t wMinute = 0;
    std::uint16_t wSecond = 0;
    std::uint16_t wMilliseconds = 0;
};

// The current time in the user's time zone (the TZ variable or the system's zone).
SYSTEMTIME GetLocalTime();

// The given count of seconds since 1970 as a calendar time in the user's time zone.
SYSTEMTIME LocalTimeFromUnix(std::int64_t seconds);

} // namespace plat
