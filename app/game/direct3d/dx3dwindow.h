#pragma once
// DX3DWindow: the base of every window of the program that draws on the 3-D device. It owns
// the device and everything needed to create, reset and release it: it enumerates the adapters,
// chooses the windowed and full-screen settings, builds the presentation parameters, creates
// the device (falling back to the reference device once when a hardware device cannot be made),
// keeps it alive across lost-device and size changes, switches between windowed and full-screen
// use and shows the fixed error texts of the 3-D part. Subclasses draw their scene in the
// operations from InitDeviceObjects to FinalCleanup.
//
// The device draws into a framebuffer of its own (no platform window is needed for it); the
// window shows the picture each Present reads back. TopWindow forwards the input of a helper
// window to its DX3DWindow.
#include "app/game/direct3d/deviceenumeration.h"
#include "framework/base/sstring.h"
#include "framework/draw/bitmap.h"
#include "framework/window/window.h"

#include <memory>
#include <mutex>
#include <vector>

class DX3DWindow;

// Forwards mouse and keyboard input to its DX3DWindow (none at construction).
class TopWindow : public Window {
public:
    explicit TopWindow(DX3DWindow* target = nullptr) : target(target) {}
    void SetTarget(DX3DWindow* value) { target = value; }
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;
    void MouseMove(const MouseEvent& event) override;
    bool MouseWheel(const MouseEvent& event) override;
    bool KeyInput(const KeyEvent& event) override;
    void OnProcessMsg(unsigned message, unsigned wParam, long lParam) override;

private:
    DX3DWindow* target;
};

// One half (windowed or full screen) of the chosen device settings.
struct DeviceSettingsHalf {
    AdapterInfo* adapterInfo = nullptr;
    DeviceInfo* deviceInfo = nullptr;
    DeviceCombination* combination = nullptr;
    plat::gl::DisplayMode displayMode;
    std::uint32_t depthStencilFormat = 0;
    std::uint32_t multiSampleType = 0;
    std::uint32_t multiSampleQuality = 0;
    std::uint32_t vertexProcessingType = 0;
    std::uint32_t presentInterval = 0;
    std::uint32_t windowWidth = 0;
    std::uint32_t windowHeight = 0;
};

struct DeviceSettings {
    bool windowed = true;
    DeviceSettingsHalf windowedHalf;
    DeviceSettingsHalf fullScreenHalf;
    DeviceSettingsHalf& Current() { return windowed ? windowedHalf : fullScreenHalf; }
};

class DX3DWindow : public Window {
public:
    // Result codes of the device window.
    static constexpr plat::gl::Result kNoDirect3D = std::int32_t(0x82000001);
    static constexpr plat::gl::Result kNoCompatibleDevices = std::int32_t(0x82000003);
    static constexpr plat::gl::Result kReferencesRemain = std::int32_t(0x8200000A);
    static constexpr plat::gl::Result kMediaNotFound = std::int32_t(0x8200000B);
    static constexpr plat::gl::Result kResetFailed = std::int32_t(0x8200000C);
    static constexpr plat::gl::Result kNullReferenceDevice = std::int32_t(0x8200000D);
    static constexpr plat::gl::Result kDriverInternalError = std::int32_t(0x88760827);
    // Kinds of ShowDeviceError.
    enum ErrorKind { kContinue = 0, kMustExit = 1, kSwitchedToReference = 2 };

    // A child of the parent.
    explicit DX3DWindow(Window* parent);
    // A window without a platform window (tests of the device logic).
    DX3DWindow();
    ~DX3DWindow() override;

    // ---- Scene operations of the subclasses ----
    virtual plat::gl::Result CreateInitializerWindow(void* instance, std::uintptr_t handle);
    virtual plat::gl::Result RenderFrame(std::uintptr_t handle);
    virtual plat::gl::Result ConfirmDevice(const plat::gl::DeviceCapsRecord&, std::uint32_t,
                                           std::uint32_t, std::uint32_t) {
        return 0;
    }
    virtual plat::gl::Result OneTimeInit() { return 0; }
    virtual plat::gl::Result InitDeviceObjects() { return 0; }
    virtual plat::gl::Result RestoreDeviceObjects() { return 0; }
    virtual plat::gl::Result FrameMove() { return 0; }
    virtual plat::gl::Result Render() { return 0; }
    virtual plat::gl::Result InvalidateDeviceObjects() { return 0; }
    virtual plat::gl::Result DeleteDeviceObjects() { return 0; }
    virtual plat::gl::Result FinalCleanup() { return 0; }
    virtual plat::gl::Result ApplyWindowStyle();
    virtual void SelectFeatures() {}
    virtual void ResetToMinimumFeatures() {}

