#pragma once
// Date and Time: calendar dates and times of day as decimal digit groups in one 32-bit word.
#include <cstdint>

// Day of the week, Monday first.
enum DayOfWeek { Monday = 0, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday };

// A date of the proleptic Gregorian calendar stored as yyyymmdd; any number may be stored.
class Date {
public:
    // Today, from the local calendar time.
    Date();
    // Stores the value yyyymmdd unchanged.
    Date(std::uint32_t value) : value_(value) {}
    // Day, month and year, each reduced to its digit group (day and month mod 100, year mod 10000).
    Date(std::uint16_t day, std::uint16_t month, std::uint16_t year);

    // The stored value yyyymmdd.
    std::uint32_t GetDate() const { return value_; }
    // Sets the stored value; returns the previous one.
    std::uint32_t ChangeDate(std::uint32_t value);

    // The day part (value mod 100).
    std::uint16_t GetDay() const { return static_cast<std::uint16_t>(value_ % 100); }
    // The month part ((value / 100) mod 100).
    std::uint16_t GetMonth() const { return static_cast<std::uint16_t>(value_ / 100 % 100); }
    // The year part (value / 10000).
    std::uint16_t GetYear() const { return static_cast<std::uint16_t>(value_ / 10000); }
    // Replaces the day (mod 100); returns the previous day.
    std::uint16_t ChangeDay(std::uint16_t day);
    // Replaces the month (mod 100); returns the previous month.
    std::uint16_t ChangeMonth(std::uint16_t month);
    // Replaces the year (mod 10000); returns the previous year.
    std::uint16_t ChangeYear(std::uint16_t year);

    // The weekday, from the day count.
    DayOfWeek GetDayOfWeek() const;
    // The day of the year, 1 for 1 January.
    std::uint16_t GetDayOfYear() const;
    // The week of the year, counted from the weekday of 1 January.
    std::uint16_t GetWeekOfYear() const;
    // The length of the stored month (0 for month 0 and for months above 12).
    std::uint16_t GetDaysInMonth() const;
    // 365 or 366.
    std::uint16_t GetDaysInYear() const;
    // Whether the stored year is a leap year.
    bool IsLeapYear() const;
    // Whether month and day form a calendar date (day 0 and month 0 pass; the year is not tested).
    bool IsValid() const;
    // Whether a <= this <= b on the stored values.
    bool IsBetween(const Date& a, const Date& b) const;

    // Moves forward by whole days.
    Date& operator+=(std::uint32_t days);
    // Moves back by whole days.
    Date& operator-=(std::uint32_t days);
    // One day forward.
    Date& operator++();
    // One day forward; returns the date before the change.
    Date operator++(int);
    // One day back.
    Date& operator--();
    // One day back; returns the date before the change.
    Date operator--(int);

private:
    std::uint32_t value_;
};

// The date a number of days later.
Date operator+(const Date& date, std::uint32_t days);
// The date a number of days earlier.
Date operator-(const Date& date, std::uint32_t days);
// Days from b to a; wraps around as an unsigned number when a is earlier.
std::uint32_t operator-(const Date& a, const Date& b);
// Comparisons of the stored values as unsigned numbers.
bool operator==(const Date& a, const Date& b);
bool operator!=(const Date& a, const Date& b);
bool operator<(const Date& a, const Date& b);
bool operator>(const Date& a, const Date& b);
bool operator<=(const Date& a, const Date& b);
bool operator>=(const Date& a, const Date& b);

// A time of day or a signed duration stored as sign x hhmmsscc (hundredths of a second).
class Time {
public:
    // Now, from the local calendar time; hundredths 0.
    Time();
    // Stores the value unchanged.
    Time(long value) : value_(static_cast<std::int32_t>(value)) {}
    // Hours, minutes, seconds and hundredths, carrying overflow upwards in one pass.
    Time(std::uint16_t hour, std::uint16_t min, std::uint16_t sec, std::uint16_t sec100);

    // The stored value.
    long GetTime() const { return value_; }
    // Sets the stored value; returns the previous one.
    long ChangeTime(long value);

    // The hours of the magnitude (not limited to 24).
    std::uint16_t GetHour() const;
    // The minutes of the magnitude.
    std::uint16_t GetMin() const;
    // The seconds of the magnitude.
    std::uint16_t GetSec() const;
    // The hundredths of the magnitude.
    std::uint16_t Get100Sec() const;
    // Replaces the hours (not reduced), keeping the sign; returns the previous hours.
    std::uint16_t ChangeHour(std::uint16_t hour);
    // Replaces the minutes (mod 60); returns the previous minutes.
    std::uint16_t ChangeMin(std::uint16_t min);
    // Replaces the seconds (mod 60); returns the previous seconds.
    std::uint16_t ChangeSec(std::uint16_t sec);
    // Replaces the hundredths (mod 100); returns the previous hundredths.
    std::uint16_t Change100Sec(std::uint16_t sec100);

    // The time of n hundredths of a second, negative when n is.
    static Time Sec100ToTime(long n);

    // Adds a time through hundredths.
    Time& operator+=(const Time& t);
    // Subtracts a time through hundredths.
    Time& operator-=(const Time& t);
    // The negated value.
    Time operator-() const { return Time(-static_cast<long>(value_)); }
    // Whether a <= this <= b on the stored values as signed numbers.
    bool IsBetween(const Time& a, const Time& b) const;

private:
    // Replaces one digit group of the magnitude, keeping the sign; returns the previous group.
    std::uint16_t ChangePart(std::uint32_t unit, std::uint32_t range, std::uint32_t part);

    std::int32_t value_;
};

// The sum of two times, through hundredths.
Time operator+(const Time& a, const Time& b);
// The difference of two times, through hundredths.
Time operator-(const Time& a, const Time& b);
