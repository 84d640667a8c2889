// The thirteen designs in the start position on llvmpipe, written to screenshots/ as
// "design-<key>.png": each draws a picture of the window's size that is not one colour; the
// pieces of Chrome and Ice reflect their designs' sphere maps (their environment layer,
// "design-<key>-no-environment.png" without it); and the designs' scene effect compiled and
// linked on the device.
#include "app/boards/boarddx/designs/tests/designframedriver.h"
#include "app/game/d3scene/effectprogram.h"
#include "app/game/direct3d/tests/direct3dfixture.h"
#include "platform/window/gdiobject.h"
#include "platform/window/imagecodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

class DesignsOnLlvmpipe : public Direct3DTest, public testing::WithParamInterface<const char*> {};

TEST_P(DesignsOnLlvmpipe, DrawTheStartPosition) {
    DXRuntime& dx = MakeRuntime();
    std::string failure;
    DesignFrameDriver driver(dx, GetParam(), failure);
    ASSERT_TRUE(driver.IsReady()) << "no OpenGL 3.3 core on EGL: " << failure;
    ASSERT_EQ(driver.Draw(), 0);
    std::vector<std::uint32_t> picture;
    std::uint32_t width = 0, height = 0;
    ASSERT_TRUE(driver.Device().ReadPresented(picture, width, height));
    EXPECT_EQ(width, DesignFrameDriver::kWidth);
    EXPECT_EQ(height, DesignFrameDriver::kHeight);
    const std::set<std::uint32_t> colours(picture.begin(), picture.end());
    EXPECT_GT(colours.size(), 50u) << "a board, its pieces and the room, not one colour";
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    const plat::HBITMAP bitmap = plat::CreateBitmap(int(width), int(height), 1, 32, picture.data());
    EXPECT_TRUE(plat::SavePngFile(
        bitmap, (shots / (std::string("design-") + GetParam() + ".png")).c_str()));
    plat::DeleteObject(bitmap);
}

INSTANTIATE_TEST_SUITE_P(Designs, DesignsOnLlvmpipe,
                         testing::Values("air", "chrome", "egypt", "glass", "ice", "marble",
                                         "metal", "sculpture", "simple", "staunton", "symbolswood",
                                         "vexmor", "wood"),
                         [](const auto& info) { return std::string(info.param); });

// The designs whose pieces reflect the environment of their sphere maps: the layer changes
// the pieces' pixels, so the picture with it differs from the one without it in many of
// them, and the white pieces' part of the picture grows brighter. (Glass draws its pieces
// through the same stage-1 layer of the device; its pieces have a test of their own.)
class EnvironmentLayers : public Direct3DTest, public testing::WithParamInterface<const char*> {};

TEST_P(EnvironmentLayers, ThePiecesReflectTheDesignsSphereMaps) {
    DXRuntime& dx = MakeRuntime();
    std::string failure;
    DesignFrameDriver driver(dx, GetParam(), failure);
    ASSERT_TRUE(driver.IsReady()) << "no OpenGL 3.3 core on EGL: " << failure;
    ASSERT_TRUE(driver.HasSphereMaps()) << "the build makes the design's sphere maps";
    const auto picture = [&](bool reflecting) {
        driver.SetReflecting(reflecting);
        return driver.DrawAndRead();
    };
    // A first frame leaves the device states that every later frame starts from.
    picture(false);
    const std::vector<std::uint32_t> without = picture(false);
    const std::vector<std::uint32_t> with = picture(true);
    ASSERT_EQ(with.size(), without.size());
    ASSERT_EQ(with.size(), std::size_t(DesignFrameDriver::kWidth) * DesignFrameDriver::kHeight);
    int changed = 0;
    long brighter = 0;
    // The white pieces stand in the picture's lower half.
    for (std::size_t i = with.size() / 2; i < with.size(); ++i) {
        const int before = int(without[i] & 0xFF) + int(without[i] >> 8 & 0xFF);
        const int after = int(with[i] & 0xFF) + int(with[i] >> 8 & 0xFF);
        changed += before != after;
        brighter += after - before;
    }
    EXPECT_GT(changed, 2000) << "the environment layer draws on the pieces";
    EXPECT_GT(brighter, 0) << "the white pieces reflect the bright sphere map";
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    for (const auto& [pixels, suffix] :
         {std::pair{&with, ""}, std::pair{&without, "-no-environment"}}) {
        const plat::HBITMAP bitmap = plat::CreateBitmap(
            int(DesignFrameDriver::kWidth), int(DesignFrameDriver::kHeight), 1, 32, pixels->data());
        EXPECT_TRUE(plat::SavePngFile(
            bitmap, (shots / (std::string("design-") + GetParam() + suffix + ".png")).c_str()));
        plat::DeleteObject(bitmap);
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, EnvironmentLayers, testing::Values("chrome", "ice"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace

namespace {

// The designs' scene effect compiles and links on the device with the techniques and
// parameters the passes name, and the Staunton passes run through it.
TEST_F(Direct3DTest, TheSceneEffectLinksOnLlvmpipe) {
    DXRuntime& dx = MakeRuntime();
    std::string failure;
    DesignFrameDriver driver(dx, "staunton", failure);
    ASSERT_TRUE(driver.IsReady()) << "no OpenGL 3.3 core on EGL: " << failure;
    EffectProgram program;
    std::string errors;
    ASSERT_GE(LoadEffectProgram(&driver.Device(),
                                std::filesystem::path(ARDENIX_3D_FOLDER) / "Effects", "ShadowScene",
                                program, errors),
              0)
        << errors;
    for (const char* technique : {"RenderScene", "RenderShadow", "RenderSceneDiffuse"})
        EXPECT_TRUE(program.HasTechnique(technique)) << technique;
    for (const char* parameter : {"g_mWorldView", "g_mProj", "g_vMaterial", "g_txScene", "g_txCube",
                                  "g_txShadow", "g_mViewToLightProj"})
        EXPECT_TRUE(program.HasParameter(parameter)) << parameter;
    // The passes run through it on the device without a failure.
    EffectPassRecord record;
    record.effect = program.effect.get();
    record.view = driver.View();
    EXPECT_EQ(driver.Frame().RenderBoardEffect(record), 0);
    EXPECT_EQ(driver.Frame().RenderPiecesEffect(record), 0);
}

} // namespace
