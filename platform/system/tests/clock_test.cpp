#include "platform/system/clock.h"

#include "common/testing/generouswait.h"
#include "platform/system/tests/systemtesting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

TEST(Clock, TickCountAdvancesWithRealTime) {
    const auto before = plat::GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    const auto elapsed = plat::GetTickCount() - before;
    EXPECT_GE(elapsed, 39u);
    // Milliseconds, not a finer unit: microseconds would count 40000 at least. The bound is the
    // ceiling, which only a sleep that does not end reaches.
    EXPECT_LT(elapsed, static_cast<std::uint32_t>(ardenix_testing::kGenerousWaitMs));
}

#include <ctime>

TEST(Clock, LocalTimeFollowsTheTimeZone) {
    struct Case {
        const char* zone;
        std::int64_t seconds;
        std::uint16_t year, month, day, hour, minute, dayOfWeek;
    };
    const Case cases[] = {
        {"UTC0", 0, 1970, 1, 1, 0, 0, 4},
        {"EST5", 0, 1969, 12, 31, 19, 0, 3},
        {"IST-5:30", 0, 1970, 1, 1, 5, 30, 4},
        {"UTC0", 1709644509, 2024, 3, 5, 13, 15, 2},
    };
    for (const Case& c : cases) {
        ScopedEnvironmentVariable zone("TZ", c.zone);
        const plat::SYSTEMTIME t = plat::LocalTimeFromUnix(c.seconds);
        EXPECT_EQ(t.wYear, c.year) << c.zone;
        EXPECT_EQ(t.wMonth, c.month) << c.zone;
        EXPECT_EQ(t.wDay, c.day) << c.zone;
        EXPECT_EQ(t.wHour, c.hour) << c.zone;
        EXPECT_EQ(t.wMinute, c.minute) << c.zone;
        EXPECT_EQ(t.wDayOfWeek, c.dayOfWeek) << c.zone;
    }
}

TEST(Clock, GetLocalTimeIsNow) {
    ScopedEnvironmentVariable zone("TZ", "UTC0");
    const std::int64_t before = std::time(nullptr);
    const plat::SYSTEMTIME now = plat::GetLocalTime();
    const std::int64_t after = std::time(nullptr);
    // The hour may turn between the readings (time() may lag the precise clock by a moment):
    // the answer matches the hour before or the one after.
    const auto sameHour = [&now](std::int64_t seconds) {
        const plat::SYSTEMTIME expected = plat::LocalTimeFromUnix(seconds);
        return now.wYear == expected.wYear && now.wMonth == expected.wMonth &&
               now.wDay == expected.wDay && now.wHour == expected.wHour;
    };
    EXPECT_TRUE(sameHour(before) || sameHour(after + 1))
        << now.wYear << "-" << now.wMonth << "-" << now.wDay << " " << now.wHour;
    EXPECT_LT(now.wMilliseconds, 1000);
}
