// The orbit camera: its bounds as a table of operations, the eye of the yaw, and the inverse
// view kept with every setter.
#include "app/game/direct3d/orbitcamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// One row of the table: start brings the camera into position, change is the operation under test,
// and read picks the value to compare with expected. The name becomes part of the test's name, so
// it must be unique and made of letters, digits and underscores.
struct CameraCase {
    const char* name;
    std::function<void(OrbitCamera&)> start;
    std::function<void(OrbitCamera&)> change;
    std::function<double(const OrbitCamera&)> read;
    double expected;
};

class OrbitCameraBounds : public testing::TestWithParam<CameraCase> {};

TEST_P(OrbitCameraBounds, KeepsTheValueWithinItsBounds) {
    const CameraCase& c = GetParam();
    OrbitCamera camera;
    // Set before the row's own start, so the zoom rows work from a known distance and a row may
    // still override it.
    camera.SetDistance(10);
    c.start(camera);
    c.change(camera);
    EXPECT_DOUBLE_EQ(c.read(camera), c.expected);
}

// For rows that need nothing beyond a new camera at distance 10.
const auto kNone = [](OrbitCamera&) {};
const auto kPitch = [](const OrbitCamera& c) { return c.GetPitch(); };
const auto kDistance = [](const OrbitCamera& c) { return c.GetDistance(); };
const auto kTargetX = [](const OrbitCamera& c) { return c.GetTarget().x; };
const auto kTargetY = [](const OrbitCamera& c) { return c.GetTarget().y; };
const auto kTargetZ = [](const OrbitCamera& c) { return c.GetTarget().z; };

INSTANTIATE_TEST_SUITE_P(
    Operations, OrbitCameraBounds,
    testing::Values(
        CameraCase{"AddPitchBelowZero", [](OrbitCamera& c) { c.SetPitch(0.2); },
                   [](OrbitCamera& c) { c.AddPitch(-1); }, kPitch, 0},
        CameraCase{"AddPitchAboveTheTop", kNone, [](OrbitCamera& c) { c.AddPitch(5); }, kPitch,
                   1.5607963267948965},
        CameraCase{"SetPitchUnbounded", kNone, [](OrbitCamera& c) { c.SetPitch(2.0); }, kPitch,
                   2.0},
        CameraCase{"ZoomIn", kNone, [](OrbitCamera& c) { c.Zoom(0.01); }, kDistance, 1.5},
        CameraCase{"ZoomOut", kNone, [](OrbitCamera& c) { c.Zoom(100); }, kDistance, 85},
        CameraCase{"PanXRight", kNone, [](OrbitCamera& c) { c.PanX(200); }, kTargetX, 90},
        CameraCase{"PanYDown", kNone, [](OrbitCamera& c) { c.PanY(-20); }, kTargetY, -10},
        CameraCase{"PanYUp", kNone, [](OrbitCamera& c) { c.PanY(50); }, kTargetY, 40},
        CameraCase{"PanZForward", kNone, [](OrbitCamera& c) { c.PanZ(80); }, kTargetZ, 50},
        CameraCase{"PanZBack", kNone, [](OrbitCamera& c) { c.PanZ(-80); }, kTargetZ, -50}),
    [](const testing::TestParamInfo<CameraCase>& info) { return std::string(info.param.name); });

// Compares with a tolerance, since the product of two float matrices carries rounding errors; the
// text names the step that was run last.
void ExpectIdentity(const dxmath::Matrix& m, const char* after) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(m.m[r][c], r == c ? 1 : 0, 1e-4) << after << " [" << r << "][" << c << "]";
}

TEST(OrbitCamera, YawZeroLooksAlongZAndPiFromTheOtherSide) {
    OrbitCamera camera;
    camera.SetDistance(10);
    EXPECT_NEAR(camera.GetEye().z, -10, 1e-5);
    EXPECT_NEAR(camera.GetEye().x, 0, 1e-5);
    EXPECT_TRUE(camera.IsEyeZNegative());
    // Half a turn moves the eye to the other side of the target at the same distance, so z changes
    // from -10 to 10 and IsEyeZNegative with it.
    camera.SetYaw(M_PI);
    EXPECT_NEAR(camera.GetEye().z, 10, 1e-5);
    EXPECT_NEAR(camera.GetEye().x, 0, 1e-5);
    EXPECT_FALSE(camera.IsEyeZNegative());
}

