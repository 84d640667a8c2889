#pragma once
// The rotations between reference frames of different dates: precession of ecliptic and of
// equatorial coordinates, and nutation from the mean to the true equator of date. Times are
// Julian centuries since J2000.
#include "app/core/astronomy/matrix3.h"

// Ecliptic coordinates of the ecliptic and equinox of epoch t1 into those of epoch t2.
Matrix3 EclipticPrecessionMatrix(double t1, double t2);
// Equatorial coordinates of the equator and equinox of epoch t1 into those of epoch t2.
Matrix3 EquatorialPrecessionMatrix(double t1, double t2);
// Mean equator and equinox of date into the true equator and equinox of date.
Matrix3 NutationMatrix(double t);
