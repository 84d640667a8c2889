/*
 * Works out the angles and offsets of the eye's joints for a target, eases them between poses and
 * chains them into world matrices. Those angles and offsets are the source; the matrices and arrow
 * origins are derived from them, so SetFromCommand and Interpolate both finish with Compose.
 * Points are row vectors: a child's matrix stands to the left of its parent's, and row 3 holds the
 * translation.
 */
#include "app/game/eye/eyepose.h"

#include "app/game/eye/eyemanager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
// Where the arm's joint sits above the column's foot.
constexpr float kArmJointHeight = 28.22f;
// The head's joint in the forearm's frame.
constexpr float kHeadOffsetX = -6.3622f;
constexpr float kHeadOffsetZ = -8.9442f;
// The lens in the head's frame, and its tilt below the head's pitch.
constexpr EyePose::Vec3 kLensOffset{0.37248f, -1.6435f, -1.56085f};
constexpr double kLensTilt = 0.3;
// The arrow bases in the head's frame.
constexpr EyePose::Vec3 kGreenBase{-0.21248f, -1.16496f, -2.143f};
constexpr EyePose::Vec3 kRedBase{1.0185f, -1.13821f, -2.05177f};
// The far rule's arm and head constants.
constexpr double kFarArmReach = 2.88;
constexpr double kFarArmDrop = -2.0;
constexpr double kFarArmLift = 0.2;
constexpr double kFarHeadTilt = 0.48869222 + 0.1;
// The longest arrow trail drawn, well beyond the scene's size.
constexpr double kLongestTrail = 1000;

// With row vectors a positive quarter turn takes +y to +z.
dxmath::Matrix EyeRotationX(double angle) {
    dxmath::Matrix m = dxmath::Matrix::Identity();
    const float c = float(std::cos(angle)), s = float(std::sin(angle));
    m.m[1][1] = c;
    m.m[1][2] = s;
    m.m[2][1] = -s;
    m.m[2][2] = c;
    return m;
}

EyePose::Vec3 EyeTransformPoint(const EyePose::Vec3& v, const dxmath::Matrix& m) {
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2]};
}

double EyeHorizontalDistance(const EyePose::Vec3& a, const EyePose::Vec3& b) {
    const double dx = double(b.x) - a.x, dz = double(b.z) - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

float EyeLerp(float a, float b, double e) {
    return float(a + (b - a) * e);
}

double EyeLerp(double a, double b, double e) {
    return a + (b - a) * e;
}

EyePose::Vec3 EyeLerp(const EyePose::Vec3& a, const EyePose::Vec3& b, double e) {
    return {EyeLerp(a.x, b.x, e), EyeLerp(a.y, b.y, e), EyeLerp(a.z, b.z, e)};
}

} // namespace

void EyePose::Reset() {
    *this = EyePose();
}

double EyePose::Eased(double t) {
    // Starts and ends slowly: 0 gives 0, 0.25 gives about 0.15, 0.5 gives 0.5 and 1 gives 1.
    return (std::sin(t * kPi - kPi / 2) + 1) / 2;
}

double EyePose::PitchBetween(const Vec3& o, const Vec3& p) {
    // The angle is 0 straight down, pi/2 level and pi straight up. A drop of 3 over a distance of
    // 3 gives pi/4, a rise of 3 gives -pi/4 + pi = 3pi/4. Nearly level points are answered apart,
    // which keeps the division away from zero.
    const double v = double(o.y) - p.y;
    const double h = EyeHorizontalDistance(o, p);
    if (std::fabs(v) <= 0.01)
        return h > 0 ? kPi / 2 : -kPi / 2;
    return std::atan(h / v) + (v < 0 ? kPi : 0);
}

double EyePose::DirectionAngle(const Vec3& o, const Vec3& p) {
    // Measured from +z towards +x. The added pi covers the half plane that atan cannot tell apart:
    // dx = 1 and dz = -1 give -pi/4 + pi = 3pi/4.
    const double dx = double(p.x) - o.x, dz = double(p.z) - o.z;
    if (std::fabs(dz) <= 0.01)
        return dx > 0 ? kPi / 2 : -kPi / 2;
    return std::atan(dx / dz) + (dz < 0 ? kPi : 0);
}

void EyePose::SetFromCommand(const Vec3& from, const Vec3& to, bool side, std::uint32_t newFlags,
                             const Vec3& newJitter) {
    greenTarget = to;
    redTarget = from;
    jitter = newJitter;
    sideFlag = side;
    flags = newFlags;
    // The eye stands beside the middle of the move, on one side or the other by the flag; its
    // height comes from the jitter alone, not from the points.
    const Vec3 middle{(from.x + to.x) / 2, (from.y + to.y) / 2, (from.z + to.z) / 2};
    if (side)
        position = {middle.x + 6.9f + jitter.x, jitter.y - 17, middle.z + 20 + jitter.z};
    else
        position = {middle.x - 5.9f + jitter.x, jitter.y - 17, middle.z - 14 + jitter.z};
    // These zeros are the folded arm: below kFoldedReach neither branch runs and they stay.
    yaw = armPitch = headPitch = armReach = armDrop = 0;
    const float d = float(EyeHorizontalDistance(position, from));
    if (d >= kFoldedReach && d <= kNearReach) {
        armReach = d - 6;
        armPitch = -kPi / 2;
        yaw = DirectionAngle(position, from) + kPi / 2;
        headPitch = kPi / 4;
    } else if (d > kNearReach) {
        // This branch has d above kNearReach, so the quotient is below 1 and acos is defined. For
        // d = 17.6 it is 0.5, a lean of pi/3.
        const double lean = std::acos(double(kNearReach) / d);
        armReach = kFarArmReach;
        armDrop = kFarArmDrop;
        armPitch = lean - kPi / 2 + kFarArmLift;
        yaw = DirectionAngle(position, from) + kPi / 2 + lean;
        // greenOrigin is still the one of the previous Compose, as the new one is worked out only
        // at the end.
        const double p = PitchBetween(greenOrigin, from);
        headPitch = kPi - (p - armPitch) - kFarHeadTilt;
    }
    Compose(nullptr);
}

