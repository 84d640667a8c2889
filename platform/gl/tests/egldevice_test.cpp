// The OpenGL device on llvmpipe: a missing library gives no system, a device clears and draws
// a textured quad, and the picture read back holds what was drawn.
#include "platform/gl/egldevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace plat::gl {
namespace {

// Draws a few pixels through the OpenGL device and compares the picture read back with colours
// worked out by hand. The fixture opens a fresh system for each of its tests and MakeDevice adds
// devices to it; the missing-library test needs neither. A picture takes the order Clear, draw,
// Present, ReadPresented, and comparisons mask off the top byte, so alpha is not checked. Pixels
// are addressed as row times width plus column, with row 0 at the top.
class EglDeviceTest : public ::testing::Test {
protected:
    // Mesa picks its software renderer from this variable, so it has to be in the environment
    // before a system is opened. The suite hook runs once, ahead of the first SetUp.
    static void SetUpTestSuite() { setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1); }
    void SetUp() override {
        std::string failure;
        system = OpenEglSystem(kEglLibraryName, &failure);
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests use
        // system without checking it for null.
        if (!system)
            FAIL() << "no OpenGL 3.3 core on EGL (libegl-mesa0, libgl1-mesa-dri): " << failure;
    }
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function with a
    // result. A refused device is therefore reported here but still returned, and the callers
    // check the pointer before they use it.
    std::unique_ptr<Device> MakeDevice(std::uint32_t width, std::uint32_t height) {
        PresentParameters parameters;
        parameters.backBufferWidth = width;
        parameters.backBufferHeight = height;
        std::unique_ptr<Device> device;
        EXPECT_EQ(system->CreateDevice(0, kHal, 0, 0x44, parameters, device), kOk);
        return device;
    }
    std::unique_ptr<GraphicsSystem> system;
};

TEST(EglLibrary, AMissingLibraryGivesNoSystemAndSaysWhich) {
    std::string failure;
    EXPECT_EQ(OpenEglSystem("libardenix-no-such-egl.so.1", &failure), nullptr);
    EXPECT_NE(failure.find("libardenix-no-such-egl.so.1"), std::string::npos) << failure;
}

TEST_F(EglDeviceTest, TheAdapterIsTheRendererWithAHardwareDevice) {
    AdapterIdentifier identifier;
    ASSERT_EQ(system->GetAdapterIdentifier(0, identifier), kOk);
    EXPECT_FALSE(identifier.description.empty());
    DeviceCapsRecord caps;
    ASSERT_EQ(system->GetDeviceCaps(0, kHal, caps), kOk);
    EXPECT_GE(caps.maxTextureWidth, 256u);
    // Failures are negative results, so the reference device type has to be refused even though
    // the same adapter just answered for the hardware type.
    EXPECT_LT(system->GetDeviceCaps(0, kReference, caps), 0);
}

// Display modes are offered in the 32-bit desktop format only: the five fixed sizes and the
// desktop's own once.
TEST_F(EglDeviceTest, ModesAreOfferedInTheDesktopFormatOnly) {
    // The desktop mode is fixed first so that the counts do not depend on the machine. 1024 x 768
    // is already one of the five fixed sizes and adds nothing, hence 5; 2560 x 1440 below is not
    // among them and makes 6.
    SetEglDesktopMode({1024, 768, 60, kX8R8G8B8});
    ASSERT_EQ(system->GetAdapterModeCount(0, kX8R8G8B8), 5u);
    DisplayMode mode;
    // Mode indices start at 0, so 4 is the last of the five and 5 is one past the end.
    ASSERT_EQ(system->EnumAdapterModes(0, kX8R8G8B8, 4, mode), kOk);
    EXPECT_EQ(mode.width, 1920u);
    EXPECT_EQ(mode.height, 1080u);
    EXPECT_NE(system->EnumAdapterModes(0, kX8R8G8B8, 5, mode), kOk);
    SetEglDesktopMode({2560, 1440, 60, kX8R8G8B8});
    EXPECT_EQ(system->GetAdapterModeCount(0, kX8R8G8B8), 6u);
    EXPECT_EQ(system->GetAdapterModeCount(0, kA8R8G8B8), 0u);
    EXPECT_NE(system->EnumAdapterModes(0, kA8R8G8B8, 0, mode), kOk);
    // The desktop mode is set by a free function and not through this test's system, so it is put
    // back to the size the test began with.
    SetEglDesktopMode({1024, 768, 60, kX8R8G8B8});
}

