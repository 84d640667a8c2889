#pragma once
// The fixture of the characters' picture tests: the 3-D base's test fixture with a real
// OpenGL device on Mesa's software renderer (llvmpipe) made current, and the presented
// picture written to the build's screenshots/ folder.
#include "app/game/direct3d/tests/direct3dfixture.h"
#include "platform/gl/egldevice.h"
#include "platform/window/gdiobject.h"
#include "platform/window/imagecodec.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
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

    std::unique_ptr<plat::gl::GraphicsSystem> glSystem;
    std::unique_ptr<plat::gl::Device> gl;
};
