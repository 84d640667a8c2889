// The run's parameters and results in their wire forms, and the rate of a run.
#include "app/core/data/databuffer.h"
#include "app/online/tactics/tacticparams.h"
#include "app/online/tactics/tacticresults.h"
#include "app/online/tests/recordbytes.h"

#include <gtest/gtest.h>

#include <string>

using onlinetest::Bytes;
using onlinetest::BytesOf;
using onlinetest::ByteWriter;

TEST(TacticParamsTest, WritesOneBlockOfThreeWordsAndReadsItBack) {
    // Three different values, so that two swapped words would show.
    const TacticParams params{240, 45, 7};
    DataBuffer buffer;
    params.Write(buffer);
    // The expected bytes are put together by the test's own writer, so an error made alike in
    // Write and Read cannot hide.
    ByteWriter inner;
    inner.I32(240).I32(45).I32(7);
    EXPECT_EQ(BytesOf(buffer), inner.AsBlock());

    TacticParams read;
    DataBuffer again = ByteWriter().Append(inner.AsBlock()).Buffer();
    ASSERT_TRUE(read.Read(again));
    EXPECT_EQ(read, params);
}

TEST(TacticParamsTest, ACutBlockLeavesTheParametersAlone) {
    ByteWriter words;
    words.I32(240).I32(45).I32(7);
    const Bytes whole = words.AsBlock();
    ByteWriter shortLength;
    // The first word is the stated length, 8, yet all twelve bytes of words follow. It is the
    // length that must be refused here, not missing data.
    shortLength.I32(8).I32(240).I32(45).I32(7);
    const struct {
        std::string name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"three bytes of the length", Bytes(whole.begin(), whole.begin() + 3)},
        {"the length only", Bytes(whole.begin(), whole.begin() + 4)},
        {"one byte short", Bytes(whole.begin(), whole.end() - 1)},
        {"a length of two words", shortLength.bytes},
    };
    for (const auto& c : cases) {
        TacticParams read;
        DataBuffer buffer = ByteWriter().Append(c.bytes).Buffer();
        EXPECT_FALSE(read.Read(buffer)) << c.name;
        // The words sent, 240, 45 and 7, all differ from the defaults 300, 60 and 0, so even a
        // single field assigned too early would be noticed.
        EXPECT_EQ(read, TacticParams()) << c.name;
    }
}

TEST(TacticParamsTest, TheTaskClockIsTheTaskTimeAndOneHundredth) {
    const TimeControl period = TacticParams{300, 60, 0}.GetClockPeriod();
    EXPECT_EQ(period.time, 6001);
    EXPECT_EQ(period.increment, 0);
    // Plain numbers instead of the constants' names: the test fails if the value behind
    // kRestOfGame or NoFirstMoveMinimum changes.
    EXPECT_EQ(period.moves, 1000);
    EXPECT_EQ(period.kind, 6);
}

TEST(TacticResultsTest, WritesTheOuterAndResultsBlocksAndReadsThemBack) {
    TacticResults results(TacticParams{300, 60, 0});
    results.AddSolved(1200);
    // The 9000 hundredths are capped at the task time of 6000, so the used time expected below is
    // 1200 + 6000 = 7200.
    results.AddFailed(9000);
    // Neither Add method touches these two values, so the test sets them itself; the negative one
    // shows that the sign survives the trip.
    results.firstServerValue = 1650;
    results.secondServerValue = -4;
    DataBuffer buffer;
    results.Write(buffer);

    ByteWriter params;
    params.I32(300).I32(60).I32(0);
    ByteWriter inner;
    inner.Append(params.AsBlock()).I32(1).I32(1).I32(1200).I32(7200).I32(1650).I32(-4);
    EXPECT_EQ(BytesOf(buffer), ByteWriter().Append(inner.AsBlock()).AsBlock());

    TacticResults read;
    DataBuffer again = ByteWriter().Append(ByteWriter().Append(inner.AsBlock()).AsBlock()).Buffer();
    ASSERT_TRUE(read.Read(again));
    EXPECT_EQ(read, results);
}

