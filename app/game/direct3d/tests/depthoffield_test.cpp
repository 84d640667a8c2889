// The depth of field's screen quad, focal plane, kernel and choice of technique, its effect
// program loaded on the recording device, and the arrow picture's square facing the camera.
#include "app/game/direct3d/arrowmarker.h"
#include "app/game/direct3d/depthoffieldeffect.h"
#include "app/game/direct3d/tests/direct3dfixture.h"
#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using Pair = std::array<float, 2>;

// The tolerance is half a unit of the sixth decimal, so expected values rounded to six places
// still match.
void ExpectPairs(const DepthOfFieldEffect::QuadVertex& vertex, const std::array<Pair, 6>& pairs,
                 const char* name) {
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_NEAR(vertex.tex[k][0], pairs[k][0], 5e-7) << name << " pair " << k;
        EXPECT_NEAR(vertex.tex[k][1], pairs[k][1], 5e-7) << name << " pair " << k;
    }
}

TEST(DepthOfField, TheQuadOfAnEightHundredByASixHundredBufferInAThousandSquareTarget) {
    const DepthOfFieldEffect::Quad quad =
        DepthOfFieldEffect::MakeScreenQuad(800, 600, 1024, 1024, 4.0f);
    // The first pair is the vertex's own texture point: 800 / 1024 = 0.78125. The other five lie
    // around it at a radius of 4 texels, in steps of 60 degrees: 4 / 1024 = 0.00390625 straight
    // up, and 0.866 * 4 / 1024 = 0.003383 sideways with 2 / 1024 = 0.001953 up or down.
    ExpectPairs(quad[0],
                {{{0.78125f, 0},
                  {0.78125f, -0.00390625f},
                  {0.777867f, -0.001953f},
                  {0.784633f, -0.001953f},
                  {0.777867f, 0.001953f},
                  {0.784633f, 0.001953f}}},
                "vertex 0");
    // The opposite corner has the same five offsets around (0, 600 / 1024).
    ExpectPairs(quad[3],
                {{{0, 0.585938f},
                  {0, 0.582031f},
                  {-0.003383f, 0.583984f},
                  {0.003383f, 0.583984f},
                  {-0.003383f, 0.587891f},
                  {0.003383f, 0.587891f}}},
                "vertex 3");
    // Positions are shifted by half a pixel towards the upper left, so 800 becomes 799.5 and 0
    // becomes -0.5.
    EXPECT_EQ(quad[0].x, 799.5f);
    EXPECT_EQ(quad[0].y, -0.5f);
    EXPECT_EQ(quad[3].x, -0.5f);
    EXPECT_EQ(quad[3].y, 599.5f);
    EXPECT_EQ(quad[1].colour, DepthOfFieldEffect::kQuadColour);
    EXPECT_EQ(sizeof(DepthOfFieldEffect::QuadVertex), 68u);
}

TEST(DepthOfField, TheFocalPlaneFacesTheDirectionWithTheDistanceOnItsSide) {
    DepthOfFieldEffect effect;
    EXPECT_EQ(effect.GetFocalPlane(), (std::array<float, 4>{0, 0, -1, 4.1f}));
    effect.SetFocalDirection(0, 0, 5);
    // The direction's length of 5 is normalised away, and the distance changes sign with the
    // facing: z above 0 gives -4.1, where the default facing gave 4.1.
    EXPECT_EQ(effect.GetFocalPlane(), (std::array<float, 4>{0, 0, 1, -4.1f}));
    effect.SetFocalDistance(2);
    EXPECT_EQ(effect.GetFocalPlane()[3], -2);
    // A direction across the view (z exactly 0) keeps the distance on the far side, as one
    // that looks away does; no direction keeps the plane's facing.
    effect.SetFocalDirection(3, 0, 0);
    EXPECT_EQ(effect.GetFocalPlane(), (std::array<float, 4>{1, 0, 0, 2}));
    effect.SetFocalDirection(0, 0, -0.5f);
    EXPECT_EQ(effect.GetFocalPlane(), (std::array<float, 4>{0, 0, -1, 2}));
    effect.SetFocalDirection(0, 0, 0);
    EXPECT_EQ(effect.GetFocalPlane(), (std::array<float, 4>{0, 0, -1, 2}));
}

