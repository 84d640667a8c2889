#pragma once
// SkyClock: the one "now" of the sky and weather code (modified Julian dates, the local offset
// from universal time, the ages of the weather caches). It reads the system clock unless a
// test has set a clock of its own.
#include <functional>

class SkyClock {
public:
    // Seconds since 1970-01-01 0h UTC, with their fraction.
    static double NowSeconds();
    // Minutes west of UTC of the local time now, daylight saving included.
    static int MinutesWestOfUtc();
    // Replaces the system clock (seconds since 1970 UTC) and the local zone (minutes west of
    // UTC); an empty function restores the system's.
    static void Set(std::function<double()> seconds, std::function<int()> minutesWest = {});

private:
    static std::function<double()>& SecondsSource();
    static std::function<int()>& ZoneSource();
};
