#include "framework/base/datetime.h"

#include "platform/system/clock.h"

namespace {

constexpr std::uint16_t kMonthLengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Integer division rounding towards minus infinity, so that years before 1 stay consistent.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

bool IsLeap(std::int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::uint16_t DaysInMonth(std::uint32_t month, std::int64_t year) {
    if (month > 12)
        return 0;
    return (month == 2 && IsLeap(year)) ? 29 : kMonthLengths[month];
}

std::int64_t DaysInYear(std::int64_t year) {
    return IsLeap(year) ? 366 : 365;
}

// Day count of 31 December of the year before `year`.
std::int64_t DaysBeforeYear(std::int64_t year) {
    const std::int64_t y = year - 1;
    return y * 365 + FloorDiv(y, 4) - FloorDiv(y, 100) + FloorDiv(y, 400);
}

// Days of the months before `month` in `year` (months past December count as December's end).
std::int64_t DaysBeforeMonth(std::uint32_t month, std::int64_t year) {
    std::int64_t days = 0;
    for (std::uint32_t m = 1; m < month && m <= 12; ++m)
        days += DaysInMonth(m, year);
    return days;
}

// The ordinal of a stored date: 1 for 1 January of year 1.
std::int64_t DayCount(const Date& date) {
    const std::int64_t year = date.GetYear();
    return DaysBeforeYear(year) + DaysBeforeMonth(date.GetMonth(), year) + date.GetDay();
}

// The date of a day count, limited to the years a date can store (1 to 9999).
Date FromDayCount(std::int64_t count) {
    const std::int64_t last = DaysBeforeYear(10000);
    if (count < 1)
        count = 1;
    if (count > last)
        count = last;
    // The estimate count / 365 can miss the year on either side (it is too low early in the
    // first centuries), so step both ways until the day lies inside the year.
    std::int64_t year = count / 365;
    std::int64_t dayOfYear = count - DaysBeforeYear(year);
    while (dayOfYear < 1 || dayOfYear > DaysInYear(year)) {
        year += dayOfYear < 1 ? -1 : 1;
        dayOfYear = count - DaysBeforeYear(year);
    }
    std::uint16_t month = 1;
    while (dayOfYear > DaysInMonth(month, year)) {
        dayOfYear -= DaysInMonth(month, year);
        ++month;
    }
    return Date(static_cast<std::uint16_t>(dayOfYear), month, static_cast<std::uint16_t>(year));
}

// The signed count of hundredths of a stored time.
std::int64_t ToSec100(const Time& t) {
    const std::int64_t magnitude =
        std::int64_t(t.GetHour()) * 360000 + t.GetMin() * 6000 + t.GetSec() * 100 + t.Get100Sec();
    return t.GetTime() < 0 ? -magnitude : magnitude;
}

std::uint32_t DateMagnitude(std::int32_t value) {
    return value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
}

std::int32_t WithSign(std::uint32_t magnitude, bool negative) {
    return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

} // namespace

// ---- Date ----

Date::Date() {
    const plat::SYSTEMTIME now = plat::GetLocalTime();
    value_ = std::uint32_t(now.wYear) * 10000 + now.wMonth * 100u + now.wDay;
}

Date::Date(std::uint16_t day, std::uint16_t month, std::uint16_t year)
    : value_(std::uint32_t(month % 100) * 100 + std::uint32_t(year % 10000) * 10000 + day % 100) {}

std::uint32_t Date::ChangeDate(std::uint32_t value) {
    const std::uint32_t previous = value_;
    value_ = value;
    return previous;
}

std::uint16_t Date::ChangeDay(std::uint16_t day) {
    const std::uint16_t previous = GetDay();
    value_ = value_ - previous + day % 100;
    return previous;
}

std::uint16_t Date::ChangeMonth(std::uint16_t month) {
    const std::uint16_t previous = GetMonth();
    value_ = value_ - previous * 100u + (month % 100) * 100u;
    return previous;
}

std::uint16_t Date::ChangeYear(std::uint16_t year) {
    const std::uint16_t previous = GetYear();
    value_ = value_ % 10000 + std::uint32_t(year % 10000) * 10000;
    return previous;
}

DayOfWeek Date::GetDayOfWeek() const {
    const std::int64_t count = DayCount(*this) - 1;
    return static_cast<DayOfWeek>(count - FloorDiv(count, 7) * 7);
}

std::uint16_t Date::GetDayOfYear() const {
    return static_cast<std::uint16_t>(GetDay() + DaysBeforeMonth(GetMonth(), GetYear()));
}

std::uint16_t Date::GetWeekOfYear() const {
    const std::uint16_t dayOfYear = GetDayOfYear();
    const int newYearWeekday = Date(1, 1, GetYear()).GetDayOfWeek();
    std::uint16_t week = dayOfYear / 7 + 1;
    if (dayOfYear % 7 > 7 - newYearWeekday)
        ++week;
    return week;
}

std::uint16_t Date::GetDaysInMonth() const {
    return DaysInMonth(GetMonth(), GetYear());
}

std::uint16_t Date::GetDaysInYear() const {
    return static_cast<std::uint16_t>(DaysInYear(GetYear()));
}

bool Date::IsLeapYear() const {
    return IsLeap(GetYear());
}

bool Date::IsValid() const {
    return GetMonth() <= 12 && GetDay() <= GetDaysInMonth();
}

bool Date::IsBetween(const Date& a, const Date& b) const {
    return a.value_ <= value_ && value_ <= b.value_;
}

Date& Date::operator+=(std::uint32_t days) {
    *this = FromDayCount(DayCount(*this) + days);
    return *this;
}

Date& Date::operator-=(std::uint32_t days) {
    *this = FromDayCount(DayCount(*this) - days);
    return *this;
}

Date& Date::operator++() {
    return *this += 1;
}

Date Date::operator++(int) {
    const Date previous = *this;
    *this += 1;
    return previous;
}

Date& Date::operator--() {
    return *this -= 1;
}

Date Date::operator--(int) {
    const Date previous = *this;
    *this -= 1;
    return previous;
}

Date operator+(const Date& date, std::uint32_t days) {
    Date result = date;
    return result += days;
}

Date operator-(const Date& date, std::uint32_t days) {
    Date result = date;
    return result -= days;
}

std::uint32_t operator-(const Date& a, const Date& b) {
    return static_cast<std::uint32_t>(DayCount(a) - DayCount(b));
}

bool operator==(const Date& a, const Date& b) {
    return a.GetDate() == b.GetDate();
}
bool operator!=(const Date& a, const Date& b) {
    return a.GetDate() != b.GetDate();
}
bool operator<(const Date& a, const Date& b) {
    return a.GetDate() < b.GetDate();
}
bool operator>(const Date& a, const Date& b) {
    return a.GetDate() > b.GetDate();
}
bool operator<=(const Date& a, const Date& b) {
    return a.GetDate() <= b.GetDate();
}
bool operator>=(const Date& a, const Date& b) {
    return a.GetDate() >= b.GetDate();
}

// ---- Time ----

Time::Time() {
    const plat::SYSTEMTIME now = plat::GetLocalTime();
    value_ = std::int32_t(now.wHour) * 1000000 + now.wMinute * 10000 + now.wSecond * 100;
}

Time::Time(std::uint16_t hour, std::uint16_t min, std::uint16_t sec, std::uint16_t sec100) {
    std::uint32_t h = hour, m = min, s = sec, c = sec100;
    if (m >= 60) {
        h += m / 60;
        m %= 60;
    }
    if (s >= 60) {
        m += s / 60;
        s %= 60;
    }
    if (c >= 100) {
        s += c / 100;
        c %= 100;
    }
    value_ = static_cast<std::int32_t>(h * 1000000 + m * 10000 + s * 100 + c);
}

long Time::ChangeTime(long value) {
    const long previous = value_;
    value_ = static_cast<std::int32_t>(value);
    return previous;
}

std::uint16_t Time::GetHour() const {
    return static_cast<std::uint16_t>(DateMagnitude(value_) / 1000000);
}

std::uint16_t Time::GetMin() const {
    return static_cast<std::uint16_t>(DateMagnitude(value_) / 10000 % 100);
}

std::uint16_t Time::GetSec() const {
    return static_cast<std::uint16_t>(DateMagnitude(value_) / 100 % 100);
}

std::uint16_t Time::Get100Sec() const {
    return static_cast<std::uint16_t>(DateMagnitude(value_) % 100);
}

std::uint16_t Time::ChangePart(std::uint32_t unit, std::uint32_t range, std::uint32_t part) {
    const std::uint32_t magnitude = DateMagnitude(value_);
    const std::uint32_t previous = magnitude / unit % range;
    value_ = WithSign(magnitude - previous * unit + part * unit, value_ < 0);
    return static_cast<std::uint16_t>(previous);
}

std::uint16_t Time::ChangeHour(std::uint16_t hour) {
    const std::uint32_t magnitude = DateMagnitude(value_);
    const std::uint16_t previous = GetHour();
    value_ = WithSign(magnitude % 1000000 + std::uint32_t(hour) * 1000000, value_ < 0);
    return previous;
}

std::uint16_t Time::ChangeMin(std::uint16_t min) {
    return ChangePart(10000, 100, min % 60);
}

std::uint16_t Time::ChangeSec(std::uint16_t sec) {
    return ChangePart(100, 100, sec % 60);
}

std::uint16_t Time::Change100Sec(std::uint16_t sec100) {
    return ChangePart(1, 100, sec100 % 100);
}

Time Time::Sec100ToTime(long n) {
    const std::uint64_t m =
        n < 0 ? 0u - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    const std::uint64_t magnitude =
        m / 360000 * 1000000 + m % 360000 / 6000 * 10000 + m % 6000 / 100 * 100 + m % 100;
    return Time(static_cast<long>(WithSign(static_cast<std::uint32_t>(magnitude), n < 0)));
}

Time& Time::operator+=(const Time& t) {
    *this = Sec100ToTime(static_cast<long>(ToSec100(*this) + ToSec100(t)));
    return *this;
}

Time& Time::operator-=(const Time& t) {
    *this = Sec100ToTime(static_cast<long>(ToSec100(*this) - ToSec100(t)));
    return *this;
}

bool Time::IsBetween(const Time& a, const Time& b) const {
    return a.value_ <= value_ && value_ <= b.value_;
}

Time operator+(const Time& a, const Time& b) {
    Time result = a;
    return result += b;
}

Time operator-(const Time& a, const Time& b) {
    Time result = a;
    return result -= b;
}