// Gives each test an effect already created on the device from the data folder. The device must be
// set before OnCreateDevice, and a test that needs target sizes calls OnResetDevice itself.
class DepthOfFieldDevice : public Direct3DTest {
protected:
    void SetUp() override {
        Direct3DTest::SetUp();
        MakeDevice(MakeRuntime());
        effect.SetDevice(device.get());
        effect.OnCreateDevice(std::filesystem::path(ARDENIX_3D_FOLDER) / "Effects");
    }
    DepthOfFieldEffect effect;
};

// The program of the data folder: every technique of the list validates, and the first blur
// technique's kernel becomes texture offsets of the target.
TEST_F(DepthOfFieldDevice, TheEffectOfTheDataFolderLoadsAndScalesItsKernel) {
    // A failed load ends the test here, before the checks that need the effect.
    ASSERT_NE(effect.GetEffect(), nullptr);
    EXPECT_TRUE(ui.boxes.empty());
    for (const char* name : DepthOfFieldEffect::kBlurTechniques)
        EXPECT_TRUE(effect.ValidateTechnique(name)) << name;
    ASSERT_EQ(effect.OnResetDevice(640, 480), 0);
    EXPECT_EQ(effect.GetCurrentTechnique(), 0);
    // The 24 floats are 12 offsets stored as x, y pairs. The first one, scaled by 4, becomes
    // -0.326 * 4 / 640 = -0.0020375 across and -0.406 * 4 / 480, about -0.0033833, down.
    ASSERT_EQ(effect.GetKernel().size(), 24u);
    EXPECT_NEAR(effect.GetKernel()[0], -0.326f * 4 / 640, 1e-7) << "x by the target's width";
    EXPECT_NEAR(effect.GetKernel()[1], -0.406f * 4 / 480, 1e-7) << "y by its height";
    EXPECT_EQ(log->Count("Effect.SetVector KernelScale"), 1);
}

// The blurred picture is one quad of two triangles for each pass of the chosen technique.
TEST_F(DepthOfFieldDevice, TheFullScreenQuadIsDrawnOnceInEachPass) {
    ASSERT_EQ(effect.OnResetDevice(640, 480), 0);
    // Drops the calls logged by creation and reset, so the counts below cover the one draw.
    log->Clear();
    EXPECT_EQ(effect.RenderFullScreenQuad(), 0);
    EXPECT_EQ(log->Count("Effect.BeginPass"), 1) << "the effect has one pass";
    EXPECT_EQ(log->Count("Effect.BeginPass 0"), 1);
    EXPECT_EQ(log->Count("DrawSceneTriangles 6"), 1);
    EXPECT_EQ(log->Count("Effect.EndPass"), 1);
}

TEST_F(DepthOfFieldDevice, ATechniqueWithoutItsKernelAnnotationsLeavesTheKernelAndAnswersOne) {
    effect.SetDescription(DepthOfFieldEffect::ReadDescription(
        "// annotation UsePS20ThirteenLookups KernelInputArray PoissonKernel12\n"
        "// kernel PoissonKernel12 1 2\n"));
    effect.SetTargetSize(1024, 1024);
    EXPECT_EQ(effect.UpdateTechniqueSpecificVariables(800, 600), DepthOfFieldEffect::kNoKernel);
    EXPECT_TRUE(effect.GetKernel().empty());
    // 800 / 1024 again: the quad is rebuilt even though the kernel step answers kNoKernel.
    EXPECT_NEAR(effect.GetQuad()[0].tex[0][0], 0.78125f, 1e-7) << "the quad is made first";
}

TEST_F(DepthOfFieldDevice, TheChoiceOfTechniqueWrapsAndKeepsItsStartWhenNoneValidates) {
    effect.SetCurrentTechnique(2);
    // Only two names validate, so the expected indices 3 and 0 show that the search moves upward
    // from the current technique and continues at the start of the list.
    effect.SetValidTechniques({"UsePS11FourTexcoordsNoRings", "UsePS20ThirteenLookups"});
    effect.ChooseTechnique();
    EXPECT_EQ(effect.GetCurrentTechnique(), 3) << "technique 2 fails, 3 passes";
    effect.SetCurrentTechnique(4);
    effect.ChooseTechnique();
    EXPECT_EQ(effect.GetCurrentTechnique(), 0) << "4 wraps to 0";
    effect.SetCurrentTechnique(2);
    // With an empty list the search must still end, and the index must stay as it was.
    effect.SetValidTechniques({});
    effect.ChooseTechnique();
    EXPECT_EQ(effect.GetCurrentTechnique(), 2) << "none passes";
}

