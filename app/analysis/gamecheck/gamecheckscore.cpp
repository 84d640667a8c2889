/*
 * Weighs a check's counters into one total and scales the entered seconds down to a bounded base
 * time.
 */
#include "app/analysis/gamecheck/gamecheckscore.h"

#include <algorithm>
#include <cmath>

std::int32_t GameCheckScore::Total() const {
    return 3 * good3 + 2 * (good2a + good2b + 4 * bonus8 + 2 * good4 - startMissed - lost) +
           missed1 + tactic1;
}

void GameCheckOptions::SetEnteredTime(std::int32_t seconds) {
    // Entered 20 gives 15.38, stored as 15.
    const auto stored = static_cast<std::int32_t>(std::lround(seconds / 1.3));
    timePerMove = std::clamp(stored, kMinTime, kMaxTime);
}
