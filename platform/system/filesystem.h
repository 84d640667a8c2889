#pragma once
// Files and folders of the platform: status, listings, current and temporary folders,
// exclusive creation, copy, move and delete.
//
// Callers name files with paths that keep the Windows program's drive letters and its
// case-insensitive names; every function here turns them into Linux paths through ToLinuxPath,
// the one place that knows how:
// - only '/' separates folders: a backslash is an ordinary character of a Linux name (a path
//   stored by the Windows program, with '\' between its folders, goes through FromWindowsPath
//   where it is read);
// - a drive prefix ("C:") has no meaning on Linux: "C:\dir" is "/dir" and "C:dir" is "dir"
//   (relative to the current folder), whatever the letter; only drive C is reported as a
//   drive (GetDriveType), so listings of drive letters show "c:" alone;
// - a network name (//server/share/dir) keeps its two leading separators, which Linux
//   resolves from the root (/server/share/dir);
// - a folder or file name that differs only in case from an existing one names that one.
// Paths that come back from here (current, full and temporary folders) are Linux paths.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// File attribute bits of FindData::attributes, with the values callers store and test.
constexpr std::uint32_t FILE_ATTRIBUTE_READONLY = 0x1;
constexpr std::uint32_t FILE_ATTRIBUTE_HIDDEN = 0x2;
constexpr std::uint32_t FILE_ATTRIBUTE_SYSTEM = 0x4;
constexpr std::uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;

// Drive types answered by GetDriveType.
constexpr unsigned DRIVE_UNKNOWN = 0;
constexpr unsigned DRIVE_NO_ROOT_DIR = 1;
constexpr unsigned DRIVE_REMOVABLE = 2;
constexpr unsigned DRIVE_FIXED = 3;
constexpr unsigned DRIVE_REMOTE = 4;
constexpr unsigned DRIVE_CDROM = 5;
constexpr unsigned DRIVE_RAMDISK = 6;

// A file time as calendar fields in UTC.
struct SystemTime {
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint16_t milliseconds = 0;
};

// What a folder lookup reports of one file or folder.
struct FindData {
    std::string name; // the name in its case as found, without folder
    std::uint64_t size = 0;
    SystemTime created;
    SystemTime modified;
    SystemTime accessed;
    std::uint32_t attributes = 0; // FILE_ATTRIBUTE_* bits
};

// Outcome of CreateNewFile.
enum class NewFile { Created, Exists, Failed };

// Turns a path into the Linux path it names (see the top of this header).
std::string ToLinuxPath(std::string_view path);

// A path as the Windows program stored it (in its settings, catalogs and description files,
// "Training\Beginners.rzh", ".\engine.exe") with its backslashes turned into '/'. Only such
// stored paths go through here: a name the user gives is taken as it is.
std::string FromWindowsPath(std::string_view path);

// Runs `use` on the Linux path of a Windows path that names an existing file: `use` answers as
// a system call does (negative, with errno set, on failure). The path is tried as written
// first; only when no such name exists there (ENOENT or ENOTDIR) are its names matched in case
// and the call made again. A name written in its own case thus costs no look-up of its own.
int UseExistingPath(std::string_view path, const std::function<int(const char*)>& use);

// Looks up one file or folder; false when nothing of that name exists.
bool FindFile(std::string_view path, FindData& data);

// Lists a folder, "." and ".." first (except at the root), then the other names in byte
// order; false (and no entries) when the folder cannot be read.
bool ListFolder(std::string_view folder, std::vector<FindData>& entries);

// The current folder of the process; empty on failure.
std::string GetCurrentDirectory();

// Makes a folder the current folder of the process.
bool SetCurrentDirectory(std::string_view path);

// The absolute form of a path, with "." and ".." folded, worked out from the text alone (no
// file system look-up; names keep their case); empty for an empty path.
std::string GetFullPathName(std::string_view path);

// The folder for temporary files (TMPDIR, else /tmp), ending with '/'.
std::string GetTempPath();

// Creates an empty file only when nothing of that name exists (atomic check and create).
NewFile CreateNewFile(std::string_view path);

// Creates a new empty file prefix + unique letters + "." + extension in a folder and returns
// its path; empty on failure.
std::string GetTempFileName(std::string_view folder, std::string_view prefix,
                            std::string_view extension);

// Deletes a file (not a folder).
bool DeleteFile(std::string_view path);

// Copies a file; with failIfExists an existing target makes it fail, else it is replaced. A
// symbolic link at the target fails: the copy never writes through it into another file.
bool CopyFile(std::string_view from, std::string_view to, bool failIfExists);

// Moves or renames a file or folder; fails when the target exists. Files also move across
// file systems.
bool MoveFile(std::string_view from, std::string_view to);

// Creates one folder; its parent must exist.
bool CreateDirectory(std::string_view path);

// The type of the drive whose root is given ("C:\", "\\server\share\", "\").
unsigned GetDriveType(std::string_view root);

// The label and file-system name of a drive; false when it has no root folder.
bool GetVolumeInformation(std::string_view root, std::string& label, std::string& fileSystem);

} // namespace plat
