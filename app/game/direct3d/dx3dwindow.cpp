/*
 * Runs the life of a 3-D device for a window: it enumerates devices, picks a windowed and a
 * full-screen setting, creates the device, draws frames, and copies each presented frame into a
 * bitmap that Paint puts on the window. CreateInitializerWindow has to come first, then
 * EnumerateAndChoose, then InitDevice, because each uses what the one before stored. Losing the
 * device, resizing and switching modes go through ResetDevice or a new InitDevice, with two flags
 * recording which device objects exist. Negative results mean failure, and errors that end the 3-D
 * part are shown through ShowDeviceError.
 */
#include "app/game/direct3d/dx3dwindow.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/game/direct3d/dxruntime.h"
#include "platform/gl/egldevice.h"
#include "platform/window/gdiobject.h"

#include <dlfcn.h>

#include <cstring>
#include <string>

using plat::gl::Device;
using plat::gl::DeviceCapsRecord;
using plat::gl::DisplayMode;
using plat::gl::kDeviceLost;
using plat::gl::kDeviceNotReset;
using plat::gl::kFail;
using plat::gl::kFileNotFound;
using plat::gl::kHal;
using plat::gl::kInvalidCall;
using plat::gl::kNotAvailable;
using plat::gl::kOk;
using plat::gl::kOutOfVideoMemory;
using plat::gl::kReference;
using plat::gl::PresentParameters;
using plat::gl::Result;

namespace {

// Behaviour flags of device creation.
constexpr std::uint32_t kSoftwareVertexProcessing = 0x20;
constexpr std::uint32_t kMixedVertexProcessing = 0x80;
constexpr std::uint32_t kHardwareVertexProcessing = 0x40;
constexpr std::uint32_t kPureDeviceFlag = 0x10;
constexpr std::uint32_t kMultithreaded = 4;
constexpr std::uint32_t kNullReferenceCap = 0x1000;
constexpr std::uint32_t kUsageQueryPostPixelShaderBlending = 0x80000;
constexpr std::uint32_t kResourceTexture = 3;
constexpr std::uint32_t kVisibleStyle = 0x10000000;
constexpr std::uint32_t kPopupStyle = 0x90080000;
constexpr std::size_t kStatsLength = 90;
constexpr std::size_t kAdapterTextLength = 500;
constexpr std::size_t kErrorTextLength = 511;

// Shared by all windows of the program: after one must-exit box, ShowDeviceError stays silent
// everywhere until ForgetMustExitShown is called.
bool mustExitShown = false;

const char* const kSwitchedToReferenceText =
    "\n\nSwitching to the reference rasterizer,\na software device that implements the entire\n"
    "Direct3D feature set, but runs very slowly.";

} // namespace

// ---- TopWindow ----

void TopWindow::MouseButtonDown(const MouseEvent& event) {
    if (target)
        target->MouseButtonDown(event);
}
void TopWindow::MouseButtonUp(const MouseEvent& event) {
    if (target)
        target->MouseButtonUp(event);
}
void TopWindow::MouseMove(const MouseEvent& event) {
    if (target)
        target->MouseMove(event);
}
bool TopWindow::MouseWheel(const MouseEvent& event) {
    // Without a target the event is reported as not handled, the same answer as from a target that
    // declines it.
    return target && target->MouseWheel(event);
}
bool TopWindow::KeyInput(const KeyEvent& event) {
    return target && target->KeyInput(event);
}
void TopWindow::OnProcessMsg(unsigned message, unsigned wParam, long lParam) {
    if (target)
        target->OnProcessMsg(message, wParam, lParam);
}

// ---- Construction ----

DX3DWindow::DX3DWindow(Window* parent) : Window(parent, 0, 1), hasPlatformWindow(true) {}

DX3DWindow::DX3DWindow() = default;

DX3DWindow::~DX3DWindow() {
    ready = false;
    // The helper window was made with a pointer to this window, so it goes before the members here
    // are destroyed.
    topWindow.reset();
}

std::uint32_t DX3DWindow::BehaviourFlags(std::uint32_t type) {
    switch (type) {
    case kSoftwareVP:
        return kSoftwareVertexProcessing;
    case kMixedVP:
        return kMixedVertexProcessing;
    case kHardwareVP:
        return kHardwareVertexProcessing;
    case kPureHardwareVP:
        // Gives 0x40 | 0x10 = 0x50. AcceptDeviceCombination looks for the 0x10 bit to refuse this
        // type, while plain hardware processing, 0x40, passes on to its format check.
        return kHardwareVertexProcessing | kPureDeviceFlag;
    default:
        return 0;
    }
}

