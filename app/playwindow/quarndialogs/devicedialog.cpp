/*
 * Lets the user swap the running external devices for one driver, on a serial port or a server.
 * OnInitDialog fills the driver list and works out a starting port from the running devices and a
 * probe of the remaining ports. Each later choice passes through OnCommand, which keeps the
 * radios, the server box and the unload box consistent with the driver. OnOK reads the controls,
 * changes the device manager and then pumps messages while the new device reports its texts. The
 * port paths are shared by the whole process, so a SetPath affects every later probe.
 */
#include "app/playwindow/quarndialogs/devicedialog.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "framework/base/direntry.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/serial/serialport.h"
#include "platform/system/messagequeue.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

constexpr int kDeviceCaptionText = 866;
constexpr int kNoDeviceText = 3126;
constexpr int kPortGroupText = 867;
constexpr int kUseServerText = 1555;
constexpr int kUnloadText = 50120;
constexpr std::int32_t kDriverGoneMessage = 50121;
// How long OK waits for the started devices to report their texts.
constexpr auto kTextsWait = std::chrono::seconds(10);

// Slot 0 belongs to port 1. An empty slot means that no path was set and the default applies.
std::array<std::string, SerialPortNames::kPorts>& PortPaths() {
    static std::array<std::string, SerialPortNames::kPorts> paths;
    return paths;
}

std::string DefaultPortPath(int port) {
    return "/dev/ttyS" + std::to_string(port - 1);
}

// Pumps messages until every running device has reported its texts or the time is over.
void WaitForTexts(ChessEngine64::DeviceManager& devices) {
    const auto end = std::chrono::steady_clock::now() + kTextsWait;
    // The texts are requested anew on each pass. Messages are dispatched in between, and with an
    // empty queue the loop sleeps for at most 5 ms, so it neither spins nor overruns the limit by
    // much.
    while (!devices.RequestDriverTexts() && std::chrono::steady_clock::now() < end) {
        plat::MSG msg;
        if (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
        else
            plat::MsgWaitForMultipleObjects(0, nullptr, 0, 5, plat::QS_ALLINPUT);
    }
}

} // namespace

std::string SerialPortNames::PathOf(int port) {
    if (port < 1 || port > kPorts)
        return std::string();
    // Setting an empty path for a port has the same effect as resetting it: port 3 is then
    // /dev/ttyS2 again.
    const std::string& path = PortPaths()[static_cast<std::size_t>(port - 1)];
    return path.empty() ? DefaultPortPath(port) : path;
}

void SerialPortNames::SetPath(int port, const std::string& path) {
    if (port >= 1 && port <= kPorts)
        PortPaths()[static_cast<std::size_t>(port - 1)] = path;
}

void SerialPortNames::Reset() {
    PortPaths().fill(std::string());
}

CDeviceDialog::CDeviceDialog(plat::CWnd* parent, ChessEngine64::DeviceManager& devices,
                             ChessEngine64::MiniGameKernel* dataItem, const SString& devicesFolder)
    : RZChessDialog(kTemplate, parent), devices(devices), dataItem(dataItem),
      folder(devicesFolder) {}

std::string CDeviceDialog::ServerNameOf(const std::string& typed) {
    std::string name = typed;
    // Every backslash goes, not just leading ones: \\HOST becomes HOST, and A\B becomes AB.
    std::erase(name, '\\');
    return name;
}

// A port outside 1 to 8 yields 0, the same value as kPortFree, so callers must check the range
// themselves if the difference matters.
int CDeviceDialog::GetPortStatus(int port) const {
    return port >= 1 && port <= SerialPortNames::kPorts ? portStatus[std::size_t(port)] : 0;
}

// Takes a row of the list box, not a driver index: row 0 is the "no device" row, so row 3 is
// driver 2. A row of -1 (no selection) also gives 0.
std::int32_t CDeviceDialog::FlagsOf(int entry) const {
    return entry >= 1 && drivers ? drivers->GetStatus(entry - 1) : 0;
}

ChessEngine64::ExternalDevice* CDeviceDialog::RunningDeviceOf(int entry) const {
    if (entry < 1 || !drivers)
        return nullptr;
    // Base names are compared because the device holds a path while the list holds file names.
    const SString name = DirEntry(drivers->GetFileName(entry - 1)).GetBase();
    for (int index = 0; index < devices.GetDeviceCount(); ++index) {
        ChessEngine64::ExternalDevice* device = devices.GetDevice(index);
        if (device && DirEntry(device->driverPath).GetBase() == name)
            return device;
    }
    return nullptr;
}