void EyePose::Interpolate(double t, const EyePose& other) {
    // t is not clamped here; Advance passes a share between 0 and 1 as long as its times are not
    // negative.
    const double e = Eased(t);
    position = EyeLerp(position, other.position, e);
    yaw = EyeLerp(yaw, other.yaw, e);
    armPitch = EyeLerp(armPitch, other.armPitch, e);
    headPitch = EyeLerp(headPitch, other.headPitch, e);
    lid = EyeLerp(lid, other.lid, e);
    armReach = EyeLerp(armReach, other.armReach, e);
    armDrop = EyeLerp(armDrop, other.armDrop, e);
    jitter = EyeLerp(jitter, other.jitter, e);
    Compose(nullptr);
}

void EyePose::ComposeMatrices(const Matrix& world) {
    Matrix base = world;
    // The world's own translation is replaced, so only its upper rows affect the parts.
    base.m[3][0] = position.x;
    base.m[3][1] = position.y;
    base.m[3][2] = position.z;
    partMatrices[0] = base;
    Matrix turn = dxmath::MatrixRotationY(float(yaw));
    partMatrices[1] = turn * partMatrices[0];
    Matrix arm = EyeRotationX(armPitch);
    arm.m[3][0] -= float(armReach);
    partMatrices[2] = arm * partMatrices[1];
    // Added after the product, so the joint rises along the world's y whatever the yaw and pitch.
    partMatrices[2].m[3][1] += kArmJointHeight;
    Matrix forearm = Matrix::Identity();
    forearm.m[3][2] -= float(armDrop);
    partMatrices[3] = forearm * partMatrices[2];
    Matrix head = EyeRotationX(headPitch);
    head.m[3][0] = kHeadOffsetX;
    head.m[3][2] = kHeadOffsetZ;
    partMatrices[4] = head * partMatrices[3];
    // The lid hangs on the forearm, not on the head, so the head's pitch is included here once.
    Matrix lidTurn = EyeRotationX(headPitch + lid);
    lidTurn.m[3][0] = kHeadOffsetX;
    lidTurn.m[3][2] = kHeadOffsetZ;
    partMatrices[5] = lidTurn * partMatrices[3];
    // The lens hangs on the head, whose pitch this turn cancels: with a lid of 0 the net turn
    // against the forearm is -0.3 at any head pitch.
    Matrix lens = EyeRotationX(-(headPitch + lid) - kLensTilt);
    lens.m[3][0] = kLensOffset.x;
    lens.m[3][1] = kLensOffset.y;
    lens.m[3][2] = kLensOffset.z;
    lookMatrix = lens * partMatrices[4];
}

void EyePose::Compose(EyeManager* manager) {
    ComposeMatrices(manager ? manager->GetDeviceWorld() : Matrix::Identity());
    // The origins must follow the matrices and precede DrawPose, which starts the arrow trails
    // from them.
    greenOrigin = EyeTransformPoint(kGreenBase, partMatrices[4]);
    redOrigin = EyeTransformPoint(kRedBase, partMatrices[4]);
    if (manager)
        manager->DrawPose(*this);
}

std::vector<dxmath::Vector3f> ArrowTrailPoints(const dxmath::Vector3f& origin,
                                               const dxmath::Vector3f& target,
                                               const dxmath::Vector3f& cameraEye) {
    const double dx = double(target.x) - origin.x, dy = double(target.y) - origin.y,
                 dz = double(target.z) - origin.z;
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // The test below is written as a negation so that a NaN length also gives an empty trail.
    // Lengths that pass make n at least 1, so the divisions by n are defined.
    std::vector<dxmath::Vector3f> points;
    // A trail longer than the scene (or of no length at all) comes from a broken pose.
    if (!(length >= 0.1 && length <= kLongestTrail))
        return points;
    const int n = int(10 * length);
    // The height falls to the plane y = 0 whatever the target's y. From a height of 5 with a
    // length of 10, n is 100 and each step drops 0.05; the last point lies one step short of the
    // end.
    const dxmath::Vector3f step{float(dx / n), -origin.y / float(n), float(dz / n)};
    for (int i = 0; i < n; ++i)
        points.push_back({origin.x + i * step.x, origin.y + i * step.y, origin.z + i * step.z});
    // The sprites are blended in this order; the stable sort keeps points at equal distance in
    // trail order.
    std::stable_sort(points.begin(), points.end(),
                     [&cameraEye](const dxmath::Vector3f& a, const dxmath::Vector3f& b) {
                         return EyeHorizontalDistance(cameraEye, a) >
                                EyeHorizontalDistance(cameraEye, b);
                     });
    return points;
}
