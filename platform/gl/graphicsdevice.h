#pragma once
// The 3-D device interface of the platform layer, in the manner of Direct3D 9: a graphics
// system (the adapters, their modes and formats, and device creation) and the device it makes
// (render and texture-stage states, transforms, textures, drawing and presenting). Two
// implementations exist: the OpenGL 3.3 core device on EGL (egldevice.h), which draws into a
// framebuffer whose picture a window shows, and the recording device (recordingdevice.h), which
// logs every call for tests. Results are 32-bit codes: 0 or above succeeds, below 0 fails.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat::gl {

using Result = std::int32_t;

// Result codes the callers test.
constexpr Result kOk = 0;
constexpr Result kFalse = 1;
constexpr Result kFail = std::int32_t(0x80004005);
constexpr Result kOutOfMemory = std::int32_t(0x8007000E);
constexpr Result kFileNotFound = std::int32_t(0x80070002);
constexpr Result kInvalidArgument = std::int32_t(0x80070057);
constexpr Result kNotAvailable = std::int32_t(0x8876086A);
constexpr Result kInvalidCall = std::int32_t(0x8876086C);
constexpr Result kDeviceLost = std::int32_t(0x88760868);
constexpr Result kDeviceNotReset = std::int32_t(0x88760869);
constexpr Result kOutOfVideoMemory = std::int32_t(0x8876017C);
constexpr Result kMoreData = std::int32_t(0x88760867);
constexpr Result kNotFound = std::int32_t(0x88760866);

// Formats (the Direct3D 9 numbers).
enum Format : std::uint32_t {
    kFormatUnknown = 0,
    kR8G8B8 = 20,
    kA8R8G8B8 = 21,
    kX8R8G8B8 = 22,
    kR5G6B5 = 23,
    kX1R5G5B5 = 24,
    kA1R5G5B5 = 25,
    kA4R4G4B4 = 26,
    kR3G3B2 = 27,
    kA8R3G3B2 = 29,
    kX4R4G4B4 = 30,
    kA2B10G10R10 = 31,
    kA2R10G10B10 = 35,
    kD32 = 71,
    kD15S1 = 73,
    kD24S8 = 75,
    kD24X8 = 77,
    kD24X4S4 = 79,
    kD16 = 80,
    kR32F = 114,
};

// Device types.
enum DeviceType : std::uint32_t { kHal = 1, kReference = 2, kSoftware = 3 };

// Render states.
enum RenderState : std::uint32_t {
    kZEnable = 7,
    kFillMode = 8,
    kZWriteEnable = 14,
    kAlphaTestEnable = 15,
    kSrcBlend = 19,
    kDestBlend = 20,
    kCullMode = 22,
    kAlphaRef = 24,
    kAlphaFunc = 25,
    kAlphaBlendEnable = 27,
    kFogEnable = 28,
    kStencilEnable = 52,
    kStencilFail = 53,
    kStencilZFail = 54,
    kStencilPass = 55,
    kStencilFunc = 56,
    kStencilRef = 57,
    kStencilMask = 58,
    kStencilWriteMask = 59,
    kClipping = 136,
    kVertexBlend = 151,
    kClipPlaneEnable = 152,
    kMultisampleAntialias = 161,
    kIndexedVertexBlendEnable = 167,
    kColorWriteEnable = 168,
    kAdaptiveTessY = 181,
    // The two-sided stencil: on, and the operations and comparison of counter-clockwise faces.
    kTwoSidedStencilMode = 185,
    kCcwStencilFail = 186,
    kCcwStencilZFail = 187,
    kCcwStencilPass = 188,
    kCcwStencilFunc = 189,
    kDepthBias = 195,
};

// Texture-stage states.
enum StageState : std::uint32_t {
    kColorOp = 1,
    kColorArg1 = 2,
    kColorArg2 = 3,
    kAlphaOp = 4,
    kAlphaArg1 = 5,
    kAlphaArg2 = 6,
    kBumpEnvMat00 = 7,
    kBumpEnvMat01 = 8,
    kBumpEnvMat10 = 9,
    kBumpEnvMat11 = 10,
    kTexCoordIndex = 11,
    kBumpEnvLScale = 22,
    kBumpEnvLOffset = 23,
    kTextureTransformFlags = 24,
};

// Sampler states.
enum SamplerState : std::uint32_t { kMagFilter = 5, kMinFilter = 6, kMipFilter = 7 };

// Transform states.
enum TransformState : std::uint32_t {
    kView = 2,
    kProjection = 3,
    kTexture0 = 16,
    kWorld = 256,
};

