// A tactics run's task time from the server at the ends of its word: the task's clock holds
// the time in hundredths without wrapping, a time below 0 as none.
#include "app/online/tactics/tacticparams.h"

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
