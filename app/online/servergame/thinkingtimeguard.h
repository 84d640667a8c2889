#pragma once
// ThinkingTimeGuard: how much of the opponent's reported thinking time a played server game
// charges to his clock. The opponent's own client measures the time, so that the transmission
// delay never costs him time; but the report is his client's word. The charge stays within what
// this side measured, give or take the tolerance: never below 0, never below the measured time
// less the tolerance (a forged short time), never above the measured time plus the tolerance.
#include <cstdint>

class ThinkingTimeGuard {
public:
    // The least tolerance in hundredths of a second (the lag that is still reported as none).
    static constexpr std::int32_t kMinimumTolerance = 300;
    // The most: forged reports raise the lag average, which must not widen the tolerance
    // without bound.
    static constexpr std::int32_t kMaximumTolerance = 1000;

    // The tolerance for the lag average before the move: twice the average, within the least
    // and the most tolerance.
    static std::int32_t ToleranceFor(std::int32_t lagAverage);
    // The time charged for the report when this side measured the time (hundredths each).
    static std::int32_t Charge(std::int32_t reported, std::int32_t measured,
                               std::int32_t tolerance);
};
