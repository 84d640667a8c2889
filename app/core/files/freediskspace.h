#pragma once
// Free disk space in kilobytes for the space checks of long database operations.
#include "framework/base/sstring.h"

#include <cstdint>

// The kilobytes free to the caller on the file system that holds the path (a drive root such
// as "C:\" or any folder or file path); 0 when unknown.
std::uint64_t GetFreeSpaceKB(const SString& path);
// The kilobytes free on the drive of the number (0 is "A:\", 2 is "C:\"): drive letters name
// no file system here, so every drive is the root folder's; 0 for a number outside A to Z.
std::uint64_t GetDriveFreeSpaceKB(int drive);

// The kilobytes free on the drive (file system) of the path, asked of the probe installed
// with SetDriveFreeSpaceProbe, else GetFreeSpaceKB; 0 when unknown.
std::uint64_t GetDriveFreeSpaceKB(const SString& path);
// What GetDriveFreeSpaceKB asks; tests install one that answers a fixed size, null restores
// the file system's answer.
using DriveFreeSpaceProbe = std::uint64_t (*)(const SString& path);
void SetDriveFreeSpaceProbe(DriveFreeSpaceProbe probe);
