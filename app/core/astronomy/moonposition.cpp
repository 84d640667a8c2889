/*
 * Offers two routes to the Moon's place. MoonPosition evaluates libnova's series and precesses the
 * result to the date, and MoonEquatorial turns that on to the equator. LowPrecisionMoon sums a few
 * sines itself, without libnova, and hands back two angles but no distance. SineOfTurns and
 * MoonDistanceFromParallax are not called by these functions.
 */
#include "app/core/astronomy/moonposition.h"

#include "app/core/astronomy/anglemath.h"
#include "app/core/astronomy/matrix3.h"
#include "app/core/astronomy/precession.h"
#include "app/core/astronomy/sunposition.h"

#include <libnova/lunar.h>

#include <cmath>

namespace {

// One radian in arcseconds times the Earth's equatorial radius of 6378.137 km.
constexpr double kParallaxNumerator = 1315585192.5224364;

} // namespace

// ELP 2000-82B of libnova, referred to the ecliptic and equinox of J2000, carried to those of
// the date.
SpaceVector MoonPosition(double t) {
    const double jd = 2451545.0 + 36525.0 * t;
    ln_rect_posn place{};
    // The last argument is libnova's truncation level; 0 asks for the highest accuracy.
    ln_get_lunar_geo_posn(jd, &place, 0);
    SpaceVector ofDate = EclipticPrecessionMatrix(0, t) * SpaceVector(place.X, place.Y, place.Z);
    SpaceVector moon;
    moon.SetPolar({ofDate.Polar(0), ofDate.Polar(1), ofDate.Polar(2)});
    return moon;
}

SpaceVector MoonEquatorial(double t) {
    // The rightmost factor acts first: ecliptic to mean equator, then nutation to the true one.
    return (NutationMatrix(t) * EclipticToEquatorMatrix(t)) * MoonPosition(t);
}

void LowPrecisionMoon(double t, double& rightAscension, double& declination) {
    const double twoPi = 2 * M_PI;
    // l0 stays in revolutions because dl is added to it further down; the other arguments become
    // radians here.
    const double l0 = FractionalPart(0.606433 + 1336.855225 * t);
    const double l = twoPi * FractionalPart(0.374897 + 1325.552410 * t);
    const double ls = twoPi * FractionalPart(0.993133 + 99.997361 * t);
    const double d = twoPi * FractionalPart(0.827361 + 1236.853086 * t);
    const double f = twoPi * FractionalPart(0.259086 + 1342.227825 * t);
    const double dl = 22640 * std::sin(l) - 4586 * std::sin(l - 2 * d) + 2370 * std::sin(2 * d) +
                      769 * std::sin(2 * l) - 668 * std::sin(ls) - 412 * std::sin(2 * f) -
                      212 * std::sin(2 * l - 2 * d) - 206 * std::sin(l + ls - 2 * d) +
                      192 * std::sin(l + 2 * d) - 165 * std::sin(ls - 2 * d) - 125 * std::sin(d) -
                      110 * std::sin(l + ls) + 148 * std::sin(l - ls) -
                      55 * std::sin(2 * f - 2 * d);
    const double s = f + (dl + 412 * std::sin(2 * f) + 541 * std::sin(ls)) / kArcsecondsPerRadian;
    const double h = f - 2 * d;
    const double n = -526 * std::sin(h) + 44 * std::sin(l + h) - 31 * std::sin(h - l) -
                     23 * std::sin(ls + h) + 11 * std::sin(h - ls) - 25 * std::sin(f - 2 * l) +
                     21 * std::sin(f - l);
    // Dividing by 1296000 turns arcseconds into revolutions: 22640 gives 0.01747 of a turn, about
    // 6.29 degrees.
    const double longitude = twoPi * FractionalPart(l0 + dl / 1296000.0);
    const double latitude = (18520.0 * std::sin(s) + n) / kArcsecondsPerRadian;
    SpaceVector ecliptic;
    ecliptic.SetPolar({longitude, latitude, 1});
    SpaceVector equatorial = RotationX(-kObliquityJ2000) * ecliptic;
    rightAscension = equatorial.Polar(0);
    declination = equatorial.Polar(1);
}

double SineOfTurns(double x) {
    return std::sin(2 * M_PI * FractionalPart(x));
}

// A larger parallax means a nearer Moon: a sum of 3422.7 gives about 384389 km.
double MoonDistanceFromParallax(double sineParallaxArcseconds) {
    return kParallaxNumerator / (0.999953253 * sineParallaxArcseconds);
}