TEST_F(EglDeviceTest, AClearedFrameReadsBackInTheClearColour) {
    auto device = MakeDevice(64, 48);
    ASSERT_TRUE(device);
    ASSERT_EQ(device->Clear(0xFF336699, 1), kOk);
    ASSERT_EQ(device->Present(), kOk);
    std::vector<std::uint32_t> picture;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    ASSERT_TRUE(device->ReadPresented(picture, width, height));
    EXPECT_EQ(width, 64u);
    EXPECT_EQ(height, 48u);
    // The first and the last pixel are opposite corners, so a clear that reached only part of the
    // 64 x 48 target would show in one of them.
    EXPECT_EQ(picture[0] & 0xFFFFFF, 0x336699u);
    EXPECT_EQ(picture.back() & 0xFFFFFF, 0x336699u);
}

TEST_F(EglDeviceTest, ATexturedQuadShowsItsTexelsWhereItIsDrawnAndResetResizes) {
    auto device = MakeDevice(32, 32);
    ASSERT_TRUE(device);
    // Texels run row by row from the top: red and green, then blue and white.
    const std::uint32_t texels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    std::unique_ptr<Texture> texture;
    ASSERT_EQ(device->CreateTexture(2, 2, kA8R8G8B8, texels, texture), kOk);
    device->SetRenderState(kZEnable, 0);
    device->SetTexture(0, texture.get());
    device->SetTextureStageState(0, kColorOp, 2);
    device->SetTextureStageState(0, kColorArg1, 2);
    // The left half of the target, texels 0 and 2 (red above blue).
    const auto corner = [](float x, float y, float u, float v) {
        ScreenVertex vertex;
        // Screen coordinates have pixel centres at whole numbers, so the half-pixel shift puts the
        // quad's edges between pixels. The edge at 16 becomes 15.5: column 15 is covered and
        // column 16 is not.
        vertex.x = x - 0.5f;
        vertex.y = y - 0.5f;
        vertex.colour = 0xFFFFFFFF;
        vertex.u = u;
        vertex.v = v;
        return vertex;
    };
    // u stops at 0.5, so only the left texel column is shown, while v runs over both rows. Pixel
    // column 4, row 28 has its centre at u 4.5 / 32 = 0.14 and v 28.5 / 32 = 0.89, which falls in
    // texel 2, the blue one.
    const ScreenVertex quad[6] = {corner(0, 0, 0, 0),      corner(16, 0, 0.5f, 0),
                                  corner(0, 32, 0, 1),     corner(16, 0, 0.5f, 0),
                                  corner(16, 32, 0.5f, 1), corner(0, 32, 0, 1)};
    device->Clear(0xFF000000, 1);
    ASSERT_EQ(device->DrawScreenTriangles(quad, 6), kOk);
    ASSERT_EQ(device->Present(), kOk);
    std::vector<std::uint32_t> picture;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    ASSERT_TRUE(device->ReadPresented(picture, width, height));
    EXPECT_EQ(picture[4 * 32 + 4] & 0xFFFFFF, 0xFF0000u) << "top left is the red texel";
    EXPECT_EQ(picture[28 * 32 + 4] & 0xFFFFFF, 0x0000FFu) << "bottom left is the blue texel";
    EXPECT_EQ(picture[4 * 32 + 28] & 0xFFFFFF, 0u) << "the right half stays cleared";

    // Both sides differ from the old 32 and from each other, so a stale size or swapped sides
    // would fail the checks.
    PresentParameters larger;
    larger.backBufferWidth = 40;
    larger.backBufferHeight = 20;
    ASSERT_EQ(device->Reset(larger), kOk);
    std::uint32_t format = 0;
    device->GetBackBufferDesc(width, height, format);
    EXPECT_EQ(width, 40u);
    EXPECT_EQ(height, 20u);
    // The texture is released after the Reset while stage 0 still has it set, and the device is
    // destroyed only afterwards.
    texture.reset();
}

// Textures, render targets and depth surfaces of one texel up to the largest side are made;
// an empty side or one past the largest is refused.
TEST_F(EglDeviceTest, SurfacesAreMadeFromOneTexelToTheLargestSide) {
    auto device = MakeDevice(8, 8);
    ASSERT_TRUE(device);
    DeviceCapsRecord caps;
    ASSERT_EQ(device->GetDeviceCaps(caps), kOk);
    // The limits come from the device's own capabilities, so the edge cases hold on any renderer.
    // The other side stays at 1, which keeps the largest surfaces small in memory.
    const struct {
        std::uint32_t width;
        std::uint32_t height;
        Result result;
    } cases[] = {{1, 1, kOk},
                 {caps.maxTextureWidth, 1, kOk},
                 {1, caps.maxTextureHeight, kOk},
                 {0, 1, kInvalidCall},
                 {1, 0, kInvalidCall},
                 {caps.maxTextureWidth + 1, 1, kInvalidCall},
                 {1, caps.maxTextureHeight + 1, kInvalidCall}};
    for (const auto& c : cases) {
        // The cast widens the product before it is taken. With an empty side the vector has no
        // elements and data() may be null, so the refusal has to come from the size alone.
        const std::vector<std::uint32_t> texels(std::size_t(c.width) * c.height, 0xFF808080);
        std::unique_ptr<Texture> made;
        EXPECT_EQ(device->CreateTexture(c.width, c.height, kA8R8G8B8, texels.data(), made),
                  c.result)
            << c.width << " x " << c.height;
        // A refused call must leave the pointer empty. The resets between the calls free one
        // surface before the next is made.
        EXPECT_EQ(made != nullptr, c.result == kOk);
        made.reset();
        EXPECT_EQ(device->CreateRenderTarget(c.width, c.height, kA8R8G8B8, made), c.result)
            << c.width << " x " << c.height;
        made.reset();
        EXPECT_EQ(device->CreateDepthStencilSurface(c.width, c.height, 0, made), c.result)
            << c.width << " x " << c.height;
    }
}

