// The environment layers of the device: the bump formats' texels in the one layout its program
// reads, and on llvmpipe the environment texture behind a bump stage, moved by the bump matrix
// and scaled by the luminance, combined with the base colour; without the bump operation the
// environment stays away, also when its texture is released while set. A texture of stage 1
// with an operation of its own (the designs' sphere maps) is the environment stage: its texel
// at the coordinates from the camera-space normal combines with the base colour.
#include "platform/gl/bumptexels.h"
#include "platform/gl/egldevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace plat::gl {
namespace {

struct DecodeCase {
    const char* name;
    std::uint32_t format;
    std::uint32_t texel;
    std::uint32_t decoded;
};

class BumpTexels : public testing::TestWithParam<DecodeCase> {};

TEST_P(BumpTexels, DecodeIntoBiasedOffsetsAndLuminance) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(DecodeBumpTexels(c.format, &c.texel, 1).at(0), c.decoded)
        << std::hex << DecodeBumpTexels(c.format, &c.texel, 1).at(0);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, BumpTexels,
    testing::Values(
        // du 5, dv -1; no luminance in the format: full.
        DecodeCase{"V8U8", kFormatV8U8, 0xFF05, 0xFF857FFF},
        // du -1 and dv 2 in five bits (eight times as much in bytes), luminance 63 of 63.
        DecodeCase{"L6V5U5", kFormatL6V5U5, 63u << 10 | 2u << 5 | 31u, 0xFF7890FF},
        // The five-bit edges: du 16 is -16 (-128), dv 15 stays 15 (120); no luminance.
        DecodeCase{"L6V5U5Edges", kFormatL6V5U5, 15u << 5 | 16u, 0xFF00F800},
        // du -128, dv 127, luminance 63.
        DecodeCase{"X8L8V8U8", kFormatX8L8V8U8, 0x3F7F80, 0xFF00FF3F},
        DecodeCase{"X8L8V8U8Flat", kFormatX8L8V8U8, 0, 0xFF808000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BumpTexels, OnlyTheThreeBumpFormatsAreDecoded) {
    EXPECT_TRUE(IsBumpFormat(60) && IsBumpFormat(61) && IsBumpFormat(62));
    EXPECT_FALSE(IsBumpFormat(kA8R8G8B8) || IsBumpFormat(59) || IsBumpFormat(63));
}

std::uint32_t FloatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A quad over the whole 8 x 8 target whose texture coordinate is (0.25, 0.5) everywhere and
// whose normal faces the viewer; its base texture is one grey texel.
class BumpStageOnLlvmpipe : public testing::Test {
protected:
    void SetUp() override {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        std::string failure;
        system = OpenEglSystem(kEglLibraryName, &failure);
        if (!system)
            GTEST_SKIP() << "no OpenGL 3.3 core on EGL: " << failure;
        PresentParameters parameters;
        parameters.backBufferWidth = parameters.backBufferHeight = 8;
        ASSERT_EQ(system->CreateDevice(0, kHal, 0, 0x44, parameters, device), kOk);
        const std::uint32_t grey = 0xFF808080;
        ASSERT_EQ(device->CreateTexture(1, 1, kA8R8G8B8, &grey, base), kOk);
        // The environment: black on the left half, white on the right.
        const std::uint32_t halves[2] = {0xFF000000, 0xFFFFFFFF};
        ASSERT_EQ(device->CreateTexture(2, 1, kA8R8G8B8, halves, environment), kOk);
        device->SetRenderState(kZEnable, 0);
        device->SetTexture(0, base.get());
        device->SetTextureStageState(0, kColorOp, 2);
        device->SetTextureStageState(0, kColorArg1, 2);
        device->SetTexture(2, environment.get());
        device->SetTextureStageState(2, kColorOp, 11);
        device->SetTextureStageState(2, kTexCoordIndex, 0);
    }
    void SetBump(std::uint32_t format, std::uint32_t texel, std::uint32_t operation) {
        ASSERT_EQ(device->CreateTexture(1, 1, format, &texel, bump), kOk);
        device->SetTexture(1, bump.get());
        device->SetTextureStageState(1, kColorOp, operation);
    }
    // The colour of the middle pixel of the quad drawn.
    std::uint32_t Draw() {
        const auto corner = [](float x, float y) {
            SceneVertex v;
            v.x = x;
            v.y = y;
            v.z = 0.5f;
            v.nz = -1;
            v.u = 0.25f;
            v.v = 0.5f;
            return v;
        };
        const SceneVertex quad[6] = {corner(-1, 1), corner(1, 1),  corner(-1, -1),
                                     corner(1, 1),  corner(1, -1), corner(-1, -1)};
        device->Clear(0xFF0000FF, 1);
        EXPECT_EQ(device->DrawSceneTriangles(quad, 6), kOk);
        device->Present();
        std::vector<std::uint32_t> picture;
        std::uint32_t width = 0, height = 0;
        EXPECT_TRUE(device->ReadPresented(picture, width, height));
        return picture.size() == 64 ? picture[4 * 8 + 4] & 0xFFFFFF : 0;
    }
    static int Red(std::uint32_t colour) { return int(colour >> 16); }

    std::unique_ptr<GraphicsSystem> system;
    std::unique_ptr<Device> device;
    std::unique_ptr<Texture> base, environment, bump;
};

TEST_F(BumpStageOnLlvmpipe, TheBumpMatrixMovesTheEnvironmentBehindTheStage) {
    // du = 64 of 127, about half a texture across with the identity bump matrix.
    SetBump(kFormatV8U8, 0x0040, 22);
    EXPECT_EQ(Draw(), 0x808080u) << "a zero bump matrix keeps the black half: grey stays";
    device->SetTextureStageState(1, kBumpEnvMat00, FloatBits(1));
    device->SetTextureStageState(1, kBumpEnvMat11, FloatBits(1));
    EXPECT_EQ(Draw(), 0xFFFFFFu) << "moved onto the white half, added smoothly";
}

TEST_F(BumpStageOnLlvmpipe, TheLuminanceScalesTheEnvironment) {
    // Luminance 128 of 255 at scale 1: half the white added smoothly to grey, about 0.75.
    SetBump(kFormatX8L8V8U8, 0x800040, 23);
    device->SetTextureStageState(1, kBumpEnvMat00, FloatBits(1));
    device->SetTextureStageState(1, kBumpEnvLScale, FloatBits(1));
    EXPECT_NEAR(Red(Draw()), 191, 3);
    device->SetTextureStageState(1, kBumpEnvLScale, FloatBits(0));
    EXPECT_EQ(Draw(), 0x808080u) << "no luminance, no environment";
}

TEST_F(BumpStageOnLlvmpipe, WithoutTheBumpOperationOrItsTexturesTheBaseAloneDraws) {
    SetBump(kFormatV8U8, 0x0040, 1);
    device->SetTextureStageState(1, kBumpEnvMat00, FloatBits(1));
    EXPECT_EQ(Draw(), 0x808080u) << "stage 1 disabled";
    device->SetTextureStageState(1, kColorOp, 22);
    device->SetTexture(2, nullptr);
    EXPECT_EQ(Draw(), 0x808080u) << "no environment texture";
}

// The environment texture released while stage 2 still has it: nothing of it is drawn, and
// nothing reads the texture object that is gone.
TEST_F(BumpStageOnLlvmpipe, AnEnvironmentTextureReleasedWhileSetDrawsNothing) {
    SetBump(kFormatV8U8, 0x0040, 22);
    device->SetTextureStageState(1, kBumpEnvMat00, FloatBits(1));
    ASSERT_EQ(Draw(), 0xFFFFFFu);
    environment.reset();
    EXPECT_EQ(Draw(), 0x808080u);
}

// Stage 1 as the environment stage: the environment texture on stage 1 (nothing on stage 2),
// read at the vertex's coordinate (the black half) or, from the camera-space normal through
// the texture transform, at (0.75, 0.5) (the white half).
class EnvironmentStageOnLlvmpipe : public BumpStageOnLlvmpipe {
protected:
    void SetUp() override {
        BumpStageOnLlvmpipe::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        device->SetTexture(2, nullptr);
        device->SetTextureStageState(2, kColorOp, 1);
        device->SetTexture(1, environment.get());
        device->SetTextureStageState(1, kTexCoordIndex, 0);
    }
    // The camera-space normal, moved to the white half, as the stage's coordinates.
    void FromTheNormal() {
        Matrix onto = Matrix::Identity();
        // The normal (0, 0, -1) adds nothing to x and y.
        onto.m[3][0] = 0.75f;
        onto.m[3][1] = 0.5f;
        device->SetTransform(kTexture0 + 1, onto);
        device->SetTextureStageState(1, kTextureTransformFlags, 2);
        device->SetTextureStageState(1, kTexCoordIndex, 0x10000);
    }
};

TEST_F(EnvironmentStageOnLlvmpipe, StageOnesTextureCombinesWithTheBaseByItsOperation) {
    device->SetTextureStageState(1, kColorOp, 11);
    EXPECT_EQ(Draw(), 0x808080u) << "the black half added smoothly leaves grey";
    FromTheNormal();
    EXPECT_EQ(Draw(), 0xFFFFFFu) << "the white half from the normal, added smoothly";
    device->SetTextureStageState(1, kColorOp, 4);
    EXPECT_EQ(Draw(), 0x808080u) << "grey modulated by white";
    device->SetTextureStageState(1, kTexCoordIndex, 0);
    EXPECT_EQ(Draw(), 0u) << "grey modulated by the black half";
}

TEST_F(EnvironmentStageOnLlvmpipe, ADisabledStageOrNoTextureLeavesTheBaseAlone) {
    FromTheNormal();
    device->SetTextureStageState(1, kColorOp, 1);
    EXPECT_EQ(Draw(), 0x808080u) << "stage 1 disabled";
    device->SetTextureStageState(1, kColorOp, 11);
    device->SetTexture(1, nullptr);
    EXPECT_EQ(Draw(), 0x808080u) << "no texture on stage 1";
    device->SetTexture(1, environment.get());
    device->SetTextureStageState(0, kColorOp, 1);
    EXPECT_NE(Draw(), 0xFFFFFFu) << "stage 0 disabled ends the stages";
}

} // namespace
} // namespace plat::gl
