#include "app/core/sky/skyclock.h"

#include <chrono>
#include <ctime>
#include <utility>

std::function<double()>& SkyClock::SecondsSource() {
    static std::function<double()> source;
    return source;
}

std::function<int()>& SkyClock::ZoneSource() {
    static std::function<int()> source;
    return source;
}

double SkyClock::NowSeconds() {
    if (SecondsSource())
        return SecondsSource()();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

int SkyClock::MinutesWestOfUtc() {
    if (ZoneSource())
        return ZoneSource()();
    const std::time_t now = static_cast<std::time_t>(NowSeconds());
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(-local.tm_gmtoff / 60);
}

void SkyClock::Set(std::function<double()> seconds, std::function<int()> minutesWest) {
    SecondsSource() = std::move(seconds);
    ZoneSource() = std::move(minutesWest);
}