TEST(TacticResultsTest, CutResultsAreRefusedWhole) {
    TacticResults results(TacticParams{300, 60, 0});
    results.AddSolved(500);
    DataBuffer buffer;
    results.Write(buffer);
    const Bytes whole = BytesOf(buffer);
    // The whole record is 48 bytes: three length words, three parameters and six counters. Steps
    // of 5 place cuts in the nested length words, the parameters and the counters.
    for (std::size_t length = 0; length < whole.size(); length += 5) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<long>(length));
        DataBuffer damaged = ByteWriter().Append(cut).Buffer();
        TacticResults read;
        EXPECT_FALSE(read.Read(damaged)) << length << " bytes";
        // Cuts from 25 bytes on come after a complete parameter block, and still nothing of the
        // record may be taken over.
        EXPECT_EQ(read, TacticResults()) << length << " bytes";
    }
}

TEST(TacticResultsTest, AFailedTaskCountsAtMostTheTaskTime) {
    TacticResults results(TacticParams{300, 60, 0});
    results.AddFailed(9000);
    // The cap applies to each failure by itself: 9000 counts as 6000, while 2500 is under the task
    // time and counts in full.
    results.AddFailed(2500);
    EXPECT_EQ(results.failed, 2);
    EXPECT_EQ(results.usedTime, 6000 + 2500);
    EXPECT_EQ(results.solvedTime, 0);
}

// solvedTime is the total for all solved tasks, failedTime the time of each single failure; both
// are in hundredths.
struct RateCase {
    std::string name;
    int solved;
    int solvedTime;
    int failed;
    int failedTime;
    double rate;
};

class TacticRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(TacticRate, CountsSolvedTasksAMinuteLessTheFailures) {
    const RateCase& c = GetParam();
    TacticResults results(TacticParams{300, 60, 0});
    // The total is shared out evenly in whole numbers, so it should divide by the number solved:
    // 30000 over 10 tasks adds 3000 each.
    for (int i = 0; i < c.solved; ++i)
        results.AddSolved(c.solvedTime / c.solved);
    for (int i = 0; i < c.failed; ++i)
        results.AddFailed(c.failedTime);
    EXPECT_NEAR(results.GetRate(), c.rate, 0.001);
}

// One failure of a minute: 61 × 200 × 1 + 2 × 30000 − 36000 = 36200, and 10 × 6000 = 60000 is
// divided by it. Without failures the divisor is just the solved time, so four tasks in 100
// hundredths give 24000 / 100 = 240, while 96 hundredths fall below the limit and give 0.5.
INSTANTIATE_TEST_SUITE_P(
    Runs, TacticRate,
    ::testing::Values(RateCase{"TenSolvedInFiveMinutes", 10, 30000, 0, 0, 2.0},
                      RateCase{"OneFailureOfAMinute", 10, 30000, 1, 6000, 60000.0 / 36200.0},
                      RateCase{"TwoSolvedGiveHalf", 2, 200, 0, 0, 0.5},
                      RateCase{"SolvedInstantlyGiveHalf", 5, 50, 0, 0, 0.5},
                      RateCase{"ThreeSolvedFast", 3, 300, 0, 0, 60.0},
                      RateCase{"FourSolvedInASecond", 4, 100, 0, 0, 240.0},
                      RateCase{"FourSolvedInLessThanASecond", 4, 96, 0, 0, 0.5}),
    [](const auto& info) { return info.param.name; });

TEST(TacticResultsTest, ForgedCountersNeverDivideByZero) {
    TacticResults forged;
    forged.solved = 5;
    forged.solvedTime = 1000;
    // Twice the solved time less the used time is exactly 0, and no failure adds to it, so the
    // rate falls back to 0.5.
    forged.usedTime = 2000;
    EXPECT_EQ(forged.GetRate(), 0.5);
    EXPECT_EQ(TacticResults().GetRateText(), "0.5 [pos/min]");
}
