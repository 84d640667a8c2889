/*
 * Draws bounded random integers from one engine seeded by the clock.
 */
#include "app/shell/standinglobals.h"

#include <chrono>

RandomGenerator::RandomGenerator()
    : engine_(
          static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {
}

int RandomGenerator::GetNumber(int n) {
    if (n < 1)
        return 0;
    // Both bounds are inclusive: n = 6 gives 0 to 5.
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}