plat::BOOL CDeviceDialog::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kDeviceCaptionText).GetStr());
    SetDlgItemText(kPortGroup, GetUiMessageText(kPortGroupText).GetStr());
    SetDlgItemText(kUseServer, GetUiMessageText(kUseServerText).GetStr());
    SetDlgItemText(kUnload, GetUiMessageText(kUnloadText).GetStr());
    drivers = std::make_unique<ChessEngine64::DeviceDriverList>(folder);
    const plat::HWND list = GetDlgItem(kDrivers);
    const SString none = GetUiMessageText(kNoDeviceText, true);
    // This row goes in first, which shifts all drivers by one; FlagsOf, RunningDeviceOf and OnOK
    // subtract that one again.
    plat::SendMessage(list, plat::LB_ADDSTRING, 0, reinterpret_cast<plat::LPARAM>(none.GetStr()));
    for (int index = 0; index < drivers->Count(); ++index) {
        const SString name = DirEntry(drivers->GetFileName(index)).GetBase();
        plat::SendMessage(list, plat::LB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(name.GetStr()));
    }
    plat::SendMessage(list, plat::LB_SETCURSEL, 0, 0);
    CheckButton(GetDlgItem(kUseServer), false);
    plat::EnableWindow(GetDlgItem(kUseServer), false);
    SetDlgItemText(kServerName, ".");
    CheckButton(GetDlgItem(kUnload), true);
    plat::EnableWindow(GetDlgItem(kUnload), false);
    // Running devices come before the probe, because the probe skips the ports marked here and
    // must not replace a port already selected.
    for (int index = 0; index < devices.GetDeviceCount(); ++index) {
        const ChessEngine64::ExternalDevice* device = devices.GetDevice(index);
        if (!device || device->port < 1 || device->port > 9)
            continue;
        // Port 9 passes the filter above but has no radio and no slot in portStatus, whose last
        // index is 8.
        if (device->port <= SerialPortNames::kPorts)
            portStatus[std::size_t(device->port)] = kPortInUse;
        if (device->unloadAfterAutoplay)
            plat::EnableWindow(GetDlgItem(kUnload), true);
        // The first running device with an accepted port determines the selected port and row;
        // later ones only mark their ports and may enable the unload box.
        if (selectedPort != 0)
            continue;
        selectedPort = device->port;
        const SString name = DirEntry(device->driverPath).GetBase();
        for (int entry = 0; entry < drivers->Count(); ++entry)
            if (DirEntry(drivers->GetFileName(entry)).GetBase() == name) {
                plat::SendMessage(list, plat::LB_SETCURSEL, entry + 1, 0);
                if (FlagsOf(entry + 1) & kNetworked)
                    plat::EnableWindow(GetDlgItem(kUseServer), true);
            }
    }
    for (int port = 1; port <= SerialPortNames::kPorts; ++port) {
        if (portStatus[std::size_t(port)] == kPortInUse)
            continue;
        // A result other than kPortFree is kept as the port's status, which later stops
        // ApplyServerRule from enabling its radio again.
        const int status = plat::ProbeSerialDevice(SerialPortNames::PathOf(port));
        portStatus[std::size_t(port)] = status;
        if (status != kPortFree)
            plat::EnableWindow(GetDlgItem(kPortRadios[std::size_t(port - 1)]), false);
        else if (selectedPort == 0)
            selectedPort = port;
    }
    // With no running device and no free port, port 1 is shown although its radio is disabled.
    if (selectedPort == 0)
        selectedPort = 1;
    SelectPort(selectedPort);
    ApplyServerRule();
    return 1;
}

void CDeviceDialog::SelectPort(int port) {
    // selectedPort is only read here, so it keeps the value from OnInitDialog even after the user
    // clicks other radios.
    const int shown = port >= 1 && port <= SerialPortNames::kPorts ? port : selectedPort;
    for (std::size_t index = 0; index < kPortRadios.size(); ++index)
        CheckButton(GetDlgItem(kPortRadios[index]), static_cast<int>(index) + 1 == shown);
}

// Server name and port exclude each other. The rule reads the check box, so it has to run again
// after each change of the box, by the user or by code.
void CDeviceDialog::ApplyServerRule() {
    const bool server = IsButtonChecked(GetDlgItem(kUseServer));
    // Ports that failed to open stay disabled.
    for (int port = 1; port <= SerialPortNames::kPorts; ++port) {
        const int status = GetPortStatus(port);
        if (status == kPortFree || status == kPortInUse)
            plat::EnableWindow(GetDlgItem(kPortRadios[std::size_t(port - 1)]), !server);
    }
    plat::EnableWindow(GetDlgItem(kPortGroup), !server);
    plat::EnableWindow(GetDlgItem(kServerName), server);
}

