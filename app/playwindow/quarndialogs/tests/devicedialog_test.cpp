// The device dialog: a port held by another program is disabled and the next free one chosen,
// a running device's port is not probed, entry 0 stops every running device and starts none,
// a chosen driver is started on its port, and a server name loses its backslashes.
#include "app/playwindow/quarndialogs/devicedialog.h"
#include "app/playwindow/quarndialogs/devicewait.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/engines/devicehostlibrary.h"
#include "app/engines/externaldevice.h"
#include "app/playwindow/quarndialogs/tests/quarndialogtesthelpers.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/serial/serialport.h"
#include "platform/system/sharedlibrary.h"
#include "platform/system/uiservice.h"

#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using ChessEngine64::DeviceManager;

class DeviceDialogTest : public QuarnDialogTest {
protected:
    void SetUp() override {
        QuarnDialogTest::SetUp();
        ASSERT_TRUE(ChessEngine64::DeviceHostLibrary::Load(ARDENIX_DEVICE_HOST_LIBRARY));
        counterName = "/ardenix-test-devicedialog-" + std::to_string(getpid());
        ChessEngine64::SetDeviceIdCounterName(counterName.c_str());
        // COM1 and COM2 are pseudo-terminals; COM3 to COM8 lead nowhere.
        for (int port = 1; port <= SerialPortNames::kPorts; ++port)
            SerialPortNames::SetPath(port, "/nonexistent/ardenix-port-" + std::to_string(port));
        for (std::size_t i = 0; i < terminals.size(); ++i) {
            ASSERT_TRUE(terminals[i].Open());
            SerialPortNames::SetPath(int(i) + 1, terminals[i].DevicePath());
        }
    }
    void TearDown() override {
        manager.RemoveAllDevices();
        SerialPortNames::Reset();
        shm_unlink(counterName.c_str());
        QuarnDialogTest::TearDown();
    }
    bool Run() { return RunDeviceDialog(nullptr, manager, nullptr, ARDENIX_TEST_DRIVER_FOLDER); }
    static void ChooseEntry(plat::HWND dialog, int entry) {
        const plat::HWND list = plat::GetDlgItem(dialog, CDeviceDialog::kDrivers);
        plat::SendMessage(list, plat::LB_SETCURSEL, entry, 0);
        plat::SendMessage(dialog, plat::WM_COMMAND,
                          plat::MAKEWPARAM(CDeviceDialog::kDrivers, plat::LBN_SELCHANGE),
                          reinterpret_cast<plat::LPARAM>(list));
    }
    // The list's entry of the driver's base name; -1 when it is not listed.
    static int EntryOf(plat::HWND dialog, const std::string& name) {
        const plat::HWND list = plat::GetDlgItem(dialog, CDeviceDialog::kDrivers);
        const int count = static_cast<int>(plat::SendMessage(list, plat::LB_GETCOUNT, 0, 0));
        for (int entry = 0; entry < count; ++entry)
            if (ListText(list, entry) == name)
                return entry;
        return -1;
    }
    static std::string ListText(plat::HWND list, int entry) {
        char text[256] = {};
        plat::SendMessage(list, plat::LB_GETTEXT, entry, reinterpret_cast<plat::LPARAM>(text));
        return text;
    }

    std::string counterName;
    std::array<plat::PseudoTerminal, 2> terminals;
    DeviceManager manager{SString(ARDENIX_TEST_DRIVER_FOLDER)};
};

