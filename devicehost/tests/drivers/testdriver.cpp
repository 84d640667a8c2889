// Device drivers for the device host's tests, built in four variants:
//   TEST_DRIVER_LOOPBACK  opens a pseudo-terminal pair; each data record's four command bytes
//                         go out on one side, are read back on the other and reported to the
//                         program's window as a driver event (index 278): a hello in the
//                         program's own protocol (kind 776, protocol word 102);
//   TEST_DRIVER_REFUSING  answers Ser5 with 1;
//   TEST_DRIVER_NOSER3    lacks the entry point Ser3;
//   TEST_DRIVER_SLOW      takes 300 ms to open, has a description of 300 characters and a
//                         second text that counts the times it was asked for ("slow 1", ...);
//   TEST_DRIVER_DGT       describes itself as an electronic board of the kind the program
//                         drives on its own.
// The counters at the end let a test see what the host called; the status word that Ser9
// reports (1: the device can be unloaded) can be set by a test that loaded the same file.
#include "devicehost/comwire32.h"
#include "devicehost/devicedriver.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <pthread.h>
#include <pty.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>

#define DRIVER_EXPORT extern "C" __attribute__((visibility("default")))

// What the tests read back from the loaded driver, by these unmangled names.
extern "C" {
__attribute__((visibility("default"))) std::int32_t TestDriverOpenCalls = 0;
__attribute__((visibility("default"))) std::int32_t TestDriverDataCalls = 0;
// The times Ser2 (close) was called; written on the device thread.
__attribute__((visibility("default"))) std::atomic<std::int32_t> TestDriverCloseCalls{0};
// The command word (offset 24) of the last data record; written on the device thread.
__attribute__((visibility("default"))) std::atomic<std::int32_t> TestDriverLastCommand{0};
__attribute__((visibility("default"))) char TestDriverParameterText[92] = {};
__attribute__((visibility("default"))) std::size_t TestDriverStackSize = 0;
// The first data records the driver was handed, whole; the count is raised after each record
// is stored, so the records below it can be read from another thread.
constexpr int kTestDriverRecords = 16;
__attribute__((visibility("default"))) std::uint8_t TestDriverRecords[kTestDriverRecords][32] = {};
__attribute__((visibility("default"))) std::atomic<std::int32_t> TestDriverRecordCount{0};
__attribute__((visibility("default"))) std::int32_t TestDriverStatus = 1;
}

namespace {

std::uint32_t driverWindow = 0;
std::uint32_t driverDevice = 0;
int ptyMaster = -1;
int ptySlave = -1;
// A block of its own for each event, as the program reads it after the post (the tests send
// far fewer events than there are blocks).
std::uint8_t eventBlocks[64][128] = {};
int nextEventBlock = 0;

std::uint32_t InfoWord(const void* block, int offset) {
    std::uint32_t value = 0;
    std::memcpy(&value, static_cast<const std::uint8_t*>(block) + offset, 4);
    return value;
}

std::size_t OwnStackSize() {
    pthread_attr_t attributes;
    std::size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_destroy(&attributes);
    }
    return size;
}

} // namespace

DRIVER_EXPORT std::int32_t Ser1(void* info, std::int32_t, std::int32_t) {
    ++TestDriverOpenCalls;
    TestDriverStackSize = OwnStackSize();
    driverDevice = InfoWord(info, 8);
    driverWindow = InfoWord(info, 12);
    std::memcpy(TestDriverParameterText, static_cast<const char*>(info) + 28, 92);
#ifdef TEST_DRIVER_SLOW
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
#endif
#ifdef TEST_DRIVER_LOOPBACK
    if (openpty(&ptyMaster, &ptySlave, nullptr, nullptr, nullptr) != 0)
        return 5;
    termios raw{};
    tcgetattr(ptySlave, &raw);
    cfmakeraw(&raw);
    tcsetattr(ptySlave, TCSANOW, &raw);
#endif
    return 0;
}

DRIVER_EXPORT void Ser2() {
    ++TestDriverCloseCalls;
    if (ptyMaster >= 0)
        close(ptyMaster);
    if (ptySlave >= 0)
        close(ptySlave);
    ptyMaster = ptySlave = -1;
}

#ifndef TEST_DRIVER_NOSER3
DRIVER_EXPORT void Ser3() {}
#endif
DRIVER_EXPORT void Ser4() {}

DRIVER_EXPORT std::int32_t Ser5() {
#ifdef TEST_DRIVER_REFUSING
    return 1;
#else
    return 0;
#endif
}

DRIVER_EXPORT const char* Ser6() {
#ifdef TEST_DRIVER_SLOW
    static int asked = 0;
    static std::string text;
    text = "slow " + std::to_string(++asked);
    return text.c_str();
#else
    return "second text";
#endif
}

DRIVER_EXPORT const char* Ser7() {
#if defined(TEST_DRIVER_SLOW)
    static const std::string longText(300, 'd');
    return longText.c_str();
#elif defined(TEST_DRIVER_DGT)
    return "DGT Board 2.3 (test)";
#else
    return "Loop-back test driver";
#endif
}

DRIVER_EXPORT void Ser8(void* data) {
    ++TestDriverDataCalls;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (const std::int32_t stored = TestDriverRecordCount.load(); stored < kTestDriverRecords) {
        std::memcpy(TestDriverRecords[stored], bytes, 32);
        TestDriverRecordCount.store(stored + 1, std::memory_order_release);
    }
    std::int32_t command = 0;
    std::memcpy(&command, bytes + 24, 4);
    TestDriverLastCommand = command;
    if (ptyMaster < 0)
        return;
    if (write(ptyMaster, bytes + 28, 4) != 4)
        return;
    std::uint8_t echoed[4] = {};
    std::size_t got = 0;
    while (got < 4) {
        const ssize_t n = read(ptySlave, echoed + got, 4 - got);
        if (n <= 0)
            return;
        got += static_cast<std::size_t>(n);
    }
    std::uint8_t* eventBlock = eventBlocks[nextEventBlock];
    nextEventBlock = (nextEventBlock + 1) % 64;
    std::memset(eventBlock, 0, 128);
    const std::uint32_t size = 128;
    std::memcpy(eventBlock, &size, 4);
    const std::uint32_t kind = 776;
    const std::uint32_t protocol = 102;
    std::memcpy(eventBlock + 20, &kind, 4);
    std::memcpy(eventBlock + 24, &protocol, 4);
    std::memcpy(eventBlock + 96, echoed, 4);
    Ser23(278, driverWindow, driverDevice, reinterpret_cast<std::intptr_t>(eventBlock));
}

DRIVER_EXPORT std::int32_t Ser9() {
    return TestDriverStatus;
}
