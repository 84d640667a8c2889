/*
 * Checks that the counter never runs backwards at its fixed rate and that the process can be held
 * to one processor and then given back the mask it had. The first mask read is what the affinity
 * test restores at its end.
 */
#include "platform/system/perfcounter.h"

#include <gtest/gtest.h>

TEST(PerfCounter, CountsForwardAtItsFrequency) {
    std::int64_t frequency = 0;
    ASSERT_TRUE(plat::QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(frequency, 1000000000) << "the counter counts nanoseconds";
    std::int64_t first = 0;
    std::int64_t second = 0;
    ASSERT_TRUE(plat::QueryPerformanceCounter(&first));
    ASSERT_TRUE(plat::QueryPerformanceCounter(&second));
    EXPECT_GE(second, first);
    EXPECT_GE(plat::GetNumberOfProcessors(), 1u);
}

TEST(PerfCounter, AffinityCanBeNarrowedAndRestored) {
    std::uint64_t mask = 0;
    ASSERT_TRUE(plat::GetProcessAffinityMask(&mask));
    ASSERT_NE(mask, 0u);
    // ~mask + 1 is the negative of mask, so the lowest set bit alone survives: 1100 and ...0100
    // give 0100.
    const std::uint64_t lowest = mask & (~mask + 1);
    EXPECT_TRUE(plat::SetProcessAffinityMask(lowest));
    std::uint64_t narrowed = 0;
    plat::GetProcessAffinityMask(&narrowed);
    EXPECT_EQ(narrowed, lowest);
    plat::SwitchToThread();
    EXPECT_TRUE(plat::SetProcessAffinityMask(mask));
    std::uint64_t restored = 0;
    plat::GetProcessAffinityMask(&restored);
    EXPECT_EQ(restored, mask);
}
