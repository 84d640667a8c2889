/*
 * Keeps a reported time within a band around the measured one; the functions hold no state, and
 * the band's width comes from the lag average.
 */
#include "app/online/servergame/thinkingtimeguard.h"

#include <algorithm>

std::int32_t ThinkingTimeGuard::ToleranceFor(std::int32_t lagAverage) {
    return std::clamp(2 * std::max(lagAverage, 0), kMinimumTolerance, kMaximumTolerance);
}

std::int32_t ThinkingTimeGuard::Charge(std::int32_t reported, std::int32_t measured,
                                       std::int32_t tolerance) {
    measured = std::max(measured, 0);
    tolerance = std::max(tolerance, 0);
    // Measured 200 with tolerance 300 allows 0 to 500, so a report of 900 is charged as 500.
    const std::int32_t lowest = std::max(0, measured - tolerance);
    const std::int32_t highest = measured + tolerance;
    return std::clamp(reported, lowest, highest);
}
