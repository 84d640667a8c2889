// The mirroring table on the recording device: its plane, side, frame and reflection from the
// corners, the render target it draws into through its own camera, the eye behind it, a render
// target that cannot be made switching it off, and a missing mesh drawing nothing.
#include "app/boards/boarddx/scenemirror.h"
#include "platform/gl/recordingdevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

namespace {

// The table top from above: corner 1 front right, then round.
SceneMirror TableMirror(bool enabled, const std::filesystem::path& mesh = "missing/Mirror.x") {
    return SceneMirror(mesh, enabled, {5, 1, 5}, {-5, 1, 5}, {-5, 1, -5}, {5, 1, -5});
}

class RenderTargetFailure : public plat::gl::RecordingDevice {
public:
    using RecordingDevice::RecordingDevice;
    plat::gl::Result CreateRenderTarget(std::uint32_t, std::uint32_t, std::uint32_t,
                                        std::unique_ptr<plat::gl::Texture>&) override {
        return plat::gl::kOutOfVideoMemory;
    }
};

class SceneMirrorTest : public testing::Test {
protected:
    template <typename DeviceKind> std::unique_ptr<DeviceKind> Make() {
        plat::gl::PresentParameters parameters;
        parameters.backBufferWidth = 640;
        parameters.backBufferHeight = 480;
        return std::make_unique<DeviceKind>(log, plat::gl::AdapterScript::DefaultCaps(),
                                            parameters);
    }
    std::shared_ptr<plat::gl::CallLog> log = std::make_shared<plat::gl::CallLog>();
};

TEST_F(SceneMirrorTest, TheCornersGiveTheUpwardPlaneItsSideFrameAndReflection) {
    const SceneMirror mirror = TableMirror(true);
    EXPECT_NEAR(mirror.GetNormal().y, 1, 1e-6);
    EXPECT_NEAR(mirror.GetSide().z, 1, 1e-6) << "from corner 4 to corner 1";
    EXPECT_NEAR(mirror.GetPlane()[3], -1, 1e-6) << "the plane y = 1";
    // A point 2 above the table lands 2 below it.
    const plat::gl::Matrix& r = mirror.GetReflection();
    EXPECT_NEAR(3 * r.m[1][1] + r.m[3][1], -1, 1e-5);
    // The frame's z axis looks along the normal.
    const plat::gl::Matrix& f = mirror.GetFrame();
    EXPECT_GT(f.m[0][2] * 0 + f.m[1][2] * 1 + f.m[2][2] * 0, 0.99);
    const auto& quad = mirror.GetQuad();
    EXPECT_EQ(quad[0].u, 1);
    EXPECT_EQ(quad[2].v, 1);
    EXPECT_EQ(quad[3].nx, mirror.GetNormal().x);
}

TEST_F(SceneMirrorTest, TheSceneIsDrawnIntoTheTargetThroughTheMirrorsCamera) {
    auto device = Make<plat::gl::RecordingDevice>();
    SceneMirror mirror = TableMirror(true);
    EXPECT_EQ(mirror.InitDeviceObjects(device.get()), 0);
    EXPECT_FALSE(mirror.HasMesh()) << "no Mirror.x: nothing is drawn on the table";
    ASSERT_EQ(mirror.RestoreDeviceObjects(device.get()), 0);
    ASSERT_NE(mirror.GetTexture(), nullptr);
    EXPECT_EQ(mirror.GetTexture()->GetWidth(), SceneMirror::kRenderSize);
    log->Clear();
    // The eye 9 above the table and back.
    mirror.BeginScene(device.get(), dxmath::MatrixTranslation(0, 10, -12));
    EXPECT_FALSE(mirror.IsHidden());
    EXPECT_NEAR(mirror.GetNear(), 9, 1e-5);
    EXPECT_EQ(log->Count("SetRenderTarget texture"), 1) << log->Text();
    mirror.EndScene(device.get());
    EXPECT_EQ(log->Count("SetRenderTarget"), 2) << "and back to the scene's target";
    // The table's corners fill the mirror camera's picture.
    for (const auto& corner : mirror.GetQuad()) {
        const plat::gl::Matrix m = mirror.GetView() * mirror.GetProjection();
        const float x =
            corner.x * m.m[0][0] + corner.y * m.m[1][0] + corner.z * m.m[2][0] + m.m[3][0];
        const float w =
            corner.x * m.m[0][3] + corner.y * m.m[1][3] + corner.z * m.m[2][3] + m.m[3][3];
        EXPECT_LE(std::fabs(x / w), 1.0001f);
    }
    // From below the table the mirror cannot be seen.
    log->Clear();
    mirror.BeginScene(device.get(), dxmath::MatrixTranslation(0, -3, 0));
    EXPECT_TRUE(mirror.IsHidden());
    mirror.EndScene(device.get());
    EXPECT_EQ(log->Count("SetRenderTarget"), 0) << "a hidden mirror leaves the scene's target";
    mirror.Draw(device.get());
    EXPECT_GE(log->Count("SetRenderState 20 2"), 1) << "added to what lies beneath";
    mirror.DrawShadowMapped(device.get());
    EXPECT_GE(log->Count("SetRenderState 20 4"), 1) << "blended by its colour";
}

TEST_F(SceneMirrorTest, TheMirrorsMeshLoadsFromItsFileAndAMissingOneLeavesNone) {
    auto device = Make<plat::gl::RecordingDevice>();
    SceneMirror mirror = TableMirror(true, std::filesystem::path(ARDENIX_3D_FOLDER) /
                                               "Character/Mia/Room/standard/Objects/mirror.x");
    EXPECT_EQ(mirror.InitDeviceObjects(device.get()), 0);
    EXPECT_TRUE(mirror.HasMesh());
    SceneMirror missing = TableMirror(true);
    EXPECT_EQ(missing.InitDeviceObjects(device.get()), 0);
    EXPECT_FALSE(missing.HasMesh());
}

TEST_F(SceneMirrorTest, ARenderTargetThatCannotBeMadeSwitchesTheMirrorOff) {
    auto device = Make<RenderTargetFailure>();
    SceneMirror mirror = TableMirror(true);
    EXPECT_LT(mirror.RestoreDeviceObjects(device.get()), 0);
    EXPECT_FALSE(mirror.IsEnabled());
    log->Clear();
    mirror.BeginScene(device.get(), dxmath::MatrixTranslation(0, 10, -12));
    mirror.EndScene(device.get());
    mirror.Draw(device.get());
    EXPECT_TRUE(log->Lines().empty()) << "an off mirror draws and switches nothing";
    SceneMirror off = TableMirror(false);
    EXPECT_EQ(off.RestoreDeviceObjects(device.get()), 0) << "the setting off asks for nothing";
}

} // namespace
