#pragma once
// CDeviceDialog: attaches an external device to play mode. The user picks a driver of the
// devices folder, a serial port COM1 to COM8 (or, for drivers working over a network, a server
// name) and whether the device is unloaded after automatic play. Ports that cannot be opened
// are disabled; ports of running devices are not probed. On OK the chosen driver is checked
// first; only then are the running devices stopped (the last first) and the driver started.
#include "app/dialogs/rzframedialog.h"
#include "app/engines/devicemanager.h"

#include <array>
#include <memory>
#include <string>

// Where the ports COM1 to COM8 lie: a device path for each (by default /dev/ttyS0 to 7).
class SerialPortNames {
public:
    static constexpr int kPorts = 8;
    // The device path of the port (1 to 8); empty outside.
    static std::string PathOf(int port);
    // Maps the port (1 to 8) to the device path.
    static void SetPath(int port, const std::string& path);
    // Every port back to its default.
    static void Reset();
};

class CDeviceDialog : public RZChessDialog {
public:
    static constexpr unsigned kTemplate = 470;
    static constexpr int kDrivers = 1572, kPortGroup = 1573, kUseServer = 1046;
    static constexpr int kServerName = 1745, kUnload = 1991;
    // The port radios COM1 to COM8.
    static constexpr std::array<int, 8> kPortRadios = {1010, 1011, 1012, 1013,
                                                       1014, 1015, 1028, 1029};
    // A port's status: free, or in use by a running device; other values are the system's
    // error of the failed opening.
    static constexpr int kPortFree = 0, kPortInUse = -1;
    // Capability flags of a driver: it can be unloaded after automatic play, it works over a
    // network.
    static constexpr std::int32_t kUnloadable = 0x01, kNetworked = 0x02;

    // The dialog over the parent on the device manager (kept by the caller) and the drivers
    // of its devices folder, with the data item handed to a started device.
    CDeviceDialog(plat::CWnd* parent, ChessEngine64::DeviceManager& devices,
                  ChessEngine64::MiniGameKernel* dataItem, const SString& devicesFolder);
    // Texts, the driver list, the running devices' ports and driver, the port probe.
    plat::BOOL OnInitDialog() override;
    // The list, the radios and the server check box.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Checks the chosen driver, stops the running devices and starts the driver.
    void OnOK() override;

    // The server name as typed, without backslashes.
    static std::string ServerNameOf(const std::string& typed);
    // The status of a port (1 to 8) after the opening.
    int GetPortStatus(int port) const;

private:
    void SelectPort(int port);
    void ApplyServerRule();
    void OnDriverChosen();
    // The chosen driver's capability flags; 0 for entry 0.
    std::int32_t FlagsOf(int entry) const;
    // The running device of the driver's name; null when none runs.
    ChessEngine64::ExternalDevice* RunningDeviceOf(int entry) const;
    int CheckedPort() const;

    ChessEngine64::DeviceManager& devices;
    ChessEngine64::MiniGameKernel* dataItem;
    SString folder;
    std::unique_ptr<ChessEngine64::DeviceDriverList> drivers;
    std::array<int, 9> portStatus{};
    int selectedPort = 0;
};

// Runs the device dialog over the parent on the drivers of the devices folder (by default the
// program's); true when it was closed with OK.
bool RunDeviceDialog(
    plat::HWND parent, ChessEngine64::DeviceManager& devices,
    ChessEngine64::MiniGameKernel* dataItem,
    const SString& devicesFolder = ChessEngine64::DeviceManager::GetDevicesFolder());
