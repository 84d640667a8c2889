// The stencil shadows and the board's reflection on the recording device with its
// capabilities varied: the volumes counted in one pass with the two-sided stencil or in two
// without it, an empty square without a volume and a capture clearing its square's at the next
// placement, and the reflection clipped by four planes only where the device has them; on
// llvmpipe the pictures of the stencil shadows and of the reflection.
#include "app/boards/boarddx/boarddxwin.h"
#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3scene.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/d3scene/effectprogram.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/game/direct3d/mediafiles.h"
#include "platform/gl/recordingdevice.h"
#include "platform/system/uiservice.h"
#include "platform/window/gdiobject.h"
#include "platform/window/imagecodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

namespace {

constexpr int VolumeSquare(char file, int rank) {
    return (file - 'a') * 8 + rank - 1;
}

class VolumePositionLink : public D3SceneLink {
public:
    VolumePositionLink() {
        backBuffer.width = 640;
        backBuffer.height = 480;
    }
    Size GetWindowSize() const override { return Size(640, 480); }
    void Put(int square, std::uint8_t code) { position.squares[square] = code; }
};

// A scene that counts the passes over its volumes.
class CountingScene : public D3Scene {
public:
    using D3Scene::D3Scene;
    void RenderShadowVolumes() override {
        ++volumePasses;
        D3Scene::RenderShadowVolumes();
    }
    int volumePasses = 0;
};

struct CapsCase {
    const char* name;
    bool twoSided;
    std::uint32_t clipPlanes;
};

std::ostream& operator<<(std::ostream& out, const CapsCase& c) {
    return out << c.name;
}

class SceneOnCaps : public testing::TestWithParam<CapsCase> {
protected:
    void SetUp() override {
        previousUi = plat::SetUiService(&ui);
        SetMediaFolders({ARDENIX_3D_FOLDER});
        SetEffectFolder(std::filesystem::path(ARDENIX_3D_FOLDER) / "Effects");
        scenery.Designs().emplace("plain", MaterialParams(SString("plain")));
        scenery.Current = SString("plain");
        record = plat::gl::AdapterScript::DefaultCaps();
        if (GetParam().twoSided)
            record.stencilCaps |= 0x100;
        record.maxUserClipPlanes = GetParam().clipPlanes;
        plat::gl::PresentParameters parameters;
        parameters.backBufferWidth = 640;
        parameters.backBufferHeight = 480;
        device = std::make_unique<plat::gl::RecordingDevice>(log, record, parameters);
        runtime.SetDevice(device.get());
        SetDXRuntime(&runtime);
        caps = std::make_unique<DeviceCaps>(record);
        scene = std::make_unique<CountingScene>(&link, &view, caps.get(), 0, &renderParams);
        link.Put(VolumeSquare('e', 1), 1);
        link.Put(VolumeSquare('d', 8), 10);
        scene->SetShadowMode(3);
        scene->Init();
        scene->SetDevice(device.get());
        // The plain design has no folder of environment textures: only its pieces matter.
        scene->InitDeviceObjects();
        ASSERT_EQ(scene->RestoreDeviceObjects(), 0);
        ASSERT_TRUE(scene->HasPieceMeshes()) << "the build's meshes in " << ARDENIX_3D_FOLDER;
    }
    void TearDown() override {
        scene->InvalidateDeviceObjects();
        scene->DeleteDeviceObjects();
        scene.reset();
        SetEffectFolder({});
        SetDXRuntime(nullptr);
        plat::SetUiService(previousUi);
    }
    void DrawFrame() {
        log->Clear();
        scene->volumePasses = 0;
        scene->PreRenderScene();
        scene->ClearViewport();
        scene->BeginScene();
        scene->RenderScene();
        scene->EndScene();
    }

    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    D3SceneryParams scenery{SString("Board")};
    D3DesignSettings view{&scenery};
    VolumePositionLink link;
    RenderParams renderParams;
    plat::gl::DeviceCapsRecord record;
    std::shared_ptr<plat::gl::CallLog> log = std::make_shared<plat::gl::CallLog>();
    DXRuntime runtime{[](std::string&) { return nullptr; }, [] { return nullptr; }};
    std::unique_ptr<plat::gl::RecordingDevice> device;
    std::unique_ptr<DeviceCaps> caps;
    std::unique_ptr<CountingScene> scene;
};

TEST_P(SceneOnCaps, TheVolumesAreCountedInOnePassOnlyWithTheTwoSidedStencil) {
    DrawFrame();
    const bool twoSided = GetParam().twoSided;
    EXPECT_EQ(scene->volumePasses, twoSided ? 1 : 2);
    EXPECT_EQ(log->Count("SetRenderState 185 1"), twoSided ? 1 : 0);
    EXPECT_EQ(log->Count("SetRenderState 188 8"), twoSided ? 1 : 0)
        << "the counter-clockwise faces count down";
    if (!twoSided) {
        EXPECT_GE(log->Count("SetRenderState 22 2"), 1) << "the second pass culls clockwise";
        EXPECT_EQ(log->Count("SetRenderState 55 8"), 1) << "and counts down";
    }
    EXPECT_EQ(log->Count("SetRenderState 55 7"), 1) << "the pass counts up first";
    // The quad darkens the board's marked points with a count.
    EXPECT_EQ(log->Count("SetRenderState 56 4"), 1);
    EXPECT_EQ(log->Count("SetRenderState 52 0") > 0, true) << "the stencil is off afterwards";
}

TEST_P(SceneOnCaps, AnEmptySquareHasNoVolumeAndACaptureClearsItsSquaresAtTheNextPlacement) {
    // Each drawn volume is one triangle list from its own buffer: count the draws of the
    // volume passes only.
    const auto volumeDraws = [&] {
        int draws = 0;
        bool inPass = false;
        for (const std::string& line : log->Lines()) {
            if (line == "SetRenderState 55 7")
                inPass = true;
            else if (line == "SetRenderState 56 4")
                inPass = false;
            else if (inPass && line.rfind("DrawSceneTriangles ", 0) == 0)
                ++draws;
        }
        return draws;
    };
    DrawFrame();
    const int passes = scene->volumePasses;
    EXPECT_EQ(volumeDraws(), 2 * passes) << "the king's and the queen's, none of the empty squares";
    // The queen is taken: its square empties and the next placement clears its volume.
    link.Put(VolumeSquare('d', 8), 0);
    DrawFrame();
    EXPECT_EQ(volumeDraws(), passes);
}

TEST_P(SceneOnCaps, TheReflectionIsClippedByFourPlanesOnlyWhereTheDeviceHasThem) {
    MaterialParams::GetCurrent(scenery).Mirror = true;
    DrawFrame();
    const bool clipped = GetParam().clipPlanes >= 4;
    EXPECT_EQ(log->Count("SetClipPlane "), clipped ? 8 : 0)
        << "the pieces' reflection and the block under the board";
    EXPECT_EQ(log->Count("SetRenderState 152 15") > 0, clipped);
    // The reflected pieces are drawn in the mirror's light with the culling turned round.
    EXPECT_GE(log->Count("SetRenderState 22 2"), 1);
}

INSTANTIATE_TEST_SUITE_P(Caps, SceneOnCaps,
                         testing::Values(CapsCase{"TwoSidedWithClipPlanes", true, 6},
                                         CapsCase{"OneSidedWithClipPlanes", false, 4},
                                         CapsCase{"TwoSidedFewClipPlanes", true, 3},
                                         CapsCase{"OneSidedNoClipPlanes", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReflectionMatrices, ReflectAboutTheBoardsPlaneAndPlanesComeFromThreePoints) {
    const std::array<float, 4> plane = D3Scene::PlaneFromPoints({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    EXPECT_EQ(plane, (std::array<float, 4>{0, 1, 0, 0}));
    const plat::gl::Matrix m = D3Scene::ReflectionMatrix({0, 1, 0, 0.01f});
    // A point 2 above the plane y = -0.01 lands 2 below it.
    const float y = 1.99f * m.m[1][1] + m.m[3][1];
    EXPECT_NEAR(y, -2.01f, 1e-5);
    EXPECT_FLOAT_EQ(m.m[0][0], 1);
    EXPECT_FLOAT_EQ(m.m[2][2], 1);
}

} // namespace
