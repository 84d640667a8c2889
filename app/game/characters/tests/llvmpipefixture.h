#pragma once
// The fixture of the characters' picture tests: the 3-D base's test fixture with a real
// OpenGL device on Mesa's software renderer (llvmpipe) made current, and the presented
// picture written to the build's screenshots/ folder.
#include "app/game/direct3d/dxmath.h"
#include "app/game/direct3d/tests/direct3dfixture.h"
#include "platform/gl/egldevice.h"
#include "platform/window/gdiobject.h"
#include "platform/window/imagecodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class LlvmpipeTest : public Direct3DTest {
protected:
    // Opens the device with a back buffer of the size; the test fails without one.
    void OpenLlvmpipe(std::uint32_t width, std::uint32_t height) {
        DXRuntime& dx = MakeRuntime();
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        std::string failure;
        glSystem = plat::gl::OpenEglSystem(plat::gl::kEglLibraryName, &failure);
        if (!glSystem)
            FAIL() << "no OpenGL 3.3 core on EGL (libegl-mesa0, libgl1-mesa-dri): " << failure;
        plat::gl::PresentParameters parameters;
        parameters.backBufferWidth = width;
        parameters.backBufferHeight = height;
        parameters.enableAutoDepthStencil = true;
        ASSERT_EQ(glSystem->CreateDevice(0, plat::gl::kHal, 0, 0x44, parameters, gl), 0);
        dx.SetDevice(gl.get());
        dx.SyncStateCache();
    }

    // Releases the device; what draws on it is released first by the test.
    void CloseLlvmpipe() {
        if (runtime)
            runtime->SetDevice(nullptr);
        gl.reset();
        glSystem.reset();
    }

    // The presented picture, written as screenshots/<name>.png; empty when it cannot be read.
    std::vector<std::uint32_t> SavePicture(const std::string& name) {
        std::vector<std::uint32_t> picture;
        std::uint32_t width = 0, height = 0;
        EXPECT_TRUE(gl->ReadPresented(picture, width, height));
        const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
        std::filesystem::create_directories(shots);
        const plat::HBITMAP bitmap =
            plat::CreateBitmap(int(width), int(height), 1, 32, picture.data());
        EXPECT_TRUE(plat::SavePngFile(bitmap, (shots / (name + ".png")).c_str()));
        plat::DeleteObject(bitmap);
        return picture;
    }

    // How many pixels of the picture differ from the background colour.
    static std::size_t CoveredPixels(const std::vector<std::uint32_t>& picture,
                                     std::uint32_t background) {
        std::size_t covered = 0;
        for (const std::uint32_t pixel : picture)
            covered += (pixel & 0xFFFFFF) != (background & 0xFFFFFF);
        return covered;
    }

    // Where the point of the scene shows in a picture of the size drawn with the view and
    // projection (Direct3D's row vectors: the point times view times projection).
    static std::pair<int, int> ScreenPoint(const dxmath::Vector3f& point,
                                           const dxmath::Matrix& view,
                                           const dxmath::Matrix& projection, int width,
                                           int height) {
        const float in[4] = {point.x, point.y, point.z, 1};
        float viewed[4] = {}, clip[4] = {};
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
                viewed[j] += in[i] * view.m[i][j];
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
                clip[j] += viewed[i] * projection.m[i][j];
        return {int((clip[0] / clip[3] + 1) / 2 * float(width)),
                int((1 - clip[1] / clip[3]) / 2 * float(height))};
    }

    // A rectangle of a picture, right and bottom outside it; empty when nothing was found.
    struct PixelBox {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool Empty() const { return right <= left || bottom <= top; }
    };

    // Whether the pixel's colour (0xAARRGGBB) is within a few steps of the colour (0xRRGGBB)
    // in each channel: the flat-lit faces of the pictures draw in a few exact colours.
    static bool IsNear(std::uint32_t pixel, std::uint32_t colour) {
        for (const int shift : {0, 8, 16}) {
            const int a = int((pixel >> shift) & 0xFF), b = int((colour >> shift) & 0xFF);
            if (a - b > 4 || b - a > 4)
                return false;
        }
        return true;
    }

    // The smallest rectangle around every pixel near the colour.
    static PixelBox BoundsOf(const std::vector<std::uint32_t>& picture, int width,
                             std::uint32_t colour) {
        PixelBox box{width, int(picture.size()) / width, -1, -1};
        for (std::size_t i = 0; i < picture.size(); ++i)
            if (IsNear(picture[i], colour)) {
                const int x = int(i) % width, y = int(i) / width;
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
        return box.right < 0 ? PixelBox{} : box;
    }

    // The smallest rectangle around everything drawn over the background.
    static PixelBox FigureOf(const std::vector<std::uint32_t>& picture, int width,
                             std::uint32_t background) {
        PixelBox box{width, int(picture.size()) / width, -1, -1};
        for (std::size_t i = 0; i < picture.size(); ++i)
            if ((picture[i] & 0xFFFFFF) != (background & 0xFFFFFF)) {
                const int x = int(i) % width, y = int(i) / width;
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
            }
        return box.right < 0 ? PixelBox{} : box;
    }

    // A figure standing upright: taller than twice its width, its head (skin) at the top and
    // its sleeves below.
    static void ExpectUpright(const std::vector<std::uint32_t>& picture, int width,
                              PixelBox figure) {
        ASSERT_FALSE(figure.Empty()) << "nothing drawn";
        const int tall = figure.bottom - figure.top;
        EXPECT_GT(tall, 2 * (figure.right - figure.left)) << "the figure does not stand";
        const PixelBox top{figure.left, figure.top, figure.right, figure.top + tall / 5};
        EXPECT_GT(CountNear(picture, width, top, kSkin), 500) << "no head at the top";
        const PixelBox middle{figure.left, figure.top + tall / 5, figure.right,
                              figure.top + tall / 2};
        EXPECT_GT(CountNear(picture, width, middle, kSleeve), 500) << "no body below the head";
    }

    // How many pixels of the rectangle (clipped to the picture) are near the colour.
    static int CountNear(const std::vector<std::uint32_t>& picture, int width, PixelBox box,
                         std::uint32_t colour) {
        const int height = int(picture.size()) / width;
        int count = 0;
        for (int y = std::max(box.top, 0); y < std::min(box.bottom, height); ++y)
            for (int x = std::max(box.left, 0); x < std::min(box.right, width); ++x)
                count += IsNear(picture[std::size_t(y) * width + x], colour) ? 1 : 0;
        return count;
    }

    // The skin and the sleeves of the shipped characters as the device's light draws them.
    static constexpr std::uint32_t kSkin = 0xD9AD8F;
    static constexpr std::uint32_t kSleeve = 0x54739E;

    std::unique_ptr<plat::gl::GraphicsSystem> glSystem;
    std::unique_ptr<plat::gl::Device> gl;
};
