#pragma once
// The device steps of a match between two computers: waiting until one of the program's
// devices is ready and free for the partner, with the device dialog between rounds, and
// releasing the devices the match started, the last first.
#include <cstdint>
#include <functional>

namespace ChessEngine64 {
class DeviceManager;
}

class DeviceWait {
public:
    // The longest round of waiting, the pause between two looks, and the error shown when the
    // user gives up.
    static constexpr std::uint32_t kRoundMs = 60000;
    static constexpr std::uint32_t kPauseMs = 50;
    static constexpr std::int32_t kMsgNoDevice = 50164;

    // The clock (milliseconds), the pause with messages flowing, and the device dialog between
    // rounds (false: cancelled). Tests give their own.
    struct Hooks {
        std::function<std::uint32_t()> now;
        std::function<void(std::uint32_t)> pause;
        std::function<bool()> askDevices;
    };

    DeviceWait(ChessEngine64::DeviceManager& devices, Hooks hooks);

    // Walks the devices until one is ready while no partner is connected yet: true. A device
    // not ready yet makes it pause and look again. A round of kRoundMs without success shows
    // the device dialog; cancelled, the user is told (kMsgNoDevice) and the answer is false.
    bool WaitForDevices();
    // Removes the ready devices that were started for the match, the last first, pausing
    // after each; answers how many went.
    int ReleaseDevices();

private:
    // One walk over the list: 1 a device is free, 0 one is not ready yet, -1 neither.
    int Walk() const;

    ChessEngine64::DeviceManager& devices;
    Hooks hooks;
};