// Vertex formats: screen vertices (position with reciprocal w, colour, one texture coordinate)
// and scene vertices (position, normal, one texture coordinate).
constexpr std::uint32_t kScreenVertexFormat = 0x144;
constexpr std::uint32_t kSceneVertexFormat = 0x112;

// A 4 x 4 matrix of rows, applied to row vectors (v' = v M).
struct Matrix {
    float m[4][4] = {};
    static Matrix Identity();
    bool operator==(const Matrix& other) const;
};
Matrix operator*(const Matrix& a, const Matrix& b);

struct ScreenVertex {
    float x = 0, y = 0, z = 0, rhw = 1;
    std::uint32_t colour = 0;
    float u = 0, v = 0;
};
struct SceneVertex {
    float x = 0, y = 0, z = 0;
    float nx = 0, ny = 0, nz = 0;
    float u = 0, v = 0;
};

struct DisplayMode {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t refreshRate = 0;
    std::uint32_t format = 0;
    bool operator==(const DisplayMode&) const = default;
};

// What the driver says of an adapter.
struct AdapterIdentifier {
    std::string driver;
    std::string description;
    std::string deviceName;
    std::uint64_t driverVersion = 0;
    std::uint32_t vendorId = 0;
    std::uint32_t deviceId = 0;
    std::uint32_t subSysId = 0;
    std::uint32_t revision = 0;
    std::array<std::uint8_t, 16> deviceIdentifier{};
    std::uint32_t whqlLevel = 0;
};

// The capability record of a device, the fields the program asks.
struct DeviceCapsRecord {
    std::uint32_t deviceType = kHal;
    std::uint32_t adapterOrdinal = 0;
    std::uint32_t caps2 = 0;
    std::uint32_t presentationIntervals = 0;
    std::uint32_t primitiveMiscCaps = 0;
    std::uint32_t rasterCaps = 0;
    std::uint32_t srcBlendCaps = 0;
    std::uint32_t destBlendCaps = 0;
    std::uint32_t textureCaps = 0;
    std::uint32_t textureFilterCaps = 0;
    std::uint32_t stencilCaps = 0;
    std::uint32_t textureOpCaps = 0;
    std::uint32_t vertexProcessingCaps = 0;
    std::uint32_t devCaps = 0;
    std::uint32_t devCaps2 = 0;
    std::uint32_t maxTextureWidth = 0;
    std::uint32_t maxTextureHeight = 0;
    std::uint32_t maxTextureBlendStages = 0;
    std::uint32_t maxSimultaneousTextures = 0;
    std::uint32_t maxActiveLights = 0;
    std::uint32_t maxUserClipPlanes = 0;
    std::uint32_t maxVertexBlendMatrices = 0;
    std::uint32_t maxVertexBlendMatrixIndex = 0;
    std::uint32_t maxPrimitiveCount = 0;
    std::uint32_t maxStreams = 0;
    std::uint32_t maxStreamStride = 0;
    std::uint32_t vertexShaderVersion = 0;
    std::uint32_t pixelShaderVersion = 0;
};

// How a device presents.
struct PresentParameters {
    std::uint32_t backBufferWidth = 0;
    std::uint32_t backBufferHeight = 0;
    std::uint32_t backBufferFormat = 0;
    std::uint32_t backBufferCount = 1;
    std::uint32_t multiSampleType = 0;
    std::uint32_t multiSampleQuality = 0;
    std::uint32_t swapEffect = 1;
    std::uintptr_t deviceWindow = 0;
    bool windowed = true;
    bool enableAutoDepthStencil = false;
    std::uint32_t autoDepthStencilFormat = 0;
    std::uint32_t flags = 0;
    std::uint32_t refreshRate = 0;
    std::uint32_t presentationInterval = 0;
};

// A surface material: the four colours (red, green, blue, alpha) and the specular power.
// The gamma ramps the presented picture goes through: for each channel the output level
// (0..65535) of each 8-bit input level. The identity ramp leaves the picture as drawn.
struct GammaRamp {
    std::array<std::uint16_t, 256> red{}, green{}, blue{};
    static GammaRamp Identity();
    bool IsIdentity() const;
    // A pixel's channels mapped through the ramps (the top 8 bits of each entry).
    std::uint32_t Apply(std::uint32_t argb) const;
    bool operator==(const GammaRamp&) const = default;
};

struct Material {
    std::array<float, 4> diffuse{1, 1, 1, 1};
    std::array<float, 4> ambient{};
    std::array<float, 4> specular{};
    std::array<float, 4> emissive{};
    float power = 0;
    bool operator==(const Material&) const = default;
};

