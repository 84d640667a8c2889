#pragma once
// The recording device: a graphics system and device that draw nothing and log every call as
// one line of text ("SetRenderState 27 1"), so that tests compare what reached the device and
// in which order. The system answers from a script (adapters, modes, formats, depth/stencil
// and multisample answers, capabilities); the device can be put into the lost states.
#include "platform/gl/graphicsdevice.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace plat::gl {

// The lines logged, shared by a system, its devices and their objects.
class CallLog {
public:
    void Add(std::string line) { lines.push_back(std::move(line)); }
    void Clear() { lines.clear(); }
    const std::vector<std::string>& Lines() const { return lines; }
    // The lines joined by line feeds, each ended by one.
    std::string Text() const;
    // How many lines start with the text.
    int Count(const std::string& prefix) const;

private:
    std::vector<std::string> lines;
};

// What one scripted adapter answers.
struct AdapterScript {
    AdapterIdentifier identifier;
    DisplayMode desktop{1024, 768, 60, kX8R8G8B8};
    std::vector<DisplayMode> modes{{640, 480, 60, kX8R8G8B8}, {1024, 768, 60, kX8R8G8B8}};
    // The device types that have capabilities (others are skipped).
    std::vector<std::uint32_t> deviceTypes{kHal, kReference};
    DeviceCapsRecord caps = DefaultCaps();
    // Back-buffer formats CheckDeviceType accepts (any adapter format, both uses).
    std::set<std::uint32_t> backBufferFormats{kA8R8G8B8, kX8R8G8B8};
    // Depth/stencil formats that pass CheckDeviceFormat and CheckDepthStencilMatch.
    std::set<std::uint32_t> depthFormats{kD16, kD24S8};
    // Multisample types accepted for render targets, with their quality levels.
    std::map<std::uint32_t, std::uint32_t> multiSampleTypes{{0, 1}};
    // Multisample types refused together with a depth/stencil format.
    std::set<std::uint32_t> depthMultiSampleConflicts;
    // Back-buffer formats that blend after the pixel shader (the window's confirm test).
    std::set<std::uint32_t> blendableFormats{kA8R8G8B8, kX8R8G8B8};
    // Bump-map texture formats that pass CheckDeviceFormat (60 V8U8, 61 L6V5U5, 62 X8L8V8U8).
    std::set<std::uint32_t> bumpFormats{60, 61, 62};

    // A plain hardware device: transform and lighting, a 2048 texture limit.
    static DeviceCapsRecord DefaultCaps();
};

struct SystemScript {
    std::vector<AdapterScript> adapters{AdapterScript{}};
    // Device types whose creation fails, with the code answered.
    std::map<std::uint32_t, Result> failingCreation;
};

class RecordingDevice : public Device {
public:
    RecordingDevice(std::shared_ptr<CallLog> log, DeviceCapsRecord caps,
                    const PresentParameters& parameters);
    ~RecordingDevice() override;

    // The answer of TestCooperativeLevel: 0, kDeviceLost or kDeviceNotReset. While not 0,
    // Present answers kDeviceLost; a successful Reset while kDeviceNotReset makes it 0.
    void SetLostState(Result state) { lostState = state; }
    // Makes the next Reset answer the code (once).
    void FailNextReset(Result code) { nextResetFailure = code; }
    // Makes every BeginScene answer the code (kOk: scenes begin again).
    void FailScenes(Result code) { sceneFailure = code; }
    const PresentParameters& GetPresentParameters() const { return parameters; }
    CallLog& GetLog() { return *log; }

