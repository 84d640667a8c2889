// Effect programs and render targets of the OpenGL device on llvmpipe: a program's techniques
// and parameters colour what its pass draws, drawing goes back to the device's own program
// after the pass, and a single-channel float target keeps what a first pass wrote for a
// second pass to read.
#include "platform/gl/egldevice.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace plat::gl {
namespace {

// Scene triangles covering the whole view at depth 0.5 (clip space: identity matrices).
std::vector<SceneVertex> CoveringTriangle() {
    // One oversized triangle covers the view: its slanted edge is the line x + y = 2, which just
    // touches the corner (1, 1).
    std::vector<SceneVertex> triangle(3);
    const float corners[3][2] = {{-1, -1}, {-1, 3}, {3, -1}};
    for (std::size_t k = 0; k < 3; ++k) {
        triangle[k].x = corners[k][0];
        triangle[k].y = corners[k][1];
        triangle[k].z = 0.5f;
        // The visible range -1 to 1 maps to 0 to 1. The far corners get 2, which lies outside the
        // view, so the visible part reads the texture exactly once.
        triangle[k].u = (corners[k][0] + 1) / 2;
        triangle[k].v = (corners[k][1] + 1) / 2;
    }
    return triangle;
}

// Two techniques: 0 the parameter's colour, 1 the material's colour; Value times the texel of
// Source where Sampled is set.
const char* const kVertexProgram = R"(#version 330 core
// technique Plain
// technique FromMaterial
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoord;
uniform mat4 Placement;
out vec2 place;
void main() {
    place = texCoord;
    gl_Position = vec4(position, 1.0) * Placement;
}
)";
// The test never sets techniqueIndex or MaterialDiffuse by name; the device supplies them from the
// chosen technique and its current material. The technique names come from the comment lines of
// the vertex program, in their order, so these lines must stay and Plain must come first.
const char* const kFragmentProgram = R"(#version 330 core
in vec2 place;
uniform int techniqueIndex;
uniform vec4 Colour;
uniform float Value;
uniform bool Sampled;
uniform sampler2D Source;
uniform vec4 MaterialDiffuse;
out vec4 fragmentColour;
void main() {
    if (Sampled) {
        fragmentColour = vec4(texture(Source, place).r * Value, 0.0, 0.0, 1.0);
        return;
    }
    fragmentColour = techniqueIndex == 0 ? Colour : MaterialDiffuse;
}
)";

// Gives each test a 32 x 32 device and an effect built from the two programs above, still on
// technique 0. The members are destroyed in reverse order: the effect first, then its device, then
// the system.
class EglEffectTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1); }
    void SetUp() override {
        std::string failure;
        system = OpenEglSystem(kEglLibraryName, &failure);
        if (!system)
            FAIL() << "no OpenGL 3.3 core on EGL (libegl-mesa0, libgl1-mesa-dri): " << failure;
        PresentParameters parameters;
        parameters.backBufferWidth = 32;
        parameters.backBufferHeight = 32;
        ASSERT_EQ(system->CreateDevice(0, kHal, 0, 0x44, parameters, device), kOk);
        ASSERT_EQ(device->CreateEffectFromSource("Test", kVertexProgram, kFragmentProgram, effect),
                  kOk);
        // The vertex program multiplies by this matrix, so without the identity the triangle's
        // corners would not be clip coordinates.
        ASSERT_EQ(effect->SetMatrix("Placement", Matrix::Identity()), kOk);
        device->SetRenderState(kZEnable, 0);
    }

    // Draws the covering triangle in the effect's pass and answers the middle pixel.
    std::uint32_t DrawInPass() {
        // The draw has to stand between BeginPass and EndPass to use the effect's program. Nothing
        // is cleared here, so callers clear first or rely on the triangle covering the earlier
        // picture.
        std::uint32_t passes = 0;
        EXPECT_EQ(effect->Begin(passes), kOk);
        EXPECT_EQ(passes, 1u);
        EXPECT_EQ(effect->BeginPass(0), kOk);
        const std::vector<SceneVertex> triangle = CoveringTriangle();
        EXPECT_EQ(device->DrawSceneTriangles(triangle.data(), 3), kOk);
        effect->EndPass();
        effect->End();
        return MiddlePixel();
    }
    std::uint32_t MiddlePixel() {
        EXPECT_EQ(device->Present(), kOk);
        std::vector<std::uint32_t> picture;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        EXPECT_TRUE(device->ReadPresented(picture, width, height));
        // A failed read gives 0, the same as black, but the EXPECT above has reported it by then.
        return picture.empty() ? 0 : picture[16 * width + 16] & 0xFFFFFF;
    }

    std::unique_ptr<GraphicsSystem> system;
    std::unique_ptr<Device> device;
    std::unique_ptr<Effect> effect;
};

