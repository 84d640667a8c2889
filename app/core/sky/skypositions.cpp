#include "app/core/sky/skypositions.h"

#include "app/core/numbers/numericutils.h"

#include <cmath>

namespace {

constexpr double kSkyTwoPi = 2 * M_PI;
constexpr double kSkyArcsecondsPerRadian = 3600 * 180 / M_PI;
// The obliquity of the ecliptic at J2000, radians.
constexpr double kSkyObliquity = 23.43929111 * M_PI / 180;

// Ecliptic longitude and latitude (radians) turned into equatorial coordinates.
Equatorial SkyFromEcliptic(double longitude, double latitude) {
    const double x = std::cos(latitude) * std::cos(longitude);
    const double yEcliptic = std::cos(latitude) * std::sin(longitude);
    const double zEcliptic = std::sin(latitude);
    const double y = std::cos(kSkyObliquity) * yEcliptic - std::sin(kSkyObliquity) * zEcliptic;
    const double z = std::sin(kSkyObliquity) * yEcliptic + std::cos(kSkyObliquity) * zEcliptic;
    Equatorial place;
    place.rightAscension = Modulo(std::atan2(y, x), kSkyTwoPi);
    place.declination = std::atan2(z, std::hypot(x, y));
    return place;
}

} // namespace

Equatorial SunPosition(double t) {
    const double meanAnomaly = kSkyTwoPi * Frac(0.993133 + 99.997361 * t);
    const double longitude =
        kSkyTwoPi *
        Frac(0.7859453 + meanAnomaly / kSkyTwoPi +
             (6893.0 * std::sin(meanAnomaly) + 72.0 * std::sin(2 * meanAnomaly) + 6191.2 * t) /
                 1296000.0);
    return SkyFromEcliptic(longitude, 0);
}

Equatorial MoonPosition(double t) {
    const double meanLongitude = Frac(0.606433 + 1336.855225 * t);
    const double l = kSkyTwoPi * Frac(0.374897 + 1325.552410 * t); // the Moon's mean anomaly
    const double ls = kSkyTwoPi * Frac(0.993133 + 99.997361 * t);  // the Sun's mean anomaly
    const double d = kSkyTwoPi * Frac(0.827361 + 1236.853086 * t); // elongation from the Sun
    const double f = kSkyTwoPi * Frac(0.259086 + 1342.227825 * t); // distance from the node
    const double dl = 22640 * std::sin(l) - 4586 * std::sin(l - 2 * d) + 2370 * std::sin(2 * d) +
                      769 * std::sin(2 * l) - 668 * std::sin(ls) - 412 * std::sin(2 * f) -
                      212 * std::sin(2 * l - 2 * d) - 206 * std::sin(l + ls - 2 * d) +
                      192 * std::sin(l + 2 * d) - 165 * std::sin(ls - 2 * d) - 125 * std::sin(d) -
                      110 * std::sin(l + ls) + 148 * std::sin(l - ls) -
                      55 * std::sin(2 * f - 2 * d);
    const double s =
        f + (dl + 412 * std::sin(2 * f) + 541 * std::sin(ls)) / kSkyArcsecondsPerRadian;
    const double h = f - 2 * d;
    const double n = -526 * std::sin(h) + 44 * std::sin(l + h) - 31 * std::sin(-l + h) -
                     23 * std::sin(ls + h) + 11 * std::sin(-ls + h) - 25 * std::sin(-2 * l + f) +
                     21 * std::sin(-l + f);
    const double longitude = kSkyTwoPi * Frac(meanLongitude + dl / 1296000.0);
    const double latitude = (18520.0 * std::sin(s) + n) / kSkyArcsecondsPerRadian;
    return SkyFromEcliptic(longitude, latitude);
}

double ModifiedJulianDate(int year, int month, int day, int hour, int minute, double second) {
    if (month <= 2) {
        month += 12;
        --year;
    }
    long leapDays = 0;
    if (10000L * year + 100L * month + day <= 15821004L)
        leapDays = -2 + static_cast<long>(std::floor((year + 4716) / 4.0)) - 1179;
    else
        leapDays = static_cast<long>(std::floor(year / 400.0)) -
                   static_cast<long>(std::floor(year / 100.0)) +
                   static_cast<long>(std::floor(year / 4.0));
    const double midnight = 365.0 * year - 679004.0 + static_cast<double>(leapDays) +
                            std::floor(30.6001 * (month + 1)) + day;
    return midnight + (hour + minute / 60.0 + second / 3600.0) / 24.0;
}

double GreenwichMeanSiderealTime(double mjd) {
    const double mjd0 = std::floor(mjd);
    const double ut = 86400.0 * (mjd - mjd0);
    const double t0 = (mjd0 - 51544.5) / 36525.0;
    const double t = (mjd - 51544.5) / 36525.0;
    const double seconds =
        24110.54841 + 8640184.812866 * t0 + 1.0027379093 * ut + (0.093104 - 6.2e-6 * t) * t * t;
    return kSkyTwoPi / 86400.0 * Modulo(seconds, 86400.0);
}
