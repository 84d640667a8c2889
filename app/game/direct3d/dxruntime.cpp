/*
 * Gives the program one shared access point to the 3-D system, the sound system and the device's
 * state. Both systems come from loaders handed to the constructor; textures are kept by name, and
 * state settings are remembered so that repeats need not reach the device. The stage setters go
 * through SetStageState, and the numbered presets are built from those setters in ApplyPreset.
 * SyncStateCache reads much of the remembered state back, for use after something else has changed
 * the device. Effect parameters are set one by one and then passed on by CommitEffectChanges.
 */
#include "app/game/direct3d/dxruntime.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/game/direct3d/mediafiles.h"
#include "platform/gl/egldevice.h"

#include <cstring>

using plat::gl::Effect;
using plat::gl::GraphicsSystem;
using plat::gl::kAdaptiveTessY;
using plat::gl::kAlphaArg1;
using plat::gl::kAlphaArg2;
using plat::gl::kAlphaBlendEnable;
using plat::gl::kAlphaOp;
using plat::gl::kBumpEnvLOffset;
using plat::gl::kBumpEnvLScale;
using plat::gl::kBumpEnvMat00;
using plat::gl::kBumpEnvMat01;
using plat::gl::kBumpEnvMat10;
using plat::gl::kBumpEnvMat11;
using plat::gl::kClipPlaneEnable;
using plat::gl::kColorArg1;
using plat::gl::kColorArg2;
using plat::gl::kColorOp;
using plat::gl::kCullMode;
using plat::gl::kDepthBias;
using plat::gl::kDestBlend;
using plat::gl::kEglLibraryName;
using plat::gl::kFail;
using plat::gl::kFormatUnknown;
using plat::gl::kMultisampleAntialias;
using plat::gl::kOk;
using plat::gl::kProjection;
using plat::gl::kSrcBlend;
using plat::gl::kTexCoordIndex;
using plat::gl::kTexture0;
using plat::gl::kTextureTransformFlags;
using plat::gl::kView;
using plat::gl::kWorld;
using plat::gl::kZEnable;
using plat::gl::kZWriteEnable;
using plat::gl::Matrix;
using plat::gl::OpenEglSystem;
using plat::gl::Result;
using plat::gl::VertexBuffer;

// The program's run-time object.
DXRuntime* theDXRuntime = nullptr;

DXRuntime* GetDXRuntime() {
    return theDXRuntime;
}

// Stores the bare pointer without taking ownership; whoever owns the object must set null here
// before destroying it, since GetDXRuntime hands out whatever is stored.
void SetDXRuntime(DXRuntime* runtime) {
    theDXRuntime = runtime;
}

// Returns the code unchanged, so a caller can show the text and pass the failure on in one return
// statement. Without a feedback manager the box is left out and the code still comes back.
std::int32_t ReportDXError(const SString& text, std::int32_t code) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(text);
    return code;
}

// The same name the default device loader opens, so the failure text in LoadLibraries quotes the
// library that was tried.
SString HelperLibraryName() {
    return SString(kEglLibraryName);
}

