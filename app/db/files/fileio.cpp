#include "app/db/files/fileio.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/files/linkedfile.h"
#include "app/db/files/filestatus.h"
#include "framework/base/datetime.h"
#include "framework/base/direntry.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

// CopyFrom's failures past the open file and its buffer (-1).
constexpr std::int32_t kCopySourceUnread = -2;
constexpr std::int32_t kCopyTargetNotWritten = -3;
constexpr std::uint32_t kCopyChunk = 64 * 1024;
constexpr std::uint32_t kSmallChunk = 4096;
constexpr std::uint32_t kShiftChunk = 65528;
constexpr std::uint64_t kShiftChunk64 = 0x2000000;
constexpr std::uint64_t kWindowLimit = 0x7FFFFFFF;

SString PathWithExtension(const SString& path, const SString& extension) {
    DirEntry entry(path);
    entry.ChangeExtension(extension);
    return entry.GetFull();
}

// A chunk buffer of the preferred size, or of the fallback size when that cannot be had.
std::vector<std::uint8_t> ChunkBuffer(std::size_t preferred, std::size_t fallback) {
    std::vector<std::uint8_t> buffer;
    try {
        buffer.resize(preferred);
    } catch (const std::bad_alloc&) {
        try {
            buffer.resize(fallback);
        } catch (const std::bad_alloc&) {
            buffer.clear();
        }
    }
    return buffer;
}

// A progress display counting chunks, opened only when a feedback manager runs the displays.
class ChunkProgress {
public:
    ChunkProgress(bool wanted, std::uint64_t chunks, const char* title) {
        if (wanted && chunks > 1 && GetFeedBackManager())
            display_ =
                std::make_unique<FeedBackObject>(static_cast<std::int32_t>(chunks), SString(title));
    }
    void Step(std::uint64_t done) {
        if (display_)
            display_->SetProgress(static_cast<std::int32_t>(done), 1, 0);
    }

private:
    std::unique_ptr<FeedBackObject> display_;
};

} // namespace

FileIO::FileIO(const SString& path, const SString& extension, bool create, std::int32_t bufferSize,
               std::uint32_t backStep, std::int32_t access)
    : path_(PathWithExtension(path, extension)), openFlags_(access == 1 ? 1u : 0u) {
    Init(create, bufferSize, backStep);
}

FileIO::FileIO(const SString& fullPath, bool create, std::int32_t bufferSize,
               std::uint32_t backStep, std::int32_t access)
    : path_(fullPath), openFlags_(access == 1 ? 1u : 0u) {
    Init(create, bufferSize, backStep);
}

void FileIO::Init(bool create, std::int32_t bufferSize, std::uint32_t backStep) {
    EmptyWindow();
    bufferFlags_ = 0;
    status_ = EC_OK;
    bufferSize_ = previousSize_ = bufferSize;
    backStep_ = static_cast<std::uint32_t>(bufferSize);
    mode_ = 0;
    if (bufferSize > 0) {
        if (backStep != 0)
            backStep_ = backStep;
        if (AllocateBuffer(bufferSize))
            bufferFlags_ = BufferOwned | ReadBuffered;
        else
            bufferSize_ = 0;
    } else {
        bufferSize_ = 0;
    }
    if (FileIO::Open(1) != 0) {
        if (!create)
            status_ = EC_MISSING;
        else if (Create() == 0)
            status_ = EC_CREATED;
    }
    FileIO::Close();
}

FileIO::~FileIO() {
    file_.Unmap();
    WriteBack();
    EmptyWindow();
    buffer_.reset();
    bufferFlags_ = 0;
    CloseHandle();
}

bool FileIO::AllocateBuffer(std::int32_t size) {
    auto* p = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)];
    if (!p)
        return false;
    buffer_.reset(p);
    return true;
}

SString FileIO::GetPath() const {
    return path_;
}

void FileIO::Shutdown() {
    FileIO::Close();
}

std::int32_t FileIO::Open(std::int32_t mode) {
    CritSecGuard guard(lock_);
    if (mode == 1)
        return file_.IsOpen() ? 0 : OpenHandle(1);
    if (mode == 2) {
        if (IsMapped())
            return EC_CANNOT_OPEN;
        if (mode_ == 2)
            return 0;
        // A read handle is dropped without a write-back: a write-back reopens through here.
        CloseHandle();
        return OpenHandle(2);
    }
    return 0;
}

