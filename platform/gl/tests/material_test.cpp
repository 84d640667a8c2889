// Materials, lights and the stencil test on the two devices: the recording device logs them;
// the OpenGL device colours untextured scene triangles with the material's diffuse colour and
// keeps drawing to where the stencil test lets it.
#include "platform/gl/egldevice.h"
#include "platform/gl/recordingdevice.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace plat::gl {
namespace {

// Checks material, light and stencil state in two ways: as the text a recording device logs, and
// as pixels read back from the OpenGL device. The tests share no fixture, so each OpenGL test
// opens its own system and device. Identity transforms make the vertex positions clip coordinates,
// so covered pixels can be worked out by hand. The stencil test depends on its order: one draw
// marks pixels, the next is limited by the marks.
TEST(RecordingDeviceMaterial, MaterialLightAndSlotCallsAreLogged) {
    // The device shares ownership of the log, so the test can read the calls after they were made.
    auto log = std::make_shared<CallLog>();
    RecordingDevice device(log, AdapterScript::DefaultCaps(), {});
    Material material;
    material.diffuse = {1, 0.5f, 0, 1};
    material.power = 10;
    device.SetMaterial(material);
    Light light;
    light.type = 1;
    light.attenuation1 = 1;
    device.SetLight(2, light);
    device.LightEnable(2, false);
    // The text fixes order and number format: the diffuse colour comes before the power, the
    // light's slot comes first, and false is written as 0. The exact comparison also catches extra
    // calls.
    EXPECT_EQ(log->Text(), "SetMaterial 1 0.5 0 1 10\nSetLight 2 1 0 1 0\nLightEnable 2 0\n");
}

TEST(EglDeviceMaterial, AnUntexturedSceneTriangleTakesTheDiffuseColour) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    std::string failure;
    const auto system = OpenEglSystem(kEglLibraryName, &failure);
    if (!system)
        FAIL() << "no OpenGL 3.3 core on EGL (libegl-mesa0, libgl1-mesa-dri): " << failure;
    PresentParameters parameters;
    parameters.backBufferWidth = 16;
    parameters.backBufferHeight = 16;
    std::unique_ptr<Device> device;
    ASSERT_EQ(system->CreateDevice(0, kHal, 0, 0x44, parameters, device), kOk);
    device->SetRenderState(kZEnable, 0);
    device->SetRenderState(kCullMode, 1);
    // All three matrices must be the identity, or the corners at -1 and 3 would no longer cover
    // the whole target.
    for (const std::uint32_t state : {kWorld, kView, kProjection})
        device->SetTransform(state, Matrix::Identity());
    Material material;
    material.diffuse = {0, 1, 0, 1};
    device->SetMaterial(material);
    // Each vertex is position, normal, then texture coordinates. No texture is set, so the colour
    // can come only from the material.
    const SceneVertex triangle[3] = {{-1, -1, 0.5f, 0, 0, -1, 0, 0},
                                     {3, -1, 0.5f, 0, 0, -1, 0, 0},
                                     {-1, 3, 0.5f, 0, 0, -1, 0, 0}};
    device->Clear(0xFF000000, 1);
    ASSERT_EQ(device->DrawSceneTriangles(triangle, 3), kOk);
    ASSERT_EQ(device->Present(), kOk);
    std::vector<std::uint32_t> picture;
    std::uint32_t width = 0, height = 0;
    ASSERT_TRUE(device->ReadPresented(picture, width, height));
    EXPECT_EQ(picture[8 * 16 + 8] & 0xFFFFFF, 0x00FF00u);
}

TEST(EglDeviceStencil, AnInvertedStencilLimitsTheNextDrawingToTheMarkedTriangle) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    std::string failure;
    const auto system = OpenEglSystem(kEglLibraryName, &failure);
    if (!system)
        FAIL() << "no OpenGL 3.3 core on EGL (libegl-mesa0, libgl1-mesa-dri): " << failure;
    PresentParameters parameters;
    parameters.backBufferWidth = 16;
    parameters.backBufferHeight = 16;
    std::unique_ptr<Device> device;
    ASSERT_EQ(system->CreateDevice(0, kHal, 0, 0x44, parameters, device), kOk);
    // With the depth test off, a pixel that passes the stencil test counts as passing depth too,
    // so the pass operation set below applies.
    device->SetRenderState(kZEnable, 0);
    for (const std::uint32_t state : {kWorld, kView, kProjection})
        device->SetTransform(state, Matrix::Identity());
    device->Clear(0xFF000000, 1);
    // The left half marked in the stencil only.
    device->SetRenderState(kColorWriteEnable, 0);
    device->SetRenderState(kStencilEnable, 1);
    // Inverting 0 gives a value other than 0, which marks the pixel. Drawing the same pixel twice
    // would turn it back, so the mark must be a single layer.
    device->SetRenderState(kStencilPass, 6); // invert
    // The mark narrows upwards: its slanted edge runs from x 0 at the bottom to -0.5 at the top.
    // In row 12 it lies near -0.11, so column 2 (x -0.69) is inside and column 13 (x 0.69) is
    // outside.
    const SceneVertex left[3] = {{-1, -1, 0.5f, 0, 0, -1, 0, 0},
                                 {0, -1, 0.5f, 0, 0, -1, 0, 0},
                                 {-1, 3, 0.5f, 0, 0, -1, 0, 0}};
    device->DrawSceneTriangles(left, 3);
    // The whole target where the stencil is not 0.
    device->SetRenderState(kColorWriteEnable, 0xF);
    // The second triangle covers everything, so any pixel left black was held back by the stencil
    // alone.
    device->SetRenderState(kStencilFunc, 6); // not equal
    device->SetRenderState(kStencilRef, 0);
    device->SetRenderState(kStencilPass, 1);
    const SceneVertex all[3] = {{-1, -1, 0.5f, 0, 0, -1, 0, 0},
                                {3, -1, 0.5f, 0, 0, -1, 0, 0},
                                {-1, 3, 0.5f, 0, 0, -1, 0, 0}};
    device->DrawSceneTriangles(all, 3);
    device->SetRenderState(kStencilEnable, 0);
    ASSERT_EQ(device->Present(), kOk);
    std::vector<std::uint32_t> picture;
    std::uint32_t width = 0, height = 0;
    ASSERT_TRUE(device->ReadPresented(picture, width, height));
    // No material is set in this test, so white is the colour the device starts with.
    EXPECT_EQ(picture[12 * 16 + 2] & 0xFFFFFF, 0xFFFFFFu) << "marked: drawn";
    EXPECT_EQ(picture[12 * 16 + 13] & 0xFFFFFF, 0u) << "unmarked: kept";
}

} // namespace
} // namespace plat::gl