TEST_F(DeviceDialogTest, ABusyComOneIsDisabledAndComTwoChosen) {
    plat::SerialPort holder;
    ASSERT_TRUE(holder.Open(terminals[0].DevicePath(), 9600));
    ASSERT_TRUE(holder.SetExclusive(true));
    driver.Arm([](plat::HWND dialog) {
        EXPECT_EQ(plat::GetWindowText(dialog), "Select device");
        EXPECT_FALSE(Enabled(dialog, CDeviceDialog::kPortRadios[0]));
        EXPECT_TRUE(Enabled(dialog, CDeviceDialog::kPortRadios[1]));
        EXPECT_TRUE(Checked(dialog, CDeviceDialog::kPortRadios[1]));
        EXPECT_FALSE(Enabled(dialog, CDeviceDialog::kPortRadios[2]));
        EXPECT_EQ(Text(dialog, CDeviceDialog::kServerName), ".");
        EXPECT_GE(EntryOf(dialog, "loopback"), 1);
        Screenshot(dialog, "device_dialog");
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(Run());
    EXPECT_EQ(manager.GetDeviceCount(), 0);
}

TEST_F(DeviceDialogTest, TheChosenDriverStartsOnItsPortAndEntryZeroStopsEverything) {
    driver.Arm([](plat::HWND dialog) {
        ChooseEntry(dialog, EntryOf(dialog, "loopback"));
        ClickCheck(dialog, CDeviceDialog::kPortRadios[1]);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(Run());
    ASSERT_EQ(manager.GetDeviceCount(), 1);
    EXPECT_EQ(manager.GetDevice(0)->port, 2);

    // The running device's port is not probed and stays enabled, even when held now.
    plat::SerialPort holder;
    ASSERT_TRUE(holder.Open(terminals[1].DevicePath(), 9600));
    ASSERT_TRUE(holder.SetExclusive(true));
    driver.Arm([](plat::HWND dialog) {
        EXPECT_TRUE(Enabled(dialog, CDeviceDialog::kPortRadios[1]));
        EXPECT_TRUE(Checked(dialog, CDeviceDialog::kPortRadios[1]));
        ChooseEntry(dialog, 0);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(Run());
    EXPECT_EQ(manager.GetDeviceCount(), 0);
}

// A driver gone from the folder by the time of OK starts nothing and stops nothing: the
// running devices keep running and the user is told why.
TEST_F(DeviceDialogTest, ADriverGoneBeforeOkLeavesTheRunningDevices) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ardenix-devices-" + counterName.substr(1));
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DRIVER_FOLDER) / "loopback.dev",
                               folder / "vanishing.dev",
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(manager.AddDevice("loopback", "", 2, false, nullptr), 0);
    FeedBackManager feedback;
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    driver.Arm([&](plat::HWND dialog) {
        ChooseEntry(dialog, EntryOf(dialog, "vanishing"));
        std::filesystem::remove(folder / "vanishing.dev");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_FALSE(RunDeviceDialog(nullptr, manager, nullptr, SString(folder.c_str())));
    plat::SetUiService(previous);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(manager.GetDeviceCount(), 1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, std::string(GetMessageText(50121).GetStr()));
}

// The "use server" box opens for a running device whose driver reports itself networked and
// stays shut for one whose driver does not, whichever of the two comes first in the list.
TEST_F(DeviceDialogTest, TheUseServerBoxFollowsTheRunningDevicesOwnDriver) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ardenix-devices-" + counterName.substr(1));
    std::filesystem::create_directories(folder);
    // "bridge", listed first, reports itself networked; "loopback" does not.
    for (const char* name : {"bridge.dev", "loopback.dev"})
        std::filesystem::copy_file(
            std::filesystem::path(ARDENIX_TEST_DRIVER_FOLDER) / "loopback.dev", folder / name,
            std::filesystem::copy_options::overwrite_existing);
    plat::SharedLibrary bridge;
    ASSERT_TRUE(bridge.Load((folder / "bridge.dev").string()));
    auto* status = static_cast<std::int32_t*>(bridge.Find("TestDriverStatus"));
    ASSERT_NE(status, nullptr);
    *status = CDeviceDialog::kUnloadable | CDeviceDialog::kNetworked;
    for (const auto& [name, networkedDriver] :
         {std::pair{"bridge", true}, std::pair{"loopback", false}}) {
        const std::string running = name;
        const bool networked = networkedDriver;
        SCOPED_TRACE(running);
        DeviceManager devices{SString(folder.c_str())};
        ASSERT_EQ(devices.AddDevice(SString(running.c_str()), "", 2, false, nullptr), 0);
        bool enabled = !networked;
        int chosen = -1;
        driver.Arm([&](plat::HWND dialog) {
            chosen = static_cast<int>(plat::SendMessage(
                plat::GetDlgItem(dialog, CDeviceDialog::kDrivers), plat::LB_GETCURSEL, 0, 0));
            EXPECT_EQ(chosen, EntryOf(dialog, running));
            enabled = Enabled(dialog, CDeviceDialog::kUseServer);
            ModalDialogDriver::Click(dialog, plat::IDCANCEL);
        });
        EXPECT_FALSE(RunDeviceDialog(nullptr, devices, nullptr, SString(folder.c_str())));
        EXPECT_GE(chosen, 1);
        EXPECT_EQ(enabled, networked);
        devices.RemoveAllDevices();
    }
    bridge.Unload();
    std::filesystem::remove_all(folder);
}

// The waits of a match between two computers run on an injected clock; each pause moves it on.
class DeviceWaitTest : public DeviceDialogTest {
protected:
    DeviceWait::Hooks Hooks() {
        DeviceWait::Hooks hooks;
        hooks.now = [this] { return clock; };
        hooks.pause = [this](std::uint32_t milliseconds) {
            clock += milliseconds;
            ++pauses;
            if (onPause)
                onPause();
        };
        hooks.askDevices = [this] {
            ++asked;
            return answer;
        };
        return hooks;
    }
    std::uint32_t clock = 1000;
    int pauses = 0;
    int asked = 0;
    bool answer = false;
    std::function<void()> onPause;
};

TEST_F(DeviceWaitTest, ADeviceNotReadyYetIsWaitedForUntilItIsReady) {
    ASSERT_EQ(manager.AddDevice("loopback", "", 1, true, nullptr), 0);
    manager.GetDevice(0)->ready = false;
    onPause = [this] {
        if (pauses == 3)
            manager.GetDevice(0)->ready = true;
    };
    EXPECT_TRUE(DeviceWait(manager, Hooks()).WaitForDevices());
    EXPECT_EQ(pauses, 3);
    EXPECT_EQ(asked, 0);
}

TEST_F(DeviceWaitTest, ARoundWithoutADeviceAsksAndACancelEndsTheWait) {
    FeedBackManager feedback;
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    EXPECT_FALSE(DeviceWait(manager, Hooks()).WaitForDevices());
    plat::SetUiService(previous);
    EXPECT_EQ(asked, 1);
    // The round lasted its 60 seconds in pauses of 50 ms.
    EXPECT_EQ(pauses, static_cast<int>(DeviceWait::kRoundMs / DeviceWait::kPauseMs));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, std::string(GetMessageText(DeviceWait::kMsgNoDevice).GetStr()));

    // The dialog started a device: the next round finds it.
    answer = true;
    asked = 0;
    int started = 0;
    const auto hooksAfterAsk = [&] {
        ++started;
        ASSERT_EQ(manager.AddDevice("loopback", "", 2, true, nullptr), 0);
        manager.GetDevice(0)->ready = true;
    };
    DeviceWait::Hooks hooks = Hooks();
    hooks.askDevices = [&] {
        ++asked;
        hooksAfterAsk();
        return true;
    };
    EXPECT_TRUE(DeviceWait(manager, hooks).WaitForDevices());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(started, 1);
}

TEST_F(DeviceWaitTest, ReleasingRemovesTheMatchsReadyDevicesTheLastFirst) {
    ASSERT_EQ(manager.AddDevice("loopback", "", 1, true, nullptr), 0);
    ASSERT_EQ(manager.AddDevice("loopback", "", 2, false, nullptr), 1);
    ASSERT_EQ(manager.AddDevice("loopback", "", 3, true, nullptr), 2);
    for (int index = 0; index < 3; ++index)
        manager.GetDevice(index)->ready = true;
    std::vector<int> left;
    onPause = [&] { left.push_back(manager.GetDeviceCount()); };
    EXPECT_EQ(DeviceWait(manager, Hooks()).ReleaseDevices(), 2);
    // The last went first; the device the user started himself stays.
    EXPECT_EQ(left, (std::vector<int>{2, 1}));
    ASSERT_EQ(manager.GetDeviceCount(), 1);
    EXPECT_EQ(manager.GetDevice(0)->port, 2);
}

// A running device's driver is the list's choice and its port the checked one; OK without a
// change starts that driver again on that port.
TEST_F(DeviceDialogTest, ARunningDevicesDriverAndPortAreChosenAtTheStart) {
    ASSERT_EQ(manager.AddDevice("loopback", "", 2, false, nullptr), 0);
    driver.Arm([](plat::HWND dialog) {
        const plat::HWND list = plat::GetDlgItem(dialog, CDeviceDialog::kDrivers);
        EXPECT_EQ(plat::SendMessage(list, plat::LB_GETCURSEL, 0, 0), EntryOf(dialog, "loopback"));
        for (int port = 1; port <= SerialPortNames::kPorts; ++port)
            EXPECT_EQ(Checked(dialog, CDeviceDialog::kPortRadios[std::size_t(port - 1)]), port == 2)
                << port;
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(Run());
    ASSERT_EQ(manager.GetDeviceCount(), 1);
    EXPECT_EQ(manager.GetDevice(0)->port, 2);
}

// Choosing the driver of a device that runs without a port (over a server) keeps the port
// chosen before checked: a port outside COM1 to COM8 checks none.
TEST_F(DeviceDialogTest, ChoosingTheDriverOfADeviceWithoutAPortKeepsTheCheckedPort) {
    ASSERT_EQ(manager.AddDevice("loopback", ".", 0, false, nullptr), 0);
    driver.Arm([](plat::HWND dialog) {
        EXPECT_TRUE(Checked(dialog, CDeviceDialog::kPortRadios[0])) << "the first free port";
        ChooseEntry(dialog, EntryOf(dialog, "loopback"));
        for (int port = 1; port <= SerialPortNames::kPorts; ++port)
            EXPECT_EQ(Checked(dialog, CDeviceDialog::kPortRadios[std::size_t(port - 1)]), port == 1)
                << port;
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(Run());
}

// The ports are COM1 to COM8: a path is kept and given for those only, by default /dev/ttyS0
// to /dev/ttyS7.
TEST(SerialPortPaths, AreKeptForComOneToComEightOnly) {
    SerialPortNames::Reset();
    EXPECT_EQ(SerialPortNames::PathOf(0), "");
    EXPECT_EQ(SerialPortNames::PathOf(1), "/dev/ttyS0");
    EXPECT_EQ(SerialPortNames::PathOf(8), "/dev/ttyS7");
    EXPECT_EQ(SerialPortNames::PathOf(9), "");
    for (const int port : {0, 1, 8, 9})
        SerialPortNames::SetPath(port, "/dev/board" + std::to_string(port));
    EXPECT_EQ(SerialPortNames::PathOf(0), "");
    EXPECT_EQ(SerialPortNames::PathOf(1), "/dev/board1");
    EXPECT_EQ(SerialPortNames::PathOf(2), "/dev/ttyS1");
    EXPECT_EQ(SerialPortNames::PathOf(8), "/dev/board8");
    EXPECT_EQ(SerialPortNames::PathOf(9), "");
    SerialPortNames::Reset();
    EXPECT_EQ(SerialPortNames::PathOf(1), "/dev/ttyS0");
}

TEST(DeviceServerName, LosesItsBackslashes) {
    EXPECT_EQ(CDeviceDialog::ServerNameOf("\\\\board-host\\chess"), "board-hostchess");
    EXPECT_EQ(CDeviceDialog::ServerNameOf("."), ".");
}

} // namespace
