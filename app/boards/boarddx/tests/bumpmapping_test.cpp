// The scene's bump mapping: only "metal" asks for it, and InitDeviceObjects keeps it where
// the device has the bump-environment operation (for V8U8) or its luminance variant (for
// L6V5U5 and X8L8V8U8) and makes textures of the format, choosing the last format passing;
// on the recording device. On llvmpipe the Metal pieces draw their bump maps against the
// design's sphere maps, written to screenshots/.
#include "app/boards/boarddx/boarddxwin.h"
#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3scene.h"
#include "app/boards/boarddx/tests/boardpicturesfixture.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/direct3d/dxruntime.h"
#include "platform/gl/recordingdevice.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

constexpr std::uint32_t kBumpEnvMapOp = 0x200000;
constexpr std::uint32_t kLuminanceOp = 0x400000;

// A link whose window's device makes textures of the formats of a set.
class FormatLink : public D3SceneLink {
public:
    plat::gl::Result CheckTextureFormat(std::uint32_t format) const override {
        return creatable.count(format) ? plat::gl::kOk : plat::gl::kNotAvailable;
    }
    std::set<std::uint32_t> creatable;
};

struct BumpCase {
    const char* name;
    const char* design;
    std::uint32_t textureOps;
    std::set<std::uint32_t> creatable;
    std::uint32_t format;
};

void PrintTo(const BumpCase& c, std::ostream* out) {
    *out << c.design << " ops 0x" << std::hex << c.textureOps << std::dec << " formats";
    for (const std::uint32_t format : c.creatable)
        *out << ' ' << format;
}

class BumpDetection : public testing::TestWithParam<BumpCase> {
protected:
    void SetUp() override { previousUi = plat::SetUiService(&ui); }
    void TearDown() override {
        SetDXRuntime(nullptr);
        plat::SetUiService(previousUi);
    }
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
};

TEST_P(BumpDetection, KeepsTheLastFormatTheDeviceCanDraw) {
    const BumpCase& c = GetParam();
    D3SceneryParams scenery{SString("Board")};
    scenery.Designs().emplace(c.design, MaterialParams(SString(c.design)));
    scenery.Current = SString(c.design);
    D3DesignSettings view{&scenery};
    plat::gl::DeviceCapsRecord record = plat::gl::AdapterScript::DefaultCaps();
    record.textureOpCaps |= c.textureOps;
    const DeviceCaps caps(record);
    FormatLink link;
    link.creatable = c.creatable;
    plat::gl::PresentParameters parameters;
    parameters.backBufferWidth = 640;
    parameters.backBufferHeight = 480;
    plat::gl::RecordingDevice device(std::make_shared<plat::gl::CallLog>(), record, parameters);
    DXRuntime runtime{[](std::string&) { return nullptr; }, [] { return nullptr; }};
    runtime.SetDevice(&device);
    SetDXRuntime(&runtime);
    RenderParams renderParams;
    D3Scene scene(&link, &view, &caps, 0, &renderParams);
    scene.Init();
    scene.SetDevice(&device);
    // Without a design folder the environment textures are missing; the format is chosen.
    scene.InitDeviceObjects();
    EXPECT_EQ(scene.GetBumpFormat(), c.format);
    EXPECT_EQ(scene.UsesBumpMapping(), c.format != 0);
    // The chooser alone answers the same for the design that asks.
    if (std::string(c.design) == "metal")
        EXPECT_EQ(D3Scene::ChooseBumpFormat(
                      caps, [&c](std::uint32_t format) { return c.creatable.count(format) > 0; }),
                  c.format);
}

const std::set<std::uint32_t> kAllBumpFormats{60, 61, 62};

INSTANTIATE_TEST_SUITE_P(
    Devices, BumpDetection,
    testing::Values(
        BumpCase{"BothOperationsTakeTheLast", "metal", kBumpEnvMapOp | kLuminanceOp,
                 kAllBumpFormats, 62},
        BumpCase{"PlainOperationOnlyV8U8", "metal", kBumpEnvMapOp, kAllBumpFormats, 60},
        BumpCase{"LuminanceOnlyItsFormats", "metal", kLuminanceOp, kAllBumpFormats, 62},
        BumpCase{"X8L8V8U8RefusedL6V5U5", "metal", kBumpEnvMapOp | kLuminanceOp, {60, 61}, 61},
        BumpCase{"OnlyV8U8Made", "metal", kBumpEnvMapOp | kLuminanceOp, {60}, 60},
        BumpCase{"V8U8WithoutItsOperation", "metal", kLuminanceOp, {60}, 0},
        BumpCase{"NoFormatMade", "metal", kBumpEnvMapOp | kLuminanceOp, {}, 0},
        BumpCase{"NoBumpOperation", "metal", 0, kAllBumpFormats, 0},
        BumpCase{"OtherDesignsAskForNone", "chrome", kBumpEnvMapOp | kLuminanceOp, kAllBumpFormats,
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The recording system answers the bump formats of its script, as the window's check asks.
TEST(BumpFormatCheck, TheRecordingSystemAnswersItsScriptedBumpFormats) {
    plat::gl::SystemScript script;
    script.adapters[0].bumpFormats = {61};
    plat::gl::RecordingSystem system(script);
    for (const std::uint32_t format : {60u, 61u, 62u})
        EXPECT_EQ(system.CheckDeviceFormat(0, plat::gl::kHal, plat::gl::kX8R8G8B8, 0, 3, format) >=
                      0,
                  format == 61)
            << format;
}

// ---- On llvmpipe ----

class MetalOnLlvmpipe : public BoardPicturesTest {
protected:
    void SetUp() override {
        BoardPicturesTest::SetUp();
        UseDesign("metal", true);
    }
    // The start position drawn at 640 x 480; the bump format the scene chose in *format.
    Bitmap Draw(std::uint32_t* format) {
        BoardDXWin window;
        window.SetDesignSettings(&view);
        window.SetClientSize(640, 480);
        if (!window.Start())
            return Bitmap();
        Board start;
        start.SetStart(0);
        window.ShowBoard(start);
        EXPECT_EQ(window.DrawFrame(), 0);
        *format = window.GetScene().GetBumpFormat();
        Bitmap picture = window.GetPicture();
        window.DestroyDevice();
        return picture;
    }
};

// The device draws the bump stage: the pieces reflect the sphere maps through their brushed
// grooves; without environment mapping the same pieces are drawn plainly.
TEST_F(MetalOnLlvmpipe, ThePiecesDrawTheirBumpMapsAgainstTheSphereMaps) {
    std::uint32_t format = 0;
    const Bitmap bumped = Draw(&format);
    if (!bumped.GetHBitmap())
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL: " << runtime.GetDebugText();
    EXPECT_EQ(format, 62u) << "the device makes every bump format and has both operations";
    Save(bumped, "metal_bump_mapped");

    MaterialParams::GetCurrent(scenery).EnvMapping = false;
    const Bitmap plain = Draw(&format);
    ASSERT_TRUE(plain.GetHBitmap());
    Save(plain, "metal_plain");
    EXPECT_GT(Changed(bumped, plain), 100) << "the reflections show on the pieces";
}

} // namespace
