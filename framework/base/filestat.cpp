#include "framework/base/filestat.h"

#include <string>
#include <string_view>

#include "framework/base/direntry.h"
#include "platform/system/filesystem.h"

namespace {

std::string_view PathView(const SString& s) {
    return {s.GetStr(), s.Len()};
}

Date ToDate(const plat::SystemTime& t) {
    return Date(t.day, t.month, t.year);
}

Time ToTime(const plat::SystemTime& t) {
    return Time(t.hour, t.minute, t.second, static_cast<std::uint16_t>(t.milliseconds / 10));
}

// The kind bit of a platform drive type; 0 for types without one.
int DriveKind(unsigned driveType) {
    switch (driveType) {
    case plat::DRIVE_REMOVABLE:
        return KindRemovable;
    case plat::DRIVE_FIXED:
        return KindFixed;
    case plat::DRIVE_REMOTE:
        return KindRemote;
    case plat::DRIVE_CDROM:
        return KindCdRom;
    case plat::DRIVE_RAMDISK:
        return KindRamDisk;
    default:
        return 0;
    }
}

FSysPathStyle StyleOf(const std::string& fileSystem) {
    if (fileSystem == "FAT")
        return PathStyleFat;
    if (fileSystem == "HPFS")
        return PathStyleHpfs;
    if (fileSystem == "NTFS")
        return PathStyleNtfs;
    if (fileSystem == "NWFS")
        return PathStyleNwfs;
    return PathStyleOther;
}

bool HoldsWildcard(const SString& name) {
    return PathView(name).find_first_of("?*;") != std::string_view::npos;
}

SString WithoutTrailingSeparators(SString text) {
    while (text.Len() > 0 && text[text.Len() - 1] == '/')
        text.Erase(text.Len() - 1, 1);
    return text;
}

} // namespace

FileStat::FileStat() = default;

FileStat::FileStat(const DirEntry& entry) {
    Update(entry);
}

FileStat::FileStat(const plat::FindData& data) : style(PathStyleOther) {
    Take(data);
}

void FileStat::Take(const plat::FindData& data) {
    size = data.size;
    error = FSysErrorNone;
    dateCreated = ToDate(data.created);
    timeCreated = ToTime(data.created);
    dateModified = ToDate(data.modified);
    timeModified = ToTime(data.modified);
    dateAccessed = ToDate(data.accessed);
    timeAccessed = ToTime(data.accessed);
    kind |= (data.attributes & plat::FILE_ATTRIBUTE_DIRECTORY) ? KindDir : KindFile;
    attributes = data.attributes;
}

bool FileStat::Update(const SString& path) {
    plat::FindData data;
    if (!plat::FindFile(PathView(path), data)) {
        error = FSysErrorNotExists;
        kind = 0;
        return false;
    }
    Take(data);
    return true;
}

bool FileStat::Update(const DirEntry& entry) {
    *this = FileStat();
    style = PathStyleOther;
    error = FSysErrorBadEntry;
    if (!entry.IsValid())
        return false;
    if (HoldsWildcard(entry.GetName())) {
        kind = KindWild;
        error = FSysErrorNone;
        return true;
    }
    if (entry.GetName().Len() == 0)
        return entry.GetFlag() == DirEntryDevice ? UpdateDevice(entry) : UpdateFolder(entry);
    if (entry.GetBase() == "..") {
        kind = KindDir;
        error = FSysErrorNone;
        return true;
    }
    DirEntry absolute(entry);
    if (!absolute.ToAbs())
        return false;
    if (Update(absolute.GetFull()))
        return true;
    kind = KindFile;
    return false;
}

bool FileStat::UpdateDevice(const DirEntry& entry) {
    const unsigned driveType = entry.GetDriveTypeA();
    if (driveType == plat::DRIVE_UNKNOWN || driveType == plat::DRIVE_NO_ROOT_DIR) {
        error = FSysErrorNotExists;
        return false;
    }
    kind = DriveKind(driveType);
    std::string label;
    std::string fileSystem;
    if (plat::GetVolumeInformation(PathView(entry.GetFull(true)), label, fileSystem))
        style = StyleOf(fileSystem);
    error = FSysErrorNone;
    return true;
}

// A folder path that is only a device (or nothing) is a folder without asking; a folder
// that is not found still reports the folder kind beside its error.
bool FileStat::UpdateFolder(const DirEntry& entry) {
    const SString text = WithoutTrailingSeparators(entry.GetFull());
    if (text.Len() == 0 || text == entry.GetDevice().GetFull()) {
        kind = KindDir;
        error = FSysErrorNone;
        return true;
    }
    const bool found = Update(text);
    if (!found)
        kind = KindDir;
    return found;
}

bool FileStat::IsKind(int k) const {
    if (error != FSysErrorNone)
        return k == 0;
    return k != 0 && (kind & k) == k;
}

bool FileStat::IsYounger(const FileStat& other) const {
    if (dateModified != other.dateModified)
        return dateModified > other.dateModified;
    return timeModified.GetTime() > other.timeModified.GetTime();
}
