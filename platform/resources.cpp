#include "platform/resources.h"

#include "platform/module.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace plat {

std::string GetResourceFolder() {
    if (const char* forced = std::getenv("ARDENIX_RESOURCES"); forced != nullptr && *forced)
        return forced;
    char buffer[4096];
    const std::uint32_t length = GetModuleFileName(buffer, sizeof buffer);
    if (length == 0 || length >= sizeof buffer - 1)
        return std::string();
    return FindResourceFolder(buffer);
}

std::string FindResourceFolder(const std::string& program) {
    std::error_code error;
    const std::filesystem::path programFolder = std::filesystem::path(program).parent_path();
    const std::filesystem::path installed = programFolder.parent_path() / "share" / "ardenix";
    if (std::filesystem::is_directory(installed, error))
        return installed.string();
    for (std::filesystem::path folder = programFolder;; folder = folder.parent_path()) {
        const std::filesystem::path candidate = folder / "resources";
        if (std::filesystem::is_directory(candidate, error))
            return candidate.string();
        if (folder == folder.parent_path())
            return std::string();
    }
}

} // namespace plat
