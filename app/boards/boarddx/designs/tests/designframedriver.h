#pragma once
// Draws frames of a board design on llvmpipe for the pictures and the speed test: the
// factory's frame of the design over the program's 3-D data folder the build made, the start
// position on it, seen from White's side at 640 x 480, in the pass order of the main pass
// (block and sides, board, pieces with their decals, coordinates). The pieces reflect the
// design's sphere maps, when its folder has them, as the scene's environment textures; Metal's
// are drawn bump-mapped against them, as the scene has them where the device can.
#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3scene.h"
#include "app/boards/boarddx/designs/designfactory.h"
#include "app/game/d3scene/texturefile.h"
#include "app/game/direct3d/devicecaps.h"
#include "app/game/direct3d/dxmath.h"
#include "app/game/direct3d/dxruntime.h"
#include "platform/gl/egldevice.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class DesignFrameDriver {
public:
    static constexpr std::uint32_t kWidth = 640;
    static constexpr std::uint32_t kHeight = 480;

    // The design's frame on a new llvmpipe device; IsReady() is false without OpenGL.
    DesignFrameDriver(DXRuntime& runtime, const std::string& design, std::string& failure)
        : runtime(runtime) {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        system = plat::gl::OpenEglSystem(plat::gl::kEglLibraryName, &failure);
        if (!system)
            return;
        plat::gl::PresentParameters parameters;
        parameters.backBufferWidth = kWidth;
        parameters.backBufferHeight = kHeight;
        parameters.enableAutoDepthStencil = true;
        if (system->CreateDevice(0, plat::gl::kHal, 0, 0x44, parameters, device) < 0) {
            failure = "no device";
            return;
        }
        runtime.SetDevice(device.get());
        runtime.SyncStateCache();
        scenery.Designs().emplace(design, MaterialParams(SString(design.c_str())));
        scenery.Current = SString(design.c_str());
        frame = CreateBoardFrameForDesign(&settings, nullptr);
        frame->SetDataRoot(std::filesystem::path(ARDENIX_3D_FOLDER).parent_path());
        frame->SetDevice(device.get());
        frame->SetMessageSink([this](const SString& text) { messages += text.GetStr(); });
        frame->InitDeviceObjects();
        frame->RestoreDeviceObjects();
        PieceContainer& pieces = frame->GetPieces();
        LoadSphereMaps(design);
        if (design == "metal")
            MakeBumpMaps(pieces);
        pieces.SetVertexSize(32);
        pieces.SetShadowMode(1);
        pieces.SetShowStartPosition(true);
        frame->SetSide(true);
        frame->SetCameraEye(kEye);
        frame->SetWorldMatrix(plat::gl::Matrix::Identity());
        view = dxmath::MatrixLookAtLH(kEye, {0, -1, 1}, {0, 1, 0});
        projection = dxmath::MatrixPerspectiveFovLH(0.8f, float(kWidth) / kHeight, 1, 400);
    }
    ~DesignFrameDriver() {
        if (frame) {
            frame->InvalidateDeviceObjects();
            frame->DeleteDeviceObjects();
        }
        frame.reset();
        for (std::unique_ptr<plat::gl::Texture>& map : sphereMaps)
            map.reset();
        runtime.SetDevice(nullptr);
        device.reset();
        system.reset();
    }
    DesignFrameDriver(const DesignFrameDriver&) = delete;
    DesignFrameDriver& operator=(const DesignFrameDriver&) = delete;

    bool IsReady() const { return frame != nullptr; }
    D3FrameBoard& Frame() { return *frame; }
    plat::gl::Device& Device() { return *device; }
    const std::string& Messages() const { return messages; }
    const plat::gl::Matrix& View() const { return view; }
    const plat::gl::Matrix& Projection() const { return projection; }

    // Whether the design's folder gave its pieces sphere maps to reflect.
    bool HasSphereMaps() const { return sphereMaps[0] && sphereMaps[1]; }
    // Draws the pieces with (on) or without (off) the sphere maps from now on.
    void SetReflecting(bool on) { reflecting = on; }

    // One frame drawn and presented (its present's result checked) and its pixels read back,
    // rows from the top; empty when the device could not read them.
    std::vector<std::uint32_t> DrawAndRead() {
        EXPECT_EQ(Draw(), 0);
        std::vector<std::uint32_t> pixels;
        std::uint32_t width = 0, height = 0;
        EXPECT_TRUE(device->ReadPresented(pixels, width, height));
        return pixels;
    }

    // One frame drawn and presented, with the passes of after drawn last; the present's
    // result.
    plat::gl::Result Draw(const std::function<void(const plat::gl::Matrix& world)>& after = {}) {
        runtime.SetDevice(device.get());
        device->Clear(0xFF283038, 1);
        device->BeginScene();
        runtime.SetTransform(plat::gl::kView, view);
        runtime.SetTransform(plat::gl::kProjection, projection);
        runtime.SetZEnable(1);
        runtime.SetZWriteEnable(true);
        const plat::gl::Matrix world = plat::gl::Matrix::Identity();
        frame->RenderBoardBlock({world, false});
        frame->RenderBoardSides({world, false});
        device->SetMaterial(plat::gl::Material{});
        frame->RenderBoard({world, nullptr, nullptr, false});
        PiecePassRecord pieces;
        pieces.whiteTexture = reflecting ? sphereMaps[0].get() : nullptr;
        pieces.blackTexture = reflecting ? sphereMaps[1].get() : nullptr;
        pieces.view = view;
        pieces.projection = projection;
        frame->RenderPieces(pieces);
        frame->RenderCoordinates();
        if (after)
            after(world);
        device->EndScene();
        return device->Present();
    }

private:
    static constexpr dxmath::Vector3f kEye{0, 19, -23};

    // The bump maps in the format the scene would choose on this device, and the design's
    // sphere maps they reflect.
    void MakeBumpMaps(PieceContainer& pieces) {
        plat::gl::DeviceCapsRecord record;
        device->GetDeviceCaps(record);
        const std::uint32_t format =
            D3Scene::ChooseBumpFormat(DeviceCaps(record), [this](std::uint32_t candidate) {
                return system->CheckDeviceFormat(0, plat::gl::kHal, plat::gl::kX8R8G8B8, 0, 3,
                                                 candidate) >= 0;
            });
        pieces.CreateBumpMaps(format);
    }
    // The design folder's sphere maps, as the scene loads them; none without the files.
    void LoadSphereMaps(const std::string& design) {
        const std::filesystem::path folder =
            std::filesystem::path(ARDENIX_3D_FOLDER) / "MATERIAL" / design;
        if (std::filesystem::exists(folder / "SpheremapWhite.bmp"))
            LoadTextureFile(device.get(), folder / "SpheremapWhite.bmp", sphereMaps[0]);
        if (std::filesystem::exists(folder / "SpheremapBlack.bmp"))
            LoadTextureFile(device.get(), folder / "SpheremapBlack.bmp", sphereMaps[1]);
    }

    DXRuntime& runtime;
    std::unique_ptr<plat::gl::GraphicsSystem> system;
    std::unique_ptr<plat::gl::Device> device;
    D3SceneryParams scenery{SString("Board")};
    D3DesignSettings settings{&scenery};
    std::unique_ptr<D3FrameBoard> frame;
    std::array<std::unique_ptr<plat::gl::Texture>, 2> sphereMaps;
    bool reflecting = true;
    plat::gl::Matrix view = plat::gl::Matrix::Identity();
    plat::gl::Matrix projection = plat::gl::Matrix::Identity();
    std::string messages;
};
