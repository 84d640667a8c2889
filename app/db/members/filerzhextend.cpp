#include "app/db/members/filerzhextend.h"

#include "app/chess/gameheaderext.h"
#include "app/core/data/byteorder.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/files/filestatus.h"
#include "framework/base/direntry.h"

#include <array>
#include <filesystem>
#include <system_error>

// File header (32 bytes at 0, little-endian):
//   0  4  version      record version of the file (8 when created here)
//   4  4  recordSize   bytes per record (78 when created here)
//   8  4  recordCount  records in the file
//  12 20  reserved     written as 0, ignored when read
// Record n (n >= 1) lies at 32 + (n - 1) x recordSize; its big-endian layout by version lives
// with GameHeaderExt.

namespace {
constexpr std::int32_t kRecordBuffer = 128;
constexpr std::int32_t kCopyTitleText = 3013;
constexpr std::int32_t kCancelled = 2;
using Record = std::array<std::uint8_t, kRecordBuffer>;
} // namespace

FileRzhExtend::FileRzhExtend(const SString& databasePath, bool create)
    : FileRzhExtend(databasePath, "rzj", create) {}

FileRzhExtend::FileRzhExtend(const SString& databasePath, const SString& extension, bool create)
    : FileIO(databasePath, extension, create, 0, 0, 1) {
    Open();
}

std::int32_t FileRzhExtend::Open() {
    if (GetStatus() == EC_OK) {
        state = ReadHeader();
    } else if (GetStatus() == EC_CREATED) {
        recordCount = 0;
        recordSize = kCurrentRecordSize;
        version = kCurrentVersion;
        state = WriteHeader();
    }
    return state;
}

std::int32_t FileRzhExtend::ReadHeader() {
    std::array<std::uint8_t, kHeaderSize> bytes{};
    if (Read(bytes.data(), 0, kHeaderSize) != 0)
        return EC_READ_FAILED;
    version = static_cast<std::int32_t>(byteorder::GetLE32(&bytes[0]));
    recordSize = static_cast<std::int32_t>(byteorder::GetLE32(&bytes[4]));
    recordCount = static_cast<std::int32_t>(byteorder::GetLE32(&bytes[8]));
    // Negative sizes or counts cannot come from a sound file; the records are then unreachable.
    if (recordSize <= 0 || recordCount < 0)
        return EC_READ_FAILED;
    return EC_OK;
}

std::int32_t FileRzhExtend::WriteHeader() {
    std::array<std::uint8_t, kHeaderSize> bytes{};
    byteorder::PutLE32(&bytes[0], static_cast<std::uint32_t>(version));
    byteorder::PutLE32(&bytes[4], static_cast<std::uint32_t>(recordSize));
    byteorder::PutLE32(&bytes[8], static_cast<std::uint32_t>(recordCount));
    return Write(bytes.data(), 0, kHeaderSize) == 0 ? EC_OK : EC_WRITE_FAILED;
}

bool FileRzhExtend::RecordPosition(std::int32_t n, std::uint64_t& position) const {
    // The records of a file whose header cannot be right are not reached either.
    if (n < 1 || recordSize <= 0 || state != EC_OK)
        return false;
    position =
        kHeaderSize + static_cast<std::uint64_t>(n - 1) * static_cast<std::uint64_t>(recordSize);
    return true;
}

std::int32_t FileRzhExtend::ReadRecord(std::int32_t n, GameHeaderExt& extension) {
    std::uint64_t position = 0;
    if (recordSize >= kRecordBuffer || !RecordPosition(n, position))
        return EC_READ_FAILED;
    Record bytes{};
    if (Read64(bytes.data(), position, recordSize) != 0)
        return EC_READ_FAILED;
    const std::span<const std::uint8_t> stored(bytes.data(), static_cast<std::size_t>(recordSize));
    return extension.Read(stored, version) == 0 ? EC_OK : EC_READ_FAILED;
}

std::int32_t FileRzhExtend::WriteRecord(std::int32_t n, const GameHeaderExt& extension) {
    std::uint64_t position = 0;
    if (recordSize > kRecordBuffer || !RecordPosition(n, position))
        return EC_WRITE_FAILED;
    Record bytes{};
    extension.Write(bytes, version);
    return Write64(bytes.data(), position, recordSize) == 0 ? EC_OK : EC_WRITE_FAILED;
}

std::int32_t FileRzhExtend::AppendRecord(const GameHeaderExt& extension) {
    const std::int32_t result = WriteRecord(recordCount + 1, extension);
    if (result != EC_OK)
        return result;
    recordCount += 1;
    if (deferCount || WriteHeader() == EC_OK)
        return EC_OK;
    recordCount -= 1;
    return EC_WRITE_FAILED;
}

std::int32_t FileRzhExtend::FillTo(std::int32_t n) {
    const GameHeaderExt blank;
    while (recordCount < n) {
        if (const std::int32_t result = AppendRecord(blank); result != EC_OK)
            return result;
    }
    return EC_OK;
}

bool FileRzhExtend::HasCurrentRecordSize() const {
    return recordSize >= kCurrentRecordSize;
}

long FileRzhExtend::CopyOneRecord(void* argument) {
    const auto index = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(argument));
    if (copyLoop->firstError != EC_OK)
        return 0;
    GameHeaderExt record;
    std::int32_t result = ReadRecord(index + 1, record);
    if (result == EC_OK)
        result = copyLoop->target->AppendRecord(record);
    copyLoop->firstError = result;
    if (result != EC_OK)
        copyLoop->stop = true;
    return 0;
}

std::int32_t FileRzhExtend::CopyRecordsTo(FileRzhExtend& target) {
    AdaptRecordSizeLoopObject loop;
    loop.target = &target;
    copyLoop = &loop;
    FeedBackObject feedback(1, GetMessageText(kCopyTitleText));
    const bool finished = feedback.RunCountedLoop(
        recordCount, Link(this, static_cast<Link::Function>(&FileRzhExtend::CopyOneRecord)), &loop);
    copyLoop = nullptr;
    if (loop.firstError != EC_OK)
        return loop.firstError;
    return finished ? EC_OK : kCancelled;
}

std::unique_ptr<FileRzhExtend>
FileRzhExtend::RebuildWithCurrentSize(std::unique_ptr<FileRzhExtend> old) {
    const SString databasePath = old->GetPath();
    DirEntry temporary(databasePath);
    temporary.ChangeExtension("rxj");
    temporary.Kill(); // a stale copy of an earlier, broken rebuild must not be reused
    auto copy = std::make_unique<FileRzhExtend>(databasePath, "rxj", true);
    std::int32_t result = copy->GetState();
    if (result == EC_OK)
        result = old->CopyRecordsTo(*copy);
    const std::string finalPath = old->GetPath().GetStr();
    old.reset();
    copy.reset();
    if (result == EC_OK) {
        // Renaming over the old file replaces it in one step: either the old records or the
        // complete copy are on disk at every moment.
        std::error_code error;
        std::filesystem::rename(temporary.GetFull().GetStr(), finalPath, error);
        if (!error)
            return std::make_unique<FileRzhExtend>(databasePath, "rzj", false);
    }
    temporary.Kill();
    return std::make_unique<FileRzhExtend>(databasePath, "rzj", false);
}
