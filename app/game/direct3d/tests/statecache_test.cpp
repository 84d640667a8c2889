// The render-state cache on the recording device's call log: equal values never reach the
// device, the alpha blending rules, effect parameters with their change tracking, the presets
// of the texture stages and the read-back of SyncStateCache.
#include "app/game/direct3d/tests/direct3dfixture.h"

#include <cmath>
#include <limits>

namespace {

// Gives each test a runtime with a device already set and its cache in the starting state, so the
// log shows just what the test's own calls let through.
class StateCacheTest : public Direct3DTest {
protected:
    // Hides the base's SetUp, so it has to call that first; the device comes last, as MakeDevice
    // needs the runtime.
    void SetUp() override {
        Direct3DTest::SetUp();
        dx = &MakeRuntime();
        MakeDevice(*dx);
    }
    // Borrowed from MakeRuntime, not owned here.
    DXRuntime* dx = nullptr;
};

TEST_F(StateCacheTest, AnEqualStageValueReachesTheDeviceOnceAndTheFirstAlways) {
    dx->SetColorOp(0, 4);
    dx->SetColorOp(0, 4);
    dx->SetColorOp(1, 4);
    // Zero is sent as well: a stage value that was never set counts as unknown and not as 0, so
    // the first call cannot be mistaken for a repeat.
    dx->SetTexCoordIndex(0, 0);
    EXPECT_EQ(log->Text(), "SetTextureStageState 0 1 4\n"
                           "SetTextureStageState 1 1 4\n"
                           "SetTextureStageState 0 11 0\n");
}

TEST_F(StateCacheTest, AlphaBlendingCallsOnlyForChangesAndKeepsItsFactorsWhenOff) {
    dx->SetAlphaBlend(false, 5, 6);
    EXPECT_EQ(log->Text(), "") << "off while off: nothing";
    dx->SetAlphaBlend(true, 5, 6);
    dx->SetAlphaBlend(true, 5, 6);
    EXPECT_EQ(log->Text(), "SetRenderState 27 1\nSetRenderState 19 5\nSetRenderState 20 6\n");
    log->Clear();
    // The factors 1 and 1 are neither sent nor remembered while blending goes off. Had the cache
    // taken them, switching on with 5 and 6 would write states 19 and 20 again.
    dx->SetAlphaBlend(false, 1, 1);
    dx->SetAlphaBlend(true, 5, 6);
    EXPECT_EQ(log->Text(), "SetRenderState 27 0\nSetRenderState 27 1\n")
        << "the factors stayed, so on again only re-enables";
}

TEST_F(StateCacheTest, AnEqualEffectVectorIsPassedOnceAndANanEveryTime) {
    std::unique_ptr<plat::gl::Effect> effect;
    device->CreateEffect("board", effect);
    dx->SetEffect(effect.get());
    log->Clear();
    const std::array<float, 4> light{1, 2, 3, 4};
    dx->SetEffectVector(SString("light"), light);
    dx->SetEffectVector(SString("light"), light);
    // NaN is not equal to itself, so the comparison with the cached vector never matches and each
    // call goes through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    dx->SetEffectVector(SString("fog"), {nan, 0, 0, 0});
    dx->SetEffectVector(SString("fog"), {nan, 0, 0, 0});
    EXPECT_EQ(log->Count("Effect.SetVector light"), 1);
    EXPECT_EQ(log->Count("Effect.SetVector fog"), 2);
    dx->CommitEffectChanges();
    EXPECT_EQ(log->Count("Effect.CommitChanges"), 1);
}

TEST_F(StateCacheTest, AValueSetWithoutAnEffectIsNotPassedToTheNextOne) {
    // Without an effect the value is still cached and marked as a change.
    dx->SetEffectVector(SString("light"), {1, 2, 3, 4});
    EXPECT_TRUE(dx->IsEffectChanged());
    std::unique_ptr<plat::gl::Effect> effect;
    device->CreateEffect("board", effect);
    dx->SetEffect(effect.get());
    // The cache belongs to the runtime and not to the effect, so this vector counts as unchanged
    // and is dropped, although the new effect never received it. The matrix was not cached before,
    // so its first call goes through and the second does not.
    dx->SetEffectVector(SString("light"), {1, 2, 3, 4});
    dx->SetEffectMatrix(SString("world"), plat::gl::Matrix::Identity());
    dx->SetEffectMatrix(SString("world"), plat::gl::Matrix::Identity());
    EXPECT_EQ(log->Count("Effect.SetVector"), 0);
    EXPECT_EQ(log->Count("Effect.SetMatrix world"), 1);
}

TEST_F(StateCacheTest, SyncStateCacheEmptiesTheParametersAndReadsTheDeviceBack) {
    std::unique_ptr<plat::gl::Effect> effect;
    device->CreateEffect("board", effect);
    dx->SetEffect(effect.get());
    dx->SetEffectVector(SString("light"), {1, 2, 3, 4});
    // These two calls go to the device directly, past the cache, which does not know of them until
    // SyncStateCache reads them back.
    device->SetRenderState(plat::gl::kAlphaBlendEnable, 1);
    device->SetTextureStageState(0, plat::gl::kColorOp, 2);
    dx->SyncStateCache();
    EXPECT_EQ(dx->GetEffectParameterCount(), 0u);
    EXPECT_FALSE(dx->IsEffectChanged());
    log->Clear();
    dx->CommitEffectChanges();
    dx->SetColorOp(0, 2);
    // The test set neither factor, so 2 and 1 can only match because they were read from the
    // device; otherwise states 19 and 20 would be written here.
    dx->SetAlphaBlend(true, 2, 1);
    EXPECT_EQ(log->Text(), "") << "the cache took the device's values";
}

TEST_F(StateCacheTest, APresetIsAppliedOnceExceptTwoAndUnknownPresetsDoNothing) {
    dx->SetTextureStageMode(6);
    const int firstCalls = int(log->Lines().size());
    EXPECT_GT(firstCalls, 0);
    dx->SetTextureStageMode(6);
    EXPECT_EQ(int(log->Lines().size()), firstCalls);
    log->Clear();
    dx->SetTextureStageMode(2, 2);
    const std::string onceTwo = log->Text();
    // The log is not cleared after the first run, so the text differs from onceTwo as soon as the
    // second run sends anything. The preset number alone is no reason to skip here, as preset 2
    // depends on its argument.
    dx->SetTextureStageMode(2, 0);
    EXPECT_GT(log->Lines().size(), 0u);
    EXPECT_NE(log->Text(), onceTwo) << "preset 2 runs again with the new argument";
    log->Clear();
    // Neither number changes anything, the remembered preset included: it is still 2.
    dx->SetTextureStageMode(9);
    dx->SetTextureStageMode(1);
    EXPECT_EQ(log->Text(), "");
    EXPECT_EQ(dx->GetCurrentPreset(), 2);
}

TEST_F(StateCacheTest, PresetsSixToEightUnbindStageOne) {
    std::unique_ptr<plat::gl::Texture> texture;
    device->CreateTexture(2, 2, plat::gl::kA8R8G8B8, nullptr, texture);
    for (int preset : {6, 7, 8}) {
        // Bound first, so that the preset has something to unbind and the call is not dropped as a
        // repeat.
        dx->SetTexture(1, texture.get());
        log->Clear();
        dx->SetTextureStageMode(preset);
        EXPECT_EQ(log->Count("SetTexture 1 none"), 1) << "preset " << preset;
        log->Clear();
        // The same texture must reach the device again. If a preset unbound it without telling the
        // cache, this call would look like a repeat and the stage would stay empty.
        dx->SetTexture(1, texture.get());
        EXPECT_EQ(log->Count("SetTexture 1 texture"), 1) << "preset " << preset;
    }
}

TEST_F(StateCacheTest, TheBumpPresetPassesItsFloatsAsBitPatternsInOrder) {
    dx->SetTextureStageMode(4);
    const std::string text = log->Text();
    // The values are the bits of floats: 0x3F800000 is 1.0 and 0x3F000000 is 0.5, so states 7 to
    // 10 get 1, 0, 0, 1. The search is for one piece of text, so the six calls must follow each
    // other directly, while others may come before or after.
    EXPECT_NE(text.find("SetTextureStageState 1 7 0x3F800000\n"
                        "SetTextureStageState 1 8 0x0\n"
                        "SetTextureStageState 1 9 0x0\n"
                        "SetTextureStageState 1 10 0x3F800000\n"
                        "SetTextureStageState 1 22 0x3F000000\n"
                        "SetTextureStageState 1 23 0x0\n"),
              std::string::npos)
        << text;
}

TEST_F(StateCacheTest, TransformsAreComparedBytewiseAndTexturesWithoutADeviceLeaveTheCache) {
    plat::gl::Matrix moved = plat::gl::Matrix::Identity();
    moved.m[3][0] = 2;
    dx->SetTransform(plat::gl::kWorld, moved);
    dx->SetTransform(plat::gl::kWorld, moved);
    // Unlike the stage values, the transforms start out in the cache as the identity, so setting
    // it first sends nothing.
    dx->SetTransform(plat::gl::kView, plat::gl::Matrix::Identity());
    EXPECT_EQ(log->Text(), "SetTransform 256\n") << "the view was the identity already";
    log->Clear();
    std::unique_ptr<plat::gl::Texture> texture;
    device->CreateTexture(2, 2, plat::gl::kA8R8G8B8, nullptr, texture);
    dx->SetDevice(nullptr);
    // With no device the call is not recorded either. If it were, the same texture would be
    // dropped as a repeat once the device is back, and the stage would stay empty.
    dx->SetTexture(0, texture.get());
    dx->SetDevice(device.get());
    log->Clear();
    dx->SetTexture(0, texture.get());
    EXPECT_EQ(log->Count("SetTexture 0 texture"), 1);
    // The last stage takes a texture; the one past it has none to take.
    log->Clear();
    dx->SetTexture(DXRuntime::kStages - 1, texture.get());
    // Stages run from 0 to kStages - 1, which is 7 in the log; an index one past that is ignored
    // without a call.
    dx->SetTexture(DXRuntime::kStages, texture.get());
    EXPECT_EQ(log->Text(), "SetTexture 7 texture1\n");
}

// The depth writes (off on a new device) reach the device when they change, once, and not
// when they stay.
TEST_F(StateCacheTest, DepthWritesReachTheDeviceOnlyWhenTheyChange) {
    // The first false matches the starting state and each repeat matches the one before, so five
    // calls leave two lines.
    for (const bool on : {false, true, true, false, false})
        dx->SetZWriteEnable(on);
    EXPECT_EQ(log->Text(), "SetRenderState 14 1\nSetRenderState 14 0\n");
}

// The second texture of an effect goes to the current effect, and to none without one.
TEST_F(StateCacheTest, TheSecondTextureGoesToTheCurrentEffect) {
    dx->SetEffectSecondTexture(SString("g_txCube"), nullptr);
    EXPECT_EQ(log->Text(), "");
    std::unique_ptr<plat::gl::Effect> effect;
    ASSERT_EQ(device->CreateEffect("scene", effect), 0);
    dx->SetEffect(effect.get());
    log->Clear();
    // A null texture is passed on as none, so it can be used to unbind.
    dx->SetEffectSecondTexture(SString("g_txCube"), nullptr);
    EXPECT_EQ(log->Text(), "Effect.SetTexture g_txCube none\n");
    // The runtime was given a plain pointer, so it lets go of the effect before the local owner
    // destroys it.
    dx->SetEffect(nullptr);
}

} // namespace
