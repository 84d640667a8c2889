/*
 * Answers free-space questions in whole kilobytes. Both drive queries end in the path overload,
 * which asks the installed probe first and the file system otherwise, while GetFreeSpaceKB
 * bypasses the probe.
 */
#include "app/core/files/freediskspace.h"

#include "platform/system/diskspace.h"

#include <atomic>

namespace {
std::atomic<DriveFreeSpaceProbe> installedFreeSpaceProbe{nullptr};
} // namespace

std::uint64_t GetFreeSpaceKB(const SString& path) {
    std::uint64_t available = 0;
    if (!plat::GetDiskFreeSpaceEx(path.GetStr(), &available, nullptr, nullptr))
        return 0;
    // Rounds down: 2047 free bytes give 1.
    return available / 1024;
}

std::uint64_t GetDriveFreeSpaceKB(int drive) {
    if (drive < 0 || drive >= 26)
        return 0;
    const char root[] = {static_cast<char>('A' + drive), ':', '/', '\0'};
    return GetDriveFreeSpaceKB(SString(root));
}

std::uint64_t GetDriveFreeSpaceKB(const SString& path) {
    // Loaded once, so the pointer tested is the pointer called.
    const DriveFreeSpaceProbe probe = installedFreeSpaceProbe.load();
    return probe != nullptr ? probe(path) : GetFreeSpaceKB(path);
}

void SetDriveFreeSpaceProbe(DriveFreeSpaceProbe probe) {
    installedFreeSpaceProbe.store(probe);
}
