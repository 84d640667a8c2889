#pragma once
// ShadowMapper: the shadow map of the 3-D scene. In the scene's shadow mode 2 it renders the
// scene's depth as the light sees it into a 2048 x 2048 single-channel float render target
// with the effect program "ShadowMap" (technique "RenderShadow") and feeds that effect the
// view, projection and light vectors; the scene's lit pass ("RenderScene") then samples the
// map as "g_txShadow". In every other mode its effect and pass operations do nothing.
#include "app/game/d3scene/effectprogram.h"
#include "app/game/direct3d/devicecaps.h"
#include "platform/gl/graphicsdevice.h"

#include <array>
#include <cstdint>
#include <memory>

// The light the scene hands to SetParameters: a position and a direction.
struct SceneLight {
    std::array<float, 3> position{};
    std::array<float, 3> direction{};
};

class ShadowMapper {
public:
    static constexpr std::int32_t kShadowMapMode = 2;
    static constexpr std::uint32_t kShadowMapSize = 2048;
    static constexpr std::uint32_t kFormatR32F = 114;
    static constexpr const char* kEffectName = "ShadowMap";

    explicit ShadowMapper(std::int32_t mode);
    ~ShadowMapper();
    ShadowMapper(const ShadowMapper&) = delete;
    ShadowMapper& operator=(const ShadowMapper&) = delete;

    // Modes 0, 2 and 4 always; mode 1 when the device keeps alpha in textures.
    static bool IsModeSupported(const DeviceCaps& capabilities, std::int32_t mode);
    void SetDepthFormat(std::uint32_t format) { depthFormat = format; }
    void SetDevice(plat::gl::Device* value) { device = value; }
    void LoadEffect();
    void CreateTargets();
    // Redirects drawing into the shadow map and its depth surface and makes the shadow map's
    // effect current with its technique "RenderShadow"; the device's render target and depth
    // surface before come back in the two arguments.
    void BeginShadowPass(plat::gl::Texture*& savedTarget, plat::gl::Texture*& savedDepth);
    // Gives the device back the targets BeginShadowPass saved.
    void EndShadowPass(plat::gl::Texture* savedTarget, plat::gl::Texture* savedDepth);
    void UnbindShadowTexture();
    void SetParameters(const plat::gl::Matrix& view, const plat::gl::Matrix& projection,
                       const SceneLight& light);
    // The world matrix of the object drawn next: "World", "WorldIT" and "WorldViewProj" with
    // the view and projection of the last SetParameters.
    void SetObjectWorld(const plat::gl::Matrix& world);
    // The light's view times projection, world to the light's clip space, which both passes
    // place the points by ("g_mLightViewProj").
    void SetLightViewProjection(const plat::gl::Matrix& lightViewProjection);
    plat::gl::Effect* GetEffect() const;
    const EffectProgram& GetProgram() const { return program; }
    // The light's cone, the whole angle in radians.
    float GetConeAngle() const { return coneAngle; }
    plat::gl::Texture* GetShadowTexture() const { return shadowTexture.get(); }
    void OnLostDevice();
    void OnDeleteDevice();
    void Release();

private:
    bool Active() const { return mode == kShadowMapMode; }

    std::int32_t mode;
    plat::gl::Matrix lastView = plat::gl::Matrix::Identity();
    plat::gl::Matrix lastProjection = plat::gl::Matrix::Identity();
    float coneAngle = 2.0933335f;
    EffectProgram program;
    std::unique_ptr<plat::gl::Texture> shadowTexture;
    std::uint32_t depthFormat = 0;
    std::unique_ptr<plat::gl::Texture> shadowDepth;
    plat::gl::Device* device = nullptr;
    std::array<float, 3> lightPosition{-20.0f, 10.0f, 0.0f};
    std::array<float, 4> lightDiffuse{0.3f, 0.3f, 0.3f, 1.0f};
    std::array<float, 3> directionalLight{-1.0f, -1.0f, 0.0f};
    std::array<float, 4> colour{1.0f, 1.0f, 1.0f, 1.0f};
};

// The window's shadow technique, as the board window and its scene name the shadow map: the
// object of the window's render parameters whose mode is the scene's shadow mode.
using ShadowTechnique = ShadowMapper;
