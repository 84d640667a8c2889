// Releasing the devices after a match between two computers: only the ready devices the match
// started go; one of the match's devices still starting stays.
#include "app/playwindow/quarndialogs/devicewait.h"

#include "app/engines/devicehostlibrary.h"
#include "app/engines/devicemanager.h"
#include "app/engines/externaldevice.h"
#include "app/playwindow/quarndialogs/tests/quarndialogtesthelpers.h"
#include "platform/serial/serialport.h"

#include <sys/mman.h>
#include <unistd.h>

#include <string>

namespace {

using ChessEngine64::DeviceManager;

// The device host with its loopback test driver on ports that lead nowhere.
class DeviceReleaseTest : public QuarnDialogTest {
protected:
    void SetUp() override {
        QuarnDialogTest::SetUp();
        ASSERT_TRUE(ChessEngine64::DeviceHostLibrary::Load(ARDENIX_DEVICE_HOST_LIBRARY));
        counterName = "/ardenix-test-devicewait-" + std::to_string(getpid());
        ChessEngine64::SetDeviceIdCounterName(counterName.c_str());
        for (int port = 1; port <= SerialPortNames::kPorts; ++port)
            SerialPortNames::SetPath(port, "/nonexistent/ardenix-port-" + std::to_string(port));
    }
    void TearDown() override {
        manager.RemoveAllDevices();
        SerialPortNames::Reset();
        shm_unlink(counterName.c_str());
        QuarnDialogTest::TearDown();
    }
    DeviceWait::Hooks Hooks() {
        DeviceWait::Hooks hooks;
        hooks.now = [] { return 0u; };
        hooks.pause = [this](std::uint32_t) { ++pauses; };
        hooks.askDevices = [] { return false; };
        return hooks;
    }

    std::string counterName;
    DeviceManager manager{SString(ARDENIX_TEST_DRIVER_FOLDER)};
    int pauses = 0;
};

TEST_F(DeviceReleaseTest, ADeviceOfTheMatchStillStartingStays) {
    ASSERT_EQ(manager.AddDevice("loopback", "", 3, true, nullptr), 0);
    ASSERT_EQ(manager.AddDevice("loopback", "", 4, true, nullptr), 1);
    manager.GetDevice(0)->ready = false;
    manager.GetDevice(1)->ready = true;
    EXPECT_EQ(DeviceWait(manager, Hooks()).ReleaseDevices(), 1);
    EXPECT_EQ(pauses, 1);
    ASSERT_EQ(manager.GetDeviceCount(), 1);
    EXPECT_EQ(manager.GetDevice(0)->port, 3);
}

} // namespace
