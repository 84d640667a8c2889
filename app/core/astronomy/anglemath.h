#pragma once
// The small angle helpers of the astronomy formulas: fractional parts of revolutions,
// reduction to a period and the rotation of a cosine-sine pair.
#include <cmath>

// One radian in seconds of arc.
constexpr double kArcsecondsPerRadian = 206264.80624709636;
// A full turn in radians.
constexpr double kTwoPi = 2 * M_PI;
// The fixed obliquity of the ecliptic of J2000, 23.43929111 degrees in radians.
constexpr double kObliquityJ2000 = 0.40909280420293637;
// Degrees into radians.
constexpr double kRadiansPerDegree = 0.017453292519943295;

// x - floor(x), in [0, 1).
inline double FractionalPart(double x) {
    return x - std::floor(x);
}

// x reduced to [0, period) for a positive period.
inline double ReduceModulo(double x, double period) {
    return period * FractionalPart(x / period);
}

// (c, s) turned by the angle whose cosine and sine are (dc, ds).
inline void AddAngleCosSin(double c, double s, double dc, double ds, double& cOut, double& sOut) {
    cOut = c * dc - s * ds;
    sOut = s * dc + c * ds;
}
