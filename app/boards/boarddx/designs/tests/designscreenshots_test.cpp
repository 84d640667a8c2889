// The thirteen designs in the start position on llvmpipe, written to screenshots/ as
// "design-<key>.png": each draws a picture of the window's size that is not one colour; and
// the designs' scene effect compiled and linked on the device.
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