bool DX3DWindow::WasMustExitShown() {
    return mustExitShown;
}

void DX3DWindow::ForgetMustExitShown() {
    mustExitShown = false;
}

void DX3DWindow::SetClientSize(std::uint32_t width, std::uint32_t height) {
    clientWidth = width;
    clientHeight = height;
}

void DX3DWindow::ReadClientSize() {
    // Without a platform window the size last given to SetClientSize stands; with one, the next
    // read overwrites that size.
    if (!hasPlatformWindow)
        return;
    const Size size = GetOutputSizePixel();
    // A window collapsed to 0 by 300 reads as 1 by 300, so that the back buffer is not asked for
    // with an empty side.
    clientWidth = std::uint32_t(std::max(size.Width(), 1));
    clientHeight = std::uint32_t(std::max(size.Height(), 1));
}

// ---- Creation ----

Result DX3DWindow::CreateInitializerWindow(void*, std::uintptr_t handle) {
    deviceWindow = handle;
    DXRuntime* runtime = GetDXRuntime();
    // Failure is the positive value 1 here, unlike the negative codes of the other methods, so a
    // caller has to compare with 0 and not test the sign.
    if (!runtime || !runtime->EnsureLoaded())
        return 1;
    direct3D = runtime->Direct3D();
    topWindow = std::make_unique<TopWindow>(this);
    windowStyle = kVisibleStyle;
    // The device draws without a window of its own: the window's own handle stands for the
    // helper window the device presents into.
    focusWindow = deviceWindow;
    ReadClientSize();
    return 0;
}

Result DX3DWindow::EnumerateAndChoose() {
    enumeration.direct3D = direct3D;
    enumeration.confirm = [this](const DeviceCapsRecord& deviceCaps, std::uint32_t type,
                                 std::uint32_t adapterFormat, std::uint32_t backBufferFormat) {
        return AcceptDeviceCombination(deviceCaps, type, adapterFormat, backBufferFormat);
    };
    const Result result = enumeration.Enumerate();
    if (result < 0) {
        // Clearing the pointer makes the later steps refuse to run: both searches and InitDevice
        // test it first. A plain kFail is turned into kNoDirect3D so that the box can give a more
        // exact text than the generic one.
        direct3D = nullptr;
        return ShowDeviceError(result == kFail ? kNoDirect3D : result, kMustExit);
    }
    return ChooseInitialSettings();
}

bool DX3DWindow::AcceptDeviceCombination(const DeviceCapsRecord& deviceCaps, std::uint32_t type,
                                         std::uint32_t adapterFormat,
                                         std::uint32_t backBufferFormat) {
    if (BehaviourFlags(type) & kPureDeviceFlag)
        return false;
    // Besides not being a pure device, the combination must allow blending after the pixel shader
    // on a texture of the back buffer's format. A negative answer drops it.
    return direct3D &&
           direct3D->CheckDeviceFormat(deviceCaps.adapterOrdinal, deviceCaps.deviceType,
                                       adapterFormat, kUsageQueryPostPixelShaderBlending,
                                       kResourceTexture, backBufferFormat) >= 0;
}

Result DX3DWindow::ChooseInitialSettings() {
    // The order matters, because each successful search also sets settings.windowed. The
    // full-screen search runs first and leaves false, then the windowed one leaves true, so a
    // program that finds both starts in a window unless startFullScreen is set. If only the
    // full-screen search succeeds, the value is false.
    const bool fullFound = FindBestFullScreenSettings(false, false);
    const bool windowFound = FindBestWindowedSettings(false, false);
    if (startFullScreen && fullFound)
        settings.windowed = false;
    if (!windowFound && fullFound)
        settings.windowed = false;
    if (!windowFound && !fullFound)
        return kNoCompatibleDevices;
    return kOk;
}