std::int32_t FileIO::OpenHandle(std::int32_t mode) {
    std::uint16_t rights = plat::GetFileAccessRights(path_.GetStr());
    if (rights == plat::FILE_RIGHTS_NONE || (mode == 2 && rights != plat::FILE_RIGHTS_READWRITE)) {
        status_ = EC_CANNOT_OPEN;
        return EC_CANNOT_OPEN;
    }
    if (mode == 1)
        return OpenForReading();
    if (!file_.Open(path_.GetStr(), true, plat::FileShare::None,
                    plat::FileCreation::OpenExisting)) {
        ReportLinkedFileRefused(path_);
        status_ = EC_CANNOT_OPEN;
        return EC_CANNOT_OPEN;
    }
    mode_ = 2;
    return 0;
}

std::int32_t FileIO::OpenForReading() {
    CritSecGuard guard(lock_);
    if (!file_.Open(path_.GetStr(), false, plat::FileShare::Read,
                    plat::FileCreation::OpenExisting)) {
        status_ = EC_CANNOT_OPEN;
        mode_ = 0;
        return EC_CANNOT_OPEN;
    }
    mode_ = 1;
    return 0;
}

std::int32_t FileIO::Create() {
    CritSecGuard guard(lock_);
    FileIO::Close();
    if (!file_.Open(path_.GetStr(), true, plat::FileShare::None,
                    plat::FileCreation::CreateAlways)) {
        ReportLinkedFileRefused(path_);
        status_ = EC_CANNOT_OPEN;
        return EC_CANNOT_OPEN;
    }
    mode_ = 2;
    return 0;
}

std::int32_t FileIO::Close() {
    CritSecGuard guard(lock_);
    ++changes_;
    readView_.Close();
    if (IsMapped())
        return 1;
    // A window that did not reach the disk is reported: the caller must not take it as stored.
    const std::int32_t written = WriteBack();
    CloseHandle();
    return written;
}

void FileIO::CloseHandle() {
    file_.Close();
    mode_ = 0;
}

std::int32_t FileIO::SetAccessPattern(std::int32_t pattern) {
    CritSecGuard guard(lock_);
    FileIO::Close();
    if (pattern != 0 && pattern != 1)
        return pattern - 1;
    openFlags_ = static_cast<std::uint32_t>(pattern);
    return 0;
}

std::uint16_t FileIO::GetAccessRights() const {
    return plat::GetFileAccessRights(path_.GetStr());
}

void FileIO::EmptyWindow() {
    windowStart_ = 0;
    windowLength_ = 0;
    bufferFlags_ &= ~WindowDirty;
}

void FileIO::FillWindow(std::uint32_t start) {
    windowStart_ = start;
    std::int64_t n = file_.ReadAt(buffer_.get(), static_cast<std::size_t>(bufferSize_), start);
    windowLength_ = n < 0 ? 0 : static_cast<std::uint32_t>(n);
}

bool FileIO::ReadRaw(void* target, std::uint64_t offset, std::int32_t length) {
    if (length < 0)
        return false;
    return file_.ReadAt(target, static_cast<std::size_t>(length), offset) == length;
}

bool FileIO::WriteRaw(const void* source, std::uint64_t offset, std::int32_t length) {
    if (length < 0)
        return false;
    ++changes_;
    return file_.WriteAt(source, static_cast<std::size_t>(length), offset) == length;
}

std::int32_t FileIO::Read(void* target, std::uint32_t offset, std::int32_t length) {
    CritSecGuard guard(lock_);
    if (IsMapped()) {
        // The view covers the file as it was mapped; a request outside it is refused.
        if (length < 0 || std::uint64_t(offset) + std::uint64_t(length) > file_.GetMappedSize())
            return -1;
        if (length > 0)
            std::memcpy(target, file_.GetView() + offset, static_cast<std::size_t>(length));
        return 0;
    }
    if (Open(1) != 0)
        return -1;
    if (bufferFlags_ & ReadBuffered) {
        if (length <= 0)
            return 0;
        if (length <= bufferSize_) {
            const std::uint64_t end = std::uint64_t(offset) + std::uint64_t(length);
            bool hit = windowStart_ <= offset && end <= std::uint64_t(windowStart_) + windowLength_;
            if (!hit && WriteBack() == 0) {
                std::uint32_t start = offset;
                if (windowStart_ >= backStep_ && offset < windowStart_ &&
                    offset >= windowStart_ - backStep_)
                    start = windowStart_ - backStep_;
                FillWindow(start);
                hit = windowStart_ <= offset && end <= std::uint64_t(windowStart_) + windowLength_;
            }
            if (hit) {
                std::memcpy(target, buffer_.get() + (offset - windowStart_),
                            static_cast<std::size_t>(length));
                return 0;
            }
        }
    }
    return ReadRaw(target, offset, length) ? 0 : -1;
}

