/*
 * Measures the time between successive calls in nanosecond counts and answers it in seconds.
 */
#include "app/game/direct3d/hirestimer.h"

#include <chrono>

namespace {

// Counts per second of the clock.
constexpr double kFrequency = 1e9;

} // namespace

HiResTimer& HiResTimer::GetGlobalTimer() {
    static HiResTimer timer;
    return timer;
}

std::int64_t HiResTimer::Now() const {
    if (stopTime != 0)
        return stopTime;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void HiResTimer::Start() {
    if (!available)
        return;
    const std::int64_t now = Now();
    if (stopped)
        baseTime += now - stopTime;
    // Cleared before the next Now(), which would otherwise answer the stop time instead of the
    // clock.
    stopTime = 0;
    lastElapsedTime = Now();
    stopped = false;
}

double HiResTimer::GetElapsedTime() {
    if (!available)
        return -1.0;
    const std::int64_t now = Now();
    const double seconds = double(now - lastElapsedTime) / kFrequency;
    // This reading starts the next interval: readings of 1000000000 and 1500000000 give 0.5.
    lastElapsedTime = now;
    return seconds;
}
