#include "app/core/astronomy/keplerorbit.h"

#include "app/core/astronomy/precession.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(KeplerOrbitTest, SolveKeplerStartsAndStopsAsItShould) {
    for (const double e : {0.0, 0.3, 0.79}) {
        int updates = 0;
        EXPECT_EQ(SolveKepler(0, e, &updates), 0) << e;
        EXPECT_EQ(updates, 1) << e;
    }
    EXPECT_NEAR(SolveKepler(7.0, 0), 7.0 - 2 * M_PI, 1e-12) << "e = 0 reduces M";
    int updates = 0;
    const double e = SolveKepler(1.0, 0.9, &updates);
    EXPECT_LE(updates, 15);
    EXPECT_NEAR(e - 0.9 * std::sin(e), 1.0, 1e-4);
    // From 0.8 on the search starts at pi: a mean anomaly of pi is solved at once.
    EXPECT_EQ(SolveKepler(M_PI, 0.9, &updates), M_PI);
    EXPECT_EQ(updates, 1);
    EXPECT_NE(SolveKepler(M_PI, 0.7, &updates), 0);
    SolveKepler(NAN, 0.5, &updates);
    EXPECT_EQ(updates, 1) << "a residual that is not a number ends the loop";
    // At 0.8 itself the search starts at pi: a mean anomaly of 0 takes several updates.
    EXPECT_NEAR(SolveKepler(0, 0.8, &updates), 0, 1e-3);
    EXPECT_GT(updates, 1);
    // A search that never settles stops at its fifteenth update (an eccentricity out of range
    // makes one).
    SolveKepler(1.8055, -2, &updates);
    EXPECT_EQ(updates, 15);
}

TEST(KeplerOrbitTest, EarthAndZeroBodies) {
    SpaceVector position;
    SpaceVector velocity;
    KeplerState(3, 0, position, velocity);
    EXPECT_GT(Norm(position), 0.98);
    EXPECT_LT(Norm(position), 1.02);
    EXPECT_NEAR(Norm(velocity), 0.0172, 0.0005);
    EXPECT_NEAR(Dot(position, velocity), 0, 1e-3) << "nearly circular";
    for (const int body : {0, 10, -1}) {
        const SpaceVector v = KeplerVelocity(body, 0.25);
        EXPECT_EQ(Norm(v), 0) << body;
    }
    // Pluto, the last body of the table, has its orbit: 29.7 to 49.3 AU from the Sun.
    KeplerState(9, 0.25, position, velocity);
    EXPECT_GT(Norm(position), 29.6);
    EXPECT_LT(Norm(position), 49.4);
    EXPECT_GT(Norm(velocity), 0);
    // Mercury's semi-major axis bounds its distance from the Sun.
    KeplerState(1, 0.5, position, velocity);
    EXPECT_GT(Norm(position), 0.387099 * (1 - 0.205634) - 1e-6);
    EXPECT_LT(Norm(position), 0.387099 * (1 + 0.205634) + 1e-6);
}

void ExpectOrthonormal(const Matrix3& m, const char* what) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double dot = 0;
            for (int k = 0; k < 3; ++k)
                dot += m(i, k) * m(j, k);
            EXPECT_NEAR(dot, i == j ? 1 : 0, 1e-14) << what << " " << i << j;
        }
}

TEST(PrecessionTest, MatricesAreRotationsAndIdentityAtOneEpoch) {
    for (const double t : {-1.0, 0.0, 0.26}) {
        const Matrix3 ecliptic = EclipticPrecessionMatrix(t, t);
        const Matrix3 equatorial = EquatorialPrecessionMatrix(t, t);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                EXPECT_NEAR(ecliptic(i, j), i == j, 1e-15);
                EXPECT_NEAR(equatorial(i, j), i == j, 1e-15);
            }
        ExpectOrthonormal(EclipticPrecessionMatrix(t, t + 0.5), "ecliptic");
        ExpectOrthonormal(EquatorialPrecessionMatrix(-0.5, t), "equatorial");
        ExpectOrthonormal(NutationMatrix(t), "nutation");
    }
    // A century of general precession moves the equinox about 5029 arcseconds in longitude.
    SpaceVector equinox(1, 0, 0);
    SpaceVector moved = EclipticPrecessionMatrix(0, 1) * equinox;
    EXPECT_NEAR(moved.Polar(0) * 206264.806, 5029.1, 2.0);
}

} // namespace
