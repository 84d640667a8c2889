/*
 * Gives heliocentric places of the planets and turns them into geocentric equatorial ones. The
 * named planet functions differ just in the libnova routine they pass to FromLibnova, which
 * precesses the result from J2000 to the date. PlanetPosition picks one by body number and takes
 * the Earth from SunPosition instead. GeocentricEquatorial subtracts the Earth's place and rotates
 * to the equator.
 */
#include "app/core/astronomy/planetposition.h"

#include "app/core/astronomy/anglemath.h"
#include "app/core/astronomy/moonposition.h"
#include "app/core/astronomy/precession.h"
#include "app/core/astronomy/sunposition.h"

#include <libnova/jupiter.h>
#include <libnova/mars.h>
#include <libnova/mercury.h>
#include <libnova/neptune.h>
#include <libnova/pluto.h>
#include <libnova/saturn.h>
#include <libnova/uranus.h>
#include <libnova/venus.h>

#include <cmath>

namespace {

using HelioFunction = void (*)(double, ln_helio_posn*);

// One of libnova's heliocentric places, referred to the ecliptic and equinox of J2000, carried
// to the ecliptic and equinox of the date and set from its polar form.
SpaceVector FromLibnova(HelioFunction function, double t) {
    ln_helio_posn place{};
    function(2451545.0 + 36525.0 * t, &place);
    SpaceVector j2000;
    // libnova reports L and B in degrees, while the polar form here is in radians.
    j2000.SetPolar({place.L * kRadiansPerDegree, place.B * kRadiansPerDegree, place.R});
    // Epoch 0 is J2000, the frame of j2000, and t is the date wanted.
    SpaceVector ofDate = EclipticPrecessionMatrix(0, t) * j2000;
    SpaceVector v;
    v.SetPolar({ofDate.Polar(0), ofDate.Polar(1), ofDate.Polar(2)});
    return v;
}

} // namespace

SpaceVector PlanetPosition(BodyNumber body, double t) {
    switch (body) {
    case 1:
        return MercuryPosition(t);
    case 2:
        return VenusPosition(t);
    case 3:
        // Reversing the vector from the Earth to the Sun gives the Earth as seen from the Sun.
        return -SunPosition(t);
    case 4:
        return MarsPosition(t);
    case 5:
        return JupiterPosition(t);
    case 6:
        return SaturnPosition(t);
    case 7:
        return UranusPosition(t);
    case 8:
        return NeptunePosition(t);
    case 9:
        return PlutoPosition(t);
    default:
        return SpaceVector();
    }
}

SpaceVector MercuryPosition(double t) {
    return FromLibnova(ln_get_mercury_helio_coords, t);
}

SpaceVector VenusPosition(double t) {
    return FromLibnova(ln_get_venus_helio_coords, t);
}

SpaceVector MarsPosition(double t) {
    return FromLibnova(ln_get_mars_helio_coords, t);
}

SpaceVector JupiterPosition(double t) {
    return FromLibnova(ln_get_jupiter_helio_coords, t);
}

SpaceVector SaturnPosition(double t) {
    return FromLibnova(ln_get_saturn_helio_coords, t);
}

SpaceVector UranusPosition(double t) {
    return FromLibnova(ln_get_uranus_helio_coords, t);
}

SpaceVector NeptunePosition(double t) {
    return FromLibnova(ln_get_neptune_helio_coords, t);
}

SpaceVector PlutoPosition(double t) {
    return FromLibnova(ln_get_pluto_helio_coords, t);
}

SpaceVector GeocentricEquatorial(BodyNumber body, double t) {
    const Matrix3 toEquator = EclipticToEquatorMatrix(t);
    // The Moon's place is already geocentric, so the Earth's must not be subtracted from it.
    if (body == 10)
        return toEquator * MoonPosition(t);
    // For body 0 PlanetPosition gives the zero vector, so the difference is the Sun as seen from
    // the Earth; for body 3 the difference is zero.
    return toEquator * (PlanetPosition(body, t) - PlanetPosition(3, t));
}
