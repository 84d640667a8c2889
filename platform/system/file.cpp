/*
 * Wraps one file descriptor and at most one read-only view of it. Open stores the descriptor only
 * after the type check, the lock and any cutting have succeeded, and Close undoes everything, view
 * first. Reads and writes carry their own offsets, so no file position is shared between calls.
 * While the object is closed, fd_ is -1 and operations on the file report failure.
 */
#include "platform/system/file.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

std::uint16_t GetFileAccessRights(std::string_view path) {
    struct stat st {};
    // A folder answers like a missing file.
    if (UseExistingPath(path, [&st](const char* name) { return ::stat(name, &st); }) != 0 ||
        S_ISDIR(st.st_mode))
        return FILE_RIGHTS_NONE;
    return (st.st_mode & S_IWUSR) ? FILE_RIGHTS_READWRITE : FILE_RIGHTS_READ;
}

File::~File() {
    Close();
}

File::File(File&& other) noexcept
    : fd_(other.fd_), view_(other.view_), mappedSize_(other.mappedSize_) {
    // The source is emptied, or its destructor would close the descriptor this object now owns.
    other.fd_ = -1;
    other.view_ = nullptr;
    other.mappedSize_ = 0;
}

File& File::operator=(File&& other) noexcept {
    // Without this test, assigning a file to itself would close it and lose the handle.
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        view_ = other.view_;
        mappedSize_ = other.mappedSize_;
        other.fd_ = -1;
        other.view_ = nullptr;
        other.mappedSize_ = 0;
    }
    return *this;
}