std::int32_t FileIO::Write(const void* source, std::uint32_t offset, std::int32_t length) {
    CritSecGuard guard(lock_);
    if (Open(2) != 0)
        return -1;
    const std::uint32_t caching = ReadBuffered | WriteCaching;
    if ((bufferFlags_ & caching) == caching && length >= 0 && length <= bufferSize_)
        return WriteCached(source, offset, length);
    if (WriteBack() != 0)
        return -1;
    EmptyWindow(); // keeps buffered reads coherent with this unbuffered write
    return WriteRaw(source, offset, length) ? 0 : -1;
}

std::int32_t FileIO::WriteCached(const void* source, std::uint32_t offset, std::int32_t length) {
    ++changes_;
    const std::uint64_t end = std::uint64_t(offset) + std::uint64_t(length);
    const std::uint64_t spanEnd = std::uint64_t(windowStart_) + std::uint64_t(bufferSize_);
    if (windowStart_ <= offset && end <= spanEnd) {
        if (offset > std::uint64_t(windowStart_) + windowLength_) {
            // A gap behind the valid bytes: start a fresh window at the offset.
            if (WriteBack() != 0)
                return -1;
            FillWindow(offset);
        }
    } else {
        // A dirty window that cannot be written must not be dropped: the write fails instead.
        if (WriteBack() != 0)
            return -1;
        EmptyWindow();
        windowStart_ = offset;
    }
    if (length > 0)
        std::memcpy(buffer_.get() + (offset - windowStart_), source,
                    static_cast<std::size_t>(length));
    windowLength_ =
        std::max<std::uint32_t>(windowLength_, static_cast<std::uint32_t>(end - windowStart_));
    bufferFlags_ |= WindowDirty;
    return 0;
}

std::int32_t FileIO::WriteBack() {
    CritSecGuard guard(lock_);
    const std::uint32_t all = ReadBuffered | WriteCaching | WindowDirty;
    if ((bufferFlags_ & all) != all || inWriteBack_)
        return (bufferFlags_ & all) != all ? 0 : EC_WRITE_FAILED;
    inWriteBack_ = true;
    FileIO::Open(2);
    std::int32_t result = EC_WRITE_FAILED;
    if (mode_ != 2) {
        // The dirty bytes stay in the window; the failure is reported, never taken as success.
        if (FeedBackManager* manager = GetFeedBackManager())
            manager->SetMainWindowTitle(SString("WriteBack: file closed"));
    } else if (WriteRaw(buffer_.get(), windowStart_, static_cast<std::int32_t>(windowLength_))) {
        bufferFlags_ &= ~WindowDirty;
        result = 0;
    }
    inWriteBack_ = false;
    return result;
}

void FileIO::ForgetWindowOver(std::uint64_t offset, std::uint64_t length) {
    const std::uint64_t start = windowStart_;
    const std::uint64_t end = start + windowLength_;
    if (windowLength_ == 0 || offset >= end || offset + length <= start)
        return;
    WriteBack();
    EmptyWindow();
}

std::int32_t FileIO::Read64(void* target, std::uint64_t offset, std::int32_t length) {
    if (length == 0)
        return 0;
    if ((offset >> 32) == 0 && offset + std::uint64_t(std::max(length, 0)) < kWindowLimit)
        return Read(target, static_cast<std::uint32_t>(offset), length);
    CritSecGuard guard(lock_);
    if (length < 0)
        return -1;
    const std::uint64_t end = offset + std::uint64_t(length);
    if (IsMapped()) {
        if (end > file_.GetMappedSize() || end > 0xFFFFFFFFull)
            return -1;
        std::memcpy(target, file_.GetView() + offset, static_cast<std::size_t>(length));
        return 0;
    }
    if (Open(1) != 0)
        return -1;
    // Dirty window bytes in the range reach the file first.
    if (bufferFlags_ & WindowDirty)
        ForgetWindowOver(offset, std::uint64_t(length));
    return ReadRaw(target, offset, length) ? 0 : -1;
}