namespace {

// Texture-stage arguments and operations the presets use.
constexpr std::uint32_t kDiffuse = 0;
constexpr std::uint32_t kCurrent = 1;
constexpr std::uint32_t kTextureArg = 2;
constexpr std::uint32_t kDisable = 1;
constexpr std::uint32_t kSelectArg1 = 2;
constexpr std::uint32_t kSelectArg2 = 3;
constexpr std::uint32_t kModulate = 4;
constexpr std::uint32_t kAdd = 7;
constexpr std::uint32_t kAddSigned = 8;
constexpr std::uint32_t kAddSmooth = 11;
constexpr std::uint32_t kBumpEnvMapLuminance = 23;
constexpr std::uint32_t kCameraSpaceNormal = 0x10000;
constexpr std::uint32_t kCount2 = 2;
constexpr std::uint32_t kFourCcAtoc = 0x434F5441;
constexpr std::uint32_t kFourCcSsaa = 0x41415353;

// Stage states travel as 32-bit integers, so a float is passed by its bit pattern, not by its
// converted value: 1.0f becomes 0x3F800000, not 1. The memcpy avoids reading a float through an
// integer pointer, which C++ leaves undefined.
std::uint32_t FloatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

// The default loaders open the real libraries; the other constructor accepts replacements. Nothing
// is loaded here, as the loaders run only from LoadLibraries and CreateDirectSound.
DXRuntime::DXRuntime()
    : DXRuntime([](std::string& failure) { return OpenEglSystem(kEglLibraryName, &failure); },
                [] { return plat::OpenSoundSystem(); }) {}

DXRuntime::DXRuntime(DeviceLoader deviceLoader, SoundLoader soundLoader)
    : deviceLoader(std::move(deviceLoader)), soundLoader(std::move(soundLoader)),
      transform(std::make_unique<std::array<Matrix, kTransforms>>()) {
    // kNoValue marks a stage state as not yet known, so the first real value differs from it and
    // goes to the device.
    for (StageCache* cache : {&colorArg1, &colorArg2, &alphaArg1, &alphaArg2, &colorOp, &alphaOp,
                              &textureTransformFlags, &texCoordIndex})
        cache->fill(kNoValue);
    // The transforms start as the identity instead of an unknown mark: an identity set first
    // counts as already in place and is not sent.
    transform->fill(Matrix::Identity());
    // The sound layer reports its failed steps in the program's error box.
    plat::SetSoundErrorReporter([](const std::string& step, plat::SoundResult code) {
        // The lambda captures nothing, so it does not depend on this object; the code goes back to
        // the sound layer unchanged.
        return ReportDXError(SString(step.c_str()), code);
    });
}

DXRuntime::~DXRuntime() {
    plat::SetSoundErrorReporter({});
    // The cached textures belong to a device the scene has released by now; their owner
    // empties the cache before (ReleaseTextureCache), and whatever is left goes first.
    textureCache.clear();
    direct3D.reset();
    directSound.reset();
}

// ---- Loading ----

bool DXRuntime::EnsureLoaded() {
    // Windows 95 is refused before any loading is tried. Without a system-info object the check is
    // passed over.
    if (const SystemInfo* system = GetSystemInfo(); system && system->IsWindows95())
        return false;
    if (!loadAttempted)
        LoadLibraries();
    loadAttempted = true;
    // True means that loading has been attempted, not that it worked: after a failed load direct3D
    // is null, and later calls still answer true without trying again.
    return true;
}

// Runs the loader on every call; the latch that limits it to one attempt is in EnsureLoaded. An
// empty loader counts as a failure with an empty reason.
GraphicsSystem* DXRuntime::LoadLibraries() {
    std::string failure;
    direct3D = deviceLoader ? deviceLoader(failure) : nullptr;
    if (direct3D)
        return direct3D.get();
    debugText +=
        "Couldn't LoadLibrary " + std::string(HelperLibraryName().GetStr()) + ": " + failure + "\n";
    if (showHelperMessage) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowInfo(kMissingLibraryMessage);
        // Cleared even when no feedback manager could show the message, so a later failure adds
        // only to debugText.
        showHelperMessage = false;
    }
    return nullptr;
}

// ---- Sound ----

void DXRuntime::CreateDirectSound() {
    // One attempt only: a failed load leaves directSound null but soundAttempted set, so later
    // calls return at once.
    if (soundAttempted || directSound)
        return;
    soundAttempted = true;
    directSound = soundLoader ? soundLoader() : nullptr;
}

// Resets the latch along with the object, so CreateDirectSound can load sound again afterwards.
// After a failed attempt there is no object, and the latch stays set.
void DXRuntime::ReleaseDirectSound() {
    if (!soundAttempted || !directSound)
        return;
    soundAttempted = false;
    directSound.reset();
}

// ---- Textures ----

