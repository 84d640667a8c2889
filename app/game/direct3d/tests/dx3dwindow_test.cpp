// The device enumeration and the device window on the recording system: what is listed and in
// which order, the choice of settings, creation with its fallback, lost devices, resizes and
// the error boxes.
#include "app/game/direct3d/dx3dwindow.h"
#include "app/game/direct3d/tests/direct3dfixture.h"

namespace {

using plat::gl::DisplayMode;

class DeviceWindowTest : public Direct3DTest {
protected:
    void SetUp() override {
        Direct3DTest::SetUp();
        DX3DWindow::ForgetMustExitShown();
    }
    // A window on the recording system of the script, its initializer made.
    std::unique_ptr<DX3DWindow> MakeWindow() {
        MakeRuntime();
        auto window = std::make_unique<DX3DWindow>();
        window->SetClientSize(320, 200);
        EXPECT_EQ(window->CreateInitializerWindow(nullptr, 77), 0);
        return window;
    }
    // The full-screen combinations the window enumerated on the first adapter, in order, each
    // as "device type:adapter format/back buffer format ".
    static std::string FullScreenCombinations(DX3DWindow& window) {
        std::string listed;
        for (const auto& device : window.GetEnumeration().adapters.at(0)->devices)
            for (const auto& combination : device->combinations)
                if (!combination->windowed)
                    listed += std::to_string(device->deviceType) + ":" +
                              std::to_string(combination->adapterFormat) + "/" +
                              std::to_string(combination->backBufferFormat) + " ";
        return listed;
    }
};

TEST_F(DeviceWindowTest, WithoutD24S8ThereIsNoCombinationAndNoDevice) {
    script.adapters[0].depthFormats = {plat::gl::kD16, plat::gl::kD24X8};
    auto window = MakeWindow();
    EXPECT_EQ(window->EnumerateAndChoose(), DX3DWindow::kNoCompatibleDevices);
    EXPECT_TRUE(window->GetEnumeration().adapters.empty());
}

TEST_F(DeviceWindowTest, SmallModesAndFormatsOfTooFewBitsAreNotListedAndTheRestIsSorted) {
    script.adapters[0].modes = {
        {1024, 768, 75, plat::gl::kX8R8G8B8}, {320, 240, 60, plat::gl::kX8R8G8B8},
        {640, 400, 60, plat::gl::kX8R8G8B8},  {800, 600, 60, plat::gl::kR5G6B5},
        {1024, 768, 60, plat::gl::kX8R8G8B8}, {640, 480, 60, plat::gl::kX8R8G8B8}};
    auto window = MakeWindow();
    ASSERT_EQ(window->EnumerateAndChoose(), 0);
    const AdapterInfo& adapter = *window->GetEnumeration().adapters.at(0);
    std::vector<DisplayMode> listed(adapter.displayModes.begin(), adapter.displayModes.end());
    const std::vector<DisplayMode> expected{{640, 480, 60, plat::gl::kX8R8G8B8},
                                            {800, 600, 60, plat::gl::kR5G6B5},
                                            {1024, 768, 60, plat::gl::kX8R8G8B8},
                                            {1024, 768, 75, plat::gl::kX8R8G8B8}};
    EXPECT_EQ(listed, expected);
}

TEST_F(DeviceWindowTest, TheSameAnswersGiveTheSameListsAndPureHardwareIsNeverListed) {
    script.adapters[0].caps.devCaps |= 0x100000; // pure device
    const auto describe = [this] {
        auto window = MakeWindow();
        window->EnumerateAndChoose();
        std::string text;
        for (const auto& adapter : window->GetEnumeration().adapters)
            for (const auto& device : adapter->devices)
                for (const auto& combination : device->combinations) {
                    text += std::to_string(device->deviceType) + ":" +
                            std::to_string(combination->adapterFormat) + "/" +
                            std::to_string(combination->backBufferFormat) +
                            (combination->windowed ? "w" : "f") + " vp";
                    for (std::uint32_t vp : combination->vertexProcessingTypes)
                        text += std::to_string(vp);
                    text += "\n";
                }
        return text;
    };
    const std::string first = describe();
    EXPECT_EQ(describe(), first);
    EXPECT_EQ(first, "1:22/21f vp20\n1:22/21w vp20\n1:22/22f vp20\n1:22/22w vp20\n"
                     "2:22/21f vp20\n2:22/21w vp20\n2:22/22f vp20\n2:22/22w vp20\n");
}

TEST_F(DeviceWindowTest, WindowedComesFirstUnlessFullScreenIsWantedAndTakesTheDesktopMode) {
    script.adapters[0].desktop = {1024, 768, 75, plat::gl::kX8R8G8B8};
    script.adapters[0].modes = {{1024, 768, 60, plat::gl::kX8R8G8B8},
                                {1024, 768, 75, plat::gl::kX8R8G8B8},
                                {1024, 768, 85, plat::gl::kX8R8G8B8}};
    auto window = MakeWindow();
    ASSERT_EQ(window->EnumerateAndChoose(), 0);
    EXPECT_TRUE(window->GetSettings().windowed);
    EXPECT_EQ(window->GetSettings().fullScreenHalf.displayMode,
              (DisplayMode{1024, 768, 75, plat::gl::kX8R8G8B8}));

    auto fullScreen = MakeWindow();
    fullScreen->startFullScreen = true;
    ASSERT_EQ(fullScreen->EnumerateAndChoose(), 0);
    EXPECT_FALSE(fullScreen->GetSettings().windowed);
}

// The full screen takes the hardware combination of the desktop's format with a back buffer
// of the same format, not the one listed before it (an alpha back buffer), nor the reference
// device's, in the window and when the full screen is wanted; the window takes a windowed
// combination of the desktop's format.
TEST_F(DeviceWindowTest, TheWindowAndTheFullScreenTakeTheHardwareCombinationsOfTheDesktopsFormat) {
    for (const bool wanted : {false, true}) {
        auto window = MakeWindow();
        window->startFullScreen = wanted;
        ASSERT_EQ(window->EnumerateAndChoose(), 0);
        const DeviceCombination& chosen = *window->GetSettings().fullScreenHalf.combination;
        EXPECT_EQ(chosen.deviceType, plat::gl::kHal) << wanted;
        EXPECT_EQ(chosen.adapterFormat, plat::gl::kX8R8G8B8) << wanted;
        EXPECT_EQ(chosen.backBufferFormat, plat::gl::kX8R8G8B8) << wanted;
        const DeviceCombination& windowed = *window->GetSettings().windowedHalf.combination;
        EXPECT_TRUE(windowed.windowed) << wanted;
        EXPECT_EQ(windowed.adapterFormat, plat::gl::kX8R8G8B8) << wanted;
    }
}

// Without a combination whose formats are all the desktop's, the full screen keeps the first
// hardware combination of the desktop's format (an alpha back buffer): not a later one of
// another format, nor the reference device's.
TEST_F(DeviceWindowTest, WithoutAFullMatchTheFullScreenKeepsTheHardwareOnTheDesktopsFormat) {
    script.adapters[0].modes = {{640, 480, 60, plat::gl::kX8R8G8B8},
                                {800, 600, 60, plat::gl::kR5G6B5}};
    script.adapters[0].backBufferFormats = {plat::gl::kA8R8G8B8, plat::gl::kR5G6B5};
    auto window = MakeWindow();
    window->startFullScreen = true;
    ASSERT_EQ(window->EnumerateAndChoose(), 0);
    const std::string listed = FullScreenCombinations(*window);
    const DeviceCombination& chosen = *window->GetSettings().fullScreenHalf.combination;
    EXPECT_EQ(chosen.deviceType, plat::gl::kHal) << listed;
    EXPECT_EQ(chosen.adapterFormat, plat::gl::kX8R8G8B8) << listed;
    EXPECT_EQ(chosen.backBufferFormat, plat::gl::kA8R8G8B8) << listed;
    EXPECT_EQ(listed, "1:22/21 1:23/21 2:22/21 2:23/21 ") << "the full-screen combinations";
}

// A combination whose back buffer has its adapter's format takes the full screen only on the
// desktop's format and on the hardware device: on an X8R8G8B8 desktop the full screen keeps the
// hardware's alpha back buffer of the desktop's format, passing R5G6B5 on R5G6B5 of the hardware
// and of the reference device; on an R5G6B5 desktop it takes the hardware's R5G6B5 on R5G6B5.
TEST_F(DeviceWindowTest, AFullMatchTakesTheFullScreenOnlyOnTheDesktopsFormat) {
    struct Case {
        std::uint32_t desktop;
        std::uint32_t adapterFormat;
        std::uint32_t backBufferFormat;
    };
    for (const Case c : {Case{plat::gl::kX8R8G8B8, plat::gl::kX8R8G8B8, plat::gl::kA8R8G8B8},
                         Case{plat::gl::kR5G6B5, plat::gl::kR5G6B5, plat::gl::kR5G6B5}}) {
        script.adapters[0].desktop = {800, 600, 60, c.desktop};
        script.adapters[0].modes = {{640, 480, 60, plat::gl::kX8R8G8B8},
                                    {800, 600, 60, plat::gl::kR5G6B5}};
        script.adapters[0].backBufferFormats = {plat::gl::kA8R8G8B8, plat::gl::kR5G6B5};
        script.adapters[0].blendableFormats = {plat::gl::kA8R8G8B8, plat::gl::kR5G6B5};
        auto window = MakeWindow();
        window->startFullScreen = true;
        ASSERT_EQ(window->EnumerateAndChoose(), 0);
        EXPECT_EQ(FullScreenCombinations(*window),
                  "1:22/21 1:22/23 1:23/21 1:23/23 2:22/21 2:22/23 2:23/21 2:23/23 ");
        const DeviceCombination& chosen = *window->GetSettings().fullScreenHalf.combination;
        EXPECT_EQ(chosen.deviceType, plat::gl::kHal) << c.desktop;
        EXPECT_EQ(chosen.adapterFormat, c.adapterFormat) << c.desktop;
        EXPECT_EQ(chosen.backBufferFormat, c.backBufferFormat) << c.desktop;
    }
}

TEST_F(DeviceWindowTest, TheDeviceIsMadeWithTheClientSizeAndTheSameSizeResetsNothing) {
    auto window = MakeWindow();
    ASSERT_EQ(window->EnumerateAndChoose(), 0);
    ASSERT_EQ(window->InitDevice(), 0);
    EXPECT_EQ(log->Count("CreateDevice 0 1 0x44 320x200 windowed"), 1) << log->Text();
    EXPECT_EQ(window->GetDeviceStats().GetStr(), std::string("HAL (hw vp): "));
    log->Clear();
    EXPECT_EQ(window->OnResize(), 0);
    EXPECT_EQ(log->Count("Reset"), 0);
    window->SetClientSize(400, 300);
    EXPECT_EQ(window->OnResize(), 0);
    EXPECT_EQ(log->Count("Reset 400x300 windowed"), 1);
    window->ignoreSizeChange = true;
    window->SetClientSize(500, 300);
    window->OnResize();
    EXPECT_EQ(log->Count("Reset"), 1) << "ignored during a mode switch";
    window->DestroyDevice();
}

// The adapter's description and driver name are kept up to 499 characters; a longer text is
// left out.
TEST_F(DeviceWindowTest, TheAdaptersTextsAreKeptUpTo499Characters) {
    for (const std::size_t length : {std::size_t(498), std::size_t(499), std::size_t(500)}) {
        script.adapters[0].identifier.description = std::string(length, 'd');
        script.adapters[0].identifier.driver = std::string(length, 'r');
        auto window = MakeWindow();
        ASSERT_EQ(window->EnumerateAndChoose(), 0);
        ASSERT_EQ(window->InitDevice(), 0);
        const AdapterInfo& adapter = *window->GetEnumeration().adapters.at(0);
        const bool kept = length < 500;
        EXPECT_EQ(adapter.description, kept ? std::string(length, 'd') : "") << length;
        EXPECT_EQ(adapter.driverName, kept ? std::string(length, 'r') : "") << length;
        window->DestroyDevice();
    }
}

TEST_F(DeviceWindowTest, ALostDeviceDrawsNothingUntilAResetIsAllowed) {
    auto window = MakeWindow();
    ASSERT_EQ(window->EnumerateAndChoose(), 0);
    ASSERT_EQ(window->InitDevice(), 0);
    plat::gl::RecordingDevice* device = system->GetLastDevice();
    device->SetLostState(plat::gl::kDeviceLost);
    EXPECT_EQ(window->DrawFrame(), 0);
    EXPECT_TRUE(window->deviceLost);
    log->Clear();
    EXPECT_EQ(window->DrawFrame(), 0);
    EXPECT_EQ(log->Text(), "TestCooperativeLevel\n") << "nothing drawn while lost";
    device->SetLostState(plat::gl::kDeviceNotReset);
    EXPECT_EQ(window->DrawFrame(), 0);
    EXPECT_EQ(log->Count("Reset"), 1);
    EXPECT_FALSE(window->deviceLost);
    log->Clear();
    EXPECT_EQ(window->DrawFrame(), 0);
    EXPECT_EQ(log->Text(), "Present\n");
    window->DestroyDevice();
}

TEST_F(DeviceWindowTest, AFailedHardwareDeviceFallsBackToTheReferenceDeviceOnce) {
    script.failingCreation[plat::gl::kHal] = plat::gl::kNotAvailable;
    auto window = MakeWindow();
    ASSERT_EQ(window->EnumerateAndChoose(), 0);
    EXPECT_EQ(window->InitDevice(), 0);
    EXPECT_EQ(log->Count("CreateDevice 0 1"), 1);
    EXPECT_EQ(log->Count("CreateDevice 0 2"), 1);
    EXPECT_EQ(window->GetDeviceStats().GetStr(), std::string("REF (simulated hw vp)"));
    ASSERT_FALSE(window->shownBoxes.empty());
    EXPECT_NE(std::string(window->shownBoxes.back().GetStr()).find("reference rasterizer"),
              std::string::npos);
    window->DestroyDevice();

    script.failingCreation[plat::gl::kReference] = plat::gl::kNotAvailable;
    auto failing = MakeWindow();
    ASSERT_EQ(failing->EnumerateAndChoose(), 0);
    EXPECT_EQ(failing->InitDevice(), plat::gl::kNotAvailable) << "no second fallback";
    EXPECT_EQ(failing->GetDevice(), nullptr);
}

// A device that fails for a missing media file or file is told once and not tried again as
// the reference device: the missing file would fail it the same way.
TEST_F(DeviceWindowTest, AMissingFileEndsTheDeviceWithoutAFallback) {
    for (const plat::gl::Result missing : {DX3DWindow::kMediaNotFound, plat::gl::kFileNotFound}) {
        script.failingCreation[plat::gl::kHal] = missing;
        auto window = MakeWindow();
        ASSERT_EQ(window->EnumerateAndChoose(), 0);
        log->Clear();
        EXPECT_EQ(window->InitDevice(), missing);
        EXPECT_EQ(log->Count("CreateDevice 0 1"), 1);
        EXPECT_EQ(log->Count("CreateDevice 0 2"), 0) << "no reference device";
        ASSERT_EQ(window->shownBoxes.size(), 1u);
        EXPECT_EQ(std::string(window->shownBoxes[0].GetStr()).rfind("Create device failed", 0), 0u);
    }
}

// A made device answers which texture formats it takes; without one none is asked. Ending
// the device leaves another device current in the run-time object as it is.
TEST_F(DeviceWindowTest, TheDeviceAnswersForItsTextureFormatsAndEndsAloneInTheRuntime) {
    auto window = MakeWindow();
    EXPECT_EQ(window->CheckTextureFormat(plat::gl::kA8R8G8B8), plat::gl::kNotAvailable)
        << "no device yet";
    ASSERT_EQ(window->EnumerateAndChoose(), 0);
    ASSERT_EQ(window->InitDevice(), 0);
    EXPECT_EQ(window->CheckTextureFormat(plat::gl::kA8R8G8B8), 0);
    EXPECT_EQ(window->CheckTextureFormat(61), 0) << "a bump format the adapter takes";
    plat::gl::RecordingDevice other(log, plat::gl::AdapterScript::DefaultCaps(), {});
    runtime->SetDevice(&other);
    window->DestroyDevice();
    EXPECT_EQ(runtime->Device(), &other);
    runtime->SetDevice(nullptr);
}

TEST_F(DeviceWindowTest, MultisamplingIsUsedOnlyWhereTheDeviceAcceptsIt) {
    script.adapters[0].multiSampleTypes = {{0, 1}, {4, 2}};
    auto window = MakeWindow();
    ASSERT_EQ(window->EnumerateAndChoose(), 0);
    window->requestedMultiSample = 4;
    ASSERT_EQ(window->InitDevice(), 0);
    EXPECT_EQ(log->Count("CreateDevice 0 1 0x44 320x200 windowed ms4"), 1);
    window->DestroyDevice();
    log->Clear();
    window->requestedMultiSample = 8;
    ASSERT_EQ(window->InitDevice(), 0);
    EXPECT_EQ(log->Count("CreateDevice 0 1 0x44 320x200 windowed ms0"), 1);
    window->DestroyDevice();
}

TEST_F(DeviceWindowTest, OneMustExitBoxARunAndTheTextsAreThePrograms) {
    DX3DWindow window;
    window.ShowDeviceError(plat::gl::kOutOfMemory, DX3DWindow::kContinue);
    window.ShowDeviceError(DX3DWindow::kResetFailed, DX3DWindow::kMustExit);
    window.ShowDeviceError(DX3DWindow::kNoCompatibleDevices, DX3DWindow::kMustExit);
    window.ShowDeviceError(plat::gl::kOutOfMemory, DX3DWindow::kContinue);
    ASSERT_EQ(window.shownBoxes.size(), 2u);
    EXPECT_EQ(std::string(window.shownBoxes[1].GetStr()),
              "Could not reset the 3D device.\n\n Error in 3D part");
    EXPECT_EQ(ui.boxes.size(), 2u);
    for (std::uint32_t code = 0x82000001; code <= 0x8200000D; ++code) {
        const std::string text = DX3DWindow::DeviceErrorText(std::int32_t(code)).GetStr();
        EXPECT_EQ(text.find("sample"), std::string::npos) << text;
        EXPECT_EQ(text.find("F2"), std::string::npos) << text;
    }
}

} // namespace
