/*
 * Imitates a graphics device without drawing: calls that change something are written as lines of
 * text to a shared CallLog. RecordingSystem answers adapter and format questions from its
 * SystemScript and builds a RecordingDevice, handing it the log; the device passes the same log to
 * the textures, buffers and effects it makes, so one list holds the order of calls across them.
 * Objects are logged under names kept in a process-wide table keyed by address, entered at
 * creation and removed at destruction. Render, stage and transform states are stored so that the
 * getters can return them, and getters write no line. The system has to outlive its devices,
 * because a device may clear the system's lastDevice pointer when it is destroyed.
 */
#include "platform/gl/recordingdevice.h"

#include <cstdio>
#include <map>

namespace plat::gl {

namespace {

// Upper-case digits without padding: 64 gives "0x40". The longest result, "0xFFFFFFFF", needs 11
// bytes with its terminator, so 16 are enough.
std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// Names of the objects made by recording devices, in the order they were made.
std::map<const void*, std::string>& ObjectNames() {
    // Built on the first call, so the table exists before any object is named, whatever order
    // other statics start in. All devices share it and it has no lock, so they are to be used from
    // one thread.
    static std::map<const void*, std::string> names;
    return names;
}

// Also serves as render target and depth/stencil surface. It keeps a size but no pixels, and
// shares ownership of the log so that its release can still be logged after the device is gone.
class RecordingTexture : public Texture {
public:
    RecordingTexture(std::shared_ptr<CallLog> log, std::uint32_t width, std::uint32_t height)
        : log(std::move(log)), width(width), height(height) {}
    ~RecordingTexture() override {
        // The name has to be read before the entry is erased, or the line would say "Release
        // unknown". Erasing keeps a later object at the same address from being reported under
        // this name.
        log->Add("Release " + RecordingDevice::NameOf(this));
        ObjectNames().erase(this);
    }
    std::uint32_t GetWidth() const override { return width; }
    std::uint32_t GetHeight() const override { return height; }

private:
    std::shared_ptr<CallLog> log;
    std::uint32_t width;
    std::uint32_t height;
};

// Keeps the size asked for and no vertex data. As with textures, the destructor logs under the
// name first and erases it afterwards.
class RecordingBuffer : public VertexBuffer {
public:
    RecordingBuffer(std::shared_ptr<CallLog> log, std::uint32_t bytes)
        : log(std::move(log)), bytes(bytes) {}
    ~RecordingBuffer() override {
        log->Add("Release " + RecordingDevice::NameOf(this));
        ObjectNames().erase(this);
    }
    std::uint32_t GetSize() const override { return bytes; }

private:
    std::shared_ptr<CallLog> log;
    std::uint32_t bytes;
};

// Accepts any technique or parameter name and answers kOk. Values go into the log at most; none
// are stored, so nothing can be read back from the effect.
class RecordingEffect : public Effect {
public:
    explicit RecordingEffect(std::shared_ptr<CallLog> log) : log(std::move(log)) {}
    // Writes no "Release" line, unlike textures and buffers, so a count of releases does not
    // include effects.
    ~RecordingEffect() override { ObjectNames().erase(this); }
    Result SetTechnique(const std::string& name) override {
        log->Add("Effect.SetTechnique " + name);
        return kOk;
    }
    Result SetTexture(const std::string& name, Texture* texture) override {
        log->Add("Effect.SetTexture " + name + " " + RecordingDevice::NameOf(texture));
        return kOk;
    }
    Result SetVector(const std::string& name, const float value[4]) override {
        char text[128];
        // %g keeps six significant digits and drops trailing zeros: {1, 0.5, 0, 1} gives " 1 0.5 0
        // 1". The leading space separates the numbers from the parameter name.
        std::snprintf(text, sizeof text, " %g %g %g %g", value[0], value[1], value[2], value[3]);
        log->Add("Effect.SetVector " + name + text);
        return kOk;
    }
    // The matrix is left out of the line, so two calls with different matrices log the same text.
    Result SetMatrix(const std::string& name, const Matrix&) override {
        log->Add("Effect.SetMatrix " + name);
        return kOk;
    }
    Result CommitChanges() override {
        log->Add("Effect.CommitChanges");
        return kOk;
    }
    Result Begin(std::uint32_t& passes) override {
        log->Add("Effect.Begin");
        // One pass is reported for any technique, so a caller looping over the passes makes a
        // single BeginPass, with index 0.
        passes = 1;
        return kOk;
    }
    Result BeginPass(std::uint32_t pass) override {
        log->Add("Effect.BeginPass " + std::to_string(pass));
        return kOk;
    }
    Result EndPass() override {
        log->Add("Effect.EndPass");
        return kOk;
    }
    Result End() override {
        log->Add("Effect.End");
        return kOk;
    }

private:
    std::shared_ptr<CallLog> log;
};

// The counter is raised before use and is shared by all kinds of object on one device: a texture,
// a buffer and an effect made in turn become "texture1", "buffer2" and "effect3". Counters are per
// device, so objects of two devices can bear the same name.
std::string Name(const std::string& kind, int& counter, const void* object) {
    const std::string name = kind + std::to_string(++counter);
    ObjectNames()[object] = name;
    return name;
}

} // namespace

std::string CallLog::Text() const {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Searching backwards from position 0 can match only at the start of the line, and the comparison
// adds 1 or 0. A prefix need not end at a word: "SetTexture" also counts "SetTextureStageState"
// lines, while "SetTexture " with a space does not. An empty prefix counts all lines.
int CallLog::Count(const std::string& prefix) const {
    int count = 0;
    for (const std::string& line : lines)
        count += line.rfind(prefix, 0) == 0;
    return count;
}

// The device type and adapter ordinal are not set here; RecordingSystem::GetDeviceCaps fills them
// in for the adapter and type asked about.
DeviceCapsRecord AdapterScript::DefaultCaps() {
    DeviceCapsRecord caps;
    caps.devCaps = 0x10000 | 0x80000; // hardware transform and lighting, rasterisation
    caps.presentationIntervals = 0x80000000 | 1;
    caps.maxTextureWidth = 2048;
    caps.maxTextureHeight = 2048;
    caps.textureCaps = 0x4; // alpha in textures, as the OpenGL device keeps it
    caps.maxSimultaneousTextures = 8;
    caps.maxTextureBlendStages = 8;
    caps.maxStreams = 16;
    caps.maxStreamStride = 255;
    caps.vertexShaderVersion = 0xFFFE0300;
    caps.pixelShaderVersion = 0xFFFF0300;
    return caps;
}

// ---- RecordingDevice ----

RecordingDevice::RecordingDevice(std::shared_ptr<CallLog> log, DeviceCapsRecord caps,
                                 const PresentParameters& parameters)
    : log(std::move(log)), caps(caps), parameters(parameters) {
    // The states of a new device, as Direct3D starts them.
    renderStates = {{kZEnable, 1},  {kZWriteEnable, 1},     {kSrcBlend, 2},        {kDestBlend, 1},
                    {kCullMode, 3}, {kAlphaBlendEnable, 0}, {kClipPlaneEnable, 0}, {kDepthBias, 0}};
    // Written straight into the map rather than through SetTextureStageState, so a new device
    // starts without log lines for its defaults. Stage 0 gets colour operation 4 and alpha
    // operation 2, stages 1 to 7 get 1 for both, and kTexCoordIndex is the stage's own number,
    // such as 3 for stage 3. Eight stages are filled whatever the capabilities say.
    for (std::uint32_t stage = 0; stage < 8; ++stage) {
        stageStates[{stage, kColorOp}] = stage == 0 ? 4 : 1;
        stageStates[{stage, kAlphaOp}] = stage == 0 ? 2 : 1;
        stageStates[{stage, kColorArg1}] = 2;
        stageStates[{stage, kColorArg2}] = 1;
        stageStates[{stage, kAlphaArg1}] = 2;
        stageStates[{stage, kAlphaArg2}] = 1;
        stageStates[{stage, kTexCoordIndex}] = stage;
        stageStates[{stage, kTextureTransformFlags}] = 0;
    }
}

RecordingDevice::~RecordingDevice() {
    log->Add("Release device");
    // The registry is the lastDevice field of the system that made this device, or null if the
    // device was constructed directly. It is cleared only while it still points here: if device A
    // is followed by device B, destroying A leaves the pointer to B. Destroying B then makes it
    // null; it does not go back to A.
    if (registry && *registry == this)
        *registry = nullptr;
}

// Gives "none" for null and "unknown" for an address not in the table, such as an object from
// another implementation. The pointer is used only as a key and is not dereferenced.
std::string RecordingDevice::NameOf(const void* object) {
    if (!object)
        return "none";
    const auto found = ObjectNames().find(object);
    return found == ObjectNames().end() ? "unknown" : found->second;
}

Result RecordingDevice::TestCooperativeLevel() {
    log->Add("TestCooperativeLevel");
    return lostState;
}

// The line is logged before the outcome is decided, so refused resets appear too. Only success
// replaces the parameters; render states, stage states, transforms and targets keep their values
// either way.
Result RecordingDevice::Reset(const PresentParameters& given) {
    log->Add("Reset " + std::to_string(given.backBufferWidth) + "x" +
             std::to_string(given.backBufferHeight) + (given.windowed ? " windowed" : " full"));
    // The scripted failure comes first and is used up even while the device is lost. With the
    // state at kDeviceNotReset and one failure set, the first Reset answers that code and leaves
    // the state alone; the second answers kOk and clears it.
    if (nextResetFailure != kOk) {
        const Result failure = nextResetFailure;
        nextResetFailure = kOk;
        return failure;
    }
    // A lost device cannot be reset: the test has to move it to kDeviceNotReset with SetLostState
    // first.
    if (lostState == kDeviceLost)
        return kDeviceLost;
    lostState = kOk;
    parameters = given;
    return kOk;
}

// Logged whether or not the device is lost, so counting "Present" lines counts attempts, not
// successes.
Result RecordingDevice::Present() {
    log->Add("Present");
    return lostState == kOk ? kOk : kDeviceLost;
}

void RecordingDevice::SetGammaRamp(const GammaRamp& ramp) {
    // The whole ramp is kept for GetGammaRamp. Ramps that differ only below entry 255 log the same
    // line, so a finer comparison has to read the ramp back.
    gammaRamp = ramp;
    log->Add("SetGammaRamp " + std::to_string(ramp.red[255]) + " " +
             std::to_string(ramp.green[255]) + " " + std::to_string(ramp.blue[255]));
}

Result RecordingDevice::GetDeviceCaps(DeviceCapsRecord& answer) {
    // These are the capabilities given at construction; later changes to the system's script do
    // not reach an existing device.
    answer = caps;
    return kOk;
}

Result RecordingDevice::GetBackBufferDesc(std::uint32_t& width, std::uint32_t& height,
                                          std::uint32_t& format) {
    // Echoes the parameters of the constructor or of the last successful Reset. Nothing is filled
    // in, so a width of 0 comes back as 0.
    width = parameters.backBufferWidth;
    height = parameters.backBufferHeight;
    format = parameters.backBufferFormat;
    return kOk;
}

Result RecordingDevice::SetRenderState(std::uint32_t state, std::uint32_t value) {
    // Logged even if the value is already set, which lets a test see redundant calls. Any state
    // number is accepted.
    log->Add("SetRenderState " + std::to_string(state) + " " + std::to_string(value));
    renderStates[state] = value;
    return kOk;
}

Result RecordingDevice::GetRenderState(std::uint32_t state, std::uint32_t& value) {
    // A state that was never set reads as 0, because the map's index operator inserts a zero
    // entry.
    value = renderStates[state];
    return kOk;
}

Result RecordingDevice::SetTextureStageState(std::uint32_t stage, std::uint32_t state,
                                             std::uint32_t value) {
    // Floats given to the bump states are logged as their bit patterns.
    const bool floatState = (state >= kBumpEnvMat00 && state <= kBumpEnvMat11) ||
                            state == kBumpEnvLScale || state == kBumpEnvLOffset;
    // The float 1.0 arrives as the integer 1065353216 and is logged as "0x3F800000". The other
    // states are logged in decimal.
    log->Add("SetTextureStageState " + std::to_string(stage) + " " + std::to_string(state) + " " +
             (floatState ? Hex(value) : std::to_string(value)));
    stageStates[{stage, state}] = value;
    return kOk;
}

Result RecordingDevice::GetTextureStageState(std::uint32_t stage, std::uint32_t state,
                                             std::uint32_t& value) {
    // A stage and state pair that was never set reads as 0, including stages from 8 upwards.
    value = stageStates[{stage, state}];
    return kOk;
}

Result RecordingDevice::SetSamplerState(std::uint32_t stage, std::uint32_t state,
                                        std::uint32_t value) {
    // Sampler states are only logged; the device keeps no copy.
    log->Add("SetSamplerState " + std::to_string(stage) + " " + std::to_string(state) + " " +
             std::to_string(value));
    return kOk;
}

Result RecordingDevice::SetTexture(std::uint32_t stage, Texture* texture) {
    log->Add("SetTexture " + std::to_string(stage) + " " + NameOf(texture));
    return kOk;
}

// The line holds only the state number. A test that needs the matrix itself reads it through
// GetTransform.
Result RecordingDevice::SetTransform(std::uint32_t state, const Matrix& matrix) {
    log->Add("SetTransform " + std::to_string(state));
    transforms[state] = matrix;
    return kOk;
}

Result RecordingDevice::GetTransform(std::uint32_t state, Matrix& matrix) {
    // Looks the state up without inserting, so that a transform never set answers the identity
    // matrix.
    const auto found = transforms.find(state);
    matrix = found == transforms.end() ? Matrix::Identity() : found->second;
    return kOk;
}

Result RecordingDevice::SetFVF(std::uint32_t format) {
    log->Add("SetFVF " + Hex(format));
    return kOk;
}

Result RecordingDevice::SetClipPlane(std::uint32_t index, const std::array<float, 4>& plane) {
    // The plane is gathered into one string so that the call stays a single log entry.
    std::string line = "SetClipPlane " + std::to_string(index);
    char number[32];
    for (const float value : plane) {
        std::snprintf(number, sizeof number, " %g", double(value));
        line += number;
    }
    log->Add(line);
    return kOk;
}

// Only the diffuse colour and the power reach the log, so a change to other parts of the material
// cannot be seen there.
Result RecordingDevice::SetMaterial(const Material& material) {
    std::string line = "SetMaterial";
    char number[32];
    for (const float value : material.diffuse) {
        std::snprintf(number, sizeof number, " %g", double(value));
        line += number;
    }
    std::snprintf(number, sizeof number, " %g", double(material.power));
    log->Add(line + number);
    return kOk;
}

// Only the slot, type and three attenuations are logged; other properties of the light leave no
// trace.
Result RecordingDevice::SetLight(std::uint32_t index, const Light& light) {
    char text[128];
    std::snprintf(text, sizeof text, "SetLight %u %u %g %g %g", index, light.type,
                  double(light.attenuation0), double(light.attenuation1),
                  double(light.attenuation2));
    log->Add(text);
    return kOk;
}

Result RecordingDevice::LightEnable(std::uint32_t index, bool enable) {
    log->Add("LightEnable " + std::to_string(index) + " " + (enable ? "1" : "0"));
    return kOk;
}

// The byte offset is accepted but not logged. Buffer "buffer2" on stream 0 with stride 32 gives
// "SetStreamSource 0 buffer2 32", and a null buffer is logged as "none".
Result RecordingDevice::SetStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t,
                                        std::uint32_t stride) {
    log->Add("SetStreamSource " + std::to_string(stream) + " " + NameOf(buffer) + " " +
             std::to_string(stride));
    return kOk;
}

// The depth value is ignored and does not appear in the line.
Result RecordingDevice::Clear(std::uint32_t colour, float) {
    log->Add("Clear " + Hex(colour));
    return kOk;
}

Result RecordingDevice::BeginScene() {
    log->Add("BeginScene");
    // Unlike the failure for Reset, this code is not used up: it is answered until FailScenes sets
    // another. The line is logged even when the scene fails to begin.
    return sceneFailure;
}

Result RecordingDevice::EndScene() {
    log->Add("EndScene");
    return kOk;
}

// The vertices are not read, here or in DrawSceneTriangles; only the count is logged, as given.
Result RecordingDevice::DrawScreenTriangles(const ScreenVertex*, std::uint32_t count) {
    log->Add("DrawScreenTriangles " + std::to_string(count));
    return kOk;
}

Result RecordingDevice::DrawSceneTriangles(const SceneVertex*, std::uint32_t count) {
    log->Add("DrawSceneTriangles " + std::to_string(count));
    return kOk;
}

Result RecordingDevice::CreateTexture(std::uint32_t width, std::uint32_t height,
                                      std::uint32_t format, const std::uint32_t*,
                                      std::unique_ptr<Texture>& texture) {
    auto made = std::make_unique<RecordingTexture>(log, width, height);
    // Name enters the texture in the table while the line is being built, so later calls can log
    // it. The pixels given are ignored.
    log->Add("CreateTexture " + Name("texture", objects, made.get()) + " " + std::to_string(width) +
             "x" + std::to_string(height) + " " + std::to_string(format));
    // If the caller's pointer still held a texture, that one is destroyed by this assignment, so
    // its "Release" line follows the "CreateTexture" line.
    texture = std::move(made);
    return kOk;
}

Result RecordingDevice::CreateVertexBuffer(std::uint32_t bytes,
                                           std::unique_ptr<VertexBuffer>& buffer) {
    auto made = std::make_unique<RecordingBuffer>(log, bytes);
    log->Add("CreateVertexBuffer " + Name("buffer", objects, made.get()) + " " +
             std::to_string(bytes));
    buffer = std::move(made);
    return kOk;
}

// The effect name is only logged and nothing is loaded, so any name succeeds. Later lines refer to
// the object by its generated name, such as "effect3".
Result RecordingDevice::CreateEffect(const std::string& name, std::unique_ptr<Effect>& effect) {
    auto made = std::make_unique<RecordingEffect>(log);
    log->Add("CreateEffect " + Name("effect", objects, made.get()) + " " + name);
    effect = std::move(made);
    return kOk;
}

Result RecordingDevice::CreateRenderTarget(std::uint32_t width, std::uint32_t height,
                                           std::uint32_t format, std::unique_ptr<Texture>& target) {
    // A target is an ordinary RecordingTexture and takes the next "texture" number; only its
    // creation line tells it from a plain texture.
    auto made = std::make_unique<RecordingTexture>(log, width, height);
    log->Add("CreateRenderTarget " + Name("texture", objects, made.get()) + " " +
             std::to_string(width) + "x" + std::to_string(height) + " " + std::to_string(format));
    target = std::move(made);
    return kOk;
}

Result RecordingDevice::CreateDepthStencilSurface(std::uint32_t width, std::uint32_t height,
                                                  std::uint32_t format,
                                                  std::unique_ptr<Texture>& surface) {
    // The surface is named "texture" as well, since the interface hands it out as a Texture.
    auto made = std::make_unique<RecordingTexture>(log, width, height);
    log->Add("CreateDepthStencilSurface " + Name("texture", objects, made.get()) + " " +
             std::to_string(width) + "x" + std::to_string(height) + " " + std::to_string(format));
    surface = std::move(made);
    return kOk;
}

Result RecordingDevice::SetRenderTarget(Texture* target) {
    log->Add("SetRenderTarget " + NameOf(target));
    // The pointer is borrowed and stays until the next SetRenderTarget, even if the texture is
    // destroyed, so the caller must set another target before releasing this one. It is null until
    // first set.
    renderTarget = target;
    return kOk;
}

Result RecordingDevice::GetRenderTarget(Texture*& target) {
    target = renderTarget;
    return kOk;
}

Result RecordingDevice::SetDepthStencilSurface(Texture* surface) {
    log->Add("SetDepthStencilSurface " + NameOf(surface));
    // Borrowed under the same rule as the render target. Null is accepted and logged as "none".
    depthStencil = surface;
    return kOk;
}

Result RecordingDevice::GetDepthStencilSurface(Texture*& surface) {
    surface = depthStencil;
    return kOk;
}

Result RecordingDevice::SetCursorProperties(std::uint32_t width, std::uint32_t height,
                                            const std::uint32_t*, std::uint32_t hotX,
                                            std::uint32_t hotY) {
    log->Add("SetCursorProperties " + std::to_string(width) + "x" + std::to_string(height) + " " +
             std::to_string(hotX) + " " + std::to_string(hotY));
    return kOk;
}

// There is no image to return, so the answer is false and the three outputs are left untouched.
bool RecordingDevice::ReadPresented(std::vector<std::uint32_t>&, std::uint32_t&, std::uint32_t&) {
    return false;
}

// ---- RecordingSystem ----

RecordingSystem::RecordingSystem(SystemScript script, std::shared_ptr<CallLog> log)
    : script(std::move(script)), log(std::move(log)) {}

// Null for an index past the end is how the callers detect an unknown adapter. The pointer leads
// into the script's vector, so it is used within one call and not kept; changes made through
// Script() take effect at the next query.
const AdapterScript* RecordingSystem::Adapter(std::uint32_t adapter) const {
    return adapter < script.adapters.size() ? &script.adapters[adapter] : nullptr;
}

// Keeps the script's order. Mode indices count only within one format: if the second of three
// scripted modes has another format, index 1 means the third.
std::vector<DisplayMode> RecordingSystem::ModesOf(const AdapterScript& adapter,
                                                  std::uint32_t format) const {
    std::vector<DisplayMode> modes;
    for (const DisplayMode& mode : adapter.modes)
        if (mode.format == format)
            modes.push_back(mode);
    return modes;
}

std::uint32_t RecordingSystem::GetAdapterCount() {
    return std::uint32_t(script.adapters.size());
}

Result RecordingSystem::GetAdapterIdentifier(std::uint32_t adapter, AdapterIdentifier& identifier) {
    const AdapterScript* found = Adapter(adapter);
    if (!found)
        return kInvalidCall;
    identifier = found->identifier;
    return kOk;
}

std::uint32_t RecordingSystem::GetAdapterModeCount(std::uint32_t adapter, std::uint32_t format) {
    const AdapterScript* found = Adapter(adapter);
    // An unknown adapter has 0 modes rather than an error. For a known one, the indices from 0 to
    // the count less 1 are valid in EnumAdapterModes for the same format.
    return found ? std::uint32_t(ModesOf(*found, format).size()) : 0;
}

Result RecordingSystem::EnumAdapterModes(std::uint32_t adapter, std::uint32_t format,
                                         std::uint32_t index, DisplayMode& mode) {
    const AdapterScript* found = Adapter(adapter);
    if (!found)
        return kInvalidCall;
    const std::vector<DisplayMode> modes = ModesOf(*found, format);
    // The index is checked against the filtered list, not the adapter's full one. On failure the
    // caller's mode is left as it was.
    if (index >= modes.size())
        return kInvalidCall;
    mode = modes[index];
    return kOk;
}

Result RecordingSystem::GetAdapterDisplayMode(std::uint32_t adapter, DisplayMode& mode) {
    const AdapterScript* found = Adapter(adapter);
    if (!found)
        return kInvalidCall;
    mode = found->desktop;
    return kOk;
}

Result RecordingSystem::GetDeviceCaps(std::uint32_t adapter, std::uint32_t type,
                                      DeviceCapsRecord& caps) {
    const AdapterScript* found = Adapter(adapter);
    if (!found)
        return kInvalidCall;
    // An unknown adapter answers kInvalidCall, but a type missing from deviceTypes answers
    // kNotAvailable. CreateDevice relies on this search to refuse types the adapter does not
    // offer.
    for (std::uint32_t offered : found->deviceTypes)
        if (offered == type) {
            caps = found->caps;
            // These two are set after the copy, which would otherwise overwrite them with the
            // script's values.
            caps.deviceType = type;
            caps.adapterOrdinal = adapter;
            return kOk;
        }
    return kNotAvailable;
}

// Only the adapter and back-buffer format decide. An unknown adapter answers kNotAvailable here,
// not kInvalidCall as in CheckDeviceFormat.
Result RecordingSystem::CheckDeviceType(std::uint32_t adapter, std::uint32_t, std::uint32_t,
                                        std::uint32_t backBufferFormat, bool) {
    const AdapterScript* found = Adapter(adapter);
    return found && found->backBufferFormats.count(backBufferFormat) ? kOk : kNotAvailable;
}

Result RecordingSystem::CheckDeviceFormat(std::uint32_t adapter, std::uint32_t, std::uint32_t,
                                          std::uint32_t usage, std::uint32_t,
                                          std::uint32_t format) {
    const AdapterScript* found = Adapter(adapter);
    if (!found)
        return kInvalidCall;
    // The order of the tests picks the set to search. Usage 2 looks in depthFormats whatever the
    // format; otherwise format 61 looks in bumpFormats, and kX8R8G8B8 falls through to
    // blendableFormats. A format listed in the wrong set for its usage is therefore refused.
    if (usage == 2) // depth/stencil
        return found->depthFormats.count(format) ? kOk : kNotAvailable;
    if (format >= 60 && format <= 62)
        return found->bumpFormats.count(format) ? kOk : kNotAvailable;
    return found->blendableFormats.count(format) ? kOk : kNotAvailable;
}

Result RecordingSystem::CheckDepthStencilMatch(std::uint32_t adapter, std::uint32_t, std::uint32_t,
                                               std::uint32_t, std::uint32_t depthStencilFormat) {
    const AdapterScript* found = Adapter(adapter);
    // The back-buffer format is not considered: a depth format listed for the adapter matches all
    // of them.
    return found && found->depthFormats.count(depthStencilFormat) ? kOk : kNotAvailable;
}

Result RecordingSystem::CheckDeviceMultiSampleType(std::uint32_t adapter, std::uint32_t,
                                                   std::uint32_t format, bool,
                                                   std::uint32_t multiSampleType,
                                                   std::uint32_t* qualityLevels) {
    const AdapterScript* found = Adapter(adapter);
    if (!found)
        return kInvalidCall;
    // Checked before the general list, so a type can be allowed for colour but refused for depth.
    // With types {{0, 1}, {4, 2}} and conflicts {4}, type 4 succeeds with 2 quality levels for
    // kX8R8G8B8 and is refused for kD24S8.
    if (found->depthFormats.count(format) &&
        found->depthMultiSampleConflicts.count(multiSampleType))
        return kNotAvailable;
    const auto type = found->multiSampleTypes.find(multiSampleType);
    if (type == found->multiSampleTypes.end())
        return kNotAvailable;
    // The caller may pass null if it does not need the levels. They are written only on success.
    if (qualityLevels)
        *qualityLevels = type->second;
    return kOk;
}

Result RecordingSystem::CreateDevice(std::uint32_t adapter, std::uint32_t type, std::uintptr_t,
                                     std::uint32_t behaviourFlags,
                                     const PresentParameters& parameters,
                                     std::unique_ptr<Device>& device) {
    // Logged before any check, so failed attempts show up and a test can follow the order of
    // fallbacks. A line reads like "CreateDevice 0 1 0x40 1024x768 windowed ms0".
    log->Add("CreateDevice " + std::to_string(adapter) + " " + std::to_string(type) + " " +
             Hex(behaviourFlags) + " " + std::to_string(parameters.backBufferWidth) + "x" +
             std::to_string(parameters.backBufferHeight) +
             (parameters.windowed ? " windowed" : " full") + " ms" +
             std::to_string(parameters.multiSampleType));
    // Looked up by device type alone, ahead of the adapter check, so a scripted code is answered
    // even for an unknown adapter.
    const auto failing = script.failingCreation.find(type);
    if (failing != script.failingCreation.end())
        return failing->second;
    DeviceCapsRecord caps;
    // Failure codes are negative. An unknown adapter and a type that is not offered both end as
    // kNotAvailable here.
    if (GetDeviceCaps(adapter, type, caps) < 0)
        return kNotAvailable;
    auto made = std::make_unique<RecordingDevice>(log, caps, parameters);
    // Has to come before the assignment to the caller's pointer. If that pointer still owns an
    // older device, the assignment destroys it, and its destructor then finds lastDevice already
    // pointing to the new one and leaves it alone. The system does not own the device. A failed
    // creation returns earlier, so lastDevice keeps its previous value.
    lastDevice = made.get();
    made->registry = &lastDevice;
    device = std::move(made);
    return kOk;
}

} // namespace plat::gl
