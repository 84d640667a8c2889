// The humanoid on llvmpipe, written to screenshots/: the skinned body drawn through the
// character mesh's passes, at rest and with its left arm raised by turning the shoulder bone.
#include "app/game/characters/charanimation.h"
#include "app/game/direct3d/dxmath.h"
#include "app/game/direct3d/tests/direct3dfixture.h"
#include "platform/gl/egldevice.h"
#include "platform/window/gdiobject.h"
#include "platform/window/imagecodec.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

class CharScreenshotTest : public Direct3DTest {
protected:
    void SetUp() override {
        Direct3DTest::SetUp();
        DXRuntime& dx = MakeRuntime();
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        std::string failure;
        system = plat::gl::OpenEglSystem(plat::gl::kEglLibraryName, &failure);
        if (!system)
            FAIL() << "no OpenGL 3.3 core on EGL (libegl-mesa0, libgl1-mesa-dri): " << failure;
        plat::gl::PresentParameters parameters;
        parameters.backBufferWidth = kWidth;
        parameters.backBufferHeight = kHeight;
        parameters.enableAutoDepthStencil = true;
        ASSERT_EQ(system->CreateDevice(0, plat::gl::kHal, 0, 0x44, parameters, gl), 0);
        dx.SetDevice(gl.get());
        dx.SyncStateCache();
    }
    void TearDown() override {
        character.Release();
        if (runtime)
            runtime->SetDevice(nullptr);
        gl.reset();
        system.reset();
        Direct3DTest::TearDown();
    }

    void Save(const std::string& name) {
        std::vector<std::uint32_t> picture;
        std::uint32_t width = 0, height = 0;
        ASSERT_TRUE(gl->ReadPresented(picture, width, height));
        const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
        std::filesystem::create_directories(shots);
        const plat::HBITMAP bitmap =
            plat::CreateBitmap(int(width), int(height), 1, 32, picture.data());
        EXPECT_TRUE(plat::SavePngFile(bitmap, (shots / (name + ".png")).c_str()));
        plat::DeleteObject(bitmap);
        // The body covers a good part of the picture: many pixels differ from the background.
        std::size_t covered = 0;
        for (const std::uint32_t pixel : picture)
            covered += (pixel & 0xFFFFFF) != (kBackground & 0xFFFFFF);
        EXPECT_GT(covered, picture.size() / 20);
    }

    // The humanoid at rest, skinned once, framed whole in the picture; null when it fails.
    D3FrameEx* LoadHumanoid() {
        character.Load(gl.get(), std::string(ARDENIX_BUILD_DIR) + "/3d/Character/Mia/Model/Mia.x");
        D3FrameEx* root = character.GetRootFrame();
        if (!root)
            return nullptr;
        root->RememberRestPose();
        root->UpdateHierarchy(nullptr);
        character.UpdateFrames(root);
        // The box around all the meshes: the body's and those of the parts a touch names.
        Vector3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
        std::vector<PickingMeshRecord> meshes(16);
        std::size_t count = 0;
        character.RefreshPickingCopies(root);
        character.CollectPickingMeshes(root, meshes.data(), meshes.size(), count);
        for (std::size_t m = 0; m < count; ++m)
            for (std::uint32_t v = 0; v < meshes[m].vertexCount; ++v)
                for (int axis = 0; axis < 3; ++axis) {
                    low[axis] = std::min(low[axis], meshes[m].positions[v * 3 + axis]);
                    high[axis] = std::max(high[axis], meshes[m].positions[v * 3 + axis]);
                }
        const float middle = (low[1] + high[1]) / 2, tall = high[1] - low[1];
        gl->SetTransform(plat::gl::kView,
                         dxmath::MatrixLookAtLH({tall * 0.35f, middle + tall * 0.1f, -tall * 1.8f},
                                                {0, middle, 0}, {0, 1, 0}));
        gl->SetTransform(
            plat::gl::kProjection,
            dxmath::MatrixPerspectiveFovLH(0.75f, float(kWidth) / kHeight, 0.5f, tall * 4));
        gl->SetTransform(plat::gl::kWorld, dxmath::Matrix::Identity());
        return root;
    }

    void Draw(D3FrameEx* root) {
        gl->Clear(kBackground, 1);
        gl->BeginScene();
        character.Render(gl.get(), root, nullptr, dxmath::Matrix::Identity(), false);
        gl->EndScene();
        ASSERT_EQ(gl->Present(), 0);
    }

    static constexpr std::uint32_t kWidth = 360;
    static constexpr std::uint32_t kHeight = 480;
    static constexpr std::uint32_t kBackground = 0xFF303848;
    std::unique_ptr<plat::gl::GraphicsSystem> system;
    std::unique_ptr<plat::gl::Device> gl;
    CharAnimation character;
};

TEST_F(CharScreenshotTest, TheHumanoidStandsAtRest) {
    D3FrameEx* root = LoadHumanoid();
    ASSERT_NE(root, nullptr);
    Draw(root);
    Save("character-humanoid-at-rest");
}

TEST_F(CharScreenshotTest, TheTurnedShoulderRaisesTheSkinnedArm) {
    D3FrameEx* root = LoadHumanoid();
    ASSERT_NE(root, nullptr);
    D3FrameEx* shoulder = root->FindFrame(SString("LeftArm"));
    ASSERT_NE(shoulder, nullptr);
    FrameEx::SetRotation(shoulder, 0, 0, 1.2f);
    shoulder->localMatrix = shoulder->animatedLocalMatrix;
    root->UpdateHierarchy(nullptr);
    character.UpdateFrames(root);
    Draw(root);
    Save("character-humanoid-arm-raised");
}

} // namespace
