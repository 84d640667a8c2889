// The Auto232 driver with two outside computers at once: each device thread drives the line of
// its own device, also after the other device has gone. A test knows when the driver has written
// what it was handed (its device thread answers a later text request only after the write), and
// reads the line without waiting: a line the driver wrote nothing to, or closed, fails at once.
#include "app/engines/devicehostlibrary.h"
#include "app/engines/devicemanager.h"
#include "app/engines/externaldevice.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <pty.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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
// Once the driver holds its end, the test lets go of its own copy of that end: from then on the
// driver's closing of the line shows here as the line's end.
class OutsideLine {
public:
    OutsideLine() {
        char name[128] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) == 0) {
            path = name;
            fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
        }
    }
    ~OutsideLine() {
        HangUp();
        LetGo();
    }
    const std::string& Path() const { return path; }
    // Closes the test's copy of the driver's end.
    void LetGo() {
        if (slave >= 0)
            close(slave);
        slave = -1;
    }
    // The outside computer goes away: its end closes.
    void HangUp() {
        if (master >= 0)
            close(master);
        master = -1;
    }
    // The device number of the driver's end.
    dev_t Device() const {
        struct stat status {};
        return fstat(slave, &status) == 0 ? status.st_rdev : 0;
    }
    bool Write(const std::string& text) {
        return write(master, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    // What the driver wrote since the last look, read without waiting: a read of this end
    // first takes in all that the driver's end has written.
    std::string Received() {
        Take();
        return std::exchange(arrived, std::string());
    }
    // Whether the driver has closed the line (what it wrote before stays to be received).
    bool Closed() {
        Take();
        return closed;
    }

private:
    void Take() {
        char buffer[256];
        for (;;) {
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) {
                closed = closed || n == 0 || errno == EIO;
                return;
            }
            arrived.append(buffer, static_cast<std::size_t>(n));
        }
    }

    int master = -1;
    int slave = -1;
    std::string path;
    std::string arrived;
    bool closed = false;
};

// The side of the autoplay link that the device manager calls: counts the partner's last word.
class PartnerEvents : public ChessEngine64::DeviceAutoplayer {
public:
    void StartNewGame() override {}
    void SetReadyFlags() override {}
    void SetPartnerDone() override { ++done; }
    void FirstControl() override {}
    void SecondControl() override {}
    int done = 0;
};

class Auto232DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ChessEngine64::DeviceHostLibrary::Load(ARDENIX_DEVICE_HOST_LIBRARY));
        counterName = "/ardenix-test-auto232-driver-" + std::to_string(getpid());
        ChessEngine64::SetDeviceIdCounterName(counterName.c_str());
    }
    void TearDown() override {
        devices.SetAutoplayLink(nullptr);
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
    // Waits until the driver has written what the device was handed: the device's thread takes
    // its messages in turn and answers the text request after the records posted before it.
    static bool Written(ChessEngine64::ExternalDevice* device) {
        device->description = SString();
        device->GetDescription();
        return PumpUntil([&] { return device->description.Len() > 0; });
    }
    // Removes the device and waits until its thread has ended and its driver closed the line.
    bool Detach(ChessEngine64::ExternalDevice* device) {
        ChessEngine64::DeviceParameterBlock* record = device->record;
        return devices.RemoveDevice(device) && PumpUntil([&] { return record->UseCount() == 0; });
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
    ChessEngine64::ExternalDevice* secondDevice = Attach(second);
    ASSERT_NE(secondDevice, nullptr);
    first.LetGo();
    second.LetGo();

    devices.SendMove(12, 28, 6, 0);
    ASSERT_TRUE(Written(firstDevice));
    ASSERT_TRUE(Written(secondDevice));
    EXPECT_EQ(first.Received(), "M 12 28 6 0\n");
    EXPECT_EQ(second.Received(), "M 12 28 6 0\n");
    EXPECT_FALSE(first.Closed());

    // The first device's driver closes its line as its thread ends; the second line stays.
    ASSERT_TRUE(Detach(firstDevice));
    devices.SendCommand(773);
    ASSERT_TRUE(Written(secondDevice));
    EXPECT_EQ(second.Received(), "C 773\n");
    EXPECT_FALSE(second.Closed());
    EXPECT_EQ(first.Received(), "");
    EXPECT_TRUE(first.Closed());
}

// Events that come in one piece of the line each reach the program as themselves: the driver
// posts each in a block of its own, which the program reads after the next has come. The
// outside computer's greeting in our protocol is answered; its later greeting in another
// protocol ends the conversation; its last word reaches the autoplay link once. The last
// event's arrival tells that the earlier ones have been handled.
TEST_F(Auto232DriverTest, EventsThatArriveTogetherEachReachTheProgram) {
    OutsideLine line;
    ASSERT_FALSE(line.Path().empty());
    ChessEngine64::ExternalDevice* device = Attach(line);
    ASSERT_NE(device, nullptr);
    line.LetGo();
    PartnerEvents link;
    devices.SetAutoplayLink(&link);
    ASSERT_TRUE(line.Write("E 769 102\nE 776 7\nE 772 102\n"));
    ASSERT_TRUE(PumpUntil([&] { return link.done > 0 || line.Closed(); }));
    ASSERT_FALSE(line.Closed()) << "the driver closed the line";
    EXPECT_EQ(link.done, 1) << "the last event reached the program in place of the others";
    EXPECT_FALSE(devices.IsConnected());
    ASSERT_TRUE(Written(device));
    EXPECT_EQ(line.Received(), "C 770\n") << "the greeting was not answered";
}

// A program started without standard input gets descriptor 0 for the line: the driver opens
// the line on it and closes it again when the device goes.
TEST_F(Auto232DriverTest, ALineOnDescriptorZeroOpensAndCloses) {
    OutsideLine line;
    ASSERT_FALSE(line.Path().empty());
    // Standard input (when there is one) comes back after the test.
    const int input = dup(0);
    close(0);
    ChessEngine64::ExternalDevice* device = Attach(line);
    struct stat status {};
    const bool onZero = fstat(0, &status) == 0 && status.st_rdev == line.Device();
    const bool detached = device != nullptr && Detach(device);
    const bool closedZero = fstat(0, &status) != 0 || status.st_rdev != line.Device();
    if (input >= 0) {
        dup2(input, 0);
        close(input);
    }
    ASSERT_NE(device, nullptr) << "the driver refused the line on descriptor 0";
    EXPECT_TRUE(onZero) << "the line was not opened on descriptor 0";
    ASSERT_TRUE(detached);
    EXPECT_TRUE(closedZero) << "the driver left the line open";
}

// The outside computer went away: a command to it is dropped, and the device still ends.
TEST_F(Auto232DriverTest, ALineWhoseOutsideComputerWentAwayTakesCommandsAndCloses) {
    OutsideLine line;
    ASSERT_FALSE(line.Path().empty());
    ChessEngine64::ExternalDevice* device = Attach(line);
    ASSERT_NE(device, nullptr);
    line.LetGo();
    line.HangUp();
    devices.SendCommand(773);
    ASSERT_TRUE(Written(device)) << "the driver did not return from its write";
    EXPECT_TRUE(Detach(device));
}

} // namespace
