#include "app/engines/devicemanager.h"

#include "app/engines/devicehostlibrary.h"
#include "devicehost/devicedriver.h"
#include "platform/system/module.h"
#include "platform/system/sharedlibrary.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace ChessEngine64 {

namespace {

// Which manager a device window belongs to.
std::mutex deviceWindowsLock;
std::map<plat::HWND, DeviceManager*>& DeviceWindows() {
    static std::map<plat::HWND, DeviceManager*> windows;
    return windows;
}

std::string LoweredDeviceText(const SString& text) {
    std::string lowered(text.GetStr());
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// A reply block's text: at most 199 characters from offset 24.
SString DeviceReplyText(const void* block) {
    const char* text = static_cast<const char*>(block) + Comwire32::DeviceReplyBlock::kText;
    return SString(
        std::string(text, strnlen(text, Comwire32::DeviceReplyBlock::kTextLength - 1)).c_str());
}

std::uint32_t DeviceBlockWord(const void* block, int offset) {
    std::uint32_t value = 0;
    std::memcpy(&value, static_cast<const std::uint8_t*>(block) + offset, 4);
    return value;
}

} // namespace

DeviceManager::DeviceManager(const SString& devicesFolder)
    : folder(devicesFolder), window(plat::CreateMessageWindow(&DeviceManager::DeviceWindowProc)) {
    std::lock_guard<std::mutex> hold(deviceWindowsLock);
    DeviceWindows()[window] = this;
}

DeviceManager::~DeviceManager() {
    RemoveAllDevices();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEndWaitMs);
    while (!ending.empty() && std::chrono::steady_clock::now() < end) {
        plat::MSG msg;
        if (plat::PeekMessage(&msg, window, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
        else
            plat::MsgWaitForMultipleObjects(0, nullptr, 0, 10, plat::QS_ALLINPUT);
    }
    {
        std::lock_guard<std::mutex> hold(deviceWindowsLock);
        DeviceWindows().erase(window);
    }
    plat::DestroyWindow(window);
}

SString DeviceManager::GetDevicesFolder() {
    char buffer[4096];
    const std::uint32_t length = plat::GetModuleFileName(buffer, sizeof buffer);
    const std::filesystem::path program = std::filesystem::path(std::string(buffer, length));
    const std::filesystem::path programFolder = program.parent_path();
    const auto levels = std::distance(programFolder.begin(), programFolder.end());
    const std::filesystem::path base = levels < 3 ? programFolder : programFolder.parent_path();
    return SString((base / "Devices").string().c_str());
}

std::uint32_t DeviceManager::Window() const {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window));
}

int DeviceManager::AddDevice(const SString& driverName, const SString& serverName,
                             std::int32_t port, bool unloadAfterAutoplay, void* owner) {
    const std::string path = std::string(folder.GetStr()) + "/" + driverName.GetStr() + ".dev";
    std::error_code ec;
    // A path the record cannot hold whole would load another file: refused.
    if (path.size() > DeviceParameterBlock::kMaxDriverPath ||
        !std::filesystem::is_regular_file(path, ec))
        return kNoDevice;
    devices.push_back(std::make_unique<ExternalDevice>(Window(), SString(path.c_str()), serverName,
                                                       port, unloadAfterAutoplay, owner));
    devices.back()->Start();
    return static_cast<int>(devices.size()) - 1;
}

void DeviceManager::DropDevice(std::vector<std::unique_ptr<ExternalDevice>>::iterator at) {
    if ((*at)->Stop())
        ending.push_back((*at)->deviceId);
    devices.erase(at);
}

bool DeviceManager::RemoveDevice(int index) {
    if (index < 0 || index >= GetDeviceCount())
        return false;
    DropDevice(devices.begin() + index);
    return true;
}

bool DeviceManager::RemoveDevice(const ExternalDevice* device) {
    for (int i = 0; i < GetDeviceCount(); ++i)
        if (devices[static_cast<std::size_t>(i)].get() == device)
            return RemoveDevice(i);
    return false;
}

void DeviceManager::RemoveDevicesOf(const void* owner) {
    for (int i = GetDeviceCount() - 1; i >= 0; --i)
        if (devices[static_cast<std::size_t>(i)]->owner == owner)
            DropDevice(devices.begin() + i);
}

void DeviceManager::RemoveAllDevices() {
    while (!devices.empty())
        DropDevice(devices.end() - 1);
}

bool DeviceManager::HasDevice(std::uint32_t deviceId) const {
    return std::any_of(devices.begin(), devices.end(),
                       [deviceId](const auto& device) { return device->deviceId == deviceId; });
}

ExternalDevice* DeviceManager::GetDevice(int index) const {
    return index >= 0 && index < GetDeviceCount() ? devices[static_cast<std::size_t>(index)].get()
                                                  : nullptr;
}

bool DeviceManager::RequestDriverTexts() {
    bool complete = true;
    for (const auto& device : devices) {
        if (device->GetDescription().Len() == 0)
            complete = false;
        if (device->GetSecondText().Len() == 0)
            complete = false;
    }
    return complete;
}

