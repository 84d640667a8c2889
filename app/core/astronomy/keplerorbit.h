#pragma once
// Motion in an elliptic orbit: Kepler's equation, the position and velocity in the orbital
// plane, the orbit's orientation, and the heliocentric places and velocities of the planets
// from their mean Keplerian elements (ecliptic and equinox of date, AU and AU per day).
#include "app/core/astronomy/matrix3.h"
#include "app/core/astronomy/spacevector.h"

// The Sun's gravitational parameter in AU^3 / day^2.
constexpr double kSunGravity = 0.00029591220828559115;

// The eccentric anomaly (radians) of a mean anomaly M (any value) and an eccentricity below
// 1; stops at a residual of 1e-4 or after 15 updates. `updates`, when given, receives the
// number of updates made.
double SolveKepler(double meanAnomaly, double eccentricity, int* updates = nullptr);
// Position and velocity in the orbital plane (x toward perihelion, z = 0).
void EllipticMotion(double gm, double meanAnomaly, double semiMajorAxis, double eccentricity,
                    SpaceVector& position, SpaceVector& velocity);
// Carries orbital-plane coordinates into the reference frame (node, inclination and argument
// of perihelion in radians).
Matrix3 OrbitOrientation(double node, double inclination, double perihelionArgument);
// Heliocentric ecliptic position and velocity of body 1..9 at T Julian centuries since J2000;
// zero vectors for any other body number.
void KeplerState(int body, double t, SpaceVector& position, SpaceVector& velocity);
// The velocity of KeplerState alone.
SpaceVector KeplerVelocity(int body, double t);