    Result TestCooperativeLevel() override;
    Result Reset(const PresentParameters& parameters) override;
    Result Present() override;
    // Logs "SetGammaRamp" with the last entries of the three ramps.
    void SetGammaRamp(const GammaRamp& ramp) override;
    void GetGammaRamp(GammaRamp& ramp) override { ramp = gammaRamp; }
    Result GetDeviceCaps(DeviceCapsRecord& caps) override;
    Result GetBackBufferDesc(std::uint32_t& width, std::uint32_t& height,
                             std::uint32_t& format) override;
    Result SetRenderState(std::uint32_t state, std::uint32_t value) override;
    Result GetRenderState(std::uint32_t state, std::uint32_t& value) override;
    Result SetTextureStageState(std::uint32_t stage, std::uint32_t state,
                                std::uint32_t value) override;
    Result GetTextureStageState(std::uint32_t stage, std::uint32_t state,
                                std::uint32_t& value) override;
    Result SetSamplerState(std::uint32_t stage, std::uint32_t state, std::uint32_t value) override;
    Result SetTexture(std::uint32_t stage, Texture* texture) override;
    Result SetTransform(std::uint32_t state, const Matrix& matrix) override;
    Result GetTransform(std::uint32_t state, Matrix& matrix) override;
    Result SetFVF(std::uint32_t format) override;
    // Logs "SetMaterial" with the diffuse colour and the power ("SetMaterial 1 0.5 0 1 10").
    Result SetMaterial(const Material& material) override;
    // "SetLight 0 1 a0 a1 a2" (slot, type, attenuations); "LightEnable 0 1".
    Result SetLight(std::uint32_t index, const Light& light) override;
    // "SetClipPlane 0 a b c d".
    Result SetClipPlane(std::uint32_t index, const std::array<float, 4>& plane) override;
    Result LightEnable(std::uint32_t index, bool enable) override;
    Result SetStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t offset,
                           std::uint32_t stride) override;
    Result Clear(std::uint32_t colour, float z) override;
    Result BeginScene() override;
    Result EndScene() override;
    Result DrawScreenTriangles(const ScreenVertex* vertices, std::uint32_t count) override;
    Result DrawSceneTriangles(const SceneVertex* vertices, std::uint32_t count) override;
    Result CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t format,
                         const std::uint32_t* argb, std::unique_ptr<Texture>& texture) override;
    Result CreateVertexBuffer(std::uint32_t bytes, std::unique_ptr<VertexBuffer>& buffer) override;
    Result CreateEffect(const std::string& name, std::unique_ptr<Effect>& effect) override;
    Result CreateRenderTarget(std::uint32_t width, std::uint32_t height, std::uint32_t format,
                              std::unique_ptr<Texture>& target) override;
    Result CreateDepthStencilSurface(std::uint32_t width, std::uint32_t height,
                                     std::uint32_t format,
                                     std::unique_ptr<Texture>& surface) override;
    Result SetRenderTarget(Texture* target) override;
    Result GetRenderTarget(Texture*& target) override;
    Result SetDepthStencilSurface(Texture* surface) override;
    Result GetDepthStencilSurface(Texture*& surface) override;
    Result SetCursorProperties(std::uint32_t width, std::uint32_t height, const std::uint32_t* argb,
                               std::uint32_t hotX, std::uint32_t hotY) override;
    bool ReadPresented(std::vector<std::uint32_t>& argb, std::uint32_t& width,
                       std::uint32_t& height) override;

    // The name a texture, buffer or effect of this device logs under ("texture1").
    static std::string NameOf(const void* object);

private:
    friend class RecordingSystem;
    RecordingDevice** registry = nullptr;
    std::shared_ptr<CallLog> log;
    DeviceCapsRecord caps;
    PresentParameters parameters;
    GammaRamp gammaRamp = GammaRamp::Identity();
    Result lostState = kOk;
    Result nextResetFailure = kOk;
    Result sceneFailure = kOk;
    std::map<std::uint32_t, std::uint32_t> renderStates;
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> stageStates;
    std::map<std::uint32_t, Matrix> transforms;
    Texture* renderTarget = nullptr;
    Texture* depthStencil = nullptr;
    int objects = 0;
};

class RecordingSystem : public GraphicsSystem {
public:
    explicit RecordingSystem(SystemScript script = {},
                             std::shared_ptr<CallLog> log = std::make_shared<CallLog>());
    SystemScript& Script() { return script; }
    CallLog& GetLog() { return *log; }
    const std::shared_ptr<CallLog>& GetSharedLog() const { return log; }
    // The last device created; null before the first.
    RecordingDevice* GetLastDevice() const { return lastDevice; }

    std::uint32_t GetAdapterCount() override;
    Result GetAdapterIdentifier(std::uint32_t adapter, AdapterIdentifier& identifier) override;
    std::uint32_t GetAdapterModeCount(std::uint32_t adapter, std::uint32_t format) override;
    Result EnumAdapterModes(std::uint32_t adapter, std::uint32_t format, std::uint32_t index,
                            DisplayMode& mode) override;
    Result GetAdapterDisplayMode(std::uint32_t adapter, DisplayMode& mode) override;
    Result GetDeviceCaps(std::uint32_t adapter, std::uint32_t type,
                         DeviceCapsRecord& caps) override;
    Result CheckDeviceType(std::uint32_t adapter, std::uint32_t type, std::uint32_t adapterFormat,
                           std::uint32_t backBufferFormat, bool windowed) override;
    Result CheckDeviceFormat(std::uint32_t adapter, std::uint32_t type, std::uint32_t adapterFormat,
                             std::uint32_t usage, std::uint32_t resourceType,
                             std::uint32_t format) override;
    Result CheckDepthStencilMatch(std::uint32_t adapter, std::uint32_t type,
                                  std::uint32_t adapterFormat, std::uint32_t backBufferFormat,
                                  std::uint32_t depthStencilFormat) override;
    Result CheckDeviceMultiSampleType(std::uint32_t adapter, std::uint32_t type,
                                      std::uint32_t format, bool windowed,
                                      std::uint32_t multiSampleType,
                                      std::uint32_t* qualityLevels) override;
    Result CreateDevice(std::uint32_t adapter, std::uint32_t type, std::uintptr_t focusWindow,
                        std::uint32_t behaviourFlags, const PresentParameters& parameters,
                        std::unique_ptr<Device>& device) override;

private:
    const AdapterScript* Adapter(std::uint32_t adapter) const;
    std::vector<DisplayMode> ModesOf(const AdapterScript& adapter, std::uint32_t format) const;

    SystemScript script;
    std::shared_ptr<CallLog> log;
    RecordingDevice* lastDevice = nullptr;
};

} // namespace plat::gl
