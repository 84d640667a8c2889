// The watching eye's pose: the aiming rules at their borders, the eased interpolation, the
// arrow trails' sprite points and the composed matrices.
#include "app/game/eye/eyepose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

namespace {

constexpr double kPi = std::numbers::pi;

// A pose aimed from the negative z side at a target on the board plane whose base stands the
// distance d from it: with from = to = (0, 0, 0) the base stands at (6.9 + j.x, j.y - 17, 20 +
// j.z), so the jitter (-6.9, 0, d - 20) puts it d along +z, exactly in single precision.
struct AimCase {
    std::string name;
    double distance;
    double armReach;
    double armPitch;
    double armDrop;
};

std::ostream& operator<<(std::ostream& out, const AimCase& c) {
    return out << c.name << " (d = " << c.distance << ")";
}

class EyeAiming : public testing::TestWithParam<AimCase> {};

TEST_P(EyeAiming, TheDistanceChoosesFoldedNearOrFarRule) {
    const AimCase& c = GetParam();
    EyePose pose;
    const EyePose::Vec3 from{0, 0, 0};
    pose.SetFromCommand(from, from, true, 0, {-6.9f, 0, float(c.distance) - 20});
    const double dx = from.x - pose.position.x, dz = from.z - pose.position.z;
    ASSERT_EQ(float(std::sqrt(dx * dx + dz * dz)), float(c.distance));
    EXPECT_NEAR(pose.armReach, c.armReach, 1e-5);
    EXPECT_NEAR(pose.armPitch, c.armPitch, 1e-5);
    EXPECT_NEAR(pose.armDrop, c.armDrop, 1e-9);
    if (c.distance < EyePose::kFoldedReach) {
        EXPECT_EQ(pose.yaw, 0);
        EXPECT_EQ(pose.headPitch, 0);
    } else if (c.distance <= EyePose::kNearReach) {
        EXPECT_NEAR(pose.headPitch, kPi / 4, 1e-9);
    }
}

TEST(EyePose, AFarTargetOnTheBoardPlaneTiltsTheHeadByARightAngleOverTheArm) {
    EyePose pose;
    pose.SetFromCommand({-9, 0, 3}, {-9, 0, 5}, true, 0, {0, 0, 0});
    ASSERT_EQ(pose.armReach, 2.88) << "the far rule";
    EXPECT_NEAR(pose.headPitch, kPi / 2 + pose.armPitch - 0.48869222 - 0.1, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Borders, EyeAiming,
    testing::Values(AimCase{"Folded", 5.49, 0, 0, 0},
                    AimCase{"NearestNear", 5.5, -0.5, -kPi / 2, 0},
                    AimCase{"FarthestNear", 8.8, 2.8, -kPi / 2, 0},
                    AimCase{"NearestFar", 8.81, 2.88, std::acos(8.8 / 8.81) - kPi / 2 + 0.2, -2},
                    AimCase{"Far", 12, 2.88, std::acos(8.8 / 12) - kPi / 2 + 0.2, -2}),
    [](const testing::TestParamInfo<AimCase>& info) { return info.param.name; });

TEST(EyePose, AResetPoseStandsAtRestAndAimingKeepsTheTargetsAndFlags) {
    EyePose pose;
    pose.SetFromCommand({1, 0, 2}, {3, 0, 4}, false, EyePose::kDrawArrows, {0.5f, 0.25f, 0});
    EXPECT_EQ(pose.redTarget, (EyePose::Vec3{1, 0, 2}));
    EXPECT_EQ(pose.greenTarget, (EyePose::Vec3{3, 0, 4}));
    EXPECT_EQ(pose.flags, EyePose::kDrawArrows);
    EXPECT_FALSE(pose.sideFlag);
    // From the positive z side the base stands at (M.x - 5.9 + j.x, j.y - 17, M.z - 14 + j.z).
    EXPECT_NEAR(pose.position.x, 2 - 5.9f + 0.5f, 1e-5);
    EXPECT_NEAR(pose.position.y, 0.25f - 17, 1e-5);
    EXPECT_NEAR(pose.position.z, 3 - 14, 1e-5);
    pose.Reset();
    EXPECT_EQ(pose.position, EyePose::kRestPosition);
    EXPECT_EQ(pose.jitter, EyePose::kRestPosition);
    EXPECT_TRUE(pose.sideFlag);
    EXPECT_EQ(pose.flags, 0u);
    EXPECT_EQ(pose.greenOrigin, (EyePose::Vec3{}));
    EXPECT_EQ(pose.yaw, 0);
}

// The two angles of the eye, from the origin to points around it, a point on the origin itself
// included.
TEST(EyePose, PitchAndDirectionOfPointsAllAround) {
    constexpr double pi = std::numbers::pi;
    const EyePose::Vec3 o{0, 0, 0};
    struct Case {
        EyePose::Vec3 p;
        double pitch;
        double direction;
    };
    for (const Case& c :
         {Case{{0, -10, 10}, pi / 4, 0}, Case{{0, 10, 0}, pi, -pi / 2},
          Case{{0, -10, 0}, 0, -pi / 2}, Case{{5, 0, 0}, pi / 2, pi / 2},
          Case{{-5, 0, 0}, pi / 2, -pi / 2}, Case{{0, 0, -10}, pi / 2, pi},
          Case{{10, 0, -10}, pi / 2, 3 * pi / 4}, Case{{0, 0, 0}, -pi / 2, -pi / 2}}) {
        EXPECT_NEAR(EyePose::PitchBetween(o, c.p), c.pitch, 1e-9)
            << c.p.x << "," << c.p.y << "," << c.p.z;
        EXPECT_NEAR(EyePose::DirectionAngle(o, c.p), c.direction, 1e-9)
            << c.p.x << "," << c.p.y << "," << c.p.z;
    }
}

TEST(EyePose, TheEasedFactorIsAHalfAtTheMiddleAndSlowAtTheStart) {
    EXPECT_NEAR(EyePose::Eased(0.5), 0.5, 1e-12);
    EXPECT_NEAR(EyePose::Eased(0.25), 0.1464466, 1e-6);
    EXPECT_NEAR(EyePose::Eased(0), 0, 1e-12);
    EXPECT_NEAR(EyePose::Eased(1), 1, 1e-12);
    EyePose a, b;
    b.yaw = 2;
    b.position = {10, -17, 0};
    b.flags = EyePose::kDrawArrows;
    b.greenTarget = {1, 1, 1};
    a.Interpolate(0.25, b);
    EXPECT_NEAR(a.yaw, 2 * 0.1464466, 1e-6);
    EXPECT_NEAR(a.position.x, 10 * 0.1464466, 1e-5);
    EXPECT_EQ(a.flags, 0u) << "the flags and targets stay the moving pose's";
    EXPECT_EQ(a.greenTarget, (EyePose::Vec3{}));
}

TEST(EyePose, ComposingPlacesTheHeadAndLensOnTheArmAndTheArrowBasesOnTheHead) {
    EyePose pose;
    pose.Compose(nullptr);
    // Folded, unturned: the arm's joint 28.22 above the base, the head 6.3622 along -x and
    // 8.9442 along -z from it.
    const auto& head = pose.GetPartMatrix(4);
    EXPECT_NEAR(head.m[3][0], -6.3622f, 1e-4);
    EXPECT_NEAR(head.m[3][1], -17 + 28.22f, 1e-4);
    EXPECT_NEAR(head.m[3][2], -8.9442f, 1e-4);
    EXPECT_NEAR(pose.greenOrigin.x, -6.3622f - 0.21248f, 1e-4);
    EXPECT_NEAR(pose.redOrigin.z, -8.9442f - 2.05177f, 1e-4);
    EXPECT_NEAR(pose.lookMatrix.m[3][0], -6.3622f + 0.37248f, 1e-4);
    // The lens looks down by the tilt of 0.3 below the head.
    EXPECT_NEAR(pose.lookMatrix.m[1][1], std::cos(-0.3), 1e-5);
}

TEST(ArrowTrail, ShortArrowsDrawNothingAndAUnitArrowDrawsTenSpritesTowardsTheBoard) {
    EXPECT_TRUE(ArrowTrailPoints({0, 0, 0}, {0.09f, 0, 0}, {0, 0, 0}).empty());
    // One unit long, from a point above the board: the row runs to the board plane.
    const dxmath::Vector3f origin{0, 1, 0}, target{0, 0, 0};
    const auto points = ArrowTrailPoints(origin, target, {0, 50, 50});
    ASSERT_EQ(points.size(), 10u);
    // The camera eye is far along +z, so every point is equally far: the order stays.
    EXPECT_EQ(points.front(), origin);
    EXPECT_NEAR(points.back().y, 0.1f, 1e-6) << "one step short of the board";
    // The sprites farthest from the camera come first.
    const auto sorted = ArrowTrailPoints({0, 0, 0}, {1, 0, 0}, {10, 0, 0});
    ASSERT_EQ(sorted.size(), 10u);
    EXPECT_EQ(sorted.front().x, 0);
    EXPECT_NEAR(sorted.back().x, 0.9f, 1e-6);
}

} // namespace
