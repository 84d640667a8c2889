// The humanoid on llvmpipe, written to screenshots/: the skinned body drawn through the
// character mesh's passes, at rest and with its left arm raised by turning the shoulder bone.
#include "app/game/characters/charanimation.h"
#include "app/game/characters/tests/llvmpipefixture.h"
#include "app/game/direct3d/dxmath.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

class CharScreenshotTest : public LlvmpipeTest {
protected:
    void SetUp() override {
        Direct3DTest::SetUp();
        OpenLlvmpipe(kWidth, kHeight);
        if (HasFatalFailure())
            return;
    }
    void TearDown() override {
        character.Release();
        CloseLlvmpipe();
        Direct3DTest::TearDown();
    }

    std::vector<std::uint32_t> Save(const std::string& name) {
        // The body covers a good part of the picture: many pixels differ from the background.
        const std::vector<std::uint32_t> picture = SavePicture(name);
        EXPECT_GT(CoveredPixels(picture, kBackground), picture.size() / 20);
        return picture;
    }

    static PixelBox Figure(const std::vector<std::uint32_t>& picture) {
        return FigureOf(picture, int(kWidth), kBackground);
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
        // The figure stands where its model places it, behind the middle of its board.
        const float middle = (low[1] + high[1]) / 2, tall = high[1] - low[1];
        const float x = (low[0] + high[0]) / 2, z = (low[2] + high[2]) / 2;
        gl->SetTransform(
            plat::gl::kView,
            dxmath::MatrixLookAtLH({x + tall * 0.35f, middle + tall * 0.1f, z - tall * 1.8f},
                                   {x, middle, z}, {0, 1, 0}));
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
    CharAnimation character;
};

TEST_F(CharScreenshotTest, TheHumanoidStandsAtRest) {
    D3FrameEx* root = LoadHumanoid();
    ASSERT_NE(root, nullptr);
    Draw(root);
    const std::vector<std::uint32_t> picture = Save("character-humanoid-at-rest");
    ExpectUpright(picture, int(kWidth), Figure(picture));
}

TEST_F(CharScreenshotTest, TheTurnedShoulderRaisesTheSkinnedArm) {
    D3FrameEx* root = LoadHumanoid();
    ASSERT_NE(root, nullptr);
    D3FrameEx* shoulder = root->FindFrame(SString("LeftArm"));
    ASSERT_NE(shoulder, nullptr);
    Draw(root);
    const std::vector<std::uint32_t> rest = SavePicture("character-humanoid-arm-down");
    const PixelBox body = Figure(rest);
    ASSERT_GT(body.right, body.left) << "nothing drawn at rest";
    FrameEx::SetRotation(shoulder, 0, 0, 1.2f);
    shoulder->localMatrix = shoulder->animatedLocalMatrix;
    root->UpdateHierarchy(nullptr);
    character.UpdateFrames(root);
    Draw(root);
    const std::vector<std::uint32_t> raised = Save("character-humanoid-arm-raised");
    // The sleeve reaches out beside the upper half of the body, where nothing was at rest...
    const int middle = (body.top + body.bottom) / 2;
    const PixelBox beside{body.right + 4, body.top, int(kWidth), middle};
    EXPECT_GT(CountNear(raised, kWidth, beside, kSleeve), 200) << "no sleeve beside the chest";
    // ...and the hand that hung at the hip has gone from there with the skin around it.
    const PixelBox hip{(body.left + body.right) / 2, middle, body.right, body.bottom};
    EXPECT_GT(CountNear(rest, kWidth, hip, kSkin), 50) << "no hand at the hip at rest";
    EXPECT_EQ(CountNear(raised, kWidth, hip, kSkin), 0) << "the hand stayed at the hip";
}

} // namespace
