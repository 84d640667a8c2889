/*
 * Checks a calendar date held as the decimal number YYYYMMDD and a signed time held as hours,
 * minutes, seconds and hundredths in two-digit groups. Most tests run a table of cases and compare
 * the raw number, which shows each part at once. Constructors and changers fit parts into their
 * digit groups without making the result a real date, so validity is a separate question.
 * Arithmetic has to go by days or hundredths of a second, as the digit groups themselves do not
 * add up.
 */
#include "framework/base/datetime.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// The arguments run day, month, year, the reverse of the digits in the stored number.
Date D(std::uint16_t day, std::uint16_t month, std::uint16_t year) {
    return Date(day, month, year);
}

} // namespace

// The number is year * 10000 + month * 100 + day. Oversized parts keep only their last digits: 105
// gives 5, 112 gives 12 and 12024 gives 2024.
TEST(Date, ConstructionStoresDigitGroups) {
    EXPECT_EQ(D(5, 3, 2024).GetDate(), 20240305u);
    EXPECT_EQ(D(105, 112, 12024).GetDate(), 20241205u); // each part reduced to its group
    const Date d(20240305u);
    EXPECT_EQ(d.GetDay(), 5);
    EXPECT_EQ(d.GetMonth(), 3);
    EXPECT_EQ(d.GetYear(), 2024);
}

TEST(Date, ChangersReplaceOnePartAndReturnThePrevious) {
    Date d = D(5, 3, 2024);
    // 131 is cut to 31, and the return value is the day before the change.
    EXPECT_EQ(d.ChangeDay(131), 5);
    EXPECT_EQ(d.GetDate(), 20240331u);
    EXPECT_EQ(d.ChangeMonth(12), 3);
    EXPECT_EQ(d.ChangeYear(11999), 2024);
    EXPECT_EQ(d.GetDate(), 19991231u);
    // ChangeDate stores the whole number as given, even 7, which has no month and no year.
    EXPECT_EQ(d.ChangeDate(7), 19991231u);
    EXPECT_EQ(d.GetDate(), 7u);
}

TEST(Date, ChangingTheMonthKeepsTheDayAsItIs) {
    // Months are replaced, not added with carry: the day is not fitted to the new month.
    struct Case {
        Date from;
        std::uint16_t month;
        std::uint32_t value;
        // Only parts too big for two digits are cut: 112 becomes 12, while 13 is stored as it is,
        // making the date invalid with 0 days in its month.
        bool valid;
        std::uint16_t daysInMonth;
    };
    const Case cases[] = {
        {D(31, 1, 2024), 2, 20240231, false, 29}, {D(31, 1, 2023), 4, 20230431, false, 30},
        {D(29, 1, 2024), 2, 20240229, true, 29},  {D(15, 1, 2024), 112, 20241215, true, 31},
        {D(15, 1, 2024), 13, 20241315, false, 0},
    };
    for (const Case& c : cases) {
        Date d = c.from;
        d.ChangeMonth(c.month);
        EXPECT_EQ(d.GetDate(), c.value);
        EXPECT_EQ(d.IsValid(), c.valid) << c.value;
        EXPECT_EQ(d.GetDaysInMonth(), c.daysInMonth) << c.value;
    }
}

