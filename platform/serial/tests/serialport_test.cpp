// The serial line over a pseudo-terminal pair: bytes both ways, read time-outs, refused paths
// and the listing of named devices.
#include "common/testing/generouswait.h"
#include "platform/serial/serialport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

TEST(SerialPortTest, CarriesBytesBothWaysOverAPseudoTerminal) {
    plat::PseudoTerminal pair;
    ASSERT_TRUE(pair.Open());
    plat::SerialPort port;
    ASSERT_TRUE(port.Open(pair.DevicePath(), 9600));

    const std::vector<std::uint8_t> command = {0x40, 0x42, 0x80, 0x0A};
    ASSERT_TRUE(port.Write(command.data(), command.size()));
    std::vector<std::uint8_t> received(16);
    const long count =
        pair.Read(received.data(), received.size(), ardenix_testing::kGenerousWaitMs);
    ASSERT_EQ(count, 4) << "raw mode passes every byte, 0x0A included, unchanged";
    received.resize(4);
    EXPECT_EQ(received, command);

    const std::uint8_t reply[] = {0x8e, 0x00, 0x05, 0x0c, 0x01};
    ASSERT_TRUE(pair.Write(reply, sizeof reply));
    std::uint8_t buffer[8] = {};
    EXPECT_EQ(port.Read(buffer, sizeof buffer, ardenix_testing::kGenerousWaitMs), 5);
    EXPECT_EQ(buffer[0], 0x8e);
    EXPECT_EQ(port.Read(buffer, sizeof buffer, 10), 0) << "nothing more: the wait times out";
}

TEST(SerialPortTest, RefusesRelativePathsOtherSpeedsNonTerminalsAndASecondOpen) {
    plat::PseudoTerminal pair;
    ASSERT_TRUE(pair.Open());
    plat::SerialPort port;
    EXPECT_FALSE(port.Open("dev/ttyUSB0", 9600));
    EXPECT_FALSE(port.Open(pair.DevicePath(), 1234));
    EXPECT_FALSE(port.Open("/dev/null", 9600)) << "not a terminal";
    ASSERT_TRUE(port.Open(pair.DevicePath(), 9600));
    EXPECT_FALSE(port.Open(pair.DevicePath(), 9600));
    port.Close();
    EXPECT_EQ(port.Read(nullptr, 0, 0), -1) << "a closed line reads nothing";
}

// Each speed the line takes is set on the device; its neighbours are refused.
TEST(SerialPortTest, OpensAtEachOfItsSpeedsOnly) {
    const struct {
        int baud;
        speed_t speed;
    } speeds[] = {
        {9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}};
    for (const auto& s : speeds) {
        plat::PseudoTerminal pair;
        ASSERT_TRUE(pair.Open());
        plat::SerialPort port;
        ASSERT_TRUE(port.Open(pair.DevicePath(), s.baud)) << s.baud;
        const int other = open(pair.DevicePath().c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(other, 0);
        termios settings{};
        ASSERT_EQ(tcgetattr(other, &settings), 0);
        close(other);
        EXPECT_EQ(cfgetospeed(&settings), s.speed) << s.baud;
        EXPECT_EQ(cfgetispeed(&settings), s.speed) << s.baud;
        EXPECT_EQ(settings.c_cflag & CSIZE, tcflag_t(CS8)) << s.baud;
        EXPECT_EQ(settings.c_cflag & (PARENB | CSTOPB), 0u) << s.baud;
    }
    for (const int baud : {0, 4800, 9601, 230400}) {
        plat::PseudoTerminal pair;
        ASSERT_TRUE(pair.Open());
        plat::SerialPort port;
        EXPECT_FALSE(port.Open(pair.DevicePath(), baud)) << baud;
        EXPECT_FALSE(port.IsOpen());
    }
}

TEST(SerialPortTest, AHungUpLineReadsAsFailed) {
    plat::PseudoTerminal pair;
    ASSERT_TRUE(pair.Open());
    plat::SerialPort port;
    ASSERT_TRUE(port.Open(pair.DevicePath(), 9600));
    pair.Close();
    std::uint8_t buffer[4];
    EXPECT_EQ(port.Read(buffer, sizeof buffer, ardenix_testing::kGenerousWaitMs), -1);
}

// A probe finds a free line usable and one held exclusively busy, with the system's codes.
TEST(SerialPortTest, AProbeTellsWhetherTheLineCanBeTaken) {
    plat::PseudoTerminal pair;
    ASSERT_TRUE(pair.Open());
    EXPECT_EQ(plat::ProbeSerialDevice(pair.DevicePath()), 0);
    plat::SerialPort port;
    EXPECT_FALSE(port.SetExclusive(true)) << "no line is open";
    ASSERT_TRUE(port.Open(pair.DevicePath(), 9600));
    ASSERT_TRUE(port.SetExclusive(true));
    EXPECT_EQ(plat::ProbeSerialDevice(pair.DevicePath()), EBUSY);
    ASSERT_TRUE(port.SetExclusive(false));
    EXPECT_EQ(plat::ProbeSerialDevice(pair.DevicePath()), 0);
    EXPECT_EQ(plat::ProbeSerialDevice("/nonexistent/ttyUSB9"), ENOENT);
    EXPECT_EQ(plat::ProbeSerialDevice("dev/ttyUSB0"), ENOENT);
    EXPECT_EQ(plat::ProbeSerialDevice(""), ENOENT);
}

TEST(SerialPortTest, ListsTheNamedDevicesSortedAndNothingForAMissingFolder) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("ardenix-serial-by-id-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "usb-DGT_b") << "";
    std::ofstream(folder / "usb-DGT_a") << "";
    const std::vector<std::string> devices = plat::ListSerialDevices(folder.string());
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0], (folder / "usb-DGT_a").string());
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(plat::ListSerialDevices(folder.string()).empty());
}

} // namespace
