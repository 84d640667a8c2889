/*
 * Sets up a folder for one user and reads and writes files without following a link at the end of
 * their path. O_NOFOLLOW looks only at that last part, so the folders above it need a check such
 * as the one MakePrivateRuntimeFolder makes.
 */
#include "platform/system/privatefiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

std::string MakePrivateRuntimeFolder(const std::string& name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder;
    if (runtime != nullptr && runtime[0] == '/') {
        folder = std::string(runtime) + "/" + name;
    } else {
        const char* temporary = std::getenv("TMPDIR");
        folder = std::string(temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp") +
                 "/" + name + "-" + std::to_string(geteuid());
    }
    // A folder that already exists passes here and is judged by the checks below.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string();
    struct stat info {};
    // lstat sees a link itself, so a link under this name fails S_ISDIR; mode 0750 fails because
    // 0750 & 077 is 050.
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
        (info.st_mode & 077) != 0)
        return std::string();
    return folder;
}

bool WriteFileNoFollow(const std::string& path, const std::string& bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::size_t written = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += std::size_t(n);
    }
    // Some file systems report a failed write only at close, so its result counts too.
    const bool closed = close(fd) == 0;
    return closed && written == bytes.size();
}

bool ReadFileNoFollow(const std::string& path, std::string& bytes, std::size_t limit) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    bytes.clear();
    char buffer[4096];
    bool ok = true;
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // Checked before appending, so bytes never outgrows the limit: with 5000, reads of 4096
        // and 904 pass and one more byte fails.
        if (n < 0 || bytes.size() + std::size_t(std::max<ssize_t>(n, 0)) > limit) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        bytes.append(buffer, std::size_t(n));
    }
    close(fd);
    return ok;
}

bool IsSymbolicLink(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

} // namespace plat
