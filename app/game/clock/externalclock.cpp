/*
 * Stores both times with the instant of setting and works out the running side's remainder at each
 * query, so no timer is needed and reading changes nothing.
 */
#include "app/game/clock/externalclock.h"

#include <algorithm>
#include <limits>

ExternalClock::ExternalClock(const ClockTickSource& ticks) : ticks(ticks) {
    setAt = ticks.NowHundredths();
}

void ExternalClock::Set(std::int32_t whiteTime, std::int32_t blackTime, bool black) {
    if (whiteTime >= 0)
        white = whiteTime;
    if (blackTime >= 0)
        this->black = blackTime;
    blackToMove = black;
    setAt = ticks.NowHundredths();
}

// A value of 5000 read 120 hundredths after the setting gives 4880, and it goes below 0 once the
// time is used up. The 64-bit difference and the lower bound keep a long wait from wrapping round.
std::int32_t ExternalClock::Running(std::int32_t value) const {
    const std::int64_t left = std::int64_t{value} - (ticks.NowHundredths() - setAt);
    return static_cast<std::int32_t>(
        std::max<std::int64_t>(left, std::numeric_limits<std::int32_t>::min()));
}

std::int32_t ExternalClock::GetWhiteTime() const {
    return blackToMove ? white : Running(white);
}

std::int32_t ExternalClock::GetBlackTime() const {
    return blackToMove ? Running(black) : black;
}
