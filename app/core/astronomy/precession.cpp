/*
 * Builds each change of frame as a product of three elementary rotations. The angles come from
 * polynomials in time, or for nutation from a short sum of sines and cosines, evaluated in
 * arcseconds and divided by kArcsecondsPerRadian before use.
 */
#include "app/core/astronomy/precession.h"

#include "app/core/astronomy/anglemath.h"

#include <cmath>

// The polynomials are expanded about t1 in the interval dt. From J2000 over one century p is
// 5030.21 arcseconds, about 1.397 degrees.
Matrix3 EclipticPrecessionMatrix(double t1, double t2) {
    const double dt = t2 - t1;
    const double pi = 3.052168682844616 + ((3289.4789 + 0.60622 * t1) * t1 +
                                           (-869.8089 - 0.50491 * t1 + 0.03536 * dt) * dt) /
                                              kArcsecondsPerRadian;
    const double eta = ((47.0029 - (0.06603 - 0.000598 * t1) * t1) +
                        (-0.03302 + 0.000598 * t1 + 0.000060 * dt) * dt) *
                       dt / kArcsecondsPerRadian;
    const double p = ((5029.0966 + (2.22226 - 0.000042 * t1) * t1) +
                      (1.11113 - 0.000042 * t1 - 0.000006 * dt) * dt) *
                     dt / kArcsecondsPerRadian;
    // From right to left: turn to the line where the two ecliptics cross, tilt by eta, turn back
    // by pi + p. When t1 equals t2, eta and p are 0 and the product is the identity.
    return RotationZ(-(pi + p)) * RotationX(eta) * RotationZ(pi);
}

Matrix3 EquatorialPrecessionMatrix(double t1, double t2) {
    const double dt = t2 - t1;
    const double zeta = ((2306.2181 + (1.39656 - 0.000139 * t1) * t1) +
                         ((0.30188 - 0.000344 * t1) + 0.017998 * dt) * dt) *
                        dt / kArcsecondsPerRadian;
    const double z =
        zeta + ((0.79280 + 0.000411 * t1) + 0.000205 * dt) * dt * dt / kArcsecondsPerRadian;
    const double theta = ((2004.3109 - (0.85330 + 0.000217 * t1) * t1) -
                          ((0.42665 + 0.000217 * t1) + 0.041833 * dt) * dt) *
                         dt / kArcsecondsPerRadian;
    // All three angles carry a factor dt, so equal epochs again give the identity.
    return RotationZ(-z) * RotationY(theta) * RotationZ(-zeta);
}

Matrix3 NutationMatrix(double t) {
    const double twoPi = 2 * M_PI;
    const double ls = twoPi * FractionalPart(0.993133 + 99.997306 * t);
    const double d = twoPi * FractionalPart(0.827362 + 1236.853087 * t);
    const double f = twoPi * FractionalPart(0.259089 + 1342.227826 * t);
    const double n = twoPi * FractionalPart(0.347346 - 5.372447 * t);
    const double dpsi =
        (-17.200 * std::sin(n) - 1.319 * std::sin(2 * (f - d + n)) - 0.227 * std::sin(2 * (f + n)) +
         0.206 * std::sin(2 * n) + 0.143 * std::sin(ls)) /
        kArcsecondsPerRadian;
    const double deps = (9.203 * std::cos(n) + 0.574 * std::cos(2 * (f - d + n)) +
                         0.098 * std::cos(2 * (f + n)) - 0.090 * std::cos(2 * n)) /
                        kArcsecondsPerRadian;
    const double eps = 0.4090928 - 2.2696e-4 * t;
    // Goes from the mean equator to the ecliptic, shifts the longitude by dpsi, and returns to the
    // equator with the obliquity enlarged by deps.
    return RotationX(-eps - deps) * RotationZ(-dpsi) * RotationX(eps);
}