bool DX3DWindow::FindBestWindowedSettings(bool requireHal, bool requireRef) {
    DisplayMode desktop;
    // The desktop format of adapter 0 is the measure for all adapters here: a windowed combination
    // with another adapter format is passed over.
    if (!direct3D || direct3D->GetAdapterDisplayMode(0, desktop) < 0)
        return false;
    AdapterInfo* bestAdapter = nullptr;
    DeviceInfo* bestDevice = nullptr;
    DeviceCombination* best = nullptr;
    for (const auto& adapter : enumeration.adapters) {
        for (const auto& deviceInfo : adapter->devices) {
            if ((requireHal && deviceInfo->deviceType != kHal) ||
                (requireRef && deviceInfo->deviceType != kReference))
                continue;
            for (const auto& combination : deviceInfo->combinations) {
                if (!combination->windowed || combination->adapterFormat != desktop.format)
                    continue;
                const bool hal = combination->deviceType == kHal;
                const bool sameFormats =
                    combination->backBufferFormat == combination->adapterFormat;
                // The first usable combination is taken, then a hardware one replaces a
                // non-hardware one, and a hardware one whose back buffer has the adapter's format
                // wins outright and ends all three loops. With a reference combination, a hardware
                // one with differing formats and a hardware one with equal formats, in that order,
                // each replaces the one before. A second hardware one with differing formats would
                // not.
                if (!best || (best->deviceType != kHal && hal) || (hal && sameFormats)) {
                    bestAdapter = adapter.get();
                    bestDevice = deviceInfo.get();
                    best = combination.get();
                    if (hal && sameFormats)
                        goto found;
                }
            }
        }
    }
found:
    if (!best)
        return false;
    DeviceSettingsHalf& half = settings.windowedHalf;
    half.adapterInfo = bestAdapter;
    half.deviceInfo = bestDevice;
    half.combination = best;
    // Part of the result, not just a note: settings.Current() follows this flag, so InitDevice
    // will now work from the half filled in here.
    settings.windowed = true;
    half.displayMode = desktop;
    ReadClientSize();
    half.windowWidth = clientWidth;
    half.windowHeight = clientHeight;
    if (enumeration.usesDepthBuffer)
        half.depthStencilFormat = best->depthStencilFormats.GetAt(0);
    // The choices are simply the first entries of the lists that the enumeration made, so the
    // order in which it fills them decides what a window starts with.
    half.multiSampleType = best->multiSampleTypes.GetAt(0);
    half.multiSampleQuality = 0;
    half.vertexProcessingType = best->vertexProcessingTypes.GetAt(0);
    half.presentInterval = best->presentIntervals.GetAt(0);
    return true;
}

bool DX3DWindow::FindBestFullScreenSettings(bool requireHal, bool requireRef) {
    if (!direct3D)
        return false;
    AdapterInfo* bestAdapter = nullptr;
    DeviceInfo* bestDevice = nullptr;
    DeviceCombination* best = nullptr;
    DisplayMode bestDesktop;
    for (const auto& adapter : enumeration.adapters) {
        DisplayMode adapterDesktop;
        // Unlike the windowed search, each adapter is measured against its own desktop mode, which
        // is kept with the winner for choosing the display mode below.
        direct3D->GetAdapterDisplayMode(adapter->adapterOrdinal, adapterDesktop);
        for (const auto& deviceInfo : adapter->devices) {
            if ((requireHal && deviceInfo->deviceType != kHal) ||
                (requireRef && deviceInfo->deviceType != kReference))
                continue;
            for (const auto& combination : deviceInfo->combinations) {
                if (combination->windowed)
                    continue;
                const bool hal = combination->deviceType == kHal;
                const bool matchesDesktop = combination->adapterFormat == adapterDesktop.format;
                const bool matchesBackBuffer =
                    combination->backBufferFormat == combination->adapterFormat;
                // Ranks as the windowed search does, with one step more: a hardware combination in
                // its adapter's desktop format replaces a best one in a different format. Hardware
                // that matches both the desktop and the back buffer format ends the search.
                if (!best || (best->deviceType != kHal && hal) ||
                    (hal && best->adapterFormat != adapterDesktop.format && matchesDesktop) ||
                    (hal && matchesDesktop && matchesBackBuffer)) {
                    bestAdapter = adapter.get();
                    bestDevice = deviceInfo.get();
                    best = combination.get();
                    bestDesktop = adapterDesktop;
                    if (hal && matchesDesktop && matchesBackBuffer)
                        goto found;
                }
            }
        }
    }
found:
    if (!best)
        return false;
    DisplayMode chosen;
    // Among modes of the chosen format, an exact match with the desktop ends the loop. Otherwise
    // the last mode of the desktop's width wins, and failing that the first mode seen, for which
    // width 0 marks that nothing is chosen yet. On a 1920x1080 desktop at 60 Hz, the list 800x600,
    // 1920x1200, 1920x1080 at 75 Hz moves the choice along to each in turn and ends with the 75 Hz
    // mode.
    for (const DisplayMode& mode : bestAdapter->displayModes) {
        if (mode.format != best->adapterFormat)
            continue;
        if (mode.width == bestDesktop.width && mode.height == bestDesktop.height &&
            mode.refreshRate == bestDesktop.refreshRate) {
            chosen = mode;
            break;
        }
        if (mode.width == bestDesktop.width)
            chosen = mode;
        else if (chosen.width == 0)
            chosen = mode;
    }
    DeviceSettingsHalf& half = settings.fullScreenHalf;
    half.adapterInfo = bestAdapter;
    half.deviceInfo = bestDevice;
    half.combination = best;
    settings.windowed = false;
    half.displayMode = chosen;
    if (enumeration.usesDepthBuffer)
        half.depthStencilFormat = best->depthStencilFormats.GetAt(0);
    half.multiSampleType = best->multiSampleTypes.GetAt(0);
    half.multiSampleQuality = 0;
    half.vertexProcessingType = best->vertexProcessingTypes.GetAt(0);
    half.presentInterval = 0;
    return true;
}

