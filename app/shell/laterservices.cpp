#include "app/shell/laterservices.h"

#include "app/engines/devicemanager.h"
#include "app/shell/startuptrace.h"
#include "platform/system/resources.h"
#include "platform/window/clipboard.h"

#include <system_error>

ClipboardFormats::ClipboardFormats() {
    for (int format = 0; format < FormatCount; ++format)
        formats_[format] = plat::RegisterClipboardFormat(kNames[format]);
}

std::filesystem::path FindPictureFile(const SString& name) {
    if (name.Len() == 0)
        return {};
    const std::filesystem::path folder =
        std::filesystem::path(plat::GetResourceFolder()) / "bitmaps";
    std::error_code ignored;
    for (const char* extension : {".bmp", ".jpg"}) {
        const std::filesystem::path file = folder / (std::string(name.GetStr()) + extension);
        if (std::filesystem::is_regular_file(file, ignored))
            return file;
    }
    return {};
}

bool ShowPicture(plat::HWND, const SString& name) {
    const std::filesystem::path file = FindPictureFile(name);
    if (file.empty())
        return false;
    TraceStartupStep("show", file.filename().string().c_str());
    return true;
}

ExternalDeviceManager::ExternalDeviceManager() = default;

ExternalDeviceManager::~ExternalDeviceManager() = default;

ChessEngine64::DeviceManager& ExternalDeviceManager::GetDeviceManager() {
    if (!devices)
        devices = std::make_unique<ChessEngine64::DeviceManager>(
            ChessEngine64::DeviceManager::GetDevicesFolder());
    return *devices;
}
