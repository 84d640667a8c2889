#include "app/core/files/opticalmedium.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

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

// Calls visit(mount point, file system) for each line of the mount table; false when the table
// cannot be read.
template <typename Visit> bool ForEachMount(Visit visit) {
    std::ifstream table(MountTableFile());
    if (!table)
        return false;
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string device, mount, type;
        if (fields >> device >> mount >> type)
            visit(DecodeMountField(mount), type);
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
    const std::vector<SString> media = ListOpticalMedia();
    if (CdDriveCursor() >= media.size())
        return false;
    root = media[CdDriveCursor()++];
    return true;
}

bool FindOnCdDrives(SString& path) {
    const std::vector<SString> media = ListOpticalMedia();
    for (std::size_t i = 0; i < media.size() && i < 2; ++i) {
        const std::filesystem::path candidate =
            std::filesystem::path(media[i].GetStr()) / path.GetStr();
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            path = SString(candidate.c_str());
            return true;
        }
    }
    return false;
}
