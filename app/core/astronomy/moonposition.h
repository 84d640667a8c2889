#pragma once
// The Moon's geocentric position: the full lunar theory (ELP 2000-82B of libnova) for the
// Moon's phase and the globe, and a short series for quick right ascensions and declinations.
// T is Julian centuries since J2000 from universal time.
#include "app/core/astronomy/spacevector.h"

// The geocentric ecliptic place (mean ecliptic and equinox of date) set from its polar form:
// longitude in [0, 2 pi), latitude, distance in km.
SpaceVector MoonPosition(double t);
// MoonPosition turned to the true equator and equinox of date, km.
SpaceVector MoonEquatorial(double t);
// Right ascension ([0, 2 pi)) and declination in radians from the short series, good to a few
// minutes of arc: for the point below the Moon and the rise and set search.
void LowPrecisionMoon(double t, double& rightAscension, double& declination);
// sin(2 pi frac(x)) of x revolutions.
double SineOfTurns(double x);
// The Moon's distance in km for a sum of the sine-parallax terms in arcseconds.
double MoonDistanceFromParallax(double sineParallaxArcseconds);