// The eye at yaws where the sine's sign shows, either way round and halfway, also tilted and
// about a target off the origin; the view puts the target straight ahead at the distance.
TEST(OrbitCamera, TheEyeOfEachYawOnBothSides) {
    struct EyeCase {
        const char* name;
        double yaw, pitch;
        D3Vector target;
        D3Vector eye;
    };
    // At an eighth of a turn sine and cosine are equal, so the distance 10 splits into 7.07 along
    // x and 7.07 along z.
    const double half = 10 * std::sqrt(0.5);
    // The pitch of 30 degrees shortens the horizontal part to 10 * cos(30) = 8.66, and the eighth
    // turn splits that into 6.12 for each axis. The height gains 10 * sin(30) = 5, so about the
    // target (1, 2, 3) the eye is at (-5.12, 7, -3.12).
    const double tilted = 10 * std::sqrt(0.5) * std::cos(M_PI / 6);
    // The eye is the target plus (-sin yaw * cos pitch, sin pitch, -cos yaw * cos pitch) times the
    // distance. A positive yaw therefore moves it towards -x, and the pairs of opposite yaws catch
    // a lost sign, which yaws of 0 and pi cannot show.
    for (const EyeCase& c : {
             EyeCase{"quarter_turn_left", M_PI / 2, 0, {0, 0, 0}, {-10, 0, 0}},
             EyeCase{"quarter_turn_right", -M_PI / 2, 0, {0, 0, 0}, {10, 0, 0}},
             EyeCase{"eighth_turn_left", M_PI / 4, 0, {0, 0, 0}, {-half, 0, -half}},
             EyeCase{"eighth_turn_right", -M_PI / 4, 0, {0, 0, 0}, {half, 0, -half}},
             EyeCase{"three_eighths_left", 3 * M_PI / 4, 0, {0, 0, 0}, {-half, 0, half}},
             EyeCase{"eighth_turn_tilted_off_the_origin",
                     M_PI / 4,
                     M_PI / 6,
                     {1, 2, 3},
                     {1 - tilted, 7, 3 - tilted}},
         }) {
        OrbitCamera camera;
        camera.SetTarget(c.target.x, c.target.y, c.target.z);
        camera.SetPitch(c.pitch);
        camera.SetDistance(10);
        camera.SetYaw(c.yaw);
        EXPECT_NEAR(camera.GetEye().x, c.eye.x, 1e-5) << c.name;
        EXPECT_NEAR(camera.GetEye().y, c.eye.y, 1e-5) << c.name;
        EXPECT_NEAR(camera.GetEye().z, c.eye.z, 1e-5) << c.name;
        // The target through the view (row vectors): straight ahead, 10 away.
        const dxmath::Matrix& v = camera.GetView();
        const double at[3] = {c.target.x, c.target.y, c.target.z};
        for (int column = 0; column < 3; ++column) {
            // With row vectors the translation is in row 3, so the sum starts there and adds each
            // coordinate times its row. Columns 0 and 1 are sideways and up and must be 0; column
            // 2 is the depth, 10.
            double value = v.m[3][column];
            for (int row = 0; row < 3; ++row)
                value += at[row] * v.m[row][column];
            EXPECT_NEAR(value, column == 2 ? 10 : 0, 1e-4) << c.name << " view " << column;
        }
    }
}

TEST(OrbitCamera, TheViewTimesItsInverseIsTheIdentityAfterEverySetter) {
    OrbitCamera camera;
    // The steps run in this order on one camera, so each setter starts from the turned, tilted and
    // moved state that the earlier ones left, not from a fresh camera.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"SetDistance", [&] { camera.SetDistance(12); }},
        {"SetYaw", [&] { camera.SetYaw(0.7); }},
        {"AddYaw", [&] { camera.AddYaw(-2); }},
        {"SetPitch", [&] { camera.SetPitch(0.4); }},
        {"AddPitch", [&] { camera.AddPitch(0.3); }},
        {"Zoom", [&] { camera.Zoom(1.5); }},
        {"PanX", [&] { camera.PanX(3); }},
        {"PanY", [&] { camera.PanY(2); }},
        {"PanZ", [&] { camera.PanZ(-4); }},
        {"SetTarget", [&] { camera.SetTarget(1, 2, 3); }},
        {"SetEyeDirect", [&] { camera.SetEyeDirect(5, 6, -7); }},
    };
    for (const auto& [name, step] : steps) {
        step();
        // A setter that refreshed the view but not the stored inverse would leave the inverse of
        // the step before, and the product would no longer be the identity.
        ExpectIdentity(camera.GetView() * camera.GetInverseView(), name);
    }
}

TEST(DxMath, TheInverseOfAGeneralMatrixAndOfASingularOne) {
    dxmath::Matrix m = dxmath::Matrix::Identity();
    const float rows[4][4] = {{2, 1, 0, 0}, {1, 1, 0, 0}, {0, 0, 1, 0}, {3, 4, 5, 1}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.m[r][c] = rows[r][c];
    // The upper left block {2, 1}, {1, 1} has determinant 1, so its inverse is {1, -1}, {-1, 2}.
    // The last row is minus the old translation through that inverse: 3 * 1 + 4 * -1 = -1 gives 1,
    // 3 * -1 + 4 * 2 = 5 gives -5, and 5 gives -5.
    const float expected[4][4] = {{1, -1, 0, 0}, {-1, 2, 0, 0}, {0, 0, 1, 0}, {1, -5, -5, 1}};
    const dxmath::Matrix inverse = dxmath::MatrixInverse(m);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(inverse.m[r][c], expected[r][c], 1e-5) << "[" << r << "][" << c << "]";
    // A scaling that flattens y has no inverse: the identity comes back.
    EXPECT_EQ(dxmath::MatrixInverse(dxmath::MatrixScaling(1, 0, 1)), dxmath::Matrix::Identity());
}

} // namespace

// A rotation about an axis turns by the angle about its direction; about no axis at all it is
// the identity, whatever the angle.
TEST(DxMath, ARotationAboutNoAxisIsTheIdentity) {
    using dxmath::Quaternion;
    using dxmath::Vector3f;
    // An axis of length 0 cannot be normalised, since dividing by its length would give NaN; the
    // result is exact, so it is compared without a tolerance.
    const Quaternion none = dxmath::QuaternionRotationAxis(Vector3f{0, 0, 0}, 1.5f);
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
    EXPECT_EQ(none.z, 0.0f);
    EXPECT_EQ(none.w, 1.0f);
    // The axis has length 2 on purpose: it is normalised first, so z is sin(45 degrees) = 0.707
    // and not twice that.
    const Quaternion quarter = dxmath::QuaternionRotationAxis(Vector3f{0, 0, 2}, float(M_PI / 2));
    EXPECT_NEAR(quarter.z, std::sin(M_PI / 4), 1e-6);
    EXPECT_NEAR(quarter.w, std::cos(M_PI / 4), 1e-6);
    EXPECT_EQ(quarter.x, 0.0f);
}