// Reads both the member windowed and settings.windowed, so callers must make the two agree first.
// The structure is rebuilt from scratch, which drops any multisampling type that InitDevice had
// put in after an earlier call.
void DX3DWindow::BuildPresentParameters() {
    DeviceSettingsHalf& half = settings.Current();
    presentParams = PresentParameters{};
    presentParams.windowed = settings.windowed;
    presentParams.backBufferCount = 1;
    presentParams.multiSampleType = half.multiSampleType;
    presentParams.multiSampleQuality = half.multiSampleQuality;
    presentParams.swapEffect = 1;
    presentParams.deviceWindow = deviceWindow;
    presentParams.enableAutoDepthStencil = enumeration.usesDepthBuffer;
    // The bits add up: a depth buffer gives 2, and a lockable back buffer in windowed mode adds 1,
    // making 3. Full screen ignores lockableBackBuffer.
    presentParams.flags = enumeration.usesDepthBuffer ? 2 : 0;
    if (windowed && lockableBackBuffer)
        presentParams.flags |= 1;
    if (enumeration.usesDepthBuffer)
        presentParams.autoDepthStencilFormat = half.depthStencilFormat;
    if (windowed) {
        ReadClientSize();
        presentParams.backBufferWidth = clientWidth;
        presentParams.backBufferHeight = clientHeight;
        presentParams.refreshRate = 0;
        // In a window the interval is 0 whatever the search stored in presentInterval; that value
        // counts only in full screen.
        presentParams.presentationInterval = 0;
    } else {
        presentParams.backBufferWidth = half.displayMode.width;
        presentParams.backBufferHeight = half.displayMode.height;
        presentParams.refreshRate = settings.fullScreenHalf.displayMode.refreshRate;
        presentParams.presentationInterval = half.presentInterval;
    }
    presentParams.backBufferFormat = half.combination ? half.combination->backBufferFormat : 0;
}

