/*
 * Finds an existing place on the path's file system, asks statvfs about it and turns the block
 * counts into bytes. Any of the three result pointers may be null.
 */
#include "platform/system/diskspace.h"

#include "platform/system/filesystem.h"

#include <filesystem>
#include <string>
#include <sys/statvfs.h>

namespace plat {

namespace {

// The path itself when it exists, else its nearest existing ancestor.
std::filesystem::path ExistingAncestor(std::filesystem::path path) {
    std::error_code error;
    // With the error code, a failing test counts as missing instead of throwing.
    while (!path.empty() && !std::filesystem::exists(path, error)) {
        const std::filesystem::path parent = path.parent_path();
        // The root is its own parent; without this stop the loop would not end.
        if (parent == path)
            break;
        path = parent;
    }
    // A relative path with no existing part ends up empty and means the current folder.
    return path.empty() ? std::filesystem::path(".") : path;
}

} // namespace

bool GetDiskFreeSpaceEx(std::string_view path, std::uint64_t* freeBytesAvailable,
                        std::uint64_t* totalBytes, std::uint64_t* totalFreeBytes) {
    const std::string linuxPath = ToLinuxPath(path);
    const std::filesystem::path target = ExistingAncestor(linuxPath.empty() ? "." : linuxPath);
    struct statvfs info {};
    if (statvfs(target.c_str(), &info) != 0)
        return false;
    // The block counts are in units of f_frsize.
    const std::uint64_t unit = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
    if (freeBytesAvailable != nullptr)
        *freeBytesAvailable = static_cast<std::uint64_t>(info.f_bavail) * unit;
    if (totalBytes != nullptr)
        *totalBytes = static_cast<std::uint64_t>(info.f_blocks) * unit;
    if (totalFreeBytes != nullptr)
        *totalFreeBytes = static_cast<std::uint64_t>(info.f_bfree) * unit;
    return true;
}

} // namespace plat
