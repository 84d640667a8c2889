/*
 * Checks the vector and matrix functions, the camera's navigation limits and the growth of steps
 * while a button is held. The fixture starts each camera test from the reset view, and tests of a
 * limit then place the observer or zoom angle right at it. Exact comparison is used where the code
 * only scales, negates or leaves values alone; results that pass through sines and arc functions
 * get a tolerance. The hold tests feed the counter's divisor straight into TurnRight and measure
 * the azimuth gained.
 */
#include "app/game/scene/d3camera.h"
#include "app/game/scene/navstepcounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// Takes the vector by value, so the conversion does not touch the caller's observer.
double Theta(D3Vector v) {
    v.ToSpherical();
    return v.y;
}

double Phi(D3Vector v) {
    v.ToSpherical();
    return v.z;
}

class D3CameraTest : public ::testing::Test {
protected:
    D3CameraTest() {
        // About 0.193. It has to be set before ResetView, which copies it into zoomAngle.
        camera.defaultZoomAngle = 640.0 / 3800 + 0.025;
        camera.ResetView();
    }
    D3Camera camera;
};

// A plain atan2(5, 0) would give pi / 2; ToSpherical tests x first and gives 0.
TEST(D3VectorTest, ObserverOnTheYzPlaneHasAzimuthZero) {
    D3Vector v{0, 5, 5};
    v.ToSpherical();
    EXPECT_NEAR(v.x, std::sqrt(50.0), 1e-6);
    EXPECT_NEAR(v.y, kPi / 4, 1e-6);
    EXPECT_EQ(v.z, 0.0);
}

TEST(D3VectorTest, SphericalRoundTripGivesThePointBack) {
    D3Vector v{57, -1, 83};
    v.ToSpherical();
    v.FromSpherical();
    EXPECT_NEAR(v.x, 57, 1e-4);
    EXPECT_NEAR(v.y, -1, 1e-4);
    EXPECT_NEAR(v.z, 83, 1e-4);
}

