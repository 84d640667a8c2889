#pragma once
// Heliocentric positions of the major planets (AU, mean ecliptic and equinox of date), after
// the VSOP87 theory of libnova, with Pluto's place carried from J2000 to the date. T is Julian
// centuries since J2000 from universal time. Bodies are numbered by BodyNumber.
#include "app/core/astronomy/spacevector.h"

// 0 Sun, 1 Mercury, 2 Venus, 3 Earth, 4 Mars, 5 Jupiter, 6 Saturn, 7 Uranus, 8 Neptune,
// 9 Pluto, 10 Moon.
using BodyNumber = int;

// The body's heliocentric place: the planets 1..9 (the Earth as the negated SunPosition);
// the zero vector for the Sun, the Moon and any other number.
SpaceVector PlanetPosition(BodyNumber body, double t);
SpaceVector MercuryPosition(double t);
SpaceVector VenusPosition(double t);
SpaceVector MarsPosition(double t);
SpaceVector JupiterPosition(double t);
SpaceVector SaturnPosition(double t);
SpaceVector UranusPosition(double t);
SpaceVector NeptunePosition(double t);
SpaceVector PlutoPosition(double t);
// The body's geocentric place referred to the mean equator and equinox of date: the planets'
// and the Sun's from their heliocentric places less the Earth's (AU), the Moon's from
// MoonPosition (km); the polar form gives right ascension and declination.
SpaceVector GeocentricEquatorial(BodyNumber body, double t);
