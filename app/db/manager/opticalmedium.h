#pragma once
// Whether a path lies on an optical medium (a CD-ROM or DVD): the mount table of the process
// lists the mount that holds the path with the file system "iso9660" or "udf".
#include "framework/base/sstring.h"

#include <string>

// True when the longest mount point of the mount table that contains the path's real form
// (symbolic links resolved as far as the path exists) is mounted as "iso9660" or "udf".
// False when the table cannot be read.
bool IsOnOpticalMedium(const SString& path);

// Reads the mount table from another file ("/proc/self/mounts" by default); an empty text
// restores the default. Tests inject their own table here.
void SetMountTableFile(const std::string& file);