// A day of 0 passes, as in 20240100, and so does the value 0 as a whole. Century years are leap
// years only when divisible by 400, hence 2000 but not 1900.
TEST(Date, ValidityAndLeapYears) {
    struct Case {
        std::uint32_t value;
        bool valid;
    };
    const Case cases[] = {
        {20230229, false}, {20240229, true},  {20000229, true},  {19000229, false},
        {0, true},         {20240431, false}, {20241301, false}, {20240100, true},
        {20241231, true},  {20240132, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Date(c.value).IsValid(), c.valid) << c.value;

    EXPECT_TRUE(D(1, 1, 2024).IsLeapYear());
    EXPECT_FALSE(D(1, 1, 1900).IsLeapYear());
    EXPECT_TRUE(D(1, 1, 2000).IsLeapYear());
    EXPECT_EQ(D(1, 1, 2024).GetDaysInYear(), 366);
    EXPECT_EQ(D(1, 1, 2023).GetDaysInYear(), 365);
    EXPECT_EQ(D(1, 2, 2024).GetDaysInMonth(), 29);
    EXPECT_EQ(D(1, 2, 2100).GetDaysInMonth(), 28);
    EXPECT_EQ(Date(20240000u).GetDaysInMonth(), 0);
}

// Week 1 begins on 1 January whatever the weekday, and each Sunday starts the next week. 5 March
// 2024 is day 31 + 29 + 5 = 65; nine Sundays, days 7 to 63, have passed, which makes it week 10.
TEST(Date, WeekdaysDayOfYearAndWeeks) {
    struct Case {
        Date date;
        DayOfWeek weekday;
        std::uint16_t dayOfYear, week;
    };
    const Case cases[] = {
        {D(5, 3, 2024), Tuesday, 65, 10},    {D(1, 1, 2001), Monday, 1, 1},
        {D(1, 1, 2024), Monday, 1, 1},       {D(7, 1, 2024), Sunday, 7, 2},
        {D(8, 1, 2024), Monday, 8, 2},       {D(6, 1, 2018), Saturday, 6, 1},
        {D(31, 12, 2024), Tuesday, 366, 53}, {D(1, 1, 1), Monday, 1, 1},
        {D(1, 1, 2022), Saturday, 1, 1},     {D(3, 1, 2022), Monday, 3, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.date.GetDayOfWeek(), c.weekday) << c.date.GetDate();
        EXPECT_EQ(c.date.GetDayOfYear(), c.dayOfYear) << c.date.GetDate();
        EXPECT_EQ(c.date.GetWeekOfYear(), c.week) << c.date.GetDate();
    }
}

// The spans cross leap days on purpose. 366 days from 1 March 2024 reach 2 March 2025, but 366
// days back reach exactly 1 March 2023, since 29 February 2024 lies between. 1900 has no leap day,
// so 36525 days before 1 January 2000 is 31 December 1899.
TEST(Date, AddingAndSubtractingDays) {
    struct Case {
        Date from;
        std::uint32_t days;
        Date plus, minus;
    };
    const Case cases[] = {
        {D(31, 12, 2023), 1, D(1, 1, 2024), D(30, 12, 2023)},
        {D(1, 1, 2024), 1, D(2, 1, 2024), D(31, 12, 2023)},
        {D(28, 2, 2024), 1, D(29, 2, 2024), D(27, 2, 2024)},
        {D(28, 2, 2023), 1, D(1, 3, 2023), D(27, 2, 2023)},
        {D(1, 3, 2024), 366, D(2, 3, 2025), D(1, 3, 2023)},
        {D(1, 1, 2000), 36525, D(1, 1, 2100), D(31, 12, 1899)},
        {D(1, 1, 1), 365, D(1, 1, 2), D(1, 1, 1)}, // the earliest date stays put
        {D(15, 6, 1000), 200, D(1, 1, 1001), D(27, 11, 999)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((c.from + c.days).GetDate(), c.plus.GetDate()) << c.from.GetDate();
        EXPECT_EQ((c.from - c.days).GetDate(), c.minus.GetDate()) << c.from.GetDate();
    }
}

TEST(Date, EarlyYearsSurviveTheRoundTrip) {
    // The year estimate from the day count is too low early in a year of the first
    // centuries; each of these dates must come back unchanged.
    const Date dates[] = {D(1, 1, 2), D(31, 12, 1), D(10, 3, 400), D(1, 2, 1000), D(1, 1, 1460)};
    for (const Date& d : dates) {
        EXPECT_EQ((d + 0).GetDate(), d.GetDate());
        // Adding 1 to 31 December of year 1 crosses into year 2, and the subtraction has to come
        // back over the same border.
        EXPECT_EQ((d + 1 - 1).GetDate(), d.GetDate());
    }
}

TEST(Date, IncrementAndDecrement) {
    Date d = D(31, 12, 2023);
    EXPECT_EQ((d++).GetDate(), 20231231u);
    EXPECT_EQ(d.GetDate(), 20240101u);
    EXPECT_EQ((d--).GetDate(), 20240101u);
    EXPECT_EQ(d.GetDate(), 20231231u);
    EXPECT_EQ((++d).GetDate(), 20240101u);
    EXPECT_EQ((--d).GetDate(), 20231231u);
    // The date is 31 December 2023 again here, so 60 days lead to 29 February.
    d += 60;
    EXPECT_EQ(d.GetDate(), 20240229u);
    d -= 59;
    EXPECT_EQ(d.GetDate(), 20240101u);
}

TEST(Date, DifferencesAndComparisons) {
    // Subtracting a date gives an unsigned count of days, while subtracting a number gives a date.
    EXPECT_EQ(D(1, 3, 2024) - D(1, 3, 2023), 366u);
    EXPECT_EQ(D(1, 3, 2023) - D(1, 3, 2022), 365u);
    EXPECT_EQ(D(5, 3, 2024) - D(5, 3, 2024), 0u);
    EXPECT_EQ(D(1, 1, 2024) - D(2, 1, 2024), 0xFFFFFFFFu); // wraps when the first is earlier

    EXPECT_TRUE(D(1, 1, 2024) < D(2, 1, 2024));
    EXPECT_TRUE(D(2, 1, 2024) > D(31, 12, 2023));
    EXPECT_TRUE(D(2, 1, 2024) >= D(2, 1, 2024));
    EXPECT_TRUE(D(2, 1, 2024) <= D(2, 1, 2024));
    EXPECT_TRUE(D(2, 1, 2024) == Date(20240102u));
    EXPECT_TRUE(D(2, 1, 2024) != D(3, 1, 2024));
    EXPECT_TRUE(D(5, 3, 2024).IsBetween(D(5, 3, 2024), D(6, 3, 2024)));
    EXPECT_FALSE(D(7, 3, 2024).IsBetween(D(5, 3, 2024), D(6, 3, 2024)));
}

TEST(Date, DefaultIsToday) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const Date today;
    // std::tm counts years from 1900 and months from 0.
    EXPECT_EQ(today.GetYear(), local.tm_year + 1900);
    EXPECT_EQ(today.GetMonth(), local.tm_mon + 1);
    EXPECT_TRUE(today.IsValid());
}

// Each part hands its excess to the next larger one once. 75 seconds give 1 minute 15, and 150
// hundredths add one more second: 0:01:16.50. A part that reaches 60 only through such a carry
// stays at 60.
TEST(Time, ConstructionCarriesInOnePass) {
    struct Case {
        std::uint16_t h, m, s, c;
        long value;
    };
    const Case cases[] = {
        {1, 75, 30, 0, 2153000}, // 2:15:30.00
        {0, 0, 75, 150, 11650},  // 0:01:16.50
        {0, 59, 60, 0, 600000},  // 60 minutes, not carried on
        {0, 0, 59, 100, 6000},   // 60 seconds, not carried on
        {13, 5, 9, 7, 13050907}, // plain
        {30, 0, 0, 0, 30000000}, // hours are not limited to 24
    };
    for (const Case& c : cases)
        EXPECT_EQ(Time(c.h, c.m, c.s, c.c).GetTime(), c.value);
}

TEST(Time, PartsOfNegativeValuesAreReadFromTheMagnitude) {
    const Time t(-13050907L);
    EXPECT_EQ(t.GetHour(), 13);
    EXPECT_EQ(t.GetMin(), 5);
    EXPECT_EQ(t.GetSec(), 9);
    EXPECT_EQ(t.Get100Sec(), 7);
}

// Minutes and seconds are reduced modulo 60 and hundredths modulo 100: 75 becomes 15, 61 becomes
// 1, 199 becomes 99. The sign belongs to the whole value and survives each change of a part.
TEST(Time, ChangersKeepTheSignAndReduceTheirArgument) {
    Time t(-13050907L);
    EXPECT_EQ(t.ChangeMin(75), 5);
    EXPECT_EQ(t.GetTime(), -13150907L);
    EXPECT_EQ(t.ChangeSec(61), 9);
    EXPECT_EQ(t.Change100Sec(199), 7);
    EXPECT_EQ(t.GetTime(), -13150199L);
    EXPECT_EQ(t.ChangeHour(99), 13);
    EXPECT_EQ(t.GetTime(), -99150199L);
    EXPECT_EQ(t.ChangeTime(5), -99150199L);
    EXPECT_EQ(t.GetTime(), 5);
}

// 12345678 hundredths are 123456.78 seconds, or 34 hours, 17 minutes and 36.78 seconds, written
// 34173678. Below one minute both forms are the same number, as with 4711.
TEST(Time, Sec100ToTime) {
    struct Case {
        long sec100, value;
    };
    const Case cases[] = {
        {0, 0},   {-6000, -10000}, {360000, 1000000}, {8640000, 24000000},
        {99, 99}, {-1, -1},        {4711, 4711},      {12345678, 34173678},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Time::Sec100ToTime(c.sec100).GetTime(), c.value) << c.sec100;
    EXPECT_EQ(Time::Sec100ToTime(-6000).GetMin(), 1);
}

// 1:30 plus 1:45 is 1300000 + 1450000 in raw digits, which would read 2:75; the right sum is 3:15,
// or 3150000.
TEST(Time, ArithmeticThroughHundredths) {
    struct Case {
        Time a, b;
        long sum, difference;
    };
    const Case cases[] = {
        {Time(23, 59, 59, 99), Time(0, 0, 0, 1), 24000000, 23595998}, // hours do not wrap
        {Time(0, 0, 10, 0), Time(0, 0, 20, 0), 3000, -1000},
        {Time(-13000L), Time(0, 0, 30, 0), -10000, -20000},
        {Time(1, 30, 0, 0), Time(1, 45, 0, 0), 3150000, -150000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((c.a + c.b).GetTime(), c.sum);
        EXPECT_EQ((c.a - c.b).GetTime(), c.difference);
    }
    Time t(0, 0, 10, 0);
    t += Time(0, 0, 50, 0);
    EXPECT_EQ(t.GetTime(), 10000);
    t -= Time(0, 2, 0, 0);
    EXPECT_EQ(t.GetTime(), -10000);
    EXPECT_EQ((-t).GetTime(), 10000);
}

TEST(Time, IsBetweenComparesSignedValues) {
    EXPECT_TRUE(Time(-1000L).IsBetween(Time(-2000L), Time(0L)));
    EXPECT_FALSE(Time(1000L).IsBetween(Time(-2000L), Time(0L)));
    // Both ends count as inside.
    EXPECT_TRUE(Time(0L).IsBetween(Time(0L), Time(0L)));
}

TEST(Time, DefaultIsNowWithoutHundredths) {
    const Time now;
    EXPECT_EQ(now.Get100Sec(), 0);
    EXPECT_LT(now.GetHour(), 24);
    EXPECT_LT(now.GetMin(), 60);
    // The C library allows a second of 60 for a leap second.
    EXPECT_LT(now.GetSec(), 61);
}
