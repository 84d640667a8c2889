// The shadow map and its parameters: only mode 2 acts, the supported modes, parameters sent
// once while unchanged, the fixed light position and the render parameters' initial values;
// the effect programs' parameters and techniques.
#include "app/game/d3scene/renderparams.h"
#include "app/game/d3scene/shadowmapper.h"
#include "app/game/d3scene/tests/scenefixture.h"
#include "app/game/direct3d/dxmath.h"

namespace {

// Drives a ShadowMapper on the recording device and checks the calls that reach the log, so the
// tests need no graphics hardware. SetUp points the effect loader at the program's own effect
// files, and TearDown resets that setting so that it does not carry over into later tests.
class ShadowMapperTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        SetEffectFolder(std::filesystem::path(ARDENIX_SOURCE_DIR) / "app/game/d3scene/effects");
    }
    void TearDown() override {
        SetEffectFolder({});
        SceneTest::TearDown();
    }
    // Loads, creates the targets and feeds one set of parameters.
    void Drive(ShadowMapper& mapper) {
        mapper.SetDevice(device.get());
        mapper.LoadEffect();
        mapper.CreateTargets();
        plat::gl::Texture* target = nullptr;
        plat::gl::Texture* depth = nullptr;
        mapper.BeginShadowPass(target, depth);
        mapper.SetParameters(view, projection, light);
        mapper.UnbindShadowTexture();
    }
    plat::gl::Matrix view = dxmath::MatrixLookAtLH({0, 5, -10}, {0, 0, 0}, {0, 1, 0});
    plat::gl::Matrix projection = dxmath::MatrixPerspectiveFovLH(0.8f, 1.333f, 1, 100);
    // The position, then the direction; one test moves the position to see what is sent again.
    SceneLight light{{-20, 10, 0}, {1, -1, 0}};
};

// One row of the mode table: whether the device reports alpha in textures, and the answer expected
// from IsModeSupported.
struct ModeCase {
    const char* name;
    std::int32_t mode;
    bool alphaInTextures;
    bool supported;
};

class ShadowModeTest : public ShadowMapperTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(ShadowModeTest, OnlyModeTwoActsWhileEveryModeIsAnswered) {
    const ModeCase& c = GetParam();
    plat::gl::DeviceCapsRecord record;
    record.textureCaps = c.alphaInTextures ? 0x4 : 0;
    // The question is static and takes only the capabilities and the mode, so it is answered
    // before any mapper exists.
    EXPECT_EQ(ShadowMapper::IsModeSupported(DeviceCaps(record), c.mode), c.supported);
    ShadowMapper mapper(c.mode);
    Drive(mapper);
    if (c.mode == ShadowMapper::kShadowMapMode) {
        EXPECT_NE(mapper.GetEffect(), nullptr);
        EXPECT_EQ(log->Count("CreateEffect"), 1);
        // The line end is part of the pattern, so the last number must be exactly 114 and not the
        // start of a longer one.
        EXPECT_NE(log->Text().find(" 2048x2048 114\n"), std::string::npos) << log->Text();
        EXPECT_EQ(log->Count("Effect.SetTechnique RenderShadow"), 1);
        EXPECT_EQ(log->Count("Effect.SetTexture g_txShadow none"), 1) << "the map unbound";
    } else {
        EXPECT_EQ(mapper.GetEffect(), nullptr);
        // Not one call may reach the device, even though Drive went through the whole sequence.
        EXPECT_EQ(log->Text(), "");
    }
}

