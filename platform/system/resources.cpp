/*
 * Finds the resource folder in a fixed order: the environment variable, the folder remembered from
 * an earlier call, then a search of the disk that starts from the running program's path. Only a
 * successful search is remembered, under a lock, so any thread may ask.
 */
#include "platform/system/resources.h"

#include "platform/system/module.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

namespace plat {

namespace {

// The resource folder found beside the running program, once found: the program does not
// move while it runs, and its start asks for the folder some fifty times.
std::mutex foundFolderLock;
std::string foundFolder;

} // namespace

std::string GetResourceFolder() {
    // A variable set to nothing counts as unset. Its value is handed back without a look at the
    // disk and is never remembered.
    if (const char* forced = std::getenv("ARDENIX_RESOURCES"); forced != nullptr && *forced)
        return forced;
    {
        const std::lock_guard guard(foundFolderLock);
        if (!foundFolder.empty())
            return foundFolder;
    }
    char buffer[4096];
    const std::uint32_t length = GetModuleFileName(buffer, sizeof buffer);
    // A path that fills the buffer may have been cut, so it is treated as not found.
    if (length == 0 || length >= sizeof buffer - 1)
        return std::string();
    std::string found = FindResourceFolder(buffer);
    const std::lock_guard guard(foundFolderLock);
    // An empty result is not kept, so the next call searches again.
    if (!found.empty())
        foundFolder = found;
    return found;
}

std::string FindResourceFolder(const std::string& program) {
    std::error_code error;
    const std::filesystem::path programFolder = std::filesystem::path(program).parent_path();
    // For /opt/app/bin/prog this is /opt/app/share/ardenix.
    const std::filesystem::path installed = programFolder.parent_path() / "share" / "ardenix";
    if (std::filesystem::is_directory(installed, error))
        return installed.string();
    for (std::filesystem::path folder = programFolder;; folder = folder.parent_path()) {
        const std::filesystem::path candidate = folder / "resources";
        if (std::filesystem::is_directory(candidate, error))
            return candidate.string();
        // The root is its own parent, which ends the climb.
        if (folder == folder.parent_path())
            return std::string();
    }
}

} // namespace plat