Result DXRuntime::LoadTextureCached(const SString& name, plat::gl::Texture*& out) {
    // An empty name counts as success and leaves the caller's pointer as it was, so the caller
    // should initialise it.
    if (name.Len() == 0)
        return kOk;
    const auto found = textureCache.find(name);
    if (found != textureCache.end()) {
        // The cache keeps ownership; the caller's pointer is valid until ReleaseTextureCache or
        // the destructor empties the cache.
        out = found->second.get();
        return kOk;
    }
    std::unique_ptr<plat::gl::Texture> texture;
    const Result result = CreateTextureFromFile(device, name, texture, kFormatUnknown);
    // Negative results are failures. A success code that comes without a texture is turned into
    // kFail, so success for a non-empty name always means a usable pointer. Failures are not
    // cached, and the next request tries the file again.
    if (result < 0 || !texture) {
        out = nullptr;
        return result < 0 ? result : kFail;
    }
    // The pointer is taken before the move, which leaves the local unique_ptr empty.
    out = texture.get();
    textureCache[name] = std::move(texture);
    return result;
}

// Destroys the textures, so every pointer LoadTextureCached handed out becomes invalid.
void DXRuntime::ReleaseTextureCache() {
    textureCache.clear();
}

// ---- Small services ----

Result DXRuntime::SetMultisampleAntialias(bool on) {
    // A missing device is an error here, whereas the cached setters below answer kOk without one.
    return device ? device->SetRenderState(kMultisampleAntialias, on ? 1 : 0) : kFail;
}

Result DXRuntime::SetTransparencyAntialias(bool on) {
    if (!device)
        return kFail;
    if (!on)
        return device->SetRenderState(kAdaptiveTessY, 0);
    device->SetRenderState(kAdaptiveTessY, kFourCcAtoc);
    return device->SetRenderState(kAdaptiveTessY, kFourCcSsaa);
}

// ---- Render-state cache ----

Result DXRuntime::SetStageState(StageCache& cache, std::uint32_t state, std::uint32_t stage,
                                std::uint32_t value) {
    // An out-of-range stage is ignored and reported as kOk, like a repeated value. The range test
    // must come first, because it guards the array access.
    if (stage >= kStages || cache[stage] == value)
        return kOk;
    // Remembered before the call and whatever the device answers, so setting the same value again
    // does not repeat a failed call.
    cache[stage] = value;
    return device ? device->SetTextureStageState(stage, state, value) : kOk;
}

Result DXRuntime::SetColorArg1(std::uint32_t stage, std::uint32_t value) {
    return SetStageState(colorArg1, kColorArg1, stage, value);
}
Result DXRuntime::SetColorArg2(std::uint32_t stage, std::uint32_t value) {
    return SetStageState(colorArg2, kColorArg2, stage, value);
}
Result DXRuntime::SetColorOp(std::uint32_t stage, std::uint32_t value) {
    return SetStageState(colorOp, kColorOp, stage, value);
}
Result DXRuntime::SetAlphaArg1(std::uint32_t stage, std::uint32_t value) {
    return SetStageState(alphaArg1, kAlphaArg1, stage, value);
}
Result DXRuntime::SetAlphaArg2(std::uint32_t stage, std::uint32_t value) {
    return SetStageState(alphaArg2, kAlphaArg2, stage, value);
}
Result DXRuntime::SetAlphaOp(std::uint32_t stage, std::uint32_t value) {
    return SetStageState(alphaOp, kAlphaOp, stage, value);
}
Result DXRuntime::SetTexCoordIndex(std::uint32_t stage, std::uint32_t value) {
    return SetStageState(texCoordIndex, kTexCoordIndex, stage, value);
}
Result DXRuntime::SetTextureTransformFlags(std::uint32_t stage, std::uint32_t value) {
    return SetStageState(textureTransformFlags, kTextureTransformFlags, stage, value);
}

Result DXRuntime::SetTexture(std::uint32_t stage, plat::gl::Texture* texture) {
    // Without a device nothing is remembered, so the same texture is still sent once a device
    // exists. The range test again protects the array access.
    if (stage >= kStages || stageTexture[stage] == texture || !device)
        return kOk;
    stageTexture[stage] = texture;
    return device->SetTexture(stage, texture);
}

