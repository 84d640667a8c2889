#pragma once
// DXRuntime: the program's one 3-D run-time object. Every piece of 3-D code reaches the device
// system, the positional sound system and the render-state cache through it. The device
// library (OpenGL on EGL) is opened by name only when the first 3-D window asks, so that a
// machine without it runs every other part of the program; the sound system is made on demand
// and released when its last user goes. It holds the device of the window that is drawing,
// remembers the device states given to it so that only changes reach the device, keeps the
// parameters of the current effect by name, and keeps a cache of textures loaded by file name.
#include "framework/base/sstring.h"
#include "platform/gl/graphicsdevice.h"
#include "platform/sound/soundbuffer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class DXRuntime {
public:
    // Opens the device system; null, with the reason, when the library is missing.
    using DeviceLoader =
        std::function<std::unique_ptr<plat::gl::GraphicsSystem>(std::string& failure)>;
    // Opens the sound system; null without a sound output.
    using SoundLoader = std::function<std::unique_ptr<plat::SoundSystem>()>;

    // Catalog message shown once when the device library is missing.
    static constexpr std::int32_t kMissingLibraryMessage = 3213;
    static constexpr std::uint32_t kNoValue = 255;
    static constexpr int kStages = 8;
    static constexpr int kTransforms = 300;

    // The run-time object on the EGL library and the program's sound output.
    DXRuntime();
    // The run-time object on other loaders (tests).
    DXRuntime(DeviceLoader deviceLoader, SoundLoader soundLoader);
    ~DXRuntime();
    DXRuntime(const DXRuntime&) = delete;
    DXRuntime& operator=(const DXRuntime&) = delete;

    // ---- Loading ----
    // False on Windows 95 only; otherwise opens the device library once (LoadLibraries) and
    // answers true whether or not it could be opened.
    bool EnsureLoaded();
    // Opens the device library; message kMissingLibraryMessage (once a run) when it is missing.
    plat::gl::GraphicsSystem* LoadLibraries();
    plat::gl::GraphicsSystem* Direct3D() const { return direct3D.get(); }
    // What the loading wrote for a debugger.
    const std::string& GetDebugText() const { return debugText; }

    // ---- Device ----
    plat::gl::Device* Device() const { return device; }
    void SetDevice(plat::gl::Device* value) { device = value; }

    // ---- Sound ----
    // Makes the sound system once until ReleaseDirectSound.
    void CreateDirectSound();
    plat::SoundSystem* DirectSound() const { return directSound.get(); }
    void ReleaseDirectSound();

    // ---- Textures ----
    // The texture of the file, loaded once; an empty name answers 0 and leaves out alone. The
    // cache keeps the texture: callers must not destroy it.
    plat::gl::Result LoadTextureCached(const SString& name, plat::gl::Texture*& out);
    // Destroys every cached texture (before the device goes).
    void ReleaseTextureCache();
    std::size_t GetTextureCacheSize() const { return textureCache.size(); }

    // ---- Small services ----
    // The byte in red, green and blue, alpha 0.
    static std::uint32_t MakeGrey(std::uint8_t b) { return std::uint32_t(b) * 0x010101u; }
    plat::gl::Result SetMultisampleAntialias(bool on);
    plat::gl::Result SetTransparencyAntialias(bool on);

    // ---- Render-state cache ----
    plat::gl::Result SetColorArg1(std::uint32_t stage, std::uint32_t value);
    plat::gl::Result SetColorArg2(std::uint32_t stage, std::uint32_t value);
    plat::gl::Result SetColorOp(std::uint32_t stage, std::uint32_t value);
    plat::gl::Result SetAlphaArg1(std::uint32_t stage, std::uint32_t value);
    plat::gl::Result SetAlphaArg2(std::uint32_t stage, std::uint32_t value);
    plat::gl::Result SetAlphaOp(std::uint32_t stage, std::uint32_t value);
    plat::gl::Result SetTexCoordIndex(std::uint32_t stage, std::uint32_t value);
    plat::gl::Result SetTextureTransformFlags(std::uint32_t stage, std::uint32_t value);
    plat::gl::Result SetTexture(std::uint32_t stage, plat::gl::Texture* texture);
    void SetTransform(std::uint32_t state, const plat::gl::Matrix& matrix);
    void GetTransform(std::uint32_t state, plat::gl::Matrix& matrix);
    plat::gl::Result SetAlphaBlend(bool enable, std::uint32_t src, std::uint32_t dest);
    void SetZWriteEnable(bool on);
    void SetZEnable(std::uint32_t value);
    void SetCullMode(std::uint32_t value);
    void SetDepthBias(std::uint32_t value);
    void SetClipPlaneEnable(std::uint32_t mask);
    void SetFVF(std::uint32_t format);
    void SetStreamSource0(plat::gl::VertexBuffer* buffer, std::uint32_t stride);
    // One of the seven presets of the texture stages (2 to 8).
    plat::gl::Result SetTextureStageMode(int preset, std::uint32_t argument = 0);
    // Reads the device's states back into the cache and forgets the effect state and the
    // current preset.
    void SyncStateCache();

    // ---- Effect parameters ----
    void SetEffect(plat::gl::Effect* value) { effect = value; }
    void SetEffectTechnique(const SString& name);
    void SetEffectTexture(const SString& name, plat::gl::Texture* texture);
    void SetEffectSecondTexture(const SString& name, plat::gl::Texture* texture);
    void SetEffectVector(const SString& name, const std::array<float, 4>& value);
    void SetEffectMatrix(const SString& name, const plat::gl::Matrix& value);
    void CommitEffectChanges();
    bool IsEffectChanged() const { return effectChanged; }
    std::size_t GetEffectParameterCount() const {
        return effectVectors.size() + effectMatrices.size();
    }
    int GetCurrentPreset() const { return currentPreset; }

    // The matrix presets 2 and 3 give the texture transforms.
    static plat::gl::Matrix TextureProjection();