std::int32_t FileIO::Read64(void* target, std::uint32_t low, std::uint32_t high,
                            std::int32_t length) {
    return Read64(target, (std::uint64_t(high) << 32) | low, length);
}

std::int32_t FileIO::Write64(const void* source, std::uint64_t offset, std::int32_t length) {
    if ((offset >> 32) == 0 && offset + std::uint64_t(std::max(length, 0)) < kWindowLimit)
        return Write(source, static_cast<std::uint32_t>(offset), length);
    CritSecGuard guard(lock_);
    if (length < 0 || Open(2) != 0)
        return -1;
    ForgetWindowOver(offset, std::uint64_t(length));
    return WriteRaw(source, offset, length) ? 0 : -1;
}

std::int32_t FileIO::Write64(const void* source, std::uint32_t low, std::uint32_t high,
                             std::int32_t length) {
    return Write64(source, (std::uint64_t(high) << 32) | low, length);
}

std::int32_t FileIO::SetBufferSize(std::int32_t size) {
    CritSecGuard guard(lock_);
    WriteBack();
    if (size <= 0 || !AllocateBuffer(size))
        return EC_NO_MEMORY;
    EmptyWindow();
    bufferFlags_ |= BufferOwned;
    previousSize_ = bufferSize_;
    bufferSize_ = size;
    status_ = EC_OK;
    backStep_ = static_cast<std::uint32_t>(size) * 3 / 4;
    return 0;
}

std::int32_t FileIO::RestoreBufferSize() {
    CritSecGuard guard(lock_);
    WriteBack();
    buffer_.reset();
    bufferSize_ = 0;
    EmptyWindow();
    if (previousSize_ <= 0 || !AllocateBuffer(previousSize_)) {
        bufferFlags_ = 0;
        return previousSize_ <= 0 ? 0 : EC_NO_MEMORY;
    }
    bufferSize_ = previousSize_;
    bufferFlags_ |= BufferOwned;
    backStep_ = static_cast<std::uint32_t>(previousSize_) * 3 / 4;
    return 0;
}

void FileIO::ResumeBuffering() {
    CritSecGuard guard(lock_);
    if (bufferFlags_ & BufferOwned)
        bufferFlags_ |= ReadBuffered;
    WriteBack();
    EmptyWindow();
}

void FileIO::SetWriteCaching(bool on) {
    CritSecGuard guard(lock_);
    if (on) {
        if (bufferFlags_ & BufferOwned)
            bufferFlags_ |= WriteCaching;
        return;
    }
    WriteBack();
    if (bufferFlags_ & BufferOwned)
        bufferFlags_ &= ~WriteCaching;
}

std::int32_t FileIO::MapIntoMemory() {
    CritSecGuard guard(lock_);
    if (IsMapped())
        return 0;
    FileIO::Close();
    if (OpenForReading() != 0)
        return 1;
    return file_.Map() ? 0 : 1;
}

void FileIO::Unmap() {
    CritSecGuard guard(lock_);
    file_.Unmap();
}

std::int32_t FileIO::RefreshReadView(bool prefault) {
    CritSecGuard guard(lock_);
    if (WriteBack() != 0)
        return EC_WRITE_FAILED;
    // The view's handle takes no lock, so it opens beside a handle that holds the file alone.
    if (!readView_.IsOpen() && !readView_.Open(path_.GetStr(), false, plat::FileShare::ReadWrite,
                                               plat::FileCreation::OpenExisting))
        return EC_READ_FAILED;
    // A view past the end of a file that shrank would fault where the file now ends.
    const std::int64_t size = readView_.Size();
    if (readView_.GetView() != nullptr && size >= 0 &&
        static_cast<std::uint64_t>(size) == readView_.GetMappedSize())
        return EC_OK;
    ++changes_;
    readView_.Unmap();
    return readView_.Map(prefault) != nullptr ? EC_OK : EC_READ_FAILED;
}

std::uint32_t FileIO::GetSize() {
    return static_cast<std::uint32_t>(GetSize64());
}

std::uint64_t FileIO::GetSize64() {
    CritSecGuard guard(lock_);
    if (file_.IsOpen()) {
        std::int64_t size = file_.Size();
        return size < 0 ? 0 : static_cast<std::uint64_t>(size);
    }
    if (Open(1) != 0)
        return 0;
    std::int64_t size = file_.Size();
    FileIO::Close();
    return size < 0 ? 0 : static_cast<std::uint64_t>(size);
}

