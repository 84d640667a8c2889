/*
 * Turns clock readings and element-set epochs into day numbers, Julian dates and sidereal angles.
 * An epoch passes through JulianDateOfYear to become a Julian date, and both sidereal functions
 * finish in ModPositive. No state is kept between calls.
 */
#include "app/core/astronomy/satellitetime.h"

#include "app/core/astronomy/anglemath.h"

#include <chrono>
#include <cmath>

namespace {

// Day number 0 is 1979-12-31 0h UTC, 3651 days after 1970-01-01.
constexpr double kDaysFrom1970 = 3651;

} // namespace

double DayNumberOfUnixSeconds(double seconds) {
    return seconds / 86400 - kDaysFrom1970;
}

double CurrentDayNumber() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    const long long wholeSeconds = milliseconds / 1000;
    return DayNumberOfUnixSeconds(static_cast<double>(wholeSeconds) +
                                  static_cast<double>(milliseconds % 1000) * 0.001);
}

double JulianDateOfYear(double year) {
    // The century correction for the Gregorian calendar: 2000 gives a = 19 and b = -13, so the
    // result is 730134 + 428 + 1720994.5 - 13 = 2451543.5.
    const double a = std::trunc((year - 1) / 100);
    const double b = 2 - a + std::trunc(a / 4);
    return std::trunc(365.25 * (year - 1)) + 428 + 1720994.5 + b;
}

double JulianDateOfEpoch(double epoch) {
    const double twoDigitYear = std::trunc(epoch / 1000);
    const double day = (epoch / 1000 - twoDigitYear) * 1000;
    const double year = twoDigitYear < 57 ? 2000 + twoDigitYear : 1900 + twoDigitYear;
    return JulianDateOfYear(year) + day;
}

double SiderealTimeOfEpoch(double epoch, double& daysSince1950) {
    daysSince1950 = JulianDateOfEpoch(epoch) - 2433281.5;
    return ModTwoPi(6.3003880987 * daysSince1950 + 1.72944494);
}

double SiderealTime(double julianDate) {
    // Julian days begin at noon, so the half day makes u the fraction since 0h UT; t then counts
    // centuries to that midnight, not to the moment itself.
    const double u = FractionalPart(julianDate + 0.5);
    const double t = (julianDate - u - 2451545) / 36525;
    const double seconds =
        24110.54841 + t * (8640184.812866 + t * (0.093104 - t * 0.0000062)) + u * 86636.555366976;
    return ModPositive(seconds, 86400) * kTwoPi / 86400;
}

double PositiveArcTan(double y, double x) {
    // Tested first because the other branches divide by x; (0, 0) ends up at 3 pi / 2.
    if (x == 0)
        return y > 0 ? M_PI / 2 : 3 * M_PI / 2;
    if (x > 0)
        return y > 0 ? std::atan(y / x) : std::atan(y / x) + kTwoPi;
    return std::atan(y / x) + M_PI;
}

double ModTwoPi(double angle) {
    return ModPositive(angle, kTwoPi);
}

double ModPositive(double x, double y) {
    // Truncation goes towards zero, so a negative x leaves a negative remainder: -30 with y =
    // 86400 stays -30 and becomes 86370 below. y must be positive.
    double reduced = x - y * std::trunc(x / y);
    if (reduced < 0)
        reduced += y;
    return reduced;
}
