#include "platform/system/profile.h"

#include "platform/system/filesystem.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <time.h>

namespace plat {

namespace {

constexpr const char* ProgramFolderName = "Ardenix";

std::mutex& ProfileLock() {
    static std::mutex lock;
    return lock;
}

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

std::string_view Trim(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// The user's configuration folder of the program, ending with '/'; empty when unknown.
std::string WindowsFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return std::string(config) + "/" + ProgramFolderName + "/";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.config/" + ProgramFolderName + "/";
    return {};
}

std::string ProfilePath(const char* fileName) {
    const std::string_view name(fileName);
    if (name.find('/') == std::string_view::npos)
        return WindowsFolder() + std::string(name);
    return ToLinuxPath(name);
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream file(path, std::ios::binary);
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

// What tells one state of a file from another: a write through WriteLines puts a new file
// (a new inode) in place, and editors that rewrite in place change the time or the size.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    return {true, info.st_dev, info.st_ino, info.st_size,
            std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

std::int64_t NowNs() {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The parsed lines of the files read last, so that reading a file key by key parses it
// once rather than once per key. Guarded by ProfileLock.
struct CachedFile {
    FileStamp stamp;
    std::int64_t readNs = 0;
    std::vector<std::string> lines;
};
constexpr std::size_t MaxCachedFiles = 16;
// File times advance in clock ticks, so a file changed in the tick it was read in can keep
// its stamp. Lines read less than this after the file's last change are not trusted.
constexpr std::int64_t StampMarginNs = 1000000000;

std::map<std::string, CachedFile>& FileCache() {
    static std::map<std::string, CachedFile> cache;
    return cache;
}

// The lines of the file, from the cache while the file is unchanged on disk.
const std::vector<std::string>& CachedLines(const std::string& path) {
    auto& cache = FileCache();
    const FileStamp stamp = StampOf(path);
    auto found = cache.find(path);
    if (found != cache.end() && found->second.stamp == stamp &&
        stamp.modifiedNs + StampMarginNs < found->second.readNs)
        return found->second.lines;
    if (found == cache.end() && cache.size() >= MaxCachedFiles)
        cache.clear();
    CachedFile& entry = cache[path];
    entry.stamp = stamp;
    entry.readNs = NowNs();
    entry.lines = stamp.exists ? ReadLines(path) : std::vector<std::string>{};
    return entry.lines;
}

// Writes the lines to a temporary file beside the target and puts it in the target's place,
// so that a failed write leaves the old file whole.
bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::error_code error;
    const std::string folder = WindowsFolder();
    if (!folder.empty() && target.parent_path() == fs::path(folder).parent_path())
        fs::create_directories(target.parent_path(), error);
    const std::string temporary = path + ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines)
            file << line << '\n';
        file.flush();
        if (!file) {
            fs::remove(temporary, error);
            return false;
        }
    }
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

// The name of a "[group]" line.
bool GroupOfLine(std::string_view line, std::string_view& group) {
    line = Trim(line);
    if (line.empty() || line.front() != '[')
        return false;
    const auto close = line.find(']');
    group = Trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
    return true;
}

// Key and value of a "key=value" line; comment lines (';' first) have none.
bool KeyOfLine(std::string_view line, std::string_view& key, std::string_view& value) {
    const auto equals = line.find('=');
    if (equals == std::string_view::npos || Trim(line).front() == ';')
        return false;
    key = Trim(line.substr(0, equals));
    value = Trim(line.substr(equals + 1));
    return true;
}

// The lines of the first group of that name: its header line and the line after its last
// line; false when the file has no such group.
bool FindGroup(const std::vector<std::string>& lines, std::string_view group, std::size_t& header,
               std::size_t& end) {
    std::string_view name;
    for (header = 0; header < lines.size(); ++header)
        if (GroupOfLine(lines[header], name) && SameName(name, group))
            break;
    if (header == lines.size())
        return false;
    for (end = header + 1; end < lines.size() && !GroupOfLine(lines[end], name); ++end) {
    }
    return true;
}

// The line of the key within the group's lines, or `end`.
std::size_t FindKey(const std::vector<std::string>& lines, std::size_t header, std::size_t end,
                    std::string_view key) {
    std::string_view name;
    std::string_view value;
    for (std::size_t line = header + 1; line < end; ++line)
        if (KeyOfLine(lines[line], name, value) && SameName(name, key))
            return line;
    return end;
}

std::uint32_t CopyValue(std::string_view value, char* buffer, std::uint32_t size) {
    if (size == 0)
        return 0;
    const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(value.size(), size - 1));
    std::copy_n(value.data(), length, buffer); // an empty value may have a null data()
    buffer[length] = '\0';
    return length;
}

// Copies zero-ended names (none of them empty, which would end the list early) and a final
// zero; a list cut to fit ends with two zeros at size - 2 and size - 1.
std::uint32_t CopyList(const std::vector<std::string_view>& names, char* buffer,
                       std::uint32_t size) {
    if (size < 2) {
        if (size == 1)
            buffer[0] = '\0';
        return 0;
    }
    std::uint32_t used = 0;
    for (std::string_view name : names) {
        if (used + name.size() + 1 > size - 1) {
            const std::uint32_t fits = used < size - 2 ? size - 2 - used : 0;
            std::copy_n(name.data(), fits, buffer + used);
            buffer[size - 2] = '\0';
            buffer[size - 1] = '\0';
            return size - 2;
        }
        std::copy_n(name.data(), name.size(), buffer + used);
        used += static_cast<std::uint32_t>(name.size());
        buffer[used++] = '\0';
    }
    buffer[used] = '\0';
    if (used == 0)
        buffer[1] = '\0';
    return used;
}

std::vector<std::string_view> GroupNames(const std::vector<std::string>& lines) {
    std::vector<std::string_view> names;
    std::string_view name;
    for (const std::string& line : lines)
        if (GroupOfLine(line, name) && !name.empty())
            names.push_back(name);
    return names;
}

std::vector<std::string_view> KeyNames(const std::vector<std::string>& lines,
                                       std::string_view group) {
    std::vector<std::string_view> names;
    std::size_t header = 0;
    std::size_t end = 0;
    if (!FindGroup(lines, group, header, end))
        return names;
    std::string_view key;
    std::string_view value;
    for (std::size_t line = header + 1; line < end; ++line)
        if (KeyOfLine(lines[line], key, value) && !key.empty())
            names.push_back(key);
    return names;
}

bool HoldsLineBreak(const char* text) {
    return text && std::strpbrk(text, "\r\n");
}

bool Writable(const char* group, const char* key, const char* value) {
    return !HoldsLineBreak(group) && !HoldsLineBreak(key) && !HoldsLineBreak(value) &&
           !std::strchr(group, ']') && !(key && std::strchr(key, '='));
}

// Applies a write to the lines; false when nothing changed.
bool ApplyWrite(std::vector<std::string>& lines, const char* group, const char* key,
                const char* value) {
    std::size_t header = 0;
    std::size_t end = 0;
    const bool found = FindGroup(lines, group, header, end);
    if (!key) {
        if (found)
            lines.erase(lines.begin() + header, lines.begin() + end);
        return found;
    }
    const std::size_t line = found ? FindKey(lines, header, end, key) : end;
    if (!value) {
        if (found && line != end)
            lines.erase(lines.begin() + line);
        return found && line != end;
    }
    const std::string entry = std::string(key) + "=" + value;
    if (!found) {
        lines.push_back("[" + std::string(group) + "]");
        lines.push_back(entry);
    } else if (line != end) {
        lines[line] = entry;
    } else {
        std::size_t after = end;
        while (after > header + 1 && Trim(lines[after - 1]).empty())
            --after;
        lines.insert(lines.begin() + after, entry);
    }
    return true;
}

} // namespace

