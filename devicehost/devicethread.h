#pragma once
// The thread of one device: loads and opens its driver, relays the program's messages to the
// driver and the driver's texts and status back, closes the driver on the stop message. Its
// state is thread-local, so that a driver's Ser23 on the device thread sees its own device.
#include "devicehost/comwire32.h"
#include "devicehost/devicedriver.h"
#include "devicehost/devicereplyblocks.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

namespace Comwire32 {

// The nine entry points of a driver library, bound by name, and its open status.
struct DriverBinding {
    using Open = decltype(&Ser1);
    using Plain = decltype(&Ser2);
    using Status = decltype(&Ser5);
    using Text = decltype(&Ser7);
    using Data = decltype(&Ser8);

    // Loads the library and binds Ser1-Ser9; asks Ser5, then opens with Ser1. Answers the
    // open status (0 opened, 1 refused, 8 incomplete, 9 not loadable, or Ser1's answer).
    std::int32_t Bind(const std::string& path, void* infoBlock, std::int32_t first,
                      std::int32_t second);
    // Closes the driver when it opened and releases the library.
    void Release();

    void* module = nullptr;
    std::int32_t openStatus = 0;
    std::atomic<bool> busy{false};
    Open ser1 = nullptr;
    Plain ser2 = nullptr;
    Plain ser3 = nullptr;
    Plain ser4 = nullptr;
    Status ser5 = nullptr;
    Text ser6 = nullptr;
    Text ser7 = nullptr;
    Data ser8 = nullptr;
    Status ser9 = nullptr;
};

// What a device thread keeps of its device.
struct DeviceThreadState {
    std::uint32_t threadId = 0;
    std::uint32_t window = 0;
    std::uint32_t deviceId = 0;
    std::uint32_t appThread = 0;
    // The program's parameter block (its counter of data blocks read is written here).
    std::uint8_t* parameterBlock = nullptr;
    DriverBinding driver;
    std::array<std::uint8_t, DeviceDataRecord::kSize> data{};
    std::array<std::uint8_t, 120> infoBlock{};
    // The last reply of each kind posted (kept blocks, see devicereplyblocks.h).
    const ReplyBlock* firstText = nullptr;
    const ReplyBlock* secondText = nullptr;
    const ReplyBlock* status = nullptr;
    bool stop = false;
};

// The device thread of the parameter block (run on a thread of its own).
void RunDeviceThread(std::uint8_t* parameterBlock);
// The calling thread's device state, or null off a device thread.
DeviceThreadState* CurrentDeviceState();

} // namespace Comwire32