TEST_F(Direct3DTest, AMissingDepthOfFieldProgramIsToldAndTheModeDrawsWithoutBlur) {
    MakeDevice(MakeRuntime());
    DepthOfFieldEffect effect;
    effect.SetDevice(device.get());
    effect.OnCreateDevice(std::filesystem::path(testing::TempDir()) / "no-effects");
    EXPECT_EQ(effect.GetEffect(), nullptr);
    // Asserted rather than expected, because the next line reads the first box.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("DepthOfField technique failed"), std::string::npos);
    EXPECT_EQ(effect.OnResetDevice(320, 240), 0) << "no effect answers 0";
}

// ---- The arrow picture ----

TEST_F(Direct3DTest, TheArrowMarkerFacesTheCameraAtItsPointAndRestoresTheWorld) {
    MakeDevice(MakeRuntime());
    const ScratchFolder scratch("ardenix-arrows-");
    const std::filesystem::path folder = scratch.path;
    std::filesystem::create_directories(folder);
    const std::filesystem::path red = folder / "arrowred.png";
    // Makes an 8 by 8 red picture with the ImageMagick convert command, so this test needs that
    // tool on the search path.
    ASSERT_EQ(std::system(("convert -size 8x8 xc:red '" + red.string() + "'").c_str()), 0);
    ArrowMarker marker{DirEntry(SString(red.c_str()))};
    marker.SetDevice(device.get());
    ASSERT_EQ(marker.CreateDeviceObjects(), 0);
    EXPECT_TRUE(marker.HasTexture());
    EXPECT_TRUE(marker.HasVertexBuffer());
    // 144 bytes are six vertices of 24: 12 for the position, 4 for the colour and 8 for the
    // texture pair.
    EXPECT_NE(log->Text().find("CreateVertexBuffer buffer1 144\n"), std::string::npos)
        << log->Text();
    // A world transform other than the identity, so that a Render that failed to restore it would
    // show up.
    const plat::gl::Matrix before = dxmath::MatrixTranslation(5, 6, 7);
    device->SetTransform(plat::gl::kWorld, before);
    OrbitCamera camera;
    marker.SetView(camera);
    ASSERT_EQ(marker.Render(1, 2, 3), 0);
    plat::gl::Matrix after;
    device->GetTransform(plat::gl::kWorld, after);
    EXPECT_EQ(after, before) << "the world transform comes back";
    // With the identity view the corners land at (1 +- 0.1, 2 +- 0.1, 3).
    const plat::gl::Matrix& world = marker.GetMarkerWorld();
    for (const ArrowMarker::Vertex& corner : marker.GetCorners()) {
        // The corner is multiplied as a row vector, so the translation comes from row 3. Its own z
        // is left out of the sums, which fits a square lying at z 0.
        const float x = corner.x * world.m[0][0] + corner.y * world.m[1][0] + world.m[3][0];
        const float y = corner.x * world.m[0][1] + corner.y * world.m[1][1] + world.m[3][1];
        const float z = corner.x * world.m[0][2] + corner.y * world.m[1][2] + world.m[3][2];
        // The absolute value accepts both sides of the point: x may be 0.9 or 1.1.
        EXPECT_NEAR(std::abs(x - 1), 0.1f, 1e-6);
        EXPECT_NEAR(std::abs(y - 2), 0.1f, 1e-6);
        EXPECT_NEAR(z, 3, 1e-6);
        EXPECT_EQ(corner.colour, ArrowMarker::kDrawColour);
    }
    const auto& corners = marker.GetCorners();
    const auto& written = marker.GetWrittenVertices();
    // Four corners become two triangles sharing the edge between corners 1 and 2. The second runs
    // 1, 3, 2 and so crosses that edge the other way, which gives both triangles the same winding.
    const int order[6] = {0, 1, 2, 1, 3, 2};
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(written[k].x, corners[std::size_t(order[k])].x) << k;
        EXPECT_EQ(written[k].y, corners[std::size_t(order[k])].y) << k;
    }
    EXPECT_EQ(log->Count("SetFVF 0x142"), 1) << "position, colour and one texture pair";

    // No file of this name was written to the scratch folder, so loading must answer the marker's
    // own code and leave it without a texture.
    ArrowMarker missing{DirEntry(SString((folder / "ArrowGreen.tga").c_str()))};
    missing.SetDevice(device.get());
    EXPECT_EQ(missing.LoadTexture(), ArrowMarker::kNoTextureFile);
    EXPECT_FALSE(missing.HasTexture());
}

} // namespace