void FileIO::SetSize(std::uint64_t size) {
    CritSecGuard guard(lock_);
    ++changes_;
    if (Open(2) != 0)
        return;
    // A window reaching past the new end must not be written back beyond it.
    if (windowStart_ >= size)
        EmptyWindow();
    else if (std::uint64_t(windowStart_) + windowLength_ > size)
        windowLength_ = static_cast<std::uint32_t>(size - windowStart_);
    file_.Truncate(size);
    FileIO::Close();
}

std::int32_t FileIO::CopyFrom(FileIO& source, std::uint32_t destOffset, std::uint32_t sourceOffset,
                              std::uint32_t length) {
    return CopyFrom64(source, destOffset, sourceOffset, length);
}

std::int32_t FileIO::CopyFrom64(FileIO& source, std::uint64_t destOffset,
                                std::uint64_t sourceOffset, std::uint64_t length) {
    CritSecGuard guard(lock_);
    if (Open(2) != 0)
        return -1;
    std::vector<std::uint8_t> chunk = ChunkBuffer(kCopyChunk, kSmallChunk);
    if (chunk.empty())
        return -1;
    ForgetWindowOver(destOffset, length);
    const std::uint64_t size = chunk.size();
    ChunkProgress progress(ShowCopyProgress, length / size, "");
    // The copy goes chunk by chunk, the last one holding what is left; the count of chunks is
    // known before the first, so that the copy ends after it whatever each step moves.
    const std::uint64_t chunks = (length + size - 1) / size;
    for (std::uint64_t step = 0; step < chunks; ++step) {
        const std::uint64_t done = step * size;
        const auto n = static_cast<std::int32_t>(std::min(size, length - done));
        if (source.Read64(chunk.data(), sourceOffset + done, n) != 0)
            return kCopySourceUnread;
        if (!WriteRaw(chunk.data(), destOffset + done, n))
            return kCopyTargetNotWritten;
        progress.Step((done + static_cast<std::uint64_t>(n)) / size);
    }
    return 0;
}

namespace {

// Moves count bytes from one offset to another through the chunk buffer.
bool MovePiece(plat::File& file, std::vector<std::uint8_t>& chunk, std::uint64_t from,
               std::uint64_t to, std::uint64_t count, bool& readFailed) {
    readFailed = file.ReadAt(chunk.data(), count, from) != static_cast<std::int64_t>(count);
    if (readFailed)
        return false;
    return file.WriteAt(chunk.data(), count, to) == static_cast<std::int64_t>(count);
}

// Grows the file by delta bytes written at its end; 0, or the code for a failed write.
std::int32_t GrowFile(plat::File& file, std::vector<std::uint8_t>& chunk, std::uint64_t size,
                      std::uint64_t delta, std::int32_t writeCode) {
    std::fill(chunk.begin(), chunk.end(), 0);
    for (std::uint64_t done = 0; done < delta;) {
        const std::uint64_t n = std::min<std::uint64_t>(chunk.size(), delta - done);
        if (file.WriteAt(chunk.data(), n, size + done) != static_cast<std::int64_t>(n))
            return writeCode;
        done += n;
    }
    return 0;
}

} // namespace

std::int32_t FileIO::ShiftTail(std::uint32_t position, std::int32_t delta) {
    CritSecGuard guard(lock_);
    ++changes_;
    if (Open(2) != 0)
        return -1;
    const std::uint64_t size = GetSize64();
    std::int32_t result = 0;
    bool readFailed = false;
    WriteBack();
    EmptyWindow();
    std::vector<std::uint8_t> chunk;
    if (delta == 0) {
        result = 0;
    } else if (size == 0 || position > size) {
        result = -1;
    } else if ((chunk = ChunkBuffer(kShiftChunk, kSmallChunk)).empty()) {
        result = -2;
    } else if (delta < 0) {
        const std::uint64_t removed = static_cast<std::uint64_t>(-std::int64_t(delta));
        if (position < removed) {
            result = -9;
        } else {
            std::uint64_t from = position;
            while (result == 0 && size - from >= chunk.size()) {
                if (!MovePiece(file_, chunk, from, from - removed, chunk.size(), readFailed))
                    result = readFailed ? -10 : -11;
                from += chunk.size();
            }
            if (result == 0 && size > from &&
                !MovePiece(file_, chunk, from, from - removed, size - from, readFailed))
                result = readFailed ? -12 : -13;
            if (result == 0)
                SetSize(size - removed);
        }
    } else {
        const auto inserted = static_cast<std::uint64_t>(delta);
        result = GrowFile(file_, chunk, size, inserted, -4);
        std::uint64_t end = size;
        ChunkProgress progress(size - position > 10000, (size - position) / chunk.size(),
                               "Prepare database");
        std::uint64_t steps = 0;
        while (result == 0 && end - position >= chunk.size()) {
            end -= chunk.size();
            if (!MovePiece(file_, chunk, end, end + inserted, chunk.size(), readFailed))
                result = readFailed ? -5 : -6;
            progress.Step(++steps);
        }
        if (result == 0 && end > position &&
            !MovePiece(file_, chunk, position, position + inserted, end - position, readFailed))
            result = readFailed ? -7 : -8;
    }
    FileIO::Shutdown();
    return result;
}