// Mode 1 appears twice because its answer depends on the texture alpha bit. Modes 0, 2 and 4 are
// supported without the bit, and 3 and 5 are refused even with it. The names become part of the
// test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, ShadowModeTest,
                         testing::Values(ModeCase{"None", 0, false, true},
                                         ModeCase{"AlphaWithoutTextureAlpha", 1, false, false},
                                         ModeCase{"AlphaWithTextureAlpha", 1, true, true},
                                         ModeCase{"ShadowMap", 2, false, true},
                                         ModeCase{"Three", 3, true, false},
                                         ModeCase{"Stencil", 4, false, true},
                                         ModeCase{"Five", 5, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShadowMapperTest, UnchangedViewAndLightSendNoParameterTwice) {
    ShadowMapper mapper(2);
    Drive(mapper);
    // The totals after Drive are the baseline: the second call passes the same view, projection
    // and light, so both counts must stand still.
    const int vectors = log->Count("Effect.SetVector");
    const int matrices = log->Count("Effect.SetMatrix");
    EXPECT_EQ(matrices, 6);
    EXPECT_EQ(vectors, 7) << "g_fCosTheta and six light vectors";
    mapper.SetParameters(view, projection, light);
    EXPECT_EQ(log->Count("Effect.SetVector"), vectors);
    EXPECT_EQ(log->Count("Effect.SetMatrix"), matrices);
}

TEST_F(ShadowMapperTest, TheWorldLightPositionIsFixedAndTheConeCosineSet) {
    ShadowMapper mapper(2);
    Drive(mapper);
    EXPECT_EQ(log->Count("Effect.SetVector g_vLightPosWorld 1000 1000 0 0"), 1);
    EXPECT_EQ(log->Count("Effect.SetVector g_fCosTheta 0.500"), 1) << log->Text();
    // Moving the light sends g_vLightPos a second time but leaves g_vLightPosWorld at its single
    // sending. The space at the end of "g_vLightPos " keeps the longer name out of the count.
    light.position = {5, 5, 5};
    mapper.SetParameters(view, projection, light);
    EXPECT_EQ(log->Count("Effect.SetVector g_vLightPosWorld"), 1);
    EXPECT_EQ(log->Count("Effect.SetVector g_vLightPos "), 2);
}

// The pass's calls in order: the device's targets read, the map and its depth surface set,
// the effect's technique chosen; the end of the pass sets the saved targets back. An object's
// world goes to the effect with the last view and projection.
TEST_F(ShadowMapperTest, TheShadowPassDrawsIntoTheMapAndGivesTheTargetsBack) {
    ShadowMapper mapper(2);
    mapper.SetDevice(device.get());
    mapper.LoadEffect();
    // The format has to be set before CreateTargets, which uses it for the depth surface; the 75
    // in the log line below is that format.
    mapper.SetDepthFormat(plat::gl::kD24S8);
    mapper.CreateTargets();
    const std::string made = log->Text();
    EXPECT_NE(made.find("CreateRenderTarget texture"), std::string::npos) << made;
    EXPECT_NE(made.find("CreateDepthStencilSurface texture3 2048x2048 75\n"), std::string::npos)
        << made;
    // A target of the test's own gives the pass something to save that can be recognised. It is
    // made after the mapper's targets, hence the names in the log: texture2 is the map, texture3
    // its depth surface and texture4 this one.
    std::unique_ptr<plat::gl::Texture> screen;
    device->CreateRenderTarget(64, 64, plat::gl::kA8R8G8B8, screen);
    device->SetRenderTarget(screen.get());
    log->Clear();
    plat::gl::Texture* savedTarget = nullptr;
    plat::gl::Texture* savedDepth = nullptr;
    mapper.BeginShadowPass(savedTarget, savedDepth);
    EXPECT_EQ(savedTarget, screen.get());
    // No depth surface was set beforehand, so null is saved, and the end of the pass sets "none"
    // again.
    EXPECT_EQ(savedDepth, nullptr);
    EXPECT_EQ(log->Text(), "SetRenderTarget texture2\n"
                           "SetDepthStencilSurface texture3\n"
                           "Effect.SetTechnique RenderShadow\n");
    log->Clear();
    mapper.EndShadowPass(savedTarget, savedDepth);
    EXPECT_EQ(log->Text(), "SetRenderTarget texture4\nSetDepthStencilSurface none\n");

    // The view and projection must be known first, since WorldViewProj combines them with the
    // object's world.
    mapper.SetParameters(view, projection, light);
    log->Clear();
    const plat::gl::Matrix world = dxmath::MatrixTranslation(1, 2, 3);
    mapper.SetObjectWorld(world);
    EXPECT_EQ(log->Text(), "Effect.SetMatrix World\nEffect.SetMatrix WorldIT\n"
                           "Effect.SetMatrix WorldViewProj\n");
    mapper.SetObjectWorld(world);
    EXPECT_EQ(log->Count("Effect.SetMatrix"), 3) << "an unchanged world is not sent again";
}

TEST_F(ShadowMapperTest, OutsideModeTwoThePassLeavesTheTargetsAlone) {
    // The mapper has a device and gets every call of a pass, so the empty log is due to the mode
    // alone.
    ShadowMapper mapper(4);
    mapper.SetDevice(device.get());
    mapper.LoadEffect();
    mapper.CreateTargets();
    plat::gl::Texture* savedTarget = nullptr;
    plat::gl::Texture* savedDepth = nullptr;
    mapper.BeginShadowPass(savedTarget, savedDepth);
    mapper.SetObjectWorld(plat::gl::Matrix::Identity());
    mapper.SetLightViewProjection(plat::gl::Matrix::Identity());
    mapper.EndShadowPass(savedTarget, savedDepth);
    EXPECT_EQ(log->Text(), "");
}

TEST_F(ShadowMapperTest, ReleaseActsInEveryModeAndLostDeviceDropsTheTexture) {
    ShadowMapper mapper(2);
    Drive(mapper);
    // Without this check the null after OnLostDevice would prove nothing.
    ASSERT_NE(mapper.GetShadowTexture(), nullptr);
    mapper.OnLostDevice();
    EXPECT_EQ(mapper.GetShadowTexture(), nullptr);
    mapper.OnDeleteDevice();
    EXPECT_EQ(mapper.GetEffect(), nullptr);
    // A mapper that never had a device or an effect must also bear a Release.
    ShadowMapper other(0);
    other.Release();
    EXPECT_EQ(other.GetShadowTexture(), nullptr);
}

TEST_F(ShadowMapperTest, TheEffectProgramDeclaresTheParametersItIsFed) {
    ShadowMapper mapper(2);
    Drive(mapper);
    const EffectProgram& program = mapper.GetProgram();
    // The names are looked up in the loaded effect program itself, so renaming a parameter in the
    // effect file without changing the mapper shows up here by name.
    for (const char* name :
         {"ViewMatrix", "g_mProj", "ViewProjMatrix", "g_vLightPosWorld", "g_vLightPos",
          "g_vLightDir", "g_vDirectionalLightDir", "g_vLightDiffuse", "g_vLightAmbient", "World",
          "WorldIT", "WorldViewProj", "g_fCosTheta", "g_txShadow"})
        EXPECT_TRUE(program.HasParameter(name)) << name;
    EXPECT_TRUE(program.HasTechnique("RenderShadow"));
}

TEST_F(ShadowMapperTest, RenderParametersStartAtTheirValuesAndKeepTheShadowMap) {
    // Held by pointer so that the record can be destroyed while the mapper, a local object, still
    // exists.
    auto params = std::make_unique<RenderParams>();
    EXPECT_EQ(params->matrixA, plat::gl::Matrix::Identity());
    EXPECT_EQ(params->vectorA, (std::array<float, 3>{-1, -1, 0}));
    EXPECT_EQ(params->valueC, 20.0f);
    EXPECT_EQ(params->valueD, 2.0f);
    for (const auto& camera : params->cameras)
        EXPECT_NE(camera, nullptr);
    EXPECT_TRUE(params->flagB);
    EXPECT_TRUE(params->flagC);
    ShadowMapper mapper(2);
    params->shadowMap = &mapper;
    params.reset();
    // The effect is null because LoadEffect was never called; the point is that the mapper can
    // still be asked after the record has gone.
    EXPECT_EQ(mapper.GetEffect(), nullptr) << "the mapper outlives the record";
}

TEST_F(ShadowMapperTest, AMissingProgramIsReportedWithItsReason) {
    // The fixture's fresh folder holds no effect program, so loading must fail.
    SetEffectFolder(folder);
    ShadowMapper mapper(2);
    mapper.SetDevice(device.get());
    mapper.LoadEffect();
    EXPECT_EQ(mapper.GetEffect(), nullptr);
    ASSERT_EQ(ui.boxes.size(), 1u);
    // A result of 0 from rfind with start 0 means the text begins with these words; the reason
    // after them is left open.
    EXPECT_EQ(ui.boxes[0].text.rfind("Shadow mapping technique failed", 0), 0u);
}

} // namespace
