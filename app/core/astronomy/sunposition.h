#pragma once
// The Sun's geocentric position and the rotation between the ecliptic and the equator of
// date. T is Julian centuries since J2000, (MJD - 51544.5) / 36525, from universal time.
#include "app/core/astronomy/matrix3.h"
#include "app/core/astronomy/spacevector.h"

// RotationX of the mean obliquity of date: equatorial into ecliptic coordinates.
Matrix3 EquatorToEclipticMatrix(double t);
// Ecliptic into equatorial coordinates of date (the transposed rotation).
Matrix3 EclipticToEquatorMatrix(double t);
// The Sun's geocentric ecliptic place (mean ecliptic and equinox of date) set from its polar
// form: longitude in [0, 2 pi), latitude, distance in AU.
SpaceVector SunPosition(double t);
// SunPosition turned to the true equator and equinox of date, AU.
SpaceVector SunEquatorial(double t);
// The Sun's right ascension ([0, 2 pi)) and declination in radians from a short series, good
// to about a minute of arc: for the day and night shading and the rise and set search.
void LowPrecisionSun(double t, double& rightAscension, double& declination);
