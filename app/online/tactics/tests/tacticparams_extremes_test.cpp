// A tactics run's task time from the server at the ends of its word: the task's clock holds
// the time in hundredths without wrapping, a time below 0 as none.
#include "app/online/tactics/tacticparams.h"
#include "app/online/tactics/tacticresults.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace tacticextremes {

constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();

struct TaskCase {
    const char* name;
    std::int32_t seconds;
    std::int32_t hundredths;
};

std::ostream& operator<<(std::ostream& out, const TaskCase& c) {
    return out << c.name;
}

class TaskTime : public ::testing::TestWithParam<TaskCase> {};

TEST_P(TaskTime, FitsTheClock) {
    TacticParams params;
    params.taskSeconds = GetParam().seconds;
    EXPECT_EQ(params.GetTaskHundredths(), GetParam().hundredths);
    const TimeControl period = params.GetClockPeriod();
    EXPECT_EQ(period.time, GetParam().hundredths + 1);
}

INSTANTIATE_TEST_SUITE_P(
    TacticParams, TaskTime,
    ::testing::Values(TaskCase{"Lowest", std::numeric_limits<std::int32_t>::min(), 0},
                      TaskCase{"BelowZero", -1, 0}, TaskCase{"None", 0, 0},
                      TaskCase{"AMinute", 60, 6000}, TaskCase{"LongestWhole", 21474836, 2147483600},
                      TaskCase{"JustTooLong", 21474837, kHighest - 1},
                      TaskCase{"Highest", kHighest, kHighest - 1}),
    [](const ::testing::TestParamInfo<TaskCase>& info) { return std::string(info.param.name); });

} // namespace tacticextremes

namespace tacticextremes {

// A run's counters from the server at the ends of their words: the rate stays a number and
// the counters stay at their ends when more tasks are added.
TEST(TacticResults, ExtremeCountersLeaveARateAndHeldCounters) {
    const std::int32_t values[] = {std::numeric_limits<std::int32_t>::min(), -1, 0, 3, kHighest};
    for (const std::int32_t task : values)
        for (const std::int32_t failed : values) {
            TacticResults results;
            results.params.taskSeconds = task;
            results.solved = kHighest;
            results.failed = failed;
            results.solvedTime = kHighest;
            results.usedTime = std::numeric_limits<std::int32_t>::min();
            const double rate = results.GetRate();
            EXPECT_TRUE(rate == rate) << task << " " << failed; // not NaN
            results.AddSolved(kHighest);
            results.AddFailed(kHighest);
            EXPECT_EQ(results.solved, kHighest);
            EXPECT_EQ(results.solvedTime, kHighest);
            EXPECT_GE(results.GetTaskCount(), 0);
        }
}

} // namespace tacticextremes