void DXRuntime::SetTransform(std::uint32_t state, const Matrix& matrix) {
    // States beyond the table are ignored altogether; the others reach the device only when the
    // matrix differs.
    if (state >= kTransforms || (*transform)[state] == matrix)
        return;
    if (device)
        device->SetTransform(state, matrix);
    (*transform)[state] = matrix;
}

// Also refreshes the remembered matrix, so the next SetTransform compares against what the device
// really holds. States outside the table are still read from the device but not remembered.
void DXRuntime::GetTransform(std::uint32_t state, Matrix& matrix) {
    if (device)
        device->GetTransform(state, matrix);
    if (state < kTransforms)
        (*transform)[state] = matrix;
}

// Keeps no memory of its own; the setters that use it compare with their own members first.
Result DXRuntime::SetRenderState(std::uint32_t state, std::uint32_t value) {
    return device ? device->SetRenderState(state, value) : kOk;
}

// Sends only what changes and returns the result of the last call sent, or kOk if none was needed.
// With blending off and factors 5 and 1 already remembered, SetAlphaBlend(true, 5, 1) sends just
// the enable state; a second identical call sends nothing.
Result DXRuntime::SetAlphaBlend(bool enable, std::uint32_t src, std::uint32_t dest) {
    Result result = kOk;
    if (!alphaBlendEnabled) {
        if (!enable)
            return kOk;
        result = SetRenderState(kAlphaBlendEnable, 1);
    } else if (!enable) {
        // The factors are neither sent nor forgotten on switching off, so src and dest do not
        // matter when enable is false.
        alphaBlendEnabled = false;
        return SetRenderState(kAlphaBlendEnable, 0);
    }
    if (src != srcBlend) {
        result = SetRenderState(kSrcBlend, src);
        srcBlend = src;
    }
    if (dest != destBlend) {
        result = SetRenderState(kDestBlend, dest);
        destBlend = dest;
    }
    alphaBlendEnabled = true;
    return result;
}

// This setter and those down to SetClipPlaneEnable drop a value equal to the remembered one, and
// otherwise update the member before sending, whatever the device answers.
void DXRuntime::SetZWriteEnable(bool on) {
    if (zWriteEnable == std::uint32_t(on))
        return;
    zWriteEnable = on;
    SetRenderState(kZWriteEnable, on);
}

void DXRuntime::SetZEnable(std::uint32_t value) {
    if (zEnable == value)
        return;
    zEnable = std::uint8_t(value);
    SetRenderState(kZEnable, value);
}

void DXRuntime::SetCullMode(std::uint32_t value) {
    if (cullMode == value)
        return;
    cullMode = value;
    SetRenderState(kCullMode, value);
}

void DXRuntime::SetDepthBias(std::uint32_t value) {
    if (depthBias == value)
        return;
    depthBias = value;
    SetRenderState(kDepthBias, value);
}

void DXRuntime::SetClipPlaneEnable(std::uint32_t mask) {
    if (clipPlaneEnable == mask)
        return;
    clipPlaneEnable = mask;
    SetRenderState(kClipPlaneEnable, mask);
}

void DXRuntime::SetFVF(std::uint32_t format) {
    if (vertexFormat == format)
        return;
    vertexFormat = format;
    // The format is remembered even without a device; only the call is left out.
    if (device)
        device->SetFVF(format);
}

void DXRuntime::SetStreamSource0(VertexBuffer* buffer, std::uint32_t stride) {
    if (streamSource0 == buffer)
        return;
    streamSource0 = buffer;
    if (device)
        device->SetStreamSource(0, buffer, 0, stride);
}

// Maps x and y from -1..1 to texture coordinates 0..1 and flips y, since v grows downwards. With
// row vectors, (-1, 1) becomes (0, 0) and (1, -1) becomes (1, 1); row 3 adds the half offsets.
// Presets 2 and 3 use it to turn a normal into a position in a texture.
Matrix DXRuntime::TextureProjection() {
    Matrix projection;
    projection.m[0][0] = 0.5f;
    projection.m[1][1] = -0.5f;
    projection.m[2][2] = 1;
    projection.m[3][0] = 0.5f;
    projection.m[3][1] = 0.5f;
    projection.m[3][3] = 1;
    return projection;
}