private:
    using StageCache = std::array<std::uint32_t, kStages>;
    plat::gl::Result SetStageState(StageCache& cache, std::uint32_t state, std::uint32_t stage,
                                   std::uint32_t value);
    plat::gl::Result SetDirect(std::uint32_t stage, std::uint32_t state, float value);
    plat::gl::Result SetRenderState(std::uint32_t state, std::uint32_t value);
    plat::gl::Result ApplyPreset(int preset, std::uint32_t argument);

    DeviceLoader deviceLoader;
    SoundLoader soundLoader;
    std::unique_ptr<plat::gl::GraphicsSystem> direct3D;
    std::unique_ptr<plat::SoundSystem> directSound;
    bool loadAttempted = false;
    bool soundAttempted = false;
    std::string debugText;

    int currentPreset = 0;
    StageCache colorArg1, colorArg2, alphaArg1, alphaArg2, colorOp, alphaOp, textureTransformFlags,
        texCoordIndex;
    bool alphaBlendEnabled = false;
    std::uint32_t srcBlend = kNoValue;
    std::uint32_t destBlend = kNoValue;
    std::uint32_t vertexFormat = kNoValue;
    plat::gl::Device* device = nullptr;
    std::array<plat::gl::Texture*, kStages> stageTexture{};
    std::unique_ptr<std::array<plat::gl::Matrix, kTransforms>> transform;
    std::uint32_t zWriteEnable = 0;
    std::uint32_t cullMode = kNoValue;
    plat::gl::VertexBuffer* streamSource0 = nullptr;
    std::uint32_t depthBias = 0;
    std::uint32_t clipPlaneEnable = 0;
    std::uint8_t zEnable = 1;
    plat::gl::Texture* effectTexture = nullptr;
    plat::gl::Texture* effectSecondTexture = nullptr;
    std::map<SString, plat::gl::Matrix> effectMatrices;
    std::map<SString, std::array<float, 4>> effectVectors;
    plat::gl::Effect* effect = nullptr;
    SString techniqueName;
    bool effectChanged = false;

    bool showHelperMessage = true;
    std::map<SString, std::unique_ptr<plat::gl::Texture>> textureCache;
};

// The program's run-time object (null before start-up made it and after shut-down).
DXRuntime* GetDXRuntime();
// Makes the object the program's (null: none); the caller keeps ownership.
void SetDXRuntime(DXRuntime* runtime);

// Shows the text in the feedback manager's error box and answers the code unchanged.
std::int32_t ReportDXError(const SString& text, std::int32_t code);
// The name of the device library ("libEGL.so.1").
SString HelperLibraryName();
