#include "app/core/sky/skytime.h"

#include "app/core/sky/skyclock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SkyTimeTest, ModifiedJulianDateOfBothCalendars) {
    EXPECT_DOUBLE_EQ(ModifiedJulianDate(2000, 1, 1, 12, 0, 0), 51544.5);
    // 4 October 1582 (Julian) is followed directly by 15 October 1582 (Gregorian).
    EXPECT_DOUBLE_EQ(ModifiedJulianDate(1582, 10, 4, 0, 0, 0), -100841);
    EXPECT_DOUBLE_EQ(ModifiedJulianDate(1582, 10, 15, 0, 0, 0), -100840);
    EXPECT_DOUBLE_EQ(ModifiedJulianDate(1858, 11, 17), 0);
    EXPECT_DOUBLE_EQ(ModifiedJulianDate(2024, 2, 29, 18), 60369.75);
}

TEST(SkyTimeTest, HoursFromHmsTakesTheSignOfAnyPart) {
    EXPECT_DOUBLE_EQ(HoursFromHms(0, -30, 0), -0.5);
    EXPECT_DOUBLE_EQ(HoursFromHms(-1, 30, 0), -1.5);
    EXPECT_DOUBLE_EQ(HoursFromHms(2, 15, 36), 2.26);
    // A zero part has no sign of its own: the first half hour after midnight stays positive.
    EXPECT_DOUBLE_EQ(HoursFromHms(0, 30, 0), 0.5);
    EXPECT_DOUBLE_EQ(HoursFromHms(0, 0, 36), 0.01);
    EXPECT_DOUBLE_EQ(ModifiedJulianDate(2000, 1, 1, 0, 30, 0), 51544 + 0.5 / 24);
}

TEST(SkyTimeTest, SiderealTimeAndTheInjectedClock) {
    // 2000-01-01 12h UT: 280.46 degrees.
    EXPECT_NEAR(GreenwichSiderealTime(51544.5) * 180 / M_PI, 280.46, 0.01);
    const double value = GreenwichSiderealTime(-12345.67);
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 2 * M_PI);
    // 2000-01-01 12h UT is 946728000 seconds after 1970.
    SkyClock::Set([] { return 946728000.4; }, [] { return -90; });
    EXPECT_DOUBLE_EQ(ModifiedJulianDateNow(), 51544.5);
    EXPECT_DOUBLE_EQ(JulianCenturiesNow(), 0);
    EXPECT_EQ(LocalUtcOffset(), 1) << "90 minutes east cut toward zero";
    SkyClock::Set([] { return 946728000.0; }, [] { return 300; });
    EXPECT_EQ(LocalUtcOffset(), -5);
    SkyClock::Set({});
    EXPECT_GT(ModifiedJulianDateNow(), 60000);
}

} // namespace