bool DeviceManager::IsDriverLoaded() const {
    return std::any_of(devices.begin(), devices.end(), [](const auto& device) {
        return LoweredDeviceText(device->description).find("dgt board 2.") != std::string::npos;
    });
}

void DeviceManager::SendMove(std::uint8_t from, std::uint8_t to, std::uint8_t piece,
                             std::uint8_t promotion) {
    for (const auto& device : devices)
        device->SendMove(from, to, piece, promotion);
}

void DeviceManager::SendCommand(std::int32_t code) {
    if ((code == 264 || code == 513 || code == 516) && !connected)
        return;
    if (code == 3)
        linkCounter = 0;
    if (code == 513)
        linkCounter = 2;
    for (const auto& device : devices)
        device->SendCommand(code);
}

bool DeviceManager::HandleDeviceMessage(std::int32_t index, std::uint32_t deviceId,
                                        const void* block) {
    namespace RB = Comwire32::DeviceReplyBlock;
    for (const auto& device : devices) {
        if (device->deviceId != deviceId)
            continue;
        switch (index) {
        case Comwire32::kMsgStarted:
            device->threadId =
                DeviceBlockWord(block, Comwire32::DeviceParameterBlock::kDeviceThread);
            break;
        case Comwire32::kMsgEnded:
            device->threadId = 0;
            break;
        case Comwire32::kMsgFirstTextReply:
            device->description = DeviceReplyText(block);
            break;
        case Comwire32::kMsgSecondTextReply:
            device->secondText = DeviceReplyText(block);
            break;
        case Comwire32::kMsgStatus:
            device->ready = (DeviceBlockWord(block, RB::kStatusWord) & 1) != 0;
            device->statusKnown = true;
            break;
        case Comwire32::kMsgDriverEvent: {
            // The conversation between two programs; the game events go to the owner's game.
            const std::uint32_t kind = DeviceBlockWord(block, 20);
            const bool speaksOurs = DeviceBlockWord(block, 24) == 102;
            if (kind == 769 || kind == 770 || kind == 776)
                connected = speaksOurs;
            if (kind == 769)
                SendCommand(770);
            break;
        }
        default:
            break;
        }
    }
    return true;
}

plat::LRESULT DeviceManager::DeviceWindowProc(plat::HWND window, plat::UINT message,
                                              plat::WPARAM wParam, plat::LPARAM lParam) {
    DeviceManager* manager = nullptr;
    {
        std::lock_guard<std::mutex> hold(deviceWindowsLock);
        const auto found = DeviceWindows().find(window);
        manager = found == DeviceWindows().end() ? nullptr : found->second;
    }
    const std::int32_t index = DeviceHostLibrary::Index(message);
    const auto deviceId = static_cast<std::uint32_t>(wParam);
    if (manager && index == Comwire32::kMsgEnded)
        std::erase(manager->ending, deviceId);
    if (!manager || index == 0 || lParam == 0 || !manager->HasDevice(deviceId))
        return 0;
    return manager->HandleDeviceMessage(index, deviceId, reinterpret_cast<const void*>(lParam));
}

DeviceDriverList::DeviceDriverList(const SString& folderPath) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folderPath.GetStr(), ec))
        if (entry.path().extension() == ".dev")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        plat::SharedLibrary library;
        if (!library.Load(std::filesystem::absolute(file).string()))
            continue;
        using Status = decltype(&Ser5);
        using Text = decltype(&Ser7);
        const auto ser5 = reinterpret_cast<Status>(library.Find("Ser5"));
        const auto ser6 = reinterpret_cast<Text>(library.Find("Ser6"));
        const auto ser7 = reinterpret_cast<Text>(library.Find("Ser7"));
        const auto ser9 = reinterpret_cast<Status>(library.Find("Ser9"));
        if (!ser5 || !ser6 || !ser7)
            continue;
        DeviceDriverInfo info;
        info.fileName = SString(file.filename().string().c_str());
        info.refuses = ser5() != 0;
        const char* description = ser7();
        const char* second = ser6();
        info.description = SString(description ? description : "");
        info.secondText = SString(second ? second : "");
        info.status = ser9 ? ser9() : 0;
        if (LoweredDeviceText(info.description).find("dgt board") != std::string::npos)
            continue;
        drivers.push_back(info);
    }
}

SString DeviceDriverList::GetFileName(int index) const {
    return index >= 0 && index < Count() ? drivers[static_cast<std::size_t>(index)].fileName
                                         : SString();
}

SString DeviceDriverList::GetDescription(int index) const {
    return index >= 0 && index < Count() ? drivers[static_cast<std::size_t>(index)].description
                                         : SString();
}

std::int32_t DeviceDriverList::GetStatus(int index) const {
    return index >= 0 && index < Count() ? drivers[static_cast<std::size_t>(index)].status : 0;
}

} // namespace ChessEngine64
