#include "platform/media/crostream.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

CROStream::~CROStream() {
    Close();
}

int CROStream::Open(const std::string& path) {
    Close();
    const int opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (opened < 0)
        return errno > 0 ? -errno : kInvalidArgument;
    struct stat status {};
    if (::fstat(opened, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(opened);
        return kNotAFile;
    }
    file = opened;
    return 0;
}

int CROStream::Read(std::uint8_t* buffer, int size) {
    if (file < 0 || size < 0)
        return kInvalidArgument;
    ssize_t got = 0;
    do {
        got = ::read(file, buffer, static_cast<std::size_t>(size));
    } while (got < 0 && errno == EINTR);
    return got < 0 ? -errno : static_cast<int>(got);
}

std::int64_t CROStream::Seek(std::int64_t distance, int origin) {
    if (file < 0)
        return kInvalidArgument;
    int whence = SEEK_SET;
    switch (origin) {
    case kFromStart:
        whence = SEEK_SET;
        break;
    case kFromCurrent:
        whence = SEEK_CUR;
        break;
    case kFromEnd:
        whence = SEEK_END;
        break;
    default:
        return kInvalidArgument;
    }
    const off_t place = ::lseek(file, static_cast<off_t>(distance), whence);
    return place < 0 ? -errno : static_cast<std::int64_t>(place);
}

std::int64_t CROStream::Stat() const {
    struct stat status {};
    if (file < 0 || ::fstat(file, &status) != 0)
        return kInvalidArgument;
    return static_cast<std::int64_t>(status.st_size);
}

void CROStream::Close() {
    if (file >= 0)
        ::close(file);
    file = -1;
}

} // namespace plat