// The colour write mask keeps the channels it leaves out as they were cleared.
TEST_F(EglDeviceTest, TheColourWriteMaskKeepsTheChannelsItLeavesOut) {
    auto device = MakeDevice(8, 8);
    ASSERT_TRUE(device);
    const std::uint32_t white = 0xFFFFFFFF;
    std::unique_ptr<Texture> texture;
    ASSERT_EQ(device->CreateTexture(1, 1, kA8R8G8B8, &white, texture), kOk);
    device->SetRenderState(kZEnable, 0);
    device->SetTexture(0, texture.get());
    device->SetTextureStageState(0, kColorOp, 2);
    device->SetTextureStageState(0, kColorArg1, 2);
    const auto corner = [](float x, float y) {
        ScreenVertex vertex;
        vertex.x = x - 0.5f;
        vertex.y = y - 0.5f;
        vertex.colour = 0xFFFFFFFF;
        return vertex;
    };
    const ScreenVertex quad[6] = {corner(0, 0), corner(8, 0), corner(0, 8),
                                  corner(8, 0), corner(8, 8), corner(0, 8)};
    // White sets every bit of a channel it may write, so the expected colour is the clear colour
    // with that channel or-ed to FF: mask 1 gives FF2010, mask 2 gives 40FF10 and mask 4 gives
    // 4020FF.
    for (const auto& [mask, expected] :
         {std::pair{1u, 0x402010u | 0xFF0000u}, std::pair{2u, 0x402010u | 0x00FF00u},
          std::pair{4u, 0x402010u | 0x0000FFu}, std::pair{7u, 0xFFFFFFu}}) {
        // OpenGL clears obey the colour mask too. Without all channels switched back on, the mask
        // of the previous round would keep its white from being cleared.
        device->SetRenderState(kColorWriteEnable, 15);
        device->Clear(0xFF402010, 1);
        device->SetRenderState(kColorWriteEnable, mask);
        ASSERT_EQ(device->DrawScreenTriangles(quad, 6), kOk);
        ASSERT_EQ(device->Present(), kOk);
        std::vector<std::uint32_t> picture;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        ASSERT_TRUE(device->ReadPresented(picture, width, height));
        EXPECT_EQ(picture[4 * 8 + 4] & 0xFFFFFF, expected) << "mask " << mask;
    }
}

TEST_F(EglDeviceTest, ATextureOfOneDeviceDrawsOnAnotherAndOutlivesItsDevice) {
    auto first = MakeDevice(8, 8);
    ASSERT_TRUE(first);
    const std::uint32_t green = 0xFF00FF00;
    std::unique_ptr<Texture> texture;
    ASSERT_EQ(first->CreateTexture(1, 1, kA8R8G8B8, &green, texture), kOk);
    // The creating device goes before the second one exists, so the texture's storage cannot hang
    // on either device.
    first.reset();
    auto second = MakeDevice(8, 8);
    ASSERT_TRUE(second);
    second->SetRenderState(kZEnable, 0);
    second->SetTexture(0, texture.get());
    // The first colour argument stays at the device's default here; the green pixel shows that
    // this default reads the texture.
    second->SetTextureStageState(0, kColorOp, 2);
    const auto corner = [](float x, float y) {
        ScreenVertex vertex;
        vertex.x = x - 0.5f;
        vertex.y = y - 0.5f;
        vertex.colour = 0xFFFFFFFF;
        vertex.u = 0.5f;
        vertex.v = 0.5f;
        return vertex;
    };
    const ScreenVertex quad[6] = {corner(0, 0), corner(8, 0), corner(0, 8),
                                  corner(8, 0), corner(8, 8), corner(0, 8)};
    second->Clear(0xFF000000, 1);
    second->DrawScreenTriangles(quad, 6);
    second->Present();
    std::vector<std::uint32_t> picture;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    ASSERT_TRUE(second->ReadPresented(picture, width, height));
    EXPECT_EQ(picture[4 * 8 + 4] & 0xFFFFFF, 0x00FF00u);
    // Declared before the second device, the texture would otherwise be destroyed after it. Here
    // it goes while that device still has it on stage 0.
    texture.reset();
}

} // namespace
} // namespace plat::gl
