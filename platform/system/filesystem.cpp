#include "platform/system/filesystem.h"

#include "platform/system/folderlistings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace plat {

namespace {

constexpr std::uint32_t NtfsMagic = 0x5346544e; // "NTFS"

bool PathExists(const std::string& path) {
    struct stat st = {};
    return lstat(path.c_str(), &st) == 0;
}

bool IsLink(const std::string& path) {
    struct stat st = {};
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool IsDriveLetter(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

// A drive prefix is dropped ("C:/x" is "/x", "C:x" is "x", "C:" is ".").
std::string WithoutDrive(std::string_view path) {
    std::string out(path);
    if (IsDriveLetter(out)) {
        out.erase(0, 2);
        if (out.empty())
            out = ".";
    }
    return out;
}

// A path with its names matched in case, and whether every name of it was found (false
// means nothing of that name exists).
struct CaseMatch {
    std::string path;
    bool found = false;
};

// Where the names that do not exist as written begin: after the longest leading folder of the
// path that exists (0 when none does). The folders above an existing name exist too, so the
// search runs from the end: a new name in an existing folder costs one look-up, not one for
// every folder of the path.
std::size_t StartOfMissingNames(const std::string& path) {
    for (std::size_t slash = path.find_last_of('/'); slash != std::string::npos;
         slash = slash == 0 ? std::string::npos : path.find_last_of('/', slash - 1)) {
        if (slash == 0 || PathExists(path.substr(0, slash)))
            return slash + 1;
    }
    return 0;
}

// Replaces each name that does not exist by an existing one that differs only in case;
// from the first name without such a twin on, the rest stays as written.
CaseMatch MatchCase(const std::string& path) {
    if (path.empty())
        return {};
    if (PathExists(path))
        return {path, true};
    std::size_t pos = StartOfMissingNames(path);
    std::string resolved = path.substr(0, pos);
    // The first name after the existing folder was looked up already, with the longer paths.
    bool knownMissing = true;
    while (pos < path.size()) {
        std::size_t end = std::min(path.find('/', pos), path.size());
        std::string name = path.substr(pos, end - pos);
        if (!name.empty() && name != "." && name != "..") {
            if (knownMissing || !PathExists(resolved + name)) {
                std::string twin = FolderListings::Shared().FindIgnoringCase(resolved, name);
                if (twin.empty())
                    return {resolved + path.substr(pos), false};
                name = twin;
            }
            knownMissing = false;
        }
        resolved += name;
        if (end < path.size())
            resolved += '/';
        pos = end + 1;
    }
    return {resolved, true};
}

SystemTime ToSystemTime(const statx_timestamp& ts) {
    const std::time_t seconds = ts.tv_sec;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    SystemTime t;
    t.year = static_cast<std::uint16_t>(utc.tm_year + 1900);
    t.month = static_cast<std::uint16_t>(utc.tm_mon + 1);
    t.day = static_cast<std::uint16_t>(utc.tm_mday);
    t.hour = static_cast<std::uint16_t>(utc.tm_hour);
    t.minute = static_cast<std::uint16_t>(utc.tm_min);
    t.second = static_cast<std::uint16_t>(utc.tm_sec);
    t.milliseconds = static_cast<std::uint16_t>(ts.tv_nsec / 1000000);
    return t;
}

// Reads the status of a path relative to the folder `dirFd` (AT_FDCWD for the current one)
// into everything of `data` but its name; a dangling symbolic link reports the link itself.
bool StatInto(int dirFd, const std::string& path, FindData& data) {
    struct statx sx = {};
    const unsigned mask = STATX_BASIC_STATS | STATX_BTIME;
    if (statx(dirFd, path.c_str(), 0, mask, &sx) != 0 &&
        statx(dirFd, path.c_str(), AT_SYMLINK_NOFOLLOW, mask, &sx) != 0)
        return false;
    const bool isDir = S_ISDIR(sx.stx_mode);
    data.size = isDir ? 0 : sx.stx_size;
    data.modified = ToSystemTime(sx.stx_mtime);
    data.accessed = ToSystemTime(sx.stx_atime);
    data.created = ToSystemTime((sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime);
    data.attributes = 0;
    if (isDir)
        data.attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (!(sx.stx_mode & S_IWUSR))
        data.attributes |= FILE_ATTRIBUTE_READONLY;
    if (data.name.size() > 1 && data.name[0] == '.' && data.name != "..")
        data.attributes |= FILE_ATTRIBUTE_HIDDEN;
    return true;
}

// The last name of a path, ignoring trailing separators ("/" for the root).
std::string LastName(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || path.size() == 1)
        return path;
    return path.substr(slash + 1);
}

// "." and ".." first, then byte order.
bool ListedBefore(const FindData& a, const FindData& b) {
    auto rank = [](const std::string& n) { return n == "." ? 0 : n == ".." ? 1 : 2; };
    if (rank(a.name) != rank(b.name))
        return rank(a.name) < rank(b.name);
    return a.name < b.name;
}

bool IsRootFolder(int dirFd) {
    struct stat self = {};
    struct stat parent = {};
    return fstatat(dirFd, ".", &self, 0) == 0 && fstatat(dirFd, "..", &parent, 0) == 0 &&
           self.st_dev == parent.st_dev && self.st_ino == parent.st_ino;
}

std::string FileSystemName(long magic) {
    switch (static_cast<std::uint32_t>(magic)) {
    case MSDOS_SUPER_MAGIC:
        return "FAT";
    case NtfsMagic:
        return "NTFS";
    case EXT4_SUPER_MAGIC:
        return "EXT4";
    case BTRFS_SUPER_MAGIC:
        return "BTRFS";
    case XFS_SUPER_MAGIC:
        return "XFS";
    case TMPFS_MAGIC:
        return "TMPFS";
    case OVERLAYFS_SUPER_MAGIC:
        return "OVERLAY";
    default:
        return "UNKNOWN";
    }
}

} // namespace

std::string FromWindowsPath(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string ToLinuxPath(std::string_view path) {
    return MatchCase(WithoutDrive(path)).path;
}

int UseExistingPath(std::string_view path, const std::function<int(const char*)>& use) {
    const std::string asWritten = WithoutDrive(path);
    const int result = use(asWritten.c_str());
    if (result >= 0 || (errno != ENOENT && errno != ENOTDIR))
        return result;
    const int missing = errno;
    const CaseMatch match = MatchCase(asWritten);
    if (!match.found || match.path == asWritten) {
        errno = missing;
        return result;
    }
    return use(match.path.c_str());
}

bool FindFile(std::string_view path, FindData& data) {
    const CaseMatch match = MatchCase(WithoutDrive(path));
    if (match.path.empty())
        return false;
    data.name = LastName(match.path);
    return match.found && StatInto(AT_FDCWD, match.path, data);
}

bool ListFolder(std::string_view folder, std::vector<FindData>& entries) {
    entries.clear();
    DIR* dir = opendir(ToLinuxPath(folder).c_str());
    if (!dir)
        return false;
    const bool atRoot = IsRootFolder(dirfd(dir));
    while (const dirent* e = readdir(dir)) {
        FindData data;
        data.name = e->d_name;
        if (atRoot && (data.name == "." || data.name == ".."))
            continue;
        if (StatInto(dirfd(dir), data.name, data))
            entries.push_back(std::move(data));
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(), ListedBefore);
    return true;
}

std::string GetCurrentDirectory() {
    std::error_code ec;
    std::string cwd = std::filesystem::current_path(ec).string();
    return ec ? std::string() : cwd;
}

bool SetCurrentDirectory(std::string_view path) {
    return chdir(ToLinuxPath(path).c_str()) == 0;
}

// Only the text is worked on, as the Windows call does: the names keep the case they were
// given (opening the file matches it later), so asking for the absolute form of a name that
// does not exist costs no look through its folder.
std::string GetFullPathName(std::string_view path) {
    if (path.empty())
        return {};
    std::filesystem::path p(WithoutDrive(path));
    if (p.is_relative()) {
        std::error_code ec;
        p = std::filesystem::current_path(ec) / p;
        if (ec)
            return {};
    }
    return p.lexically_normal().string();
}

std::string GetTempPath() {
    std::error_code ec;
    std::string folder = std::filesystem::temp_directory_path(ec).string();
    if (ec || folder.empty())
        folder = "/tmp";
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

NewFile CreateNewFile(std::string_view path) {
    const int fd = open(ToLinuxPath(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == EEXIST ? NewFile::Exists : NewFile::Failed;
    close(fd);
    return NewFile::Created;
}

std::string GetTempFileName(std::string_view folder, std::string_view prefix,
                            std::string_view extension) {
    std::string path = ToLinuxPath(folder);
    if (!path.empty() && path.back() != '/')
        path += '/';
    path.append(prefix).append("XXXXXX");
    const std::string suffix = extension.empty() ? std::string() : "." + std::string(extension);
    path += suffix;
    const int fd = mkstemps(path.data(), static_cast<int>(suffix.size()));
    if (fd < 0)
        return {};
    close(fd);
    return path;
}

bool DeleteFile(std::string_view path) {
    return unlink(ToLinuxPath(path).c_str()) == 0;
}

bool CopyFile(std::string_view from, std::string_view to, bool failIfExists) {
    if (IsLink(ToLinuxPath(to)))
        return false; // replacing it would write through the link into another file
    std::error_code ec;
    const auto options = failIfExists ? std::filesystem::copy_options::none
                                      : std::filesystem::copy_options::overwrite_existing;
    return std::filesystem::copy_file(ToLinuxPath(from), ToLinuxPath(to), options, ec) && !ec;
}

bool MoveFile(std::string_view from, std::string_view to) {
    const std::string source = ToLinuxPath(from);
    const std::string target = ToLinuxPath(to);
    if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EXDEV) // another file system: copy, then delete the source
        return CopyFile(source, target, true) && unlink(source.c_str()) == 0;
    if (errno == EINVAL && !PathExists(target)) // a file system without no-replace renames
        return rename(source.c_str(), target.c_str()) == 0;
    return false;
}

bool CreateDirectory(std::string_view path) {
    return mkdir(ToLinuxPath(path).c_str(), 0777) == 0;
}

unsigned GetDriveType(std::string_view root) {
    const std::string text = FromWindowsPath(root); // roots are written "C:\"
    if (text.empty() || text == "/")
        return DRIVE_FIXED; // the root of the current drive
    const bool driveRoot = IsDriveLetter(text) && (text.size() == 2 || text.substr(2) == "/");
    if (driveRoot && std::tolower(static_cast<unsigned char>(text[0])) == 'c')
        return DRIVE_FIXED;
    return DRIVE_NO_ROOT_DIR;
}

bool GetVolumeInformation(std::string_view root, std::string& label, std::string& fileSystem) {
    if (GetDriveType(root) != DRIVE_FIXED)
        return false;
    struct statfs info = {};
    if (statfs("/", &info) != 0)
        return false;
    label.clear(); // Linux file systems have no label that every user can read
    fileSystem = FileSystemName(info.f_type);
    return true;
}

} // namespace plat