Result DX3DWindow::InitDevice() {
    DeviceSettingsHalf& half = settings.Current();
    if (!direct3D || !half.combination || !half.deviceInfo)
        return kNoCompatibleDevices;
    currentAdapter = half.adapterInfo;
    // Has to be set before the next two calls, since both the window style and the present
    // parameters depend on it.
    windowed = settings.windowed;
    ApplyWindowStyle();
    BuildPresentParameters();
    FeedBackManager* feedback = GetFeedBackManager();
    if (half.deviceInfo->caps.primitiveMiscCaps & kNullReferenceCap) {
        if (feedback) {
            feedback->ShowError(SString("D3DPMISCCAPS_NULL"));
            feedback->ShowError(
                SString(("Adapter" + std::to_string(half.adapterInfo->adapterOrdinal)).c_str()));
        }
        ShowDeviceError(kNullReferenceDevice, kContinue);
    }
    const std::uint32_t flags = BehaviourFlags(half.vertexProcessingType) | kMultithreaded;
    const std::uint32_t type = half.deviceInfo->deviceType;
    const std::uint32_t ordinal = half.adapterInfo->adapterOrdinal;
    // The type found by the search is already in the parameters and stays there if the requested
    // one is refused for this format and mode. The user is then told, and creation goes on.
    if (direct3D->CheckDeviceMultiSampleType(ordinal, type, presentParams.backBufferFormat,
                                             windowed, requestedMultiSample, nullptr) == kOk)
        presentParams.multiSampleType = requestedMultiSample;
    else if (feedback)
        feedback->ShowInfo(
            SString("The requested multisampling (anti-aliasing) is not available in this "
                    "resolution"));
    Result result =
        direct3D->CreateDevice(ordinal, type, focusWindow, flags, presentParams, device);
    AdapterInfo& adapter = *half.adapterInfo;
    if (adapter.identifier.description.size() < kAdapterTextLength)
        adapter.description = adapter.identifier.description;
    if (adapter.identifier.driver.size() < kAdapterTextLength)
        adapter.driverName = adapter.identifier.driver;
    if (result >= 0) {
        device->GetDeviceCaps(caps);
        createFlags = flags;
        // Builds a short description of the device, such as "HAL (hw vp): " followed by the
        // adapter's description, or "REF (simulated mixed vp)". Software vertex processing is not
        // marked as simulated, and the adapter is named for hardware devices only. The text is cut
        // to 89 characters.
        std::string stats = type == kHal ? "HAL" : type == kReference ? "REF" : "SW";
        const char* simulated = type == kHal ? "" : "simulated ";
        if ((flags & kHardwareVertexProcessing) && (flags & kPureDeviceFlag))
            stats += std::string(" (") + simulated + "pure hw vp)";
        else if (flags & kHardwareVertexProcessing)
            stats += std::string(" (") + simulated + "hw vp)";
        else if (flags & kMixedVertexProcessing)
            stats += std::string(" (") + simulated + "mixed vp)";
        else if (flags & kSoftwareVertexProcessing)
            stats += " (sw vp)";
        if (type == kHal)
            stats += ": " + adapter.description;
        if (stats.size() > kStatsLength - 1)
            stats.resize(kStatsLength - 1);
        deviceStats = SString(stats.c_str());
        std::uint32_t format = 0;
        device->GetBackBufferDesc(backBufferWidth, backBufferHeight, format);
        // Objects come up in two stages, those that last as long as the device and then those that
        // a reset destroys. Each flag is set only after its stage succeeds, so DestroyDevice
        // undoes just what is complete.
        result = InitDeviceObjects();
        if (result < 0) {
            // Called after InitDeviceObjects has failed, so it must cope with a half-made set.
            // DestroyDevice will not repeat it, as objectsInitialised is still false.
            DeleteDeviceObjects();
            DestroyDevice();
        } else {
            objectsInitialised = true;
            result = RestoreDeviceObjects();
            if (result < 0) {
                // The second stage is undone by hand because its flag was not set; DestroyDevice
                // then deletes the first stage, whose flag is.
                InvalidateDeviceObjects();
                DestroyDevice();
            } else {
                objectsRestored = true;
                return kOk;
            }
        }
        // A missing file would be missing for the reference device too, so these two codes skip
        // the fallback and go straight to the caller.
        if (result == kMediaNotFound || result == kFileNotFound)
            return result;
    } else {
        device.reset();
        std::string text;
        switch (result) {
        case kOutOfVideoMemory:
            text = "Create device: Out of video memory";
            break;
        case kNotAvailable:
            text = "Create device: Not available";
            break;
        case kInvalidCall:
            text = "Create device: Invalid Call";
            break;
        default:
            text = "Create device failed: " + std::to_string(result);
            break;
        }
        if (feedback)
            feedback->ShowError(SString(text.c_str()));
        shownBoxes.push_back(SString(text.c_str()));
        if (text.rfind("Create device failed", 0) == 0 &&
            (result == kMediaNotFound || result == kFileNotFound))
            return result;
    }
    // A hardware device that cannot be made falls back to a windowed reference device, once:
    // the reference settings found here are not hardware, so a second failure ends the chain.
    if (type == kHal) {
        if (feedback)
            feedback->ShowInfo(SString("Fallback to reference rasterizer"));
        // A successful search overwrites the windowed half and sets settings.windowed, so the
        // nested InitDevice reads the reference settings even when the failed attempt was full
        // screen. If no reference device is found, the first error is returned.
        if (FindBestWindowedSettings(false, true)) {
            windowed = true;
            ApplyWindowStyle();
            ShowDeviceError(result, kSwitchedToReference);
            return InitDevice();
        }
    }
    return result;
}

// ---- Frames ----