// A light of the fixed-function lighting: its type (0 none, 1 point, 2 spot, 3 directional),
// colours, position and direction, range, falloff, attenuations and cone angles.
struct Light {
    std::uint32_t type = 0;
    std::array<float, 4> diffuse{};
    std::array<float, 4> specular{};
    std::array<float, 4> ambient{};
    std::array<float, 3> position{};
    std::array<float, 3> direction{};
    float range = 0;
    float falloff = 0;
    float attenuation0 = 0;
    float attenuation1 = 0;
    float attenuation2 = 0;
    float theta = 0;
    float phi = 0;
    bool operator==(const Light&) const = default;
};

// A device's texture; owned by whoever created it.
class Texture {
public:
    virtual ~Texture() = default;
    virtual std::uint32_t GetWidth() const = 0;
    virtual std::uint32_t GetHeight() const = 0;
};

// A device's vertex buffer.
class VertexBuffer {
public:
    virtual ~VertexBuffer() = default;
    virtual std::uint32_t GetSize() const = 0;
};

// A shader program with parameters by name (what an effect file is to Direct3D).
class Effect {
public:
    virtual ~Effect() = default;
    virtual Result SetTechnique(const std::string& name) = 0;
    virtual Result SetTexture(const std::string& name, Texture* texture) = 0;
    virtual Result SetVector(const std::string& name, const float value[4]) = 0;
    virtual Result SetMatrix(const std::string& name, const Matrix& value) = 0;
    virtual Result CommitChanges() = 0;
    // Runs the current technique: Begin answers its number of passes, and the scene
    // triangles drawn between BeginPass and EndPass go through the effect's program.
    virtual Result Begin(std::uint32_t& passes) = 0;
    virtual Result BeginPass(std::uint32_t pass) = 0;
    virtual Result EndPass() = 0;
    virtual Result End() = 0;
};

class Device {
public:
    virtual ~Device() = default;

    virtual Result TestCooperativeLevel() = 0;
    virtual Result Reset(const PresentParameters& parameters) = 0;
    virtual Result Present() = 0;
    // The ramps the following presents go through (the device starts with the identity).
    virtual void SetGammaRamp(const GammaRamp& ramp) = 0;
    virtual void GetGammaRamp(GammaRamp& ramp) = 0;
    virtual Result GetDeviceCaps(DeviceCapsRecord& caps) = 0;
    // The back buffer's size and format.
    virtual Result GetBackBufferDesc(std::uint32_t& width, std::uint32_t& height,
                                     std::uint32_t& format) = 0;

