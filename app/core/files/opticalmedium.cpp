/*
 * Finds optical media by reading the mount table afresh for each question and picking out mounts
 * by file system type. ForEachMount splits the table into lines and fields and hands the decoded
 * mount points to a visitor; the path test and the media list are both built on it. The remaining
 * queries work on that list. Two pieces of state are shared by the whole process without a lock:
 * the table's file name and the cursor of the FindFirstCdDrive and FindNextCdDrive pair.
 */
#include "app/core/files/opticalmedium.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char* const kDefaultMountTable = "/proc/self/mounts";

std::string& MountTableFile() {
    static std::string file = kDefaultMountTable;
    return file;
}

// The mount table escapes blanks, tabs, line breaks and backslashes as three octal digits.
std::string DecodeMountField(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // An escape needs three characters after the backslash; i + 3 may be the last index, so
        // one at the very end still counts. "\040" is octal 40, decimal 32, a blank: "My\040Disc"
        // becomes "My Disc". Anything else after a backslash is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (digits.find_first_not_of("01234567") == std::string::npos) {
                out += static_cast<char>(std::stoi(digits, nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

// True when the folder is the path or one of its ancestors.
bool MountHolds(const std::filesystem::path& mount, const std::filesystem::path& path) {
    // Compares whole path components, not characters, so "/media/cd" holds "/media/cd/a" but not
    // "/media/cdrom/a".
    auto m = mount.begin();
    auto p = path.begin();
    for (; m != mount.end(); ++m, ++p) {
        if (m->empty())
            continue; // a trailing separator
        if (p == path.end() || *m != *p)
            return false;
    }
    return true;
}

// How many optical media FindFirstCdDrive and FindNextCdDrive have passed.
std::size_t& CdDriveCursor() {
    static std::size_t cursor = 0;
    return cursor;
}

bool IsOpticalFileSystem(const std::string& type) {
    return type == "iso9660" || type == "udf";
}

// The whole file, read in one go (the system makes the mount table anew for each reading); false
// when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& text) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    char chunk[16384];
    ssize_t got = 0;
    while ((got = ::read(file, chunk, sizeof chunk)) > 0)
        text.append(chunk, static_cast<std::size_t>(got));
    ::close(file);
    // read gives 0 at the end of the file and a negative number on failure, so a partly read table
    // counts as unreadable.
    return got == 0;
}

// What parts the fields of a line.
constexpr const char* kBlanks = " \t\r\v\f";

// The next field of the line at the position; empty at the line's end.
std::string_view NextField(std::string_view line, std::size_t& position) {
    const std::size_t start = line.find_first_not_of(kBlanks, position);
    if (start == std::string_view::npos) {
        position = line.size();
        return {};
    }
    // The last field has no blank after it; min turns the npos of the search into the line's
    // length.
    const std::size_t end = std::min(line.find_first_of(kBlanks, start), line.size());
    position = end;
    return line.substr(start, end - start);
}

// Calls visit(mount point, file system) for each line of the mount table; false when the table
// cannot be read.
template <typename Visit> bool ForEachMount(Visit visit) {
    std::string table;
    if (!ReadWholeFile(MountTableFile(), table))
        return false;
    std::string_view rest(table);
    while (!rest.empty()) {
        const std::size_t lineEnd = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, lineEnd);
        // Drops the line with its line break. A last line without a break has lineEnd equal to the
        // size, and min keeps the removal within the text.
        rest.remove_prefix(std::min(lineEnd + 1, rest.size()));
        std::size_t position = 0;
        const std::string_view device = NextField(line, position);
        const std::string_view mount = NextField(line, position);
        const std::string_view type = NextField(line, position);
        // Lines with fewer than three fields are passed over.
        if (!device.empty() && !mount.empty() && !type.empty())
            visit(DecodeMountField(std::string(mount)), std::string(type));
    }
    return true;
}

} // namespace

bool IsOnOpticalMedium(const SString& path) {
    std::error_code error;
    const std::filesystem::path real =
        std::filesystem::weakly_canonical(std::filesystem::absolute(path.GetStr(), error), error);
    if (error)
        return false;
    std::size_t bestLength = 0;
    bool optical = false;
    ForEachMount([&](const std::string& folder, const std::string& type) {
        // The deepest mount decides: with "/" as ext4 and "/media/cd" as iso9660, "/media/cd/a"
        // matches both, and length 9 beats 1. On equal length the later line wins, because a later
        // mount on the same folder covers the earlier one.
        if (!MountHolds(folder, real) || folder.size() < bestLength)
            return;
        bestLength = folder.size();
        optical = IsOpticalFileSystem(type);
    });
    return optical;
}

SString VolumeRootFromDeviceChange(const std::vector<SString>& before,
                                   const std::vector<SString>& now) {
    for (const SString& root : now)
        if (std::find(before.begin(), before.end(), root) == before.end())
            return root;
    return SString();
}

std::vector<SString> ListOpticalMedia() {
    std::vector<SString> media;
    ForEachMount([&media](const std::string& folder, const std::string& type) {
        if (IsOpticalFileSystem(type))
            media.emplace_back(
                (folder.empty() || folder.back() != '/' ? folder + "/" : folder).c_str());
    });
    return media;
}

void SetMountTableFile(const std::string& file) {
    MountTableFile() = file.empty() ? std::string(kDefaultMountTable) : file;
}

bool IsCdRomDrive(const SString& root) {
    // Joining an empty part adds the trailing separator, so "/media/cd" compares equal to the
    // listed "/media/cd/".
    const std::filesystem::path folder = std::filesystem::path(root.GetStr()) / "";
    for (const SString& medium : ListOpticalMedia()) {
        if (std::filesystem::path(medium.GetStr()) == folder)
            return true;
    }
    return false;
}

bool IsOnCdRom(const SString& path) {
    return IsOnOpticalMedium(path);
}

bool FindFirstCdDrive(SString& root) {
    CdDriveCursor() = 0;
    return FindNextCdDrive(root);
}

bool FindNextCdDrive(SString& root) {
    // The list is made anew for each call, so the cursor is an index into the media mounted now; a
    // mount or unmount between calls can shift what it points at.
    const std::vector<SString> media = ListOpticalMedia();
    if (CdDriveCursor() >= media.size())
        return false;
    root = media[CdDriveCursor()++];
    return true;
}

bool FindOnCdDrives(SString& path) {
    const std::vector<SString> media = ListOpticalMedia();
    // Media beyond the second are not searched.
    for (std::size_t i = 0; i < media.size() && i < 2; ++i) {
        // The path must be relative: joining an absolute one would discard the medium's root.
        const std::filesystem::path candidate =
            std::filesystem::path(media[i].GetStr()) / path.GetStr();
        std::error_code error;
        // The overload with an error code does not throw on an unreadable medium; the search goes
        // on with the next one. A folder of that name does not count.
        if (std::filesystem::is_regular_file(candidate, error)) {
            path = SString(candidate.c_str());
            return true;
        }
    }
    return false;
}