    // ---- Window ----
    // Windowed: draws a frame and shows its picture; full screen: nothing.
    void Paint(const CRectangle& area) override;

    // ---- Device life ----
    plat::gl::Result EnumerateAndChoose();
    plat::gl::Result InitDevice();
    plat::gl::Result ResetDevice();
    plat::gl::Result HandleSizeChange();
    plat::gl::Result OnResize(int ignored = 0);
    void DestroyDevice();
    plat::gl::Result ToggleFullScreen();
    plat::gl::Result SwitchToFullScreen();
    plat::gl::Result RecreateOnLastAdapter();
    void BuildPresentParameters();
    plat::gl::Result ChooseInitialSettings();
    bool FindBestWindowedSettings(bool requireHal, bool requireRef);
    bool FindBestFullScreenSettings(bool requireHal, bool requireRef);
    plat::gl::Result ShowDeviceError(plat::gl::Result code, int kind);
    bool AcceptDeviceCombination(const plat::gl::DeviceCapsRecord& caps, std::uint32_t type,
                                 std::uint32_t adapterFormat, std::uint32_t backBufferFormat);

    // The text ShowDeviceError shows for the code.
    static SString DeviceErrorText(plat::gl::Result code);
    // Whether a must-exit box was shown in this run; Forget starts the latch anew.
    static bool WasMustExitShown();
    static void ForgetMustExitShown();
    // Behaviour flags of a vertex-processing type.
    static std::uint32_t BehaviourFlags(std::uint32_t vertexProcessingType);

    // The client size the device window has; a window without a platform window answers the
    // size given last to SetClientSizeForTests.
    void SetClientSize(std::uint32_t width, std::uint32_t height);

    plat::gl::Device* GetDevice() const { return device.get(); }
    const DeviceSettings& GetSettings() const { return settings; }
    const plat::gl::PresentParameters& GetPresentParameters() const { return presentParams; }
    const SString& GetDeviceStats() const { return deviceStats; }
    DeviceEnumeration& GetEnumeration() { return enumeration; }
    // The picture of the last frame; empty before the first.
    Bitmap GetPicture() const;
    // Draws a frame now and updates the picture.
    plat::gl::Result DrawFrame();

    // The texts of the boxes shown in this window's life, oldest first.
    std::vector<SString> shownBoxes;

    bool windowed = true;
    bool lockableBackBuffer = false;
    std::uintptr_t deviceWindow = 0;
    std::uint32_t capsAdapter = 0;
    bool active = false;
    bool deviceLost = false;
    bool minimized = false;
    bool maximized = false;
    bool ignoreSizeChange = false;
    bool objectsInitialised = false;
    bool objectsRestored = false;
    std::uint32_t createFlags = 0;
    bool showCursorFullScreen = false;
    bool clipCursorFullScreen = true;
    bool startFullScreen = false;
    bool ready = false;
    std::uint32_t requestedMultiSample = 0;
    const char* title = "Ardenix 3D";
    std::uint32_t creationWidth = 400;
    std::uint32_t creationHeight = 300;

protected:
    DeviceEnumeration enumeration;
    DeviceSettings settings;
    plat::gl::PresentParameters presentParams;
    std::uintptr_t focusWindow = 0;
    plat::gl::GraphicsSystem* direct3D = nullptr;
    std::unique_ptr<plat::gl::Device> device;
    plat::gl::DeviceCapsRecord caps;
    std::uint32_t backBufferWidth = 0;
    std::uint32_t backBufferHeight = 0;
    std::uint32_t windowStyle = 0;
    std::uint32_t clientWidth = 0;
    std::uint32_t clientHeight = 0;
    std::mutex lock;
    SString deviceStats;
    SString frameStats;
    AdapterInfo* currentAdapter = nullptr;
    std::unique_ptr<TopWindow> topWindow;

private:
    void ReadClientSize();
    void ShowBox(const SString& text, bool error);
    void UpdatePicture();
    Bitmap picture;
    bool hasPlatformWindow = false;
};

// Whether 3-D can be offered at all: the device library opens.
bool IsDirect3DAvailable();