TEST_F(EglEffectTest, TheTechniqueAndParametersColourThePassAndUnknownNamesAreRefused) {
    const float red[4] = {1, 0, 0, 1};
    ASSERT_EQ(effect->SetVector("Colour", red), kOk);
    device->Clear(0xFF000000, 1);
    EXPECT_EQ(DrawInPass(), 0xFF0000u) << "technique Plain: the parameter";
    Material material;
    material.diffuse = {0, 0, 1, 1};
    device->SetMaterial(material);
    ASSERT_EQ(effect->SetTechnique("FromMaterial"), kOk);
    // There is no clear since the red draw, so blue also proves that the second pass covered it.
    EXPECT_EQ(DrawInPass(), 0x0000FFu) << "technique FromMaterial: the device's material";
    EXPECT_EQ(effect->SetTechnique("NoSuchTechnique"), kInvalidCall);
    EXPECT_EQ(effect->SetVector("NoSuchParameter", red), kInvalidCall);
    // The name exists but belongs to a vec4, so the refusal comes from the type and not from an
    // unknown name.
    EXPECT_EQ(effect->SetMatrix("Colour", Matrix::Identity()), kInvalidCall) << "not a matrix";
    EXPECT_EQ(effect->BeginPass(1), kInvalidCall) << "one pass";
}

TEST_F(EglEffectTest, AfterThePassTheDeviceDrawsWithItsOwnProgramAgain) {
    const float red[4] = {1, 0, 0, 1};
    effect->SetVector("Colour", red);
    device->Clear(0xFF000000, 1);
    ASSERT_EQ(DrawInPass(), 0xFF0000u);
    Material green;
    green.diffuse = {0, 1, 0, 1};
    device->SetMaterial(green);
    device->SetTransform(kWorld, Matrix::Identity());
    // Drawn outside any pass and over the red picture: if the effect's program stayed in use or
    // the draw did nothing, the pixel would still be red.
    const std::vector<SceneVertex> triangle = CoveringTriangle();
    ASSERT_EQ(device->DrawSceneTriangles(triangle.data(), 3), kOk);
    EXPECT_EQ(MiddlePixel(), 0x00FF00u) << "the unlit material colour of the device's program";
}

TEST_F(EglEffectTest, AFloatTargetKeepsWhatTheFirstPassWroteForTheSecondToRead) {
    std::unique_ptr<Texture> target;
    std::unique_ptr<Texture> depth;
    ASSERT_EQ(device->CreateRenderTarget(2048, 2048, kR32F, target), kOk);
    ASSERT_EQ(device->CreateDepthStencilSurface(2048, 2048, kD24S8, depth), kOk);
    EXPECT_EQ(target->GetWidth(), 2048u);
    // The target is far larger than the back buffer, so the viewport has to follow it. The second
    // pass reads near the middle, 16.5 / 32 of 2048, about texel 1056; a viewport left at 32 x 32
    // would leave the cleared 0 there.
    ASSERT_EQ(device->SetRenderTarget(target.get()), kOk);
    ASSERT_EQ(device->SetDepthStencilSurface(depth.get()), kOk);
    Texture* current = nullptr;
    device->GetRenderTarget(current);
    EXPECT_EQ(current, target.get());
    // A value beyond one byte's range and precision: the channel is a float.
    const float value[4] = {3.25f, 0, 0, 1};
    effect->SetVector("Colour", value);
    device->Clear(0xFF000000, 1);
    std::uint32_t passes = 0;
    // The pass is written out because DrawInPass would also present and read the back buffer,
    // while here the result must stay in the target.
    effect->Begin(passes);
    effect->BeginPass(0);
    const std::vector<SceneVertex> triangle = CoveringTriangle();
    ASSERT_EQ(device->DrawSceneTriangles(triangle.data(), 3), kOk);
    effect->EndPass();
    effect->End();
    // The target has to be unset before it is sampled, since OpenGL leaves reading a texture that
    // is also being drawn to undefined. A null target means the back buffer, and GetRenderTarget
    // then answers null.
    ASSERT_EQ(device->SetRenderTarget(nullptr), kOk);
    ASSERT_EQ(device->SetDepthStencilSurface(nullptr), kOk);
    device->GetRenderTarget(current);
    EXPECT_EQ(current, nullptr);

    // 3.25 / 13 = 0.25 of full red.
    const float scale[4] = {1.0f / 13, 0, 0, 0};
    // SetVector also serves the single float and the bool: only the first component matters, and a
    // value other than 0 is true.
    const float on[4] = {1, 0, 0, 0};
    ASSERT_EQ(effect->SetVector("Value", scale), kOk);
    ASSERT_EQ(effect->SetVector("Sampled", on), kOk);
    ASSERT_EQ(effect->SetTexture("Source", target.get()), kOk);
    device->Clear(0xFF000000, 1);
    const std::uint32_t read = DrawInPass();
    // 0.25 of 255 is 63.75, so bytes 63 to 65 pass. A channel limited to 0 to 1 would have stored
    // 1 instead of 3.25 and given 255 / 13, about 20.
    EXPECT_NEAR(double(read >> 16), 0.25 * 255, 1.5) << std::hex << read;
    EXPECT_EQ(read & 0xFFFF, 0u);
}

TEST_F(EglEffectTest, AProgramThatDoesNotBuildMakesNoEffect) {
    std::unique_ptr<Effect> broken;
    // The vertex program is the good one, so only the fragment source can fail. A build failure
    // answers kFail, unlike the kInvalidCall for unknown names, and leaves the pointer empty.
    EXPECT_EQ(device->CreateEffectFromSource("Broken", kVertexProgram,
                                             "#version 330 core\nnot glsl", broken),
              kFail);
    EXPECT_EQ(broken, nullptr);
}

} // namespace
} // namespace plat::gl
