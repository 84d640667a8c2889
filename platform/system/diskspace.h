#pragma once
// Free and total space of the file system that holds a path.
#include <cstdint>
#include <string_view>

namespace plat {

// The bytes free to the caller, the total bytes and the free bytes of the file system that
// holds the path (a missing path is looked up through its nearest existing folder); false
// when no such file system can be asked.
bool GetDiskFreeSpaceEx(std::string_view path, std::uint64_t* freeBytesAvailable,
                        std::uint64_t* totalBytes, std::uint64_t* totalFreeBytes);

} // namespace plat