    virtual Result SetRenderState(std::uint32_t state, std::uint32_t value) = 0;
    virtual Result GetRenderState(std::uint32_t state, std::uint32_t& value) = 0;
    virtual Result SetTextureStageState(std::uint32_t stage, std::uint32_t state,
                                        std::uint32_t value) = 0;
    virtual Result GetTextureStageState(std::uint32_t stage, std::uint32_t state,
                                        std::uint32_t& value) = 0;
    virtual Result SetSamplerState(std::uint32_t stage, std::uint32_t state,
                                   std::uint32_t value) = 0;
    virtual Result SetTexture(std::uint32_t stage, Texture* texture) = 0;
    virtual Result SetTransform(std::uint32_t state, const Matrix& matrix) = 0;
    virtual Result GetTransform(std::uint32_t state, Matrix& matrix) = 0;
    virtual Result SetFVF(std::uint32_t format) = 0;
    // The material of the scene triangles drawn next; a device that does not light ignores it.
    virtual Result SetMaterial(const Material&) { return kOk; }
    // The light of a slot, and whether the slot lights; a device that does not light keeps
    // nothing.
    virtual Result SetLight(std::uint32_t, const Light&) { return kOk; }
    virtual Result LightEnable(std::uint32_t, bool) { return kOk; }
    // The user clip plane of a slot, (a, b, c, d) in world space: the points with
    // a x + b y + c z + d < 0 are cut away where the slot's bit of kClipPlaneEnable is set. A
    // device that clips nothing keeps nothing.
    virtual Result SetClipPlane(std::uint32_t, const std::array<float, 4>&) { return kOk; }
    virtual Result SetStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t offset,
                                   std::uint32_t stride) = 0;

    // Clears the target (and depth to z, stencil to 0).
    virtual Result Clear(std::uint32_t colour, float z) = 0;
    virtual Result BeginScene() = 0;
    virtual Result EndScene() = 0;
    // Draws triangles of three vertices each.
    virtual Result DrawScreenTriangles(const ScreenVertex* vertices, std::uint32_t count) = 0;
    virtual Result DrawSceneTriangles(const SceneVertex* vertices, std::uint32_t count) = 0;

    // A texture of the size from 32-bit ARGB pixels, rows top-down (null: black).
    virtual Result CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t format,
                                 const std::uint32_t* argb, std::unique_ptr<Texture>& texture) = 0;
    virtual Result CreateVertexBuffer(std::uint32_t bytes,
                                      std::unique_ptr<VertexBuffer>& buffer) = 0;
    // The named built-in effect; kNotFound for an unknown name.
    virtual Result CreateEffect(const std::string& name, std::unique_ptr<Effect>& effect) = 0;
    // The effect of the name from its GLSL vertex and fragment programs; its techniques are
    // the names of the programs' "// technique <name>" lines, the program telling them apart
    // by its int uniform "techniqueIndex" (0 for the first). While a pass runs, the program
    // finds the device's material colour in a vec4 "MaterialDiffuse" and its stage-0 texture
    // in a sampler "MaterialTexture" (with a bool "MaterialTextured") where it declares them.
    // A device without programs makes the built-in effect of the name.
    virtual Result CreateEffectFromSource(const std::string& name, const std::string&,
                                          const std::string&, std::unique_ptr<Effect>& effect) {
        return CreateEffect(name, effect);
    }

    // Render targets: a texture the device draws into (kR32F keeps one float channel, other
    // formats ARGB) and a depth and stencil surface to go with it. Setting none draws into
    // the back buffer and its own depth and stencil again.
    virtual Result CreateRenderTarget(std::uint32_t width, std::uint32_t height,
                                      std::uint32_t format, std::unique_ptr<Texture>& target) = 0;
    virtual Result CreateDepthStencilSurface(std::uint32_t width, std::uint32_t height,
                                             std::uint32_t format,
                                             std::unique_ptr<Texture>& surface) = 0;
    virtual Result SetRenderTarget(Texture* target) = 0;
    virtual Result GetRenderTarget(Texture*& target) = 0;
    virtual Result SetDepthStencilSurface(Texture* surface) = 0;
    virtual Result GetDepthStencilSurface(Texture*& surface) = 0;
    // The device cursor: ARGB pixels and the hot spot.
    virtual Result SetCursorProperties(std::uint32_t width, std::uint32_t height,
                                       const std::uint32_t* argb, std::uint32_t hotX,
                                       std::uint32_t hotY) = 0;

    // The last presented picture, ARGB rows top-down; false when there is none.
    virtual bool ReadPresented(std::vector<std::uint32_t>& argb, std::uint32_t& width,
                               std::uint32_t& height) = 0;
};

// The system of adapters (what IDirect3D9 is to Direct3D).
class GraphicsSystem {
public:
    virtual ~GraphicsSystem() = default;
    virtual std::uint32_t GetAdapterCount() = 0;
    virtual Result GetAdapterIdentifier(std::uint32_t adapter, AdapterIdentifier& identifier) = 0;
    virtual std::uint32_t GetAdapterModeCount(std::uint32_t adapter, std::uint32_t format) = 0;
    virtual Result EnumAdapterModes(std::uint32_t adapter, std::uint32_t format,
                                    std::uint32_t index, DisplayMode& mode) = 0;
    virtual Result GetAdapterDisplayMode(std::uint32_t adapter, DisplayMode& mode) = 0;
    virtual Result GetDeviceCaps(std::uint32_t adapter, std::uint32_t type,
                                 DeviceCapsRecord& caps) = 0;
    virtual Result CheckDeviceType(std::uint32_t adapter, std::uint32_t type,
                                   std::uint32_t adapterFormat, std::uint32_t backBufferFormat,
                                   bool windowed) = 0;
    virtual Result CheckDeviceFormat(std::uint32_t adapter, std::uint32_t type,
                                     std::uint32_t adapterFormat, std::uint32_t usage,
                                     std::uint32_t resourceType, std::uint32_t format) = 0;
    virtual Result CheckDepthStencilMatch(std::uint32_t adapter, std::uint32_t type,
                                          std::uint32_t adapterFormat,
                                          std::uint32_t backBufferFormat,
                                          std::uint32_t depthStencilFormat) = 0;
    virtual Result CheckDeviceMultiSampleType(std::uint32_t adapter, std::uint32_t type,
                                              std::uint32_t format, bool windowed,
                                              std::uint32_t multiSampleType,
                                              std::uint32_t* qualityLevels) = 0;
    virtual Result CreateDevice(std::uint32_t adapter, std::uint32_t type,
                                std::uintptr_t focusWindow, std::uint32_t behaviourFlags,
                                const PresentParameters& parameters,
                                std::unique_ptr<Device>& device) = 0;
};

} // namespace plat::gl