Result DX3DWindow::RenderFrame(std::uintptr_t handle) {
    // A window without a device is no error: the frame is skipped and nothing is drawn.
    if (!device)
        return kOk;
    if (deviceLost) {
        const Result level = device->TestCooperativeLevel();
        // While the device is still lost, frames are skipped with kOk and the test is made again
        // on the next call. Once it can be reset, this call does the reset and returns without
        // drawing, so the picture changes at the next frame.
        if (level == kDeviceLost)
            return kOk;
        if (level == kDeviceNotReset) {
            if (windowed) {
                DeviceSettingsHalf& half = settings.Current();
                if (half.adapterInfo)
                    direct3D->GetAdapterDisplayMode(half.adapterInfo->adapterOrdinal,
                                                    settings.windowedHalf.displayMode);
                // In a window the back buffer takes the desktop's present format, which may have
                // changed while the device was lost. ResetDevice uses these parameters as they
                // are, so this has to come first.
                presentParams.backBufferFormat = settings.windowedHalf.displayMode.format;
            }
            return ResetDevice();
        }
        if (level < 0)
            return level;
        deviceLost = false;
    }
    FrameMove();
    if (const Result result = Render(); result < 0)
        return result;
    presentParams.deviceWindow = windowed ? handle : focusWindow;
    // A loss noticed here is just recorded: the caller gets kOk, the last picture stays, and the
    // next call starts the recovery.
    if (device->Present() == kDeviceLost)
        deviceLost = true;
    else
        UpdatePicture();
    return kOk;
}

Result DX3DWindow::CheckTextureFormat(std::uint32_t format) const {
    if (!direct3D || !device)
        return kNotAvailable;
    // Relies on caps and presentParams as the last successful InitDevice left them, which is why a
    // device must exist and not just the Direct3D object.
    return direct3D->CheckDeviceFormat(caps.adapterOrdinal, caps.deviceType,
                                       presentParams.backBufferFormat, 0, kResourceTexture, format);
}

Result DX3DWindow::DrawFrame() {
    return RenderFrame(deviceWindow);
}

Result DX3DWindow::Render3DEnvironment() {
    return DrawFrame();
}

void DX3DWindow::UpdatePicture() {
    std::vector<std::uint32_t> argb;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // If the frame cannot be read back, the previous picture is kept.
    if (!device->ReadPresented(argb, width, height))
        return;
    // The picture keeps a copy of the handle's image: the handle is freed here, or every
    // frame would leave one behind.
    const plat::HBITMAP handle = plat::CreateBitmap(int(width), int(height), 1, 32, argb.data());
    picture = Bitmap(handle);
    plat::DeleteObject(handle);
}

Bitmap DX3DWindow::GetPicture() const {
    return picture;
}

void DX3DWindow::Paint(const CRectangle&) {
    if (!windowed)
        return;
    // Each paint draws a complete frame, FrameMove included, so repainting also moves the scene
    // on. The result is not examined: if the frame fails, the last picture is drawn, if there is
    // one.
    RenderFrame(deviceWindow);
    if (!picture.GetHBitmap())
        return;
    DrawBitmap(Point(0, 0), picture.GetHBitmap());
}

Result DX3DWindow::ResetDevice() {
    if (objectsRestored) {
        // Cleared before the hook runs, so that if Reset then fails, the next attempt or
        // DestroyDevice does not invalidate the same objects twice. The objects must go first
        // because a Direct3D 9 reset fails while resources in the default pool are still held.
        objectsRestored = false;
        InvalidateDeviceObjects();
    }
    if (const Result result = device->Reset(presentParams); result < 0)
        return result;
    std::uint32_t format = 0;
    // The real size is read back after the reset, as the objects restored next may depend on it.
    device->GetBackBufferDesc(backBufferWidth, backBufferHeight, format);
    if (const Result result = RestoreDeviceObjects(); result < 0) {
        InvalidateDeviceObjects();
        return result;
    }
    objectsRestored = true;
    deviceLost = false;
    return kOk;
}

