#pragma once
// A file that even the superuser cannot delete or rename while the lock lives: the file
// system's immutable flag, set on the file and cleared again at the end. The database tests
// run as root, where no permission stops a deletion.
#include <string>
#include <utility>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

class LockedFile {
public:
    explicit LockedFile(std::string path) : path_(std::move(path)) { locked_ = SetLock(true); }
    ~LockedFile() {
        if (locked_)
            SetLock(false);
    }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // Whether the flag was set; a file system without the flag, or a user without the right
    // to set it, leaves the file as it was.
    bool IsLocked() const { return locked_; }

private:
    bool SetLock(bool on) const {
        const int file = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(file, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(file, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(file);
        return done;
    }

    std::string path_;
    bool locked_ = false;
};
