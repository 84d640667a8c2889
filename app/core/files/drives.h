#pragma once
// Which drive a path is on and whether its device can be read. Paths may carry the drive
// letters and backslashes of stored settings; drive letters name no device here, so every
// local path counts as drive C.
#include "framework/base/sstring.h"

#include <cstdint>

// The drive number of the path: a network path (beginning with a backslash or two slashes)
// answers 3, a path with a drive letter that letter's number (A is 0, C is 2, D is 3), any
// other path 2.
std::int16_t GetDriveIndex(const SString& path);

// Whether the device that holds the path can be asked for files: some folder on the path's
// way up (its own folder first) exists. An empty path answers false.
bool DeviceExists(const SString& path);
