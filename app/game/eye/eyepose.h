#pragma once
// EyePose: one posture of the watching eye beside the board (its base position, the turn of
// its column, the pitches and stretch of its arm, the head and the lid), with the two arrow
// targets it points at. A pose is aimed at a movement's from and to points, eased towards
// another pose, and composed into the world matrices of the eye's seven parts; composing with
// a manager also draws them.
#include "app/game/direct3d/dxmath.h"

#include <array>
#include <cstdint>
#include <vector>

class EyeManager;

class EyePose {
public:
    using Vec3 = dxmath::Vector3f;
    using Matrix = dxmath::Matrix;

    // Where the eye stands and its jitter in a reset pose.
    static constexpr Vec3 kRestPosition{0, -17, 0};
    // The distances of the aiming rules: nearer than kFoldedReach the arm stays folded, up to
    // kNearReach it hangs straight down, beyond it the arm leans out.
    // The distance is measured in the pose's single precision.
    static constexpr float kFoldedReach = 5.5f;
    static constexpr float kNearReach = 8.8f;
    // Bit 0 of the flags: the two arrows are drawn.
    static constexpr std::uint32_t kDrawArrows = 1;
    static constexpr int kPartCount = 7;

    EyePose() = default;

    // Every field 0 except the position and jitter (kRestPosition) and the side flag (true).
    void Reset();
    // Aims the pose at the from point, the to point's arrow target and composes it without
    // drawing.
    void SetFromCommand(const Vec3& from, const Vec3& to, bool side, std::uint32_t newFlags,
                        const Vec3& newJitter);
    // Moves towards the other pose by the eased factor of t (0 to 1); the flags, side flag and
    // targets stay this pose's. Composes without drawing.
    void Interpolate(double t, const EyePose& other);
    // The parts' matrices, the look matrix and the arrow origins from the device's world
    // transform (identity without a manager's device); with a manager the parts are drawn.
    void Compose(EyeManager* manager);

    // The eased factor of t: (sin(t pi - pi/2) + 1) / 2.
    static double Eased(double t);
    // The pitch from o to p: from the vertical drop and the horizontal distance.
    static double PitchBetween(const Vec3& o, const Vec3& p);
    // The direction angle from o to p in the x-z plane.
    static double DirectionAngle(const Vec3& o, const Vec3& p);

    // The part's world matrix of the last Compose (the head is part 4, the lid part 5).
    const Matrix& GetPartMatrix(int part) const { return partMatrices[part]; }

    Vec3 position = kRestPosition;
    double yaw = 0;
    double armPitch = 0;
    double headPitch = 0;
    double lid = 0;
    double armReach = 0;
    double armDrop = 0;
    Matrix lookMatrix = Matrix::Identity();
    Vec3 greenOrigin{}, redOrigin{};
    Vec3 greenTarget{}, redTarget{};
    Vec3 jitter = kRestPosition;
    std::uint32_t flags = 0;
    bool sideFlag = true;
    Vec3 cameraEye{};
    double duration = 0;

private:
    void ComposeMatrices(const Matrix& world);

    std::array<Matrix, kPartCount - 1> partMatrices{};
};

// The sprite points of one arrow trail from the origin towards the target's point on the board
// plane (ten a unit of length, none under a tenth), ordered farthest from the camera eye first
// (horizontal distance).
std::vector<dxmath::Vector3f> ArrowTrailPoints(const dxmath::Vector3f& origin,
                                               const dxmath::Vector3f& target,
                                               const dxmath::Vector3f& cameraEye);