TEST(D3VectorTest, UnitNormalRefusesADegenerateTriangle) {
    D3Vector n;
    EXPECT_TRUE(UnitNormal({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, n));
    EXPECT_EQ(n, (D3Vector{0, 0, 1}));
    // All three points lie on the x axis, so the edges are parallel and their cross product is
    // zero.
    EXPECT_FALSE(UnitNormal({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, n));
}

// The transpose turns points right-handed, so 270 degrees takes the x axis to negative y.
// Multiplying by the untransposed matrix must give the identity, whose ones sit at indices 0, 4
// and 8.
TEST(D3VectorTest, RotationAboutZIsRightHandedThroughTheTranspose) {
    const D3Matrix m = Transpose(RotationMatrix(270 * kPi / 180, 2));
    const D3Vector v = Apply(m, {1, 0, 0});
    EXPECT_NEAR(v.x, 0, 1e-9);
    EXPECT_NEAR(v.y, -1, 1e-9);
    const D3Matrix identity = MatrixProduct(m, RotationMatrix(270 * kPi / 180, 2));
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(identity[i], i % 4 == 0 ? 1 : 0, 1e-9);
}

// Both orders are checked because the product is not commutative; the first entries are 9 + 12 + 9
// = 30 and 9 + 32 + 49 = 90.
TEST(D3VectorTest, MatrixProductOfTwoGeneralMatrices) {
    const D3Matrix a{1, 2, 3, 4, 5, 6, 7, 8, 9};
    const D3Matrix b{9, 8, 7, 6, 5, 4, 3, 2, 1};
    EXPECT_EQ(MatrixProduct(a, b), (D3Matrix{30, 24, 18, 84, 69, 54, 138, 114, 90}));
    EXPECT_EQ(MatrixProduct(b, a), (D3Matrix{90, 114, 138, 54, 69, 84, 18, 24, 30}));
}

TEST_F(D3CameraTest, TheAimPointProjectsToTheScreenCentre) {
    camera.centreX = 320;
    camera.centreY = 240;
    camera.UpdateCamera();
    std::int32_t x = 0;
    std::int32_t y = 0;
    // Project adds 2 to z, so this point becomes the view's origin and the gain has no effect on
    // it.
    camera.Project({0, 0, -2}, x, y);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);
    // Seen from White's side (positive x), the first rank is nearer and lower on screen.
    std::int32_t nearX = 0, nearY = 0, farX = 0, farY = 0;
    camera.Project({10, 0, 0}, nearX, nearY);
    camera.Project({-10, 0, 0}, farX, farY);
    EXPECT_GT(nearY, farY);
}

// The reset view has theta of about 0.60 and each step takes off about 0.126, so the fifth step
// reaches the limit and the rest must hold it.
TEST_F(D3CameraTest, RaiseStopsAtTheTop) {
    for (int i = 0; i < 200; ++i)
        camera.Raise(50);
    EXPECT_NEAR(Theta(camera.observer), 0.05, 1e-6);
}

TEST_F(D3CameraTest, LowerKeepsTheObserverAboveTheBoard) {
    for (int i = 0; i < 200; ++i) {
        camera.Lower(50);
        ASSERT_GE(camera.observer.z, 12.0);
    }
    EXPECT_GE(camera.observer.z, 12.01 - 1e-9);
    // Exactly at z = 12 Lower returns before any conversion, so the observer must be unchanged to
    // the last bit.
    camera.observer = {50, 0, 12};
    camera.Lower(50);
    EXPECT_EQ(camera.observer, (D3Vector{50, 0, 12}));
}

// 0.03 is not above 0.02 + 0.01, so it stays, while 0.04 loses a whole step. Zooming in is capped
// instead: 0.95 + 0.1 becomes 1.
TEST_F(D3CameraTest, ZoomStepsStopAtTheirLimits) {
    camera.zoomAngle = 0.03;
    camera.ZoomOut(false);
    EXPECT_EQ(camera.zoomAngle, 0.03);
    camera.zoomAngle = 0.04;
    camera.ZoomOut(false);
    EXPECT_NEAR(camera.zoomAngle, 0.02, 1e-12);
    camera.zoomAngle = 0.95;
    camera.ZoomIn(true);
    EXPECT_EQ(camera.zoomAngle, 1.0);
}

TEST_F(D3CameraTest, DistanceStepsStopAtTheirLimits) {
    camera.observer = {30, 0, 20}; // |O| = 36
    camera.MoveCloser(false);
    EXPECT_EQ(camera.observer, (D3Vector{30, 0, 20}));
    camera.observer = {50, 0, 11}; // below z = 12
    camera.MoveCloser(true);
    EXPECT_EQ(camera.observer, (D3Vector{50, 0, 11}));
    camera.observer = {100, 0, 50};
    camera.MoveCloser(false);
    EXPECT_EQ(camera.observer, (D3Vector{80, 0, 40}));
    camera.observer = {100, 0, 70}; // |O|^2 = 14900
    camera.MoveAway(true);
    EXPECT_EQ(camera.observer, (D3Vector{200, 0, 140}));
    camera.MoveAway(true); // 59600: no more
    EXPECT_EQ(camera.observer, (D3Vector{200, 0, 140}));
}

// Pins down which comparisons include their limit: z = 12 still passes, but a length of exactly 40
// and a squared length of exactly 15000 do not.
TEST_F(D3CameraTest, DistanceStepsAtTheirLimitsThemselves) {
    camera.observer = {50, 0, 12}; // at z = 12 it still comes nearer
    camera.MoveCloser(false);
    EXPECT_EQ(camera.observer, (D3Vector{40, 0, 12 * 0.8}));
    camera.observer = {32, 0, 24}; // |O| = 40: no nearer
    camera.MoveCloser(false);
    EXPECT_EQ(camera.observer, (D3Vector{32, 0, 24}));
    camera.observer = {100, 50, 50}; // |O|^2 = 15000: no farther
    camera.MoveAway(false);
    EXPECT_EQ(camera.observer, (D3Vector{100, 50, 50}));
}

TEST_F(D3CameraTest, ViewFromSideThereAndBack) {
    // The light's azimuth is about -1.19 and the observer's about -0.02. Both turns must keep this
    // difference, and it is compared on White's side, where neither angle wraps past pi.
    const double lightFromObserver = Phi(camera.light.Direction()) - Phi(camera.observer);
    camera.ViewFromSide(true);
    // The tiny y left by the sine is snapped to 0, so the azimuth reads as pi and cannot flip to
    // -pi.
    EXPECT_NEAR(Phi(camera.observer), kPi, 1e-6);
    EXPECT_LT(camera.observer.x, 0);
    camera.ViewFromSide(false);
    EXPECT_NEAR(Phi(camera.observer), 0, 1e-6);
    EXPECT_GT(camera.observer.x, 0);
    EXPECT_NEAR(Phi(camera.light.Direction()) - Phi(camera.observer), lightFromObserver, 1e-6);
}

TEST_F(D3CameraTest, TurnHalfMirrorsObserverAndLight) {
    camera.TurnHalf();
    EXPECT_EQ(camera.observer, (D3Vector{-57, 1, 83}));
    EXPECT_EQ(camera.light.Direction(), (D3Vector{-66, 166, 102}));
}

// Turns by button presses: the step grows while a button is held.
struct HoldCase {
    const char* name;
    // When true, the press before the run uses the same button, so the first click counts as
    // repeat 1 instead of 0 and the larger steps come one press sooner.
    bool sameButtonBefore;
    std::vector<double> degrees; // the steps of the click and the following repeats
};

class NavHoldTest : public ::testing::TestWithParam<HoldCase> {};

TEST_P(NavHoldTest, StepsGrowWhileAButtonIsHeld) {
    // The counter only compares button numbers for equality, so any value other than the 0 used
    // below would do.
    constexpr int kTurnRight = 4;
    NavStepCounter counter;
    counter.Press(GetParam().sameButtonBefore ? kTurnRight : 0, false);
    D3Camera camera;
    camera.ResetView();
    for (std::size_t i = 0; i < GetParam().degrees.size(); ++i) {
        // The first press is a click and the later ones are repeats, which also decides whether
        // the preview is on.
        const bool held = i > 0;
        const double before = Phi(camera.observer);
        camera.TurnRight(counter.Press(kTurnRight, held));
        EXPECT_EQ(counter.Preview(), held);
        // The plain difference works because the longest case turns 36 degrees in all from about
        // -1, far from the jump at 180.
        EXPECT_NEAR((Phi(camera.observer) - before) * 180 / kPi, GetParam().degrees[i], 1e-6)
            << "press " << i;
    }
}

// Divisors 300, 100 and 50 are 1.2, 3.6 and 7.2 degrees. After another button, repeats 0 to 2 give
// the first, 3 to 7 the second and 8 on the third.
INSTANTIATE_TEST_SUITE_P(
    Presses, NavHoldTest,
    ::testing::Values(
        HoldCase{"AfterAnotherButton", false, {1.2, 1.2, 1.2, 3.6, 3.6, 3.6, 3.6, 3.6, 7.2, 7.2}},
        HoldCase{"AfterTheSameButton", true, {1.2, 1.2, 3.6, 3.6, 3.6, 3.6, 3.6, 7.2}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
