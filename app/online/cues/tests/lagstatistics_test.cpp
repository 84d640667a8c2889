// The lag statistics of a server game: the ring limits a spike, the totals keep it.
#include "app/online/cues/lagstatistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

LagStatistics Filled(const std::vector<int>& samples) {
    LagStatistics lag;
    for (const int sample : samples)
        lag.Add(sample);
    return lag;
}

TEST(LagStatistics, ASpikeIsLimitedInTheRingButCountsInFull) {
    const LagStatistics lag = Filled({100, 120, 110, 900});
    EXPECT_EQ(lag.GetRingSample(3), 240) << "twice the ring's largest, 120";
    EXPECT_EQ(lag.GetLargest(), 900);
    EXPECT_EQ(lag.GetSmallest(), 100);
    EXPECT_EQ(lag.GetCount(), 4);
    EXPECT_EQ(lag.Average(), (1230 + 2) / 4);
    EXPECT_EQ(lag.RecentAverage(), (570 + 2) / 4);
}

TEST(LagStatistics, RecentAverageNeedsThreeSamples) {
    EXPECT_EQ(Filled({50, 70}).RecentAverage(), 0);
    EXPECT_EQ(Filled({50, 70, 90}).RecentAverage(), 70);
    EXPECT_EQ(Filled({}).Average(), 0);
}

TEST(LagStatistics, SamplesOfZeroOrLessAreIgnored) {
    LagStatistics lag;
    EXPECT_EQ(lag.Add(0), 0);
    EXPECT_EQ(lag.Add(-5), 0);
    EXPECT_EQ(lag.GetCount(), 0);
    EXPECT_EQ(lag.GetSmallest(), INT_MAX);
    EXPECT_EQ(lag.GetRingSample(0), -1);
}

TEST(LagStatistics, TheRingWrapsAfterFiveAndKeepsItsFill) {
    LagStatistics lag;
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(lag.Add(10 * k), k);
    EXPECT_EQ(lag.Add(60), 5);
    EXPECT_EQ(lag.GetRingSample(0), 60) << "the sixth replaces the first";
    EXPECT_EQ(lag.RecentAverage(), (60 + 20 + 30 + 40 + 50 + 2) / 5);
}

TEST(LagStatistics, FormatShowsTheAverageAndTheLargestInSeconds) {
    EXPECT_EQ(std::string(Filled({100, 120, 110, 900}).Format().GetStr()),
              " (Lag: Av=3.08s, max=9.00s)");
    EXPECT_EQ(std::string(LagStatistics().Format().GetStr()), " (Lag: Av=0.00s, max=0.00s)");
    // Small lags: the largest never reads below the average.
    EXPECT_EQ(std::string(Filled({2, 3, 4}).Format().GetStr()), " (Lag: Av=0.03s, max=0.04s)");
}

// A spike is limited to twice the ring's largest while that doubling cannot overflow: at half of
// the largest value and below, not above.
TEST(LagStatistics, TheSpikeLimitHoldsUpToHalfTheLargestValue) {
    EXPECT_EQ(Filled({INT_MAX / 2, INT_MAX}).GetRingSample(1), INT_MAX / 2 * 2);
    EXPECT_EQ(Filled({INT_MAX / 2 + 1, INT_MAX}).GetRingSample(1), INT_MAX);
    EXPECT_EQ(Filled({INT_MAX / 2 - 1, INT_MAX}).GetRingSample(1), (INT_MAX / 2 - 1) * 2);
}

} // namespace
