#pragma once
// RenderParams: the rendering parameters the 3-D board window makes with its device and hands
// to its scene: two matrices, a few vectors and colours, three orbiting cameras, a folder
// entry and the shadow-map object (owned by the window, not by this record).
#include "app/game/d3scene/shadowmapper.h"
#include "app/game/direct3d/orbitcamera.h"
#include "framework/base/direntry.h"
#include "platform/gl/graphicsdevice.h"

#include <array>
#include <memory>

class RenderParams {
public:
    // The flag the folder entry is built from.
    static constexpr int kFolderFlag = 5;

    RenderParams();
    virtual ~RenderParams();
    RenderParams(const RenderParams&) = delete;
    RenderParams& operator=(const RenderParams&) = delete;

    plat::gl::Matrix matrixA = plat::gl::Matrix::Identity();
    plat::gl::Matrix matrixB = plat::gl::Matrix::Identity();
    bool flagA = false;
    plat::gl::Device* device = nullptr;
    std::uint32_t valueA = 0;
    std::array<float, 3> vectorA{-1.0f, -1.0f, 0.0f};
    std::array<float, 4> colourA{1.0f, 1.0f, 1.0f, 1.0f};
    float valueB = 0.0f;
    float valueC = 20.0f;
    float valueD = 2.0f;
    std::array<float, 4> colourB{1.0f, 1.0f, 1.0f, 1.0f};
    std::array<std::unique_ptr<OrbitCamera>, 3> cameras;
    std::uint32_t word = 0;
    bool flagB = true;
    ShadowMapper* shadowMap = nullptr;
    std::unique_ptr<DirEntry> folder;
    double doubleA = 0.0;
    double doubleB = 0.0;
    std::uint32_t wordB = 0;
    bool flagC = true;
    bool flagD = false;
};