// Bypasses the stage cache, so these values are sent each time a preset is applied.
Result DXRuntime::SetDirect(std::uint32_t stage, std::uint32_t state, float value) {
    return device ? device->SetTextureStageState(stage, state, FloatBits(value)) : kOk;
}

// Presets outside 2 to 8 change nothing and come back as the result. So does a repeated preset: a
// second call with 3 returns 3 and sends nothing.
Result DXRuntime::SetTextureStageMode(int preset, std::uint32_t argument) {
    if (preset < 2 || preset > 8)
        return preset;
    // Preset 2 is applied every time because it alone uses the argument, which may differ between
    // calls; the stage cache still filters out unchanged states.
    if (preset != 2 && preset == currentPreset)
        return preset;
    currentPreset = preset;
    return ApplyPreset(preset, argument);
}

// Each case returns the result of its last setter only. Since the setters skip known values,
// moving from one preset to another sends mainly the differences.
Result DXRuntime::ApplyPreset(int preset, std::uint32_t argument) {
    Result r = preset;
    switch (preset) {
    case 2:
        SetColorArg1(0, argument);
        // By Direct3D's rule, current on stage 0 means the diffuse colour, as there is no earlier
        // stage to take a result from.
        SetColorArg2(0, kCurrent);
        SetColorOp(0, kModulate);
        SetAlphaOp(0, kDisable);
        SetColorArg1(1, kTextureArg);
        SetColorArg2(1, kCurrent);
        // Smooth add computes a + b - a * b, so two values of 0.5 give 0.75 and the sum never
        // passes 1.
        SetColorOp(1, kAddSmooth);
        SetAlphaOp(1, kDisable);
        SetColorOp(2, kDisable);
        SetAlphaOp(2, kDisable);
        SetTransform(kTexture0 + 1, TextureProjection());
        SetTextureTransformFlags(1, kCount2);
        // The vertex normal in camera space serves as the texture coordinate of stage 1, and the
        // matrix set above for that stage brings it into 0..1.
        r = SetTexCoordIndex(1, kCameraSpaceNormal);
        break;
    case 3:
        SetTexCoordIndex(0, 0);
        SetColorArg1(0, kTextureArg);
        SetColorArg2(0, kDiffuse);
        SetColorOp(0, kModulate);
        SetAlphaOp(0, kDisable);
        SetColorArg1(1, kTextureArg);
        SetColorArg2(1, kCurrent);
        SetAlphaOp(1, kDisable);
        for (std::uint32_t state : {kBumpEnvMat00, kBumpEnvMat01, kBumpEnvMat10, kBumpEnvMat11})
            SetDirect(1, state, 0.0f);
        SetDirect(1, kBumpEnvLScale, 4.0f);
        SetDirect(1, kBumpEnvLOffset, 0.0f);
        SetTexCoordIndex(2, 0);
        SetColorArg1(2, kTextureArg);
        SetColorArg2(2, kCurrent);
        SetColorOp(2, kAddSmooth);
        SetColorOp(3, kDisable);
        SetAlphaOp(3, kDisable);
        SetTransform(kTexture0 + 2, TextureProjection());
        SetTextureTransformFlags(2, kCount2);
        r = SetTexCoordIndex(2, kCameraSpaceNormal);
        break;
    case 4:
        SetTexCoordIndex(0, 0);
        SetColorArg1(0, kTextureArg);
        SetColorArg2(0, kDiffuse);
        SetColorOp(0, kModulate);
        SetAlphaOp(0, kSelectArg1);
        SetAlphaArg1(1, kTextureArg);
        SetTexCoordIndex(1, 1);
        SetColorArg1(1, kTextureArg);
        SetColorArg2(1, kCurrent);
        SetColorOp(1, kBumpEnvMapLuminance);
        SetAlphaOp(1, kDisable);
        // With the identity as bump matrix, the offsets read in stage 1 shift the coordinates of
        // stage 2 unscaled. The luminance is halved: 0.8 * 0.5 + 0 = 0.4.
        SetDirect(1, kBumpEnvMat00, 1.0f);
        SetDirect(1, kBumpEnvMat01, 0.0f);
        SetDirect(1, kBumpEnvMat10, 0.0f);
        SetDirect(1, kBumpEnvMat11, 1.0f);
        SetDirect(1, kBumpEnvLScale, 0.5f);
        SetDirect(1, kBumpEnvLOffset, 0.0f);
        SetTexCoordIndex(2, 0);
        SetColorArg1(2, kTextureArg);
        SetColorArg2(2, kCurrent);
        SetColorOp(2, kAdd);
        SetColorOp(3, kDisable);
        r = SetAlphaOp(3, kDisable);
        break;
    case 5:
        SetTexCoordIndex(0, 0);
        SetColorArg1(0, kTextureArg);
        SetColorArg2(0, kDiffuse);
        SetColorOp(0, kModulate);
        SetAlphaOp(0, kSelectArg1);
        SetAlphaArg1(0, kTextureArg);
        SetTexCoordIndex(1, 1);
        SetColorArg1(1, kTextureArg);
        SetColorArg2(1, kCurrent);
        // Passes the colour of stage 0 through, so the second texture affects only the alpha.
        SetColorOp(1, kSelectArg2);
        // Signed add computes a + b - 0.5: alphas of 0.75 and 0.5 give 0.75, and a second alpha of
        // 0.5 changes nothing.
        SetAlphaOp(1, kAddSigned);
        SetAlphaArg1(1, kTextureArg);
        SetAlphaArg2(1, kCurrent);
        r = SetAlphaBlend(true, 5, 1);
        break;
    case 6:
        SetTextureTransformFlags(0, 0);
        SetTexCoordIndex(0, 0);
        SetColorArg1(0, kTextureArg);
        SetColorOp(0, kSelectArg1);
        SetAlphaOp(0, kDisable);
        // Presets 2 and 4 leave other coordinate settings on stage 1, so presets 6 to 8 set them
        // back as well as switching the stage off.
        SetTextureTransformFlags(1, 0);
        SetTexCoordIndex(1, 0);
        SetColorOp(1, kDisable);
        SetAlphaOp(1, kDisable);
        // Unbinds the second texture, so that the device no longer refers to it while only stage 0
        // is drawing.
        r = SetTexture(1, nullptr);
        break;
    case 7:
        SetTexCoordIndex(0, 0);
        // Only the diffuse colour is drawn; a texture bound to stage 0 has no part in the result.
        SetColorArg1(0, kDiffuse);
        SetColorOp(0, kSelectArg1);
        SetAlphaOp(0, kDisable);
        SetTextureTransformFlags(0, 0);
        SetTexCoordIndex(1, 0);
        SetTextureTransformFlags(1, 0);
        SetColorOp(1, kDisable);
        SetAlphaOp(1, kDisable);
        r = SetTexture(1, nullptr);
        break;
    case 8:
        SetColorArg1(0, kTextureArg);
        SetColorArg2(0, kCurrent);
        SetColorOp(0, kModulate);
        SetAlphaOp(0, kDisable);
        SetTextureTransformFlags(0, 0);
        SetTexCoordIndex(0, 0);
        SetColorOp(1, kDisable);
        SetAlphaOp(1, kDisable);
        SetTextureTransformFlags(1, 0);
        SetTexCoordIndex(1, 0);
        r = SetTexture(1, nullptr);
        break;
    }
    return r;
}

