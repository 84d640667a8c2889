// The places of the Sun, the Moon and eight planets with altitude and azimuth at one place for
// 10,000 instants: the program's own path (libnova's series behind the program's frames, the
// program's rotations and horizon formulas) beside libnova's own calls for the same bodies
// (apparent equatorial places and libnova's horizon transform), in the same run.
#include "app/core/astronomy/planetposition.h"

#include <benchmark/benchmark.h>
#include <libnova/libnova.h>

#include <cmath>

namespace {

// With a step of 7.3 days from MJD 15020 the last instant is MJD 88012.7, so T runs from about -1
// to +1 Julian century around J2000.
constexpr int kInstants = 10000;
constexpr double kLatitude = 52.52 * M_PI / 180;
constexpr double kLongitude = 13.40 * M_PI / 180;
// Same order as the function table in LibnovaPlaces, which pairs 10 with the Moon. Body 3 is left
// out, so both loops handle ten bodies per instant.
constexpr int kBodies[] = {0, 10, 1, 2, 4, 5, 6, 7, 8, 9};

// Radians. fmod keeps the sign of its argument, so dates well before MJD 51544.5 give a negative
// angle; that does no harm here because the result only enters sines and cosines.
double MeanSiderealTime(double mjd) {
    const double t = (mjd - 51544.5) / 36525;
    const double degrees = 280.46061837 + 360.98564736629 * (mjd - 51544.5) + 0.000387933 * t * t;
    return std::fmod(degrees, 360.0) * M_PI / 180;
}

void OwnPlaces(benchmark::State& state) {
    double sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < kInstants; ++i) {
            const double mjd = 15020 + i * 7.3;
            const double t = (mjd - 51544.5) / 36525;
            const double theta = MeanSiderealTime(mjd);
            for (const int body : kBodies) {
                SpaceVector v = GeocentricEquatorial(body, t);
                // Hour angle as local sidereal time minus right ascension, with east longitude
                // positive.
                const double h = kLongitude + theta - v.Polar(0);
                const double dec = v.Polar(1);
                const double altitude =
                    std::asin(std::cos(h) * std::cos(kLatitude) * std::cos(dec) +
                              std::sin(kLatitude) * std::sin(dec));
                const double azimuth =
                    std::acos((std::sin(dec) - std::sin(altitude) * std::sin(kLatitude)) /
                              (std::cos(altitude) * std::cos(kLatitude)));
                // acos covers only 0 to pi from north, so the sign of sin(h) picks the half of the
                // sky: h = 90 degrees at declination 0 gives altitude 0 and acos(0), which becomes
                // 270 degrees, due west.
                sum += altitude + (std::sin(h) >= 0 ? 2 * M_PI - azimuth : azimuth);
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    // One item is an instant with all ten bodies, not a single place.
    state.SetItemsProcessed(state.iterations() * kInstants);
}
BENCHMARK(OwnPlaces)->Unit(benchmark::kMillisecond);

void LibnovaPlaces(benchmark::State& state) {
    using EquatorialFunction = void (*)(double, ln_equ_posn*);
    const EquatorialFunction functions[] = {ln_get_solar_equ_coords,   ln_get_lunar_equ_coords,
                                            ln_get_mercury_equ_coords, ln_get_venus_equ_coords,
                                            ln_get_mars_equ_coords,    ln_get_jupiter_equ_coords,
                                            ln_get_saturn_equ_coords,  ln_get_uranus_equ_coords,
                                            ln_get_neptune_equ_coords, ln_get_pluto_equ_coords};
    // Longitude comes first, in degrees; the site matches kLongitude and kLatitude.
    ln_lnlat_posn observer{13.40, 52.52};
    double sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < kInstants; ++i) {
            // The instants of OwnPlaces as Julian dates.
            const double jd = 2400000.5 + 15020 + i * 7.3;
            for (const EquatorialFunction function : functions) {
                ln_equ_posn place{};
                ln_hrz_posn horizon{};
                function(jd, &place);
                ln_get_hrz_from_equ(&place, &observer, jd, &horizon);
                // These are degrees and the other benchmark adds radians, so only the timings
                // compare, not the sums.
                sum += horizon.alt + horizon.az;
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kInstants);
}
BENCHMARK(LibnovaPlaces)->Unit(benchmark::kMillisecond);

} // namespace
