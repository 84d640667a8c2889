/*
 * Checks the Sun, planet and Moon places against known values, against each other and for the
 * range of their angles. The same sample times drive most loops, and places reached by different
 * routes, such as the Earth and the Sun or the short and full Moon series, must agree within each
 * check's tolerance.
 */
#include "app/core/astronomy/moonposition.h"
#include "app/core/astronomy/planetposition.h"
#include "app/core/astronomy/sunposition.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kDegrees = 180 / M_PI;
// Centuries from J2000, so about 1800 to 2100; 0.0001 is under four days after the epoch.
constexpr double kSampleTimes[] = {-2.0, -1.0, -0.37, 0.0, 0.0001, 0.26, 1.0};

TEST(SunPositionTest, ObliquityAndEclipticMatrices) {
    const Matrix3 toEcliptic = EquatorToEclipticMatrix(0);
    // Element (1, 1) of a rotation about x is the cosine of its angle, so acos gives the obliquity
    // back.
    EXPECT_NEAR(std::acos(toEcliptic(1, 1)) * kDegrees, 23.43929111, 1e-9);
    for (const double t : kSampleTimes) {
        const Matrix3 product = EclipticToEquatorMatrix(t) * EquatorToEclipticMatrix(t);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(product(i, j), i == j, 1e-15) << t;
    }
}

TEST(SunPositionTest, PlaceAtJ2000AndLongitudesInRange) {
    SpaceVector sun = SunPosition(0);
    EXPECT_TRUE(sun.PolarValid());
    EXPECT_NEAR(sun.Polar(0) * kDegrees, 280.38, 0.01);
    EXPECT_NEAR(sun.Polar(1) * kDegrees * 3600, 0, 1.0);
    EXPECT_NEAR(sun.Polar(2), 0.98333, 0.00002);
    for (const double t : kSampleTimes) {
        SpaceVector v = SunPosition(t);
        EXPECT_GE(v.Polar(0), 0) << t;
        EXPECT_LT(v.Polar(0), 2 * M_PI) << t;
        SpaceVector equatorial = SunEquatorial(t);
        // Rotations keep length, so the equatorial vector must be as long as the ecliptic
        // distance.
        EXPECT_NEAR(Norm(equatorial), v.Polar(2), 1e-12) << t;
    }
}

TEST(SunPositionTest, LowPrecisionSunAtEquinoxAndSolstice) {
    double ra = 0;
    double dec = 0;
    // 2000-03-20 7h 35m UT, the March equinox.
    LowPrecisionSun((51623.316 - 51544.5) / 36525, ra, dec);
    // Right ascension wraps at the equinox, so a tiny error may land just above 0 or just below 2
    // pi; both sides are accepted.
    EXPECT_TRUE(ra < 0.002 || ra > 2 * M_PI - 0.002) << ra;
    EXPECT_NEAR(dec * kDegrees, 0, 0.05);
    // 2000-06-21 1h 48m UT, the June solstice.
    LowPrecisionSun((51716.075 - 51544.5) / 36525, ra, dec);
    EXPECT_NEAR(dec * kDegrees, 23.44, 0.01);
    // The step is about 500 days, not a whole number of years, so the samples fall in different
    // seasons.
    for (double t = -2; t <= 2; t += 0.0137) {
        LowPrecisionSun(t, ra, dec);
        ASSERT_GE(ra, 0) << t;
        ASSERT_LT(ra, 2 * M_PI) << t;
    }
}

TEST(PlanetPositionTest, EarthIsTheNegatedSunAndOtherBodiesZero) {
    for (const double t : kSampleTimes) {
        SpaceVector earth = PlanetPosition(3, t);
        const SpaceVector sun = SunPosition(t);
        // Exact equality holds because negation does not round.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(earth[i], -sun[i]) << t;
        EXPECT_FALSE(earth.PolarValid()) << "recomputed on demand";
        EXPECT_NEAR(earth.Polar(2), Norm(sun), 1e-15);
        for (const int body : {0, 10, -3, 11})
            EXPECT_EQ(Norm(PlanetPosition(body, t)), 0) << body;
        for (int body = 1; body <= 9; ++body) {
            // The Earth is left out because its polar form starts out invalid, as checked above.
            if (body == 3)
                continue;
            SpaceVector planet = PlanetPosition(body, t);
            EXPECT_TRUE(planet.PolarValid()) << body;
            EXPECT_GE(planet.Polar(0), 0) << body << " " << t;
            EXPECT_LT(planet.Polar(0), 2 * M_PI) << body << " " << t;
        }
    }
}

TEST(MoonPositionTest, FullAndShortSeries) {
    for (const double t : kSampleTimes) {
        SpaceVector moon = MoonPosition(t);
        EXPECT_GE(moon.Polar(0), 0) << t;
        EXPECT_LT(moon.Polar(0), 2 * M_PI) << t;
        EXPECT_GT(moon.Polar(2), 356000) << t;
        EXPECT_LT(moon.Polar(2), 407000) << t;
        EXPECT_NEAR(Norm(MoonEquatorial(t)), moon.Polar(2), 1e-6) << t;
        double ra = 0;
        double dec = 0;
        LowPrecisionMoon(t, ra, dec);
        EXPECT_GE(ra, 0);
        EXPECT_LT(ra, 2 * M_PI);
        EXPECT_LE(std::fabs(dec), M_PI / 2);
        // The short series agrees with the full theory to a few minutes of arc.
        SpaceVector full = GeocentricEquatorial(10, t);
        // The remainder takes the short way round: 0.001 against 6.282 differs by about 0.002, not
        // 6.281. The cosine turns a difference in right ascension into arc on the sky.
        const double dra = std::remainder(full.Polar(0) - ra, 2 * M_PI) * std::cos(dec);
        EXPECT_LT(std::hypot(dra, full.Polar(1) - dec) * kDegrees * 60, 10) << t;
    }
    EXPECT_DOUBLE_EQ(MoonDistanceFromParallax(3422.7), 1315585192.5224364 / (0.999953253 * 3422.7));
    EXPECT_NEAR(MoonDistanceFromParallax(3422.7), 384400, 200);
    // The whole turn drops out and the quarter turn has sine 1.
    EXPECT_DOUBLE_EQ(SineOfTurns(1.25), 1);
}

} // namespace
