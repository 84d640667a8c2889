/*
 * Reads the system's clocks and turns the readings into tick counts and calendar fields. The tick
 * count uses the monotonic clock, so setting the wall clock does not move it; both calendar
 * functions share one local-zone conversion.
 */
#include "platform/system/clock.h"

#include <time.h>

namespace plat {

std::uint32_t GetTickCount() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const std::uint64_t ms =
        std::uint64_t(ts.tv_sec) * 1000u + std::uint64_t(ts.tv_nsec) / 1000000u;
    // Keeping the low 32 bits makes the wrap: 4294967296 ms gives 0 again.
    return static_cast<std::uint32_t>(ms);
}

namespace {

// Breaks seconds since 1970 into local calendar fields; tzset makes a changed TZ count.
SYSTEMTIME BreakDownLocal(time_t seconds, long nanoseconds) {
    tzset();
    tm local{};
    SYSTEMTIME result;
    // When the conversion fails, all fields stay 0; month 0 tells such a result from a real date.
    if (localtime_r(&seconds, &local) == nullptr)
        return result;
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    result.wYear = static_cast<std::uint16_t>(local.tm_year + 1900);
    result.wMonth = static_cast<std::uint16_t>(local.tm_mon + 1);
    result.wDayOfWeek = static_cast<std::uint16_t>(local.tm_wday);
    result.wDay = static_cast<std::uint16_t>(local.tm_mday);
    result.wHour = static_cast<std::uint16_t>(local.tm_hour);
    result.wMinute = static_cast<std::uint16_t>(local.tm_min);
    result.wSecond = static_cast<std::uint16_t>(local.tm_sec);
    result.wMilliseconds = static_cast<std::uint16_t>(nanoseconds / 1000000);
    return result;
}

} // namespace

SYSTEMTIME GetLocalTime() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return BreakDownLocal(ts.tv_sec, ts.tv_nsec);
}

SYSTEMTIME LocalTimeFromUnix(std::int64_t seconds) {
    return BreakDownLocal(static_cast<time_t>(seconds), 0);
}

} // namespace plat
