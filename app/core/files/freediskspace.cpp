#include "app/core/files/freediskspace.h"

#include "platform/system/diskspace.h"

#include <atomic>

namespace {
std::atomic<DriveFreeSpaceProbe> installedFreeSpaceProbe{nullptr};
} // namespace

std::uint64_t GetFreeDiskSpaceKB(const SString& path) {
    std::uint64_t available = 0;
    if (!plat::GetDiskFreeSpaceEx(path.GetStr(), &available, nullptr, nullptr))
        return 0;
    return available / 1024;
}

std::uint64_t GetDriveFreeSpaceKB(const SString& path) {
    const DriveFreeSpaceProbe probe = installedFreeSpaceProbe.load();
    return probe != nullptr ? probe(path) : GetFreeDiskSpaceKB(path);
}

void SetDriveFreeSpaceProbe(DriveFreeSpaceProbe probe) {
    installedFreeSpaceProbe.store(probe);
}
