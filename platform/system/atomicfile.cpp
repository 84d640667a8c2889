/*
 * Writes new contents to a uniquely named file beside the target, syncs it and renames it over the
 * target, so a reader opening the path finds either the old bytes or the new. The steps run in a
 * fixed order and share one ok flag: after a failure the later steps are skipped, the temporary
 * file is removed and the first error is the one reported.
 */
#include "platform/system/atomicfile.h"

#include "platform/system/filesystem.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

// With the process id it makes each temporary name unique, also between threads that write the
// same target at once.
std::atomic<unsigned> temporaryCounter{0};

// Reads errno, so it must be called straight after the failed step, before another call can change
// it.
std::string Reason(const char* step, const std::string& path) {
    return std::string(step) + " " + path + ": " + std::strerror(errno);
}

// Writes every byte, going on after short writes and interrupted calls. A write that moves no
// byte fails: trying it again would go on without end.
bool WriteAllBytes(int fd, const unsigned char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself durable.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool ReplaceFileContents(std::string_view path, const void* bytes, std::size_t length,
                         std::string& error, unsigned mode, bool keepOldMode) {
    const std::string target = ToLinuxPath(path);
    const std::filesystem::path targetPath(target);
    // A bare file name has no parent path; its folder is the current one.
    std::string folder = targetPath.parent_path().string();
    if (folder.empty())
        folder = ".";
    // A failure here is not reported on its own, since creating the temporary file in the missing
    // folder then fails with a reason.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);

    // Zeroed, so st_mode stays 0 when there is no old file or its mode is not wanted. An existing
    // file has type bits set, even with no permissions.
    struct stat old {};
    if (keepOldMode && ::stat(target.c_str(), &old) == 0)
        mode = old.st_mode & 07777;
    const std::string temporary = target + ".tmp" + std::to_string(::getpid()) + "-" +
                                  std::to_string(temporaryCounter.fetch_add(1));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        error = Reason("cannot create", temporary);
        return false;
    }
    // The umask takes bits away from the mode given to open: 0666 under 022 becomes 0644. Setting
    // it again restores the old file's exact bits.
    if (old.st_mode != 0)
        ::fchmod(fd, mode);
    bool ok = WriteAllBytes(fd, static_cast<const unsigned char*>(bytes), length);
    if (!ok)
        error = Reason("cannot write", temporary);
    // Must come before the rename, or a crash could leave the new name on contents that had not
    // reached the disk.
    if (ok && ::fsync(fd) != 0) {
        error = Reason("cannot sync", temporary);
        ok = false;
    }
    // The descriptor is closed on failure too, but a close error does not replace an earlier one.
    if (::close(fd) != 0 && ok) {
        error = Reason("cannot close", temporary);
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = Reason("cannot rename over", target);
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(folder);
    error.clear();
    return true;
}

} // namespace plat
