#include "app/core/files/freediskspace.h"

#include "platform/diskspace.h"

std::uint64_t GetFreeDiskSpaceKB(const SString& path) {
    std::uint64_t available = 0;
    if (!plat::GetDiskFreeSpaceEx(path.GetStr(), &available, nullptr, nullptr))
        return 0;
    return available / 1024;
}
