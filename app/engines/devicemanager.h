#pragma once
// The program's external devices: adds devices by driver name from the devices folder, sends
// them moves and commands, and takes the messages their device threads send back (texts,
// status, start and end) on a message window of the thread that made the manager, the
// user-interface thread.
#include "app/engines/devicemessageblock.h"
#include "app/engines/externaldevice.h"
#include "app/engines/minigamekernel.h"
#include "platform/system/messagequeue.h"

#include <memory>
#include <string>
#include <vector>

namespace ChessEngine64 {

class DeviceManager {
public:
    // Answers of AddDevice.
    static constexpr int kNoDevice = -1;

    // The manager of the devices in the folder (normally GetDevicesFolder()); loads the device
    // host library from GetDeviceHostPath() unless one is loaded.
    explicit DeviceManager(const SString& devicesFolder);
    // Removes every device (the last first) and waits, with messages flowing, until their
    // threads have ended (at most kEndWaitMs).
    ~DeviceManager();

    // The longest the manager waits for its stopped devices' threads to end.
    static constexpr int kEndWaitMs = 5000;
    DeviceManager(const DeviceManager&) = delete;
    DeviceManager& operator=(const DeviceManager&) = delete;

    // "Devices" inside the parent of the program's folder; inside the program's folder itself
    // when that has fewer than two levels.
    static SString GetDevicesFolder();
    // The device host library in the program's library folder: "lib/ardenix/libComwire32.so"
    // beside the program's folder, under its parent as for the devices folder.
    static std::string GetDeviceHostPath();

    // Adds the device of the driver (name without ".dev") and starts it; answers its index,
    // or -1 when the driver file does not exist or its path is longer than a record holds. A
    // device without a record or id is listed all the same, with state -1 and no thread.
    int AddDevice(const SString& driverName, const SString& serverName, std::int32_t port,
                  bool unloadAfterAutoplay, MiniGameKernel* owner);
    bool RemoveDevice(int index);
    bool RemoveDevice(const ExternalDevice* device);
    void RemoveDevicesOf(const MiniGameKernel* owner);
    void RemoveAllDevices();
    bool HasDevice(std::uint32_t deviceId) const;
    // The device at the index, or null.
    ExternalDevice* GetDevice(int index) const;
    int GetDeviceCount() const { return static_cast<int>(devices.size()); }
    // Asks every device for its texts; false while one of them is still missing.
    bool RequestDriverTexts();
    // Whether a device's description names a DGT board 2.x.
    bool IsDriverLoaded() const;
    // Hands the move to every device (command 1).
    void SendMove(std::uint8_t from, std::uint8_t to, std::uint8_t piece, std::uint8_t promotion);
    // Posts the command code to every device; the conversation codes only while connected.
    // A draw offer (513) and a resignation (516) are noted in the message list.
    void SendCommand(std::int32_t code);
    // The automatic player the device conversation drives (null: none).
    void SetAutoplayLink(DeviceAutoplayer* player) { autoplayer = player; }
    // Opens the link to the partner as master: the link counter and the connected flag are
    // forgotten, the player is taken and the partner greeted (command 769).
    void OpenLink(DeviceAutoplayer* player);
    // The opening transfer begins (true, command 261) or ends (false, command 260).
    void SetBookMode(bool on) { SendCommand(on ? kCommandBookBegin : kCommandBookEnd); }
    static constexpr std::int32_t kCommandBookEnd = 260;
    static constexpr std::int32_t kCommandBookBegin = 261;
    // Takes a message from a device thread (index 256-287); always true.
    bool HandleDeviceMessage(std::int32_t index, std::uint32_t deviceId, const void* block);

    // The window that receives the device threads' messages (its 32-bit handle).
    std::uint32_t Window() const;
    bool IsConnected() const { return connected; }
    std::int32_t linkCounter = 0;

private:
    static plat::LRESULT DeviceWindowProc(plat::HWND window, plat::UINT message,
                                          plat::WPARAM wParam, plat::LPARAM lParam);

    // Acts on the device's owner by a driver event (message 278).
    void HandleDriverEvent(ExternalDevice& device, const DeviceMessageBlock& block);
    // Adds the catalog text of the number to the program's message list.
    static void AddDeviceMessage(std::int32_t textNumber);
    // Forgets a device after asking its thread to stop.
    void DropDevice(std::vector<std::unique_ptr<ExternalDevice>>::iterator at);

    SString folder;
    std::vector<std::unique_ptr<ExternalDevice>> devices;
    // Removed devices whose threads have not reported their end yet: kept, because a thread
    // may still read a command block one of them posted.
    std::vector<std::unique_ptr<ExternalDevice>> ending;
    plat::HWND window = nullptr;
    bool connected = false;
    DeviceAutoplayer* autoplayer = nullptr;
};

// What a driver library in the devices folder says about itself.
struct DeviceDriverInfo {
    SString fileName;
    SString description;
    SString secondText;
    std::int32_t status = 0;
    bool refuses = false;
};

// The drivers of a folder ("*.dev"), in name order, each loaded once to ask for its texts;
// drivers lacking Ser5, Ser6 or Ser7, and DGT boards, are left out.
class DeviceDriverList {
public:
    explicit DeviceDriverList(const SString& folder);
    int Count() const { return static_cast<int>(drivers.size()); }
    SString GetFileName(int index) const;
    SString GetDescription(int index) const;
    std::int32_t GetStatus(int index) const;
    std::vector<DeviceDriverInfo> drivers;
};

} // namespace ChessEngine64