Result DX3DWindow::HandleSizeChange() {
    // Set during a mode switch, which builds its own parameters; a size message arriving in the
    // middle would otherwise start a second reset.
    if (ignoreSizeChange)
        return kOk;
    const std::uint32_t oldWidth = presentParams.backBufferWidth;
    const std::uint32_t oldHeight = presentParams.backBufferHeight;
    ReadClientSize();
    // The size is compared with that of the back buffer, so a resize that ends where it began
    // costs no reset.
    if (clientWidth == oldWidth && clientHeight == oldHeight)
        return kOk;
    presentParams.backBufferWidth = clientWidth;
    presentParams.backBufferHeight = clientHeight;
    if (!device)
        return kOk;
    const Result result = ResetDevice();
    if (result >= 0)
        return result;
    // Running out of video memory shows the must-exit box at once. Other failures become
    // kResetFailed without a box, leaving it to the caller to report them.
    if (result == kOutOfVideoMemory)
        return ShowDeviceError(result, kMustExit);
    return kResetFailed;
}

Result DX3DWindow::OnResize(int) {
    return HandleSizeChange();
}

void DX3DWindow::DestroyDevice() {
    active = false;
    ready = false;
    if (SystemInfo* system = GetSystemInfo())
        system->SetQuiet(false);
    // The state flags and the quiet mode above are put back even when there is no device, so this
    // may be called at any time, also twice.
    if (!device)
        return;
    // Takes things down in the reverse order of InitDevice, with the device still alive for all
    // the hooks. Clearing each flag before its hook keeps a later call from running it again.
    if (objectsRestored) {
        objectsRestored = false;
        InvalidateDeviceObjects();
    }
    if (objectsInitialised) {
        objectsInitialised = false;
        DeleteDeviceObjects();
    }
    FinalCleanup();
    // The run-time object must forget the device before it is freed. The comparison keeps a device
    // registered by another window in place.
    if (DXRuntime* runtime = GetDXRuntime(); runtime && runtime->Device() == device.get())
        runtime->SetDevice(nullptr);
    device.reset();
}

Result DX3DWindow::ApplyWindowStyle() {
    // Leaves ready false, so a caller that wants the window to go on has to set it again, as
    // SwitchToFullScreen does after InitDevice.
    ready = false;
    windowStyle = windowed ? kVisibleStyle : kPopupStyle;
    return kOk;
}

// ---- Mode switches ----

Result DX3DWindow::ToggleFullScreen() {
    ready = false;
    // Has to be read before the flag is flipped, since settings.Current() then gives the other
    // half.
    DeviceCombination* before = settings.Current().combination;
    ignoreSizeChange = true;
    windowed = !windowed;
    settings.windowed = windowed;
    ApplyWindowStyle();
    DeviceCombination* now = settings.Current().combination;
    Result result = kOk;
    // The same adapter and device type can keep the device and just reset it with new parameters.
    // Anything else, or a half that was never filled, needs the device destroyed and made anew.
    // InitDevice may then end in a window after all, through its reference fallback.
    if (before && now && before->adapterOrdinal == now->adapterOrdinal &&
        before->deviceType == now->deviceType) {
        BuildPresentParameters();
        result = device ? ResetDevice() : kResetFailed;
    } else {
        DestroyDevice();
        result = InitDevice();
    }
    ignoreSizeChange = false;
    if (result < 0) {
        const Result code = result == kOutOfVideoMemory ? result : kResetFailed;
        // After a failed switch to full screen the flags and the style go back to windowed, but no
        // device is rebuilt here; the box tells the user that the 3-D part has ended.
        if (!windowed) {
            windowed = true;
            settings.windowed = true;
            ApplyWindowStyle();
        }
        return ShowDeviceError(code, kMustExit);
    }
    return kOk;
}

Result DX3DWindow::SwitchToFullScreen() {
    FindBestFullScreenSettings(false, false);
    ignoreSizeChange = true;
    windowed = false;
    settings.windowed = false;
    ApplyWindowStyle();
    // Unlike DestroyDevice, this runs both hooks without looking at the flags, so they must bear
    // being called when nothing was made. The flags are cleared afterwards, and InitDevice sets
    // them again stage by stage.
    InvalidateDeviceObjects();
    DeleteDeviceObjects();
    objectsRestored = objectsInitialised = false;
    device.reset();
    const Result result = InitDevice();
    if (result < 0)
        return ShowDeviceError(result, kMustExit);
    ready = true;
    return kOk;
}

