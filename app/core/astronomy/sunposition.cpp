/*
 * Builds the Sun's place in two ways. SunPosition turns libnova's Earth round and precesses it,
 * and SunEquatorial rotates that result to the equator; LowPrecisionSun uses neither and sums a
 * short series.
 */
#include "app/core/astronomy/sunposition.h"

#include "app/core/astronomy/anglemath.h"
#include "app/core/astronomy/precession.h"

#include <libnova/earth.h>

#include <cmath>

Matrix3 EquatorToEclipticMatrix(double t) {
    // The bracket is in arcseconds, hence the 3600: t = 1 takes off 46.813777 arcseconds and
    // leaves about 23.426287 degrees.
    const double degrees = 23.43929111 - (46.8150 + (0.00059 - 0.001813 * t) * t) * t / 3600;
    return RotationX(degrees * kRadiansPerDegree);
}

Matrix3 EclipticToEquatorMatrix(double t) {
    return Transpose(EquatorToEclipticMatrix(t));
}

// The Sun's place is the Earth's heliocentric place of VSOP87 (libnova, ecliptic and equinox
// of J2000) seen the other way round and carried to the ecliptic and equinox of the date.
SpaceVector SunPosition(double t) {
    ln_helio_posn earth{};
    ln_get_earth_helio_coords(2451545.0 + 36525.0 * t, &earth);
    SpaceVector j2000;
    // Adding 180 can pass a full turn, and SetPolar keeps angles as given.
    j2000.SetPolar({(earth.L + 180.0) * kRadiansPerDegree, -earth.B * kRadiansPerDegree, earth.R});
    SpaceVector ofDate = EclipticPrecessionMatrix(0, t) * j2000;
    SpaceVector sun;
    // Angles read back from the rotated components lie within one turn, and setting them leaves
    // the result's polar form valid.
    sun.SetPolar({ofDate.Polar(0), ofDate.Polar(1), ofDate.Polar(2)});
    return sun;
}

SpaceVector SunEquatorial(double t) {
    return (NutationMatrix(t) * EclipticToEquatorMatrix(t)) * SunPosition(t);
}

void LowPrecisionSun(double t, double& rightAscension, double& declination) {
    const double twoPi = 2 * M_PI;
    const double m = twoPi * FractionalPart(0.993133 + 99.997361 * t);
    const double l =
        twoPi *
        FractionalPart(0.7859453 + m / twoPi +
                       (6893.0 * std::sin(m) + 72.0 * std::sin(2 * m) + 6191.2 * t) / 1296000.0);
    SpaceVector ecliptic;
    ecliptic.SetPolar({l, 0, 1});
    // The negative angle turns ecliptic into equatorial.
    SpaceVector equatorial = RotationX(-kObliquityJ2000) * ecliptic;
    rightAscension = equatorial.Polar(0);
    declination = equatorial.Polar(1);
}
