/*
 * Reads the steady clock in whole hundredths, dropping the rest: 19 ms counts as 1.
 */
#include "app/game/clock/clockticksource.h"

#include <chrono>

std::int64_t SteadyClockTickSource::NowHundredths() const {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count() / 10;
}
