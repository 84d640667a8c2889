/*
 * Answers two questions about a path: the drive number comes from its text alone, while the device
 * check converts it to a Linux path and probes the folders above it on disk.
 */
#include "app/core/files/drives.h"

#include "platform/system/filesystem.h"

#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr std::int16_t kNetworkDrive = 3;
constexpr std::int16_t kLocalDrive = 2;

// The cast matters for bytes above 127: isalpha is undefined for negative values.
bool HasDriveLetter(const std::string& text) {
    return text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':';
}

} // namespace

std::int16_t GetDriveIndex(const SString& path) {
    const std::string text = path.GetStr();
    if (HasDriveLetter(text))
        return static_cast<std::int16_t>(std::toupper(static_cast<unsigned char>(text[0])) - 'A');
    if (text.starts_with("\\") || text.starts_with("//"))
        return kNetworkDrive;
    return kLocalDrive;
}

bool DeviceExists(const SString& path) {
    std::string text = plat::ToLinuxPath(path.GetStr());
    if (text.empty())
        return false;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(text, error);
    if (error)
        return false;
    for (std::filesystem::path folder = absolute.parent_path(); !folder.empty();
         folder = folder.parent_path()) {
        // With the error argument a failed query answers false instead of throwing, so the walk
        // goes on upward.
        if (std::filesystem::is_directory(folder, error))
            return true;
        // The root is its own parent, so without this stop the loop would never end.
        if (folder == folder.root_path())
            break;
    }
    return false;
}
