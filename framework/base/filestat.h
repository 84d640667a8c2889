#pragma once
// FileStat: the status of one file, folder or drive: kind, size, times, attributes and the
// file system, with the error of the last update.
#include <cstdint>

#include "framework/base/datetime.h"
#include "framework/base/sstring.h"

class DirEntry;
class Dir;
namespace plat {
struct FindData;
}

// Result of a file status update; the values are part of the interface.
enum FSysError : int {
    FSysErrorNone = 0,
    FSysErrorNotExists = 3, // nothing of that name, or no such drive
    FSysErrorBadSort = 13,  // a sort key that is not in the key table
    FSysErrorBadEntry = 14, // the entry is not valid
};

// The file system of a drive.
enum FSysPathStyle : int {
    PathStyleFat = 1,
    PathStyleHpfs = 2,
    PathStyleNtfs = 3,
    PathStyleNwfs = 4,
    PathStyleOther = 9, // any other, or not determined
};

// Kind bits of a FileStat (combinable).
inline constexpr int KindFile = 1;
inline constexpr int KindDir = 2;
inline constexpr int KindWild = 32; // the name holds a wildcard or ';'
inline constexpr int KindRemovable = 128;
inline constexpr int KindFixed = 256;
inline constexpr int KindRemote = 512;
inline constexpr int KindRamDisk = 1024;
inline constexpr int KindCdRom = 2048;

// The status of a file, folder or drive. Times are UTC calendar fields.
class FileStat {
public:
    // Everything zero or empty.
    FileStat();
    // The status of an entry, as Update(entry).
    explicit FileStat(const DirEntry& entry);

    // Looks a path up; false (error FSysErrorNotExists, kind 0) when nothing of that name
    // exists; else the file or folder kind is added to the kind.
    bool Update(const SString& path);
    // Reads the status of an entry: a wildcard name, a drive, a folder path or a file.
    bool Update(const DirEntry& entry);

    // The result of the last update.
    FSysError GetError() const { return error; }
    // The kind bits.
    int GetKind() const { return kind; }
    // The file system (drives only).
    FSysPathStyle GetStyle() const { return style; }
    // The size in bytes.
    std::uint64_t GetSize64() const { return size; }
    // The file attribute bits (1 read-only, 2 hidden, 4 system, 0x10 folder).
    std::uint32_t GetWinFileAttributes() const { return attributes; }
    // Always empty.
    SString GetType() const { return type; }
    // Always empty.
    SString GetCreator() const { return creator; }
    // The creation date.
    Date DateCreated() const { return dateCreated; }
    // The creation time.
    Time TimeCreated() const { return timeCreated; }
    // The last write date.
    Date DateModified() const { return dateModified; }
    // The last write time.
    Time TimeModified() const { return timeModified; }
    // The last access date.
    Date DateAccessed() const { return dateAccessed; }
    // The last access time.
    Time TimeAccessed() const { return timeAccessed; }

    // After an error true only for k = 0; otherwise k != 0 and every bit of k is set.
    bool IsKind(int k) const;
    // Attribute bit 1.
    bool IsReadOnly() const { return (attributes & 1) != 0; }
    // Attribute bit 2.
    bool IsHidden() const { return (attributes & 2) != 0; }
    // Attribute bit 4.
    bool IsSystem() const { return (attributes & 4) != 0; }
    // Whether this was modified later than `other`.
    bool IsYounger(const FileStat& other) const;

protected:
    // The status of one listed file or folder; the style is PathStyleOther.
    explicit FileStat(const plat::FindData& data);

private:
    friend class Dir;

    // Takes size, times, attributes and the file or folder kind of a lookup.
    void Take(const plat::FindData& data);
    // The drive kind and file system of a device entry.
    bool UpdateDevice(const DirEntry& entry);
    // The status of an entry without name (a folder path).
    bool UpdateFolder(const DirEntry& entry);

    FSysError error = FSysErrorNone;
    int kind = 0;
    std::uint64_t size = 0;
    FSysPathStyle style{}; // 0 until a drive or entry update sets it
    SString creator;
    SString type;
    Date dateCreated{0u};
    Time timeCreated{0L};
    Date dateModified{0u};
    Time timeModified{0L};
    Date dateAccessed{0u};
    Time timeAccessed{0L};
    std::uint32_t attributes = 0;
};