std::uint32_t GetPrivateProfileString(const char* group, const char* key, const char* defaultValue,
                                      char* buffer, std::uint32_t size, const char* fileName) {
    if (!fileName || !buffer)
        return 0;
    const std::lock_guard guard(ProfileLock());
    const std::vector<std::string>& lines = CachedLines(ProfilePath(fileName));
    if (!group)
        return CopyList(GroupNames(lines), buffer, size);
    if (!key)
        return CopyList(KeyNames(lines, group), buffer, size);
    std::size_t header = 0;
    std::size_t end = 0;
    if (FindGroup(lines, group, header, end)) {
        const std::size_t line = FindKey(lines, header, end, key);
        std::string_view name;
        std::string_view value;
        if (line != end && KeyOfLine(lines[line], name, value))
            return CopyValue(value, buffer, size);
    }
    return CopyValue(defaultValue ? defaultValue : "", buffer, size);
}

bool WritePrivateProfileString(const char* group, const char* key, const char* value,
                               const char* fileName) {
    if (!fileName)
        return false;
    if (!group)
        return true;
    ProfileWrite write{group, std::nullopt, std::nullopt};
    if (key)
        write.key = key;
    if (value)
        write.value = value;
    return WritePrivateProfileStrings({write}, fileName);
}

bool WritePrivateProfileStrings(const std::vector<ProfileWrite>& writes, const char* fileName) {
    if (!fileName)
        return false;
    const std::lock_guard guard(ProfileLock());
    const std::string path = ProfilePath(fileName);
    std::vector<std::string> lines = CachedLines(path);
    bool allWritable = true;
    bool changed = false;
    for (const ProfileWrite& write : writes) {
        const char* key = write.key ? write.key->c_str() : nullptr;
        const char* value = write.value ? write.value->c_str() : nullptr;
        if (!Writable(write.group.c_str(), key, value)) {
            allWritable = false;
            continue;
        }
        changed = ApplyWrite(lines, write.group.c_str(), key, value) || changed;
    }
    if (!changed)
        return allWritable;
    FileCache().erase(path);
    return WriteLines(path, lines) && allWritable;
}

std::uint32_t GetWindowsDirectory(char* buffer, std::uint32_t size) {
    const std::string folder = WindowsFolder();
    if (folder.empty())
        return 0;
    if (folder.size() + 1 > size)
        return static_cast<std::uint32_t>(folder.size() + 1);
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
    return static_cast<std::uint32_t>(folder.size());
}

} // namespace plat