// Forgets the effect and its parameters even without a device, then replaces remembered states
// with the device's own values. Clearing currentPreset makes the next SetTextureStageMode apply
// its preset instead of skipping it as a repeat.
void DXRuntime::SyncStateCache() {
    // The stage states are read back below and may no longer be the last preset's.
    currentPreset = 0;
    effect = nullptr;
    techniqueName = SString();
    effectChanged = false;
    effectTexture = nullptr;
    effectSecondTexture = nullptr;
    // With the remembered values gone, the first matrix or vector set for the next effect is
    // passed on even if it equals the previous effect's value.
    effectMatrices.clear();
    effectVectors.clear();
    if (!device)
        return;
    std::uint32_t value = 0;
    device->GetRenderState(kAlphaBlendEnable, value);
    alphaBlendEnabled = value != 0;
    device->GetRenderState(kSrcBlend, srcBlend);
    device->GetRenderState(kDestBlend, destBlend);
    // Stages 0 to 3 are the ones the presets use.
    for (std::uint32_t stage = 0; stage < 4; ++stage) {
        device->GetTextureStageState(stage, kTextureTransformFlags, textureTransformFlags[stage]);
        device->GetTextureStageState(stage, kTexCoordIndex, texCoordIndex[stage]);
        device->GetTextureStageState(stage, kAlphaOp, alphaOp[stage]);
        device->GetTextureStageState(stage, kColorOp, colorOp[stage]);
        device->GetTextureStageState(stage, kAlphaArg1, alphaArg1[stage]);
        device->GetTextureStageState(stage, kAlphaArg2, alphaArg2[stage]);
        device->GetTextureStageState(stage, kColorArg1, colorArg1[stage]);
        device->GetTextureStageState(stage, kColorArg2, colorArg2[stage]);
    }
    for (std::uint32_t state :
         {std::uint32_t(kWorld), std::uint32_t(kView), std::uint32_t(kProjection)})
        device->GetTransform(state, (*transform)[state]);
    device->GetRenderState(kZWriteEnable, zWriteEnable);
    // Forgotten instead of read back, so the next non-null buffer is sent even if it is the one
    // used before.
    streamSource0 = nullptr;
}