namespace {

int OpenFlags(bool write, FileCreation creation) {
    // O_CLOEXEC keeps the descriptor out of programs started by exec; a copy there would hold the
    // flock lock even after Close here.
    int flags = (write ? O_RDWR | O_NOFOLLOW : O_RDONLY) | O_CLOEXEC;
    if (creation != FileCreation::OpenExisting)
        flags |= O_CREAT;
    return flags;
}

bool TakeLock(int fd, FileShare share) {
    if (share == FileShare::ReadWrite)
        return true;
    int op = (share == FileShare::None ? LOCK_EX : LOCK_SH) | LOCK_NB;
    int rc;
    do {
        // A signal can interrupt the call; only that case is tried again, while a lock held
        // elsewhere ends the loop with failure.
        rc = ::flock(fd, op);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

} // namespace

bool File::Open(std::string_view path, bool write, FileShare share, FileCreation creation) {
    // The old file goes first, so a failed open leaves the object closed rather than on the
    // previous file.
    Close();
    // Creation needs write access to the new file; the handle itself keeps the asked access.
    // A file that may be created is named by its matched path first, so that an existing
    // twin differing in case is opened rather than a second file made beside it.
    const int flags = OpenFlags(write, creation);
    const int fd =
        creation == FileCreation::OpenExisting
            ? UseExistingPath(path, [flags](const char* name) { return ::open(name, flags); })
            : ::open(ToLinuxPath(path).c_str(), flags, 0644);
    if (fd < 0)
        return false;
    struct stat st {};
    // Opening a folder for reading succeeds on Linux, so it has to be refused here.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) || !TakeLock(fd, share)) {
        ::close(fd);
        return false;
    }
    // Cut only after the lock is ours, so that a refused open never destroys another's data.
    if (creation == FileCreation::CreateAlways && (!write || ::ftruncate(fd, 0) != 0)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void File::Close() {
    Unmap();
    if (fd_ >= 0) {
        ::close(fd_); // also releases the advisory lock
        fd_ = -1;
    }
}

std::int64_t File::ReadAt(void* target, std::size_t length, std::uint64_t offset) const {
    if (fd_ < 0)
        return -1;
    std::size_t done = 0;
    auto* out = static_cast<std::uint8_t*>(target);
    while (done < length) {
        // pread may return less than asked, so the loop goes on from where it stopped. Asking for
        // 100 bytes at offset 950 of a 1000-byte file gets 50, then 0, and returns 50.
        ssize_t n = ::pread(fd_, out + done, length - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        // An error after some bytes were read still gives -1, though the target already holds
        // those bytes.
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(done);
}

std::int64_t File::WriteAt(const void* source, std::size_t length, std::uint64_t offset) {
    if (fd_ < 0)
        return -1;
    std::size_t done = 0;
    const auto* in = static_cast<const std::uint8_t*>(source);
    while (done < length) {
        ssize_t n = ::pwrite(fd_, in + done, length - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero progress counts as failure too, so the loop cannot spin forever. Part of the data
        // may already be in the file when -1 is returned.
        if (n <= 0)
            return -1;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(done);
}

std::int64_t File::Size() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0)
        return -1;
    return static_cast<std::int64_t>(st.st_size);
}

bool File::Truncate(std::uint64_t size) {
    return fd_ >= 0 && ::ftruncate(fd_, static_cast<off_t>(size)) == 0;
}

bool File::Flush() {
    return fd_ >= 0 && ::fsync(fd_) == 0;
}

const std::uint8_t* File::Map(bool prefault) {
    // An existing view is returned as it is, whatever prefault says; to cover a file that has
    // grown, call Unmap first.
    if (view_)
        return view_;
    std::int64_t size = Size();
    // Covers both an unknown size (-1) and an empty file, since mmap refuses a length of 0.
    if (size <= 0)
        return nullptr;
    const int flags = MAP_SHARED | (prefault ? MAP_POPULATE : 0);
    void* p = ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, flags, fd_, 0);
    if (p == MAP_FAILED)
        return nullptr;
    view_ = static_cast<const std::uint8_t*>(p);
    // Kept because munmap needs the length that was mapped, and the file's size may have changed
    // since.
    mappedSize_ = static_cast<std::size_t>(size);
    return view_;
}

void File::Unmap() {
    if (view_)
        ::munmap(const_cast<std::uint8_t*>(view_), mappedSize_);
    // Clearing the fields makes a second call do nothing.
    view_ = nullptr;
    mappedSize_ = 0;
}

bool File::SetTimes(const SystemTime& time) {
    if (fd_ < 0)
        return false;
    std::tm tm{};
    tm.tm_year = time.year - 1900;
    tm.tm_mon = time.month - 1;
    tm.tm_mday = time.day;
    tm.tm_hour = time.hour;
    tm.tm_min = time.minute;
    tm.tm_sec = time.second;
    // timegm takes the fields as UTC, where mktime would apply the local zone.
    std::time_t t = ::timegm(&tm);
    if (t == static_cast<std::time_t>(-1))
        return false;
    struct timespec ts[2];
    ts[0].tv_sec = t;
    ts[0].tv_nsec = static_cast<long>(time.milliseconds) * 1000000L;
    // Entry 0 is the access time, entry 1 the write time; both get the same moment.
    ts[1] = ts[0];
    return ::futimens(fd_, ts) == 0;
}

bool File::GetWriteTime(SystemTime& time) const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0)
        return false;
    std::tm tm{};
    std::time_t t = st.st_mtim.tv_sec;
    if (!::gmtime_r(&t, &tm))
        return false;
    time.year = static_cast<std::uint16_t>(tm.tm_year + 1900);
    time.month = static_cast<std::uint16_t>(tm.tm_mon + 1);
    time.day = static_cast<std::uint16_t>(tm.tm_mday);
    time.hour = static_cast<std::uint16_t>(tm.tm_hour);
    time.minute = static_cast<std::uint16_t>(tm.tm_min);
    time.second = static_cast<std::uint16_t>(tm.tm_sec);
    // Finer parts are dropped: 250999999 ns gives 250 ms.
    time.milliseconds = static_cast<std::uint16_t>(st.st_mtim.tv_nsec / 1000000L);
    return true;
}

} // namespace plat