void CDeviceDialog::OnDriverChosen() {
    const int entry =
        static_cast<int>(plat::SendMessage(GetDlgItem(kDrivers), plat::LB_GETCURSEL, 0, 0));
    // Goes back to the starting port first, then to the port of the driver's running device if
    // there is one. A radio the user clicked earlier is thereby dropped: with starting port 2 and
    // a click on 5, choosing a driver that is not running shows 2.
    SelectPort(selectedPort);
    const std::int32_t flags = FlagsOf(entry);
    if (entry >= 1)
        if (const ChessEngine64::ExternalDevice* device = RunningDeviceOf(entry))
            SelectPort(device->port);
    const bool networked = entry >= 1 && (flags & kNetworked) != 0;
    const bool unloadable = entry >= 1 && (flags & kUnloadable) != 0;
    // The tick must go before ApplyServerRule runs; a box left ticked but disabled would keep the
    // port radios locked with no way to free them.
    if (!networked)
        CheckButton(GetDlgItem(kUseServer), false);
    plat::EnableWindow(GetDlgItem(kUseServer), networked);
    // A cleared tick does not come back: after a driver that cannot be unloaded, one that can
    // finds the box enabled but empty.
    if (!unloadable)
        CheckButton(GetDlgItem(kUnload), false);
    plat::EnableWindow(GetDlgItem(kUnload), unloadable);
    ApplyServerRule();
}

plat::BOOL CDeviceDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    if (id == kDrivers && CommandCode(wParam) == plat::LBN_SELCHANGE) {
        OnDriverChosen();
        return 1;
    }
    if (CommandCode(wParam) == plat::BN_CLICKED) {
        if (id == kUseServer) {
            ApplyServerRule();
            return 1;
        }
        const auto* radio = std::find(kPortRadios.begin(), kPortRadios.end(), id);
        if (radio != kPortRadios.end()) {
            // The position in kPortRadios gives the port, not the control id: 1028 stands at index
            // 6 and is port 7.
            SelectPort(static_cast<int>(radio - kPortRadios.begin()) + 1);
            return 1;
        }
    }
    return RZChessDialog::OnCommand(wParam, lParam);
}

int CDeviceDialog::CheckedPort() const {
    for (std::size_t index = 0; index < kPortRadios.size(); ++index)
        if (IsButtonChecked(GetDlgItem(kPortRadios[index])))
            return static_cast<int>(index) + 1;
    return 0;
}

void CDeviceDialog::OnOK() {
    const int entry =
        static_cast<int>(plat::SendMessage(GetDlgItem(kDrivers), plat::LB_GETCURSEL, 0, 0));
    const bool server = IsButtonChecked(GetDlgItem(kUseServer));
    // Port 0 stands for the server case here; CheckedPort also returns 0 when no radio is checked.
    const int port = server ? 0 : CheckedPort();
    const SString serverName(ServerNameOf(GetDlgItemText(kServerName)).c_str());
    const bool unload = IsButtonChecked(GetDlgItem(kUnload));
    SString driverName;
    if (entry >= 1 && drivers) {
        // The driver must still lie in the devices folder before anything running is stopped.
        std::string path = folder.GetStr();
        // The folder may come with or without its final slash: both "dev" and "dev/" give
        // "dev/name".
        if (path.empty() || path.back() != '/')
            path += '/';
        const DirEntry file(SString((path + drivers->GetFileName(entry - 1).GetStr()).c_str()));
        if (!file.Exists()) {
            if (FeedBackManager* feedback = GetFeedBackManager())
                feedback->ShowError(kDriverGoneMessage);
            // Ends as a cancel, so the running devices stay as they are and RunDeviceDialog
            // returns false.
            EndDialog(plat::IDCANCEL);
            return;
        }
        driverName = file.GetBase();
    }
    // All control values were copied to locals above; from here on the controls are no longer
    // read.
    RZChessDialog::OnOK();
    devices.RemoveAllDevices();
    // With the "no device" row chosen, OK just removes the running devices.
    if (driverName.Len() == 0)
        return;
    devices.AddDevice(driverName, serverName, port, unload, dataItem);
    WaitForTexts(devices);
}

bool RunDeviceDialog(plat::HWND parent, ChessEngine64::DeviceManager& devices,
                     ChessEngine64::MiniGameKernel* dataItem, const SString& devicesFolder) {
    // Stays in scope until DoModal has returned, so the switch covers the whole run of the dialog.
    ResourceHandleSwitch resources;
    plat::CWnd owner(parent);
    CDeviceDialog dialog(parent ? &owner : nullptr, devices, dataItem, devicesFolder);
    // True tells only that OK closed the dialog, not that a device runs: it is also the result for
    // the "no device" row or when the wait for texts ran out.
    return dialog.DoModal() == plat::IDOK;
}
