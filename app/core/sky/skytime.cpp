#include "app/core/sky/skytime.h"

#include "app/core/numbers/numericutils.h"
#include "app/core/sky/skyclock.h"

#include <cmath>
#include <ctime>

double HoursFromHms(double hours, double minutes, double seconds) {
    const double value = std::fabs(hours) + std::fabs(minutes) / 60 + std::fabs(seconds) / 3600;
    return hours < 0 || minutes < 0 || seconds < 0 ? -value : value;
}

double ModifiedJulianDate(int year, int month, int day, int hour, int minute, double second) {
    const double hours = HoursFromHms(hour, minute, second);
    if (month <= 2) {
        month += 12;
        --year;
    }
    long b = 0;
    if ((static_cast<long>(year) * 100 + month) * 100 + day <= 15821004L)
        b = (year + 4716) / 4 - 1181;
    else
        b = year / 400 - year / 100 + year / 4;
    return 365.0 * year - 679004.0 + static_cast<double>(b) + std::trunc(30.6001 * (month + 1)) +
           day + hours / 24;
}

double ModifiedJulianDateNow() {
    const std::time_t now = static_cast<std::time_t>(std::floor(SkyClock::NowSeconds()));
    std::tm utc{};
    gmtime_r(&now, &utc);
    return ModifiedJulianDate(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                              utc.tm_min, utc.tm_sec);
}

double JulianCenturiesNow() {
    return (ModifiedJulianDateNow() - 51544.5) / 36525;
}

double GreenwichSiderealTime(double mjd) {
    const double mjd0 = std::floor(mjd);
    const double ut = (mjd - mjd0) * 86400;
    const double t0 = (mjd0 - 51544.5) / 36525;
    const double t = (mjd - 51544.5) / 36525;
    const double seconds =
        24110.54841 + 8640184.812866 * t0 + 1.0027379093 * ut + (0.093104 - 6.2e-6 * t) * t * t;
    return 7.27220521664304e-5 * Modulo(seconds, 86400);
}

int LocalUtcOffset() {
    return SkyClock::MinutesWestOfUtc() / -60;
}
