/*
 * Checks the vector's cartesian and polar sides and the rotation matrices that act on it. A vector
 * built from coordinates works out its polar values when they are asked for, while one set from
 * polar values keeps those as given until its coordinates change; the first two tests pin down
 * both ways. The others cover arithmetic, products and the order and sense of rotations.
 */
#include "app/core/astronomy/spacevector.h"

#include "app/core/astronomy/matrix3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Angles are in radians; the azimuth is expected from 0 up to but not including a full turn.
struct PolarCase {
    const char* name;
    double x, y, z;
    double azimuth, elevation, radius;
};

class PolarFormTest : public ::testing::TestWithParam<PolarCase> {};

TEST_P(PolarFormTest, ComputesAzimuthElevationAndRadius) {
    const PolarCase& c = GetParam();
    SpaceVector v(c.x, c.y, c.z);
    // Asked before the first call of Polar, while the vector has nothing but its coordinates.
    EXPECT_FALSE(v.PolarValid());
    EXPECT_NEAR(v.Polar(0), c.azimuth, 1e-15);
    EXPECT_NEAR(v.Polar(1), c.elevation, 1e-15);
    EXPECT_NEAR(v.Polar(2), c.radius, 1e-15);
    EXPECT_EQ(v.Polar(5), v.Polar(0)) << "any other index is the azimuth";
}

// In the third quadrant a plain arc tangent of two arguments would give -3π/4, and the vector must
// report 5π/4. The zero vector and the pole have no direction in the plane, so their azimuth is
// fixed at 0.
INSTANTIATE_TEST_SUITE_P(Vectors, PolarFormTest,
                         ::testing::Values(PolarCase{"zero", 0, 0, 0, 0, 0, 0},
                                           PolarCase{"south_pole", 0, 0, -2, 0, -M_PI / 2, 2},
                                           PolarCase{"third_quadrant", -1, -1, 0, 5 * M_PI / 4, 0,
                                                     std::sqrt(2.0)},
                                           PolarCase{"east", 0, 3, 0, M_PI / 2, 0, 3},
                                           // Along the x axis both ways: azimuth 0, not 2 pi,
                                           // and pi.
                                           PolarCase{"forward", 2, 0, 0, 0, 0, 2},
                                           PolarCase{"backward", -2, 0, 0, M_PI, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpaceVectorTest, SetPolarKeepsTheAnglesAndSubtractionClearsTheCache) {
    SpaceVector v;
    v.SetPolar({3 * M_PI, 0, 1});
    EXPECT_TRUE(v.PolarValid());
    EXPECT_NEAR(v[0], -1, 1e-15);
    EXPECT_DOUBLE_EQ(v.Polar(0), 3 * M_PI) << "stored as given";
    // Subtracting zero leaves the coordinates as they are but drops the stored angles. The azimuth
    // is then worked out afresh and comes back as π, not as the 3π that was put in.
    v -= SpaceVector();
    EXPECT_FALSE(v.PolarValid());
    EXPECT_NEAR(v.Polar(0), M_PI, 1e-12);
}

TEST(SpaceVectorTest, ArithmeticAndProducts) {
    const SpaceVector a(1, 2, 3);
    const SpaceVector b(-2, 0.5, 4);
    const SpaceVector sum = a + b;
    const SpaceVector scaled = 2 * a;
    const SpaceVector halved = a / 2;
    // The product is (6.5, -10, 4.5); against the first vector that gives 6.5 - 20 + 13.5 = 0.
    const SpaceVector cross = Cross(a, b);
    EXPECT_EQ(sum[2], 7);
    EXPECT_EQ((a - b)[0], 3);
    EXPECT_EQ((-a)[1], -2);
    EXPECT_EQ(scaled[2], 6);
    EXPECT_EQ(halved[0], 0.5);
    EXPECT_DOUBLE_EQ(Dot(a, b), -2 + 1 + 12);
    EXPECT_DOUBLE_EQ(Norm(a), std::sqrt(14.0));
    EXPECT_NEAR(Dot(cross, a), 0, 1e-12);
    EXPECT_NEAR(Dot(cross, b), 0, 1e-12);
}

TEST(Matrix3Test, RotationsTurnCoordinates) {
    // The rotation turns the axes and not the vector: after a quarter turn about z the old x
    // direction lies along minus y.
    const SpaceVector turned = RotationZ(M_PI / 2) * SpaceVector(1, 0, 0);
    EXPECT_NEAR(turned[0], 0, 1e-15);
    EXPECT_NEAR(turned[1], -1, 1e-15);
    EXPECT_NEAR(turned[2], 0, 1e-15);
    for (const double alpha : {0.3, -1.2, 2.9}) {
        // Transposing a rotation undoes it, so it must equal the rotation by the opposite angle.
        const Matrix3 t = Transpose(RotationX(alpha));
        const Matrix3 r = RotationX(-alpha);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(t(i, j), r(i, j), 1e-15) << alpha << " " << i << j;
    }
    const SpaceVector v(0.2, -0.7, 1.1);
    const Matrix3 m = RotationY(0.4);
    const Matrix3 n = RotationZ(-1.3);
    // In a product the right-hand matrix acts first, as the nested form spells out.
    const SpaceVector once = (m * n) * v;
    const SpaceVector twice = m * (n * v);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(once[i], twice[i], 1e-15);
    EXPECT_NEAR((RotationY(M_PI / 2) * SpaceVector(1, 0, 0))[2], 1, 1e-15);
}

} // namespace
