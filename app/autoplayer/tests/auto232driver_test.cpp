// The Auto232 driver with two outside computers at once: each device thread drives the line of
// its own device, also after the other device has gone.
#include "app/engines/devicehostlibrary.h"
#include "app/engines/devicemanager.h"
#include "app/engines/externaldevice.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr auto kAnswerWait = ardenix_testing::kGenerousWait;

bool PumpUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + kAnswerWait;
    while (!condition() && std::chrono::steady_clock::now() < end) {
        plat::MSG msg;
        if (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
        else
            plat::MsgWaitForMultipleObjects(0, nullptr, 0, 5, plat::QS_ALLINPUT);
    }
    return condition();
}

// The outside computer's end of a pseudo-terminal: the driver opens the other end by its path.
class OutsideLine {
public:
    OutsideLine() {
        char name[128] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) == 0)
            path = name;
    }
    ~OutsideLine() {
        close(master);
        close(slave);
    }
    const std::string& Path() const { return path; }
    bool Write(const std::string& text) {
        return write(master, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    // Whether a byte waits to be read.
    bool Readable() {
        pollfd wait{master, POLLIN, 0};
        return poll(&wait, 1, 0) > 0;
    }
    // What arrives within the time, up to and with the first line end; empty when nothing does.
    std::string ReadLine(int milliseconds) {
        std::string line;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (line.empty() || line.back() != '\n') {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            pollfd wait{master, POLLIN, 0};
            if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0)
                break;
            char c = 0;
            if (read(master, &c, 1) != 1)
                break;
            line += c;
        }
        return line;
    }

private:
    int master = -1;
    int slave = -1;
    std::string path;
};

class Auto232DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ChessEngine64::DeviceHostLibrary::Load(ARDENIX_DEVICE_HOST_LIBRARY));
        counterName = "/ardenix-test-auto232-driver-" + std::to_string(getpid());
        ChessEngine64::SetDeviceIdCounterName(counterName.c_str());
    }
    void TearDown() override {
        devices.RemoveAllDevices();
        shm_unlink(counterName.c_str());
    }
    // Adds the device of the line and waits until its driver has opened the line.
    ChessEngine64::ExternalDevice* Attach(const OutsideLine& line) {
        const int index =
            devices.AddDevice(SString("Auto232"), SString(line.Path().c_str()), 0, false, nullptr);
        ChessEngine64::ExternalDevice* device = devices.GetDevice(index);
        if (device == nullptr || !PumpUntil([&] { return device->statusKnown; }))
            return nullptr;
        return device->ready ? device : nullptr;
    }

    std::string counterName;
    ChessEngine64::DeviceManager devices{SString(ARDENIX_AUTO232_DRIVER_FOLDER)};
};

TEST_F(Auto232DriverTest, EachDeviceWritesToItsOwnLine) {
    OutsideLine first;
    OutsideLine second;
    ASSERT_FALSE(first.Path().empty());
    ASSERT_FALSE(second.Path().empty());
    ChessEngine64::ExternalDevice* firstDevice = Attach(first);
    ASSERT_NE(firstDevice, nullptr);
    ASSERT_NE(Attach(second), nullptr);

    devices.SendMove(12, 28, 6, 0);
    EXPECT_EQ(first.ReadLine(20000), "M 12 28 6 0\n");
    EXPECT_EQ(second.ReadLine(20000), "M 12 28 6 0\n");

    // The first device's driver closes its line as its thread ends; the second line stays.
    ChessEngine64::DeviceParameterBlock* firstRecord = firstDevice->record;
    ASSERT_TRUE(devices.RemoveDevice(firstDevice));
    ASSERT_TRUE(PumpUntil([&] { return firstRecord->UseCount() == 0; }));
    devices.SendCommand(773);
    EXPECT_EQ(second.ReadLine(20000), "C 773\n");
    EXPECT_EQ(first.ReadLine(200), "");
}

// Events that come in one piece of the line each reach the program as themselves: the driver
// posts each in a block of its own, which the program reads after the next has come. The
// outside computer's greeting in our protocol is answered; its later greeting in another
// protocol then ends the conversation.
TEST_F(Auto232DriverTest, EventsThatArriveTogetherEachReachTheProgram) {
    OutsideLine line;
    ASSERT_FALSE(line.Path().empty());
    ASSERT_NE(Attach(line), nullptr);
    ASSERT_TRUE(line.Write("E 769 102\nE 776 7\n"));
    ASSERT_TRUE(PumpUntil([&] { return line.Readable(); })) << "the greeting was not answered";
    EXPECT_EQ(line.ReadLine(20000), "C 770\n");
    EXPECT_TRUE(PumpUntil([&] { return !devices.IsConnected(); }));
}

} // namespace