std::int32_t FileIO::ShiftTail64(std::uint64_t position, std::uint64_t length, std::int32_t delta,
                                 bool progressWanted) {
    CritSecGuard guard(lock_);
    ++changes_;
    if (delta == 0)
        return 0;
    if (Open(2) != 0)
        return -1;
    WriteBack();
    EmptyWindow();
    const std::uint64_t size = GetSize64();
    std::vector<std::uint8_t> chunk =
        ChunkBuffer(std::max<std::uint64_t>(1, std::min(kShiftChunk64, length)), kSmallChunk);
    std::int32_t result = 0;
    bool readFailed = false;
    ChunkProgress progress(progressWanted, length / chunk.size(), "");
    std::uint64_t steps = 0;
    if (chunk.empty()) {
        result = -2;
    } else if (delta < 0) {
        const std::uint64_t back = static_cast<std::uint64_t>(-std::int64_t(delta));
        if (position < back) {
            result = -9;
        } else {
            std::uint64_t from = position;
            const std::uint64_t end = position + length;
            while (result == 0 && end - from >= chunk.size()) {
                if (!MovePiece(file_, chunk, from, from - back, chunk.size(), readFailed))
                    result = readFailed ? -10 : -11;
                from += chunk.size();
                progress.Step(++steps);
            }
            if (result == 0 && end > from &&
                !MovePiece(file_, chunk, from, from - back, end - from, readFailed))
                result = readFailed ? -12 : -13;
        }
    } else {
        const auto ahead = static_cast<std::uint64_t>(delta);
        // The file reaches the block's new end before anything moves: the moves overlap their
        // sources, so a write that failed part way (a full disk) would destroy the block.
        const std::uint64_t newEnd = position + length + ahead;
        if (newEnd > size)
            result = GrowFile(file_, chunk, size, newEnd - size, -4);
        std::uint64_t end = position + length;
        while (result == 0 && end - position >= chunk.size()) {
            end -= chunk.size();
            if (!MovePiece(file_, chunk, end, end + ahead, chunk.size(), readFailed))
                result = readFailed ? -5 : -6;
            progress.Step(++steps);
        }
        if (result == 0 && end > position &&
            !MovePiece(file_, chunk, position, position + ahead, end - position, readFailed))
            result = readFailed ? -7 : -8;
    }
    FileIO::Close();
    return result;
}

std::int32_t FileIO::SetFileTime(const Date& date, const Time& time) {
    CritSecGuard guard(lock_);
    if (Open(2) != 0)
        return EC_WRITE_FAILED;
    const long t = std::labs(time.GetTime());
    plat::SystemTime st;
    st.day = date.GetDay();
    st.month = date.GetMonth();
    st.year = date.GetYear();
    st.hour = static_cast<std::uint16_t>(t / 1000000);
    st.minute = static_cast<std::uint16_t>(t / 10000 % 100);
    st.second = static_cast<std::uint16_t>(t / 100 % 100);
    st.milliseconds = static_cast<std::uint16_t>(t % 100 * 10);
    return file_.SetTimes(st) ? 0 : EC_WRITE_FAILED;
}

std::int32_t FileIO::GetFileTime(Date& date, Time& time) {
    CritSecGuard guard(lock_);
    if (Open(1) != 0)
        return EC_READ_FAILED;
    plat::SystemTime st;
    if (!file_.GetWriteTime(st))
        return EC_READ_FAILED;
    date = Date(std::uint32_t(st.year % 10000) * 10000 + std::uint32_t(st.month % 100) * 100 +
                st.day % 100);
    time = Time(st.hour, st.minute, st.second, static_cast<std::uint16_t>(st.milliseconds / 10));
    return 0;
}