// ---- Effect parameters ----

void DXRuntime::SetEffectTechnique(const SString& name) {
    // Without an effect the technique is neither set nor remembered; the texture setters below
    // behave the same way.
    if (!effect)
        return;
    effect->SetTechnique(name.GetStr());
    techniqueName = name;
}

void DXRuntime::SetEffectTexture(const SString& name, plat::gl::Texture* texture) {
    if (!effect)
        return;
    effect->SetTexture(name.GetStr(), texture);
    effectTexture = texture;
    effectChanged = true;
}

void DXRuntime::SetEffectSecondTexture(const SString& name, plat::gl::Texture* texture) {
    if (!effect)
        return;
    effect->SetTexture(name.GetStr(), texture);
    effectSecondTexture = texture;
    effectChanged = true;
}

// Passes a vector on only when a component differs from the value remembered under that name.
// Unlike the texture setters, it remembers the value and marks a change even without an effect.
void DXRuntime::SetEffectVector(const SString& name, const std::array<float, 4>& value) {
    const auto found = effectVectors.find(name);
    // Floating-point equality: a NaN never equals itself, so it is passed on every time.
    if (found != effectVectors.end() && found->second[0] == value[0] &&
        found->second[1] == value[1] && found->second[2] == value[2] &&
        found->second[3] == value[3])
        return;
    effectVectors[name] = value;
    if (effect)
        effect->SetVector(name.GetStr(), value.data());
    effectChanged = true;
}

// Works like SetEffectVector, with the whole matrix compared at once; a repeated matrix also
// leaves effectChanged untouched.
void DXRuntime::SetEffectMatrix(const SString& name, const Matrix& value) {
    const auto found = effectMatrices.find(name);
    if (found != effectMatrices.end() && found->second == value)
        return;
    effectMatrices[name] = value;
    if (effect)
        effect->SetMatrix(name.GetStr(), value);
    effectChanged = true;
}

// Call this after setting parameters inside an active pass: Direct3D effects apply such changes to
// the device only once they are committed. Without an effect or a marked change it does nothing.
void DXRuntime::CommitEffectChanges() {
    if (effectChanged && effect)
        effect->CommitChanges();
}
