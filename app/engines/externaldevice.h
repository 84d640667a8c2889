#pragma once
// An external device (an electronic board, a link to another computer) driven by a driver
// library on a thread of the device host library. The device takes one of the program's 16
// parameter records, a device id from the counter shared by all running copies of the program
// ("DeviceId.bin", POSIX shared memory), and talks to its thread only through registered
// messages carrying small fixed blocks.
#include "app/engines/minigamekernel.h"
#include "devicehost/comwire32.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>
#include <deque>

namespace ChessEngine64 {

// The 32-byte command block a device hands its driver with message 259.
struct DeviceCommandBlock {
    static constexpr std::uint32_t kSize = 32;
    std::array<std::uint8_t, kSize> bytes{};
    void SetWord(int offset, std::uint32_t value);
    std::uint32_t Word(int offset) const;
};

// The program's table of device parameter records: 16 of 804 bytes for the whole run.
class DeviceParameterBlock {
public:
    static constexpr int kRecords = 16;
    // Longest driver path and server name a record holds.
    static constexpr std::size_t kMaxDriverPath = 510;
    static constexpr std::size_t kMaxServerName = 255;

    // The first record not in use (its use count set to 1), or null when all 16 are taken.
    static DeviceParameterBlock* Take();
    // The device thread's id as the thread wrote it, 0 before (read atomically).
    std::uint32_t ThreadWord();
    // How many data blocks the device thread has copied (read atomically: the thread counts).
    std::uint32_t DataBlocksRead();
    // The record's use count (read and changed atomically: the device thread lowers it).
    std::int32_t UseCount();
    void AddUse(std::int32_t change);
    void SetWord(int offset, std::uint32_t value);
    std::uint32_t Word(int offset) const;
    void SetText(int offset, int field, const SString& text, std::size_t limit);
    std::uint8_t* Data() { return bytes.data(); }

private:
    alignas(8) std::array<std::uint8_t, Comwire32::DeviceParameterBlock::kSize> bytes{};
};

class ExternalDevice {
public:
    // Takes a parameter record and a device id and fills the record and the command block;
    // state -1 when no record is free or the id counter cannot be mapped.
    ExternalDevice(std::uint32_t window, const SString& driverPath, const SString& serverName,
                   std::int32_t port, bool unloadAfterAutoplay, MiniGameKernel* owner);
    // Stops the device thread and gives the record back.
    ~ExternalDevice();
    ExternalDevice(const ExternalDevice&) = delete;
    ExternalDevice& operator=(const ExternalDevice&) = delete;

    // Starts the device thread on the record (nothing in state -1).
    void Start();
    // Asks a started device thread to stop; true when one was asked (its end message, 273,
    // follows). Waits up to kThreadIdWaitMs for a just-started thread to make itself known.
    bool Stop();
    static constexpr int kThreadIdWaitMs = 2000;
    // Posts the message of the host index to the device thread with the command block; a data
    // message (259) with a copy of the block of its own, which the thread copies when it
    // takes the message: a later command cannot change what an earlier one hands the driver.
    void PostToThread(std::int32_t index);
    // The copies of data messages kept because the thread may not have read them yet.
    std::size_t UnreadBlocks() const { return posted.size(); }
    // The driver's texts; while still empty, asks the thread for them (the answer comes later).
    SString GetDescription();
    SString GetSecondText();
    // Hands a move to the driver: command 1 with from, to, moved piece and promotion.
    void SendMove(std::uint8_t from, std::uint8_t to, std::uint8_t piece, std::uint8_t promotion);
    // Posts a command code to the driver.
    void SendCommand(std::int32_t code);

    std::int32_t state = 0;
    std::uint32_t window = 0;
    std::int32_t port = 0;
    std::uint32_t threadId = 0;
    std::uint32_t deviceId = 0;
    DeviceCommandBlock command;
    DeviceParameterBlock* record = nullptr;
    MiniGameKernel* owner = nullptr;
    SString description;
    SString secondText;
    SString driverPath;
    SString serverName;
    bool ready = false;
    bool statusKnown = false;
    bool unloadAfterAutoplay = false;

private:
    // Frees the copies the device thread has read, oldest first.
    void ReleaseReadBlocks();

    bool started = false;
    bool stopped = false;
    // The posted copies not known to be read, oldest first (a deque keeps their addresses),
    // and how many copies were freed before the first of them.
    std::deque<DeviceCommandBlock> posted;
    std::uint32_t releasedBlocks = 0;
};

// The name of the shared device-id counter; tests use one of their own.
void SetDeviceIdCounterName(const char* name);
// The next device id: the counter grows by 1 to 16 (the low 4 bits of the tick count, plus
// one) under its own spin word; 0 when the counter cannot be mapped.
std::uint32_t NextDeviceId();

} // namespace ChessEngine64
