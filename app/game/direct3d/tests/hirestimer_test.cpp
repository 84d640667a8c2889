// The frame timer of the 3-D windows: started, it gives the seconds since its last reading.
#include "app/game/direct3d/hirestimer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

TEST(HiResTimer, EachReadingGivesTheSecondsSinceTheLastOne) {
    HiResTimer& timer = HiResTimer::GetGlobalTimer();
    timer.Start();
    EXPECT_FALSE(timer.IsStopped());
    const double first = timer.GetElapsedTime();
    EXPECT_GE(first, 0.0);
    EXPECT_LT(first, 1.0) << "since the start, not since the clock's epoch";
    // Waits until the clock has moved on by 20 ms from after the first reading.
    const auto read = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - read < std::chrono::milliseconds(20)) {
    }
    const double second = timer.GetElapsedTime();
    EXPECT_GE(second, 0.020);
    EXPECT_LT(second, 60.0);
    EXPECT_LT(timer.GetElapsedTime(), second) << "from the last reading on";
}

} // namespace
