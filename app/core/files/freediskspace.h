#pragma once
// Free disk space in kilobytes for the space checks of long database operations.
#include "framework/base/sstring.h"

#include <cstdint>

// The kilobytes free to the caller on the file system that holds the path (a drive root such
// as "C:\" or any folder or file path); 0 when unknown.
std::uint64_t GetFreeDiskSpaceKB(const SString& path);