Result DX3DWindow::RecreateOnLastAdapter() {
    // The failed toggle has already shown its must-exit box, so the ShowDeviceError below adds no
    // second one.
    if (!windowed && ToggleFullScreen() < 0) {
        ShowDeviceError(kResetFailed, kMustExit);
        return kFail;
    }
    for (const auto& adapter : enumeration.adapters) {
        settings.fullScreenHalf.adapterInfo = adapter.get();
        settings.fullScreenHalf.deviceInfo =
            adapter->devices.empty() ? nullptr : adapter->devices.front().get();
    }
    InvalidateDeviceObjects();
    DeleteDeviceObjects();
    objectsRestored = objectsInitialised = false;
    device.reset();
    const Result result = InitDevice();
    return result < 0 ? ShowDeviceError(result, kMustExit) : kOk;
}

// ---- Errors ----

SString DX3DWindow::DeviceErrorText(Result code) {
    // The codes listed here have their top bit set and are negative as a Result; the cast lets
    // them be written as plain hexadecimal labels.
    switch (std::uint32_t(code)) {
    case 0x8007000E:
        return SString("Not enough memory.");
    case 0x82000001:
        return SString("Could not initialize the 3D device. You may\nwant to check that OpenGL "
                       "is correctly installed\non your system.");
    case 0x82000003:
        return SString("Could not find any compatible 3D\ndevices.");
    case 0x82000004:
        return SString("The 3D board cannot run in a desktop\nwindow with the current display "
                       "settings.\nPlease change your desktop settings to a\n16- or 32-bit "
                       "display mode and try again.");
    case 0x82000005:
        return SString("No hardware-accelerated 3D devices\nwere found.");
    case 0x82000006:
        return SString("The 3D board requires functionality that is\nnot available on your 3D "
                       "hardware\naccelerator.");
    case 0x82000007:
        return SString("Your 3D hardware accelerator cannot\nrender into a window.");
    case 0x82000008:
        return SString("Your 3D hardware accelerator cannot\nrender into a window with the "
                       "current\ndesktop display settings.");
    case 0x82000009:
        return SString("The 3D board requires functionality that is\nnot available on your 3D "
                       "hardware\naccelerator with the current desktop display\nsettings.");
    case 0x8200000A:
        return SString("A 3D object has a non-zero reference\ncount (meaning things were not "
                       "properly\ncleaned up).");
    case 0x8200000B:
    case 0x8200000C:
        return SString("Could not reset the 3D device.");
    case 0x8200000D:
        return SString("Warning: Nothing will be rendered.\nThe reference rendering device was "
                       "selected, but your\ncomputer only has a reduced-functionality reference "
                       "device\ninstalled.\n");
    case 0x8876017C:
        return SString("Not enough video memory.");
    case 0x88760827:
        return SString("A serious problem occured inside the display driver.");
    default:
        return SString("Generic application error. Enable\ndebug output for detailed "
                       "information.");
    }
}

// Returns the code it was given, even when no box is shown, so callers can report and return in
// one statement.
Result DX3DWindow::ShowDeviceError(Result code, int kind) {
    if (mustExitShown)
        return code;
    std::string text = DeviceErrorText(code).GetStr();
    // The cut comes before the endings are added, so "Error in 3D part" or the note on the
    // reference rasterizer is kept whole, and the final text may be longer than 511 characters.
    if (text.size() > kErrorTextLength)
        text.resize(kErrorTextLength);
    bool error = false;
    // An internal driver error counts as a must-exit one whatever kind the caller passed, and then
    // takes the error ending even for kSwitchedToReference.
    if (code == kDriverInternalError || kind == kMustExit) {
        mustExitShown = true;
        text += "\n\n Error in 3D part";
        error = true;
    } else if (kind == kSwitchedToReference) {
        text += kSwitchedToReferenceText;
    }
    ShowBox(SString(text.c_str()), error);
    return code;
}

void DX3DWindow::ShowBox(const SString& text, bool error) {
    // Recorded first, so the list holds the text even when there is no feedback manager to show
    // it.
    shownBoxes.push_back(text);
    constexpr unsigned kErrorIcon = 0x10;
    constexpr unsigned kWarningIcon = 0x30;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowMessageBox(nullptr, text, SString(title), error ? kErrorIcon : kWarningIcon);
}

bool IsDirect3DAvailable() {
    if (const SystemInfo* system = GetSystemInfo(); system && system->IsWindows95())
        return false;
    // Loading the helper library is the whole test: it shows that the library and its symbols
    // resolve, not that a device can be made. RTLD_NOW makes a library with unresolved functions
    // fail here and not at a later call, and dlclose gives back just the reference taken by this
    // test.
    void* library = dlopen(HelperLibraryName().GetStr(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return false;
    dlclose(library);
    return true;
}
