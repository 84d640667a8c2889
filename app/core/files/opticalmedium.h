#pragma once
// Optical media (CD-ROMs and DVDs) as the mount table of the process lists them: mounts with the
// file system "iso9660" or "udf". The database manager asks whether a path lies on one; the
// settings look for the program's data files on them.
#include "framework/base/sstring.h"

#include <string>
#include <vector>

// True when the longest mount point of the mount table that contains the path's real form
// (symbolic links resolved as far as the path exists) is mounted as "iso9660" or "udf".
// False when the table cannot be read.
bool IsOnOpticalMedium(const SString& path);

// The mount points of the optical media in the order of the mount table, each ending with '/';
// empty when there is none or the table cannot be read.
std::vector<SString> ListOpticalMedia();

// The root of a medium that arrived: the first mount point of now that was not among before
// (both as ListOpticalMedia gives them); empty when none arrived.
SString VolumeRootFromDeviceChange(const std::vector<SString>& before,
                                   const std::vector<SString>& now);

// Reads the mount table from another file ("/proc/self/mounts" by default); an empty text
// restores the default. Tests inject their own table here.
void SetMountTableFile(const std::string& file);

// True when the folder is itself the mount point of an optical medium.
bool IsCdRomDrive(const SString& root);
// True when the path lies on an optical medium (IsOnOpticalMedium).
bool IsOnCdRom(const SString& path);

// The optical media one by one: FindFirstCdDrive restarts at the first, FindNextCdDrive
// gives the one after the last found. The root is the medium's mount point ending with '/';
// false (root unchanged, the cursor stays) when there is none further.
bool FindFirstCdDrive(SString& root);
bool FindNextCdDrive(SString& root);

// Looks for the relative path on the first two optical media; where the file exists there,
// the path becomes its full path and the answer is true.
bool FindOnCdDrives(SString& path);
