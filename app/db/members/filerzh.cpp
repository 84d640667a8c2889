#include "app/db/members/filerzh.h"

#include "app/chess/gameheader.h"
#include "app/db/files/filestatus.h"

#include <array>

// Layout: record n (n >= 0) lies at n x recordLength, recordLength bytes each. Record 0 is the
// file header record (kind 0), every other record a 46-byte game or text record followed by
// zero filler up to recordLength; the field layouts live with HeaderRecord.

namespace {
constexpr std::int32_t kRzhCacheSize = 46000;
constexpr std::uint32_t kRzhBackStep = 41400;
constexpr std::int32_t kRzhRandomAccess = 1;
using RecordBuffer = std::array<std::uint8_t, FileRzh::kMaxRecordLength>;
} // namespace

FileRzh::FileRzh(const SString& databasePath, const SString& extension, bool create)
    : FileIO(databasePath, extension, create, kRzhCacheSize, kRzhBackStep, kRzhRandomAccess) {
    fileHeader.InitFileHeader();
    LoadOrCreateHeader();
}

void FileRzh::LoadOrCreateHeader() {
    if (GetStatus() == EC_OK) {
        state = ReadFileHeader();
    } else if (GetStatus() == EC_CREATED) {
        fileHeader.SetRecordCount(1);
        state = WriteFileHeader();
    }
    if (state == EC_OK)
        recordLength = fileHeader.recordLength;
    // A record length the buffers cannot hold, or one too short for a record, is unusable.
    if (recordLength > kMaxRecordLength ||
        recordLength < static_cast<std::int32_t>(kHeaderRecordSize))
        state = EC_BAD_PROLOG;
}

std::uint32_t FileRzh::GetItemCount() const {
    const std::uint32_t count = GetRecordCount();
    return count == 0 ? 0 : count - 1;
}

bool FileRzh::RecordFits(std::uint64_t n) const {
    return (n + 1) * static_cast<std::uint64_t>(recordLength) <= kPositionLimit;
}

std::int32_t FileRzh::ReadFileHeader() {
    RecordBuffer bytes{};
    const std::int32_t length = std::min(recordLength, kMaxRecordLength);
    if (Read(bytes.data(), 0, length) != 0)
        return EC_READ_FAILED;
    HeaderRecord decoded;
    if (decoded.FromRecord(bytes) != 0 || decoded.Kind() != HeaderRecord::KindFileHeader)
        return EC_BAD_PROLOG;
    fileHeader = decoded;
    return EC_OK;
}

std::int32_t FileRzh::WriteFileHeader() {
    RecordBuffer bytes{};
    if (fileHeader.ToRecord(bytes) != 0)
        return EC_WRITE_FAILED;
    return Write(bytes.data(), 0, recordLength) == 0 ? EC_OK : EC_WRITE_FAILED;
}

std::int32_t FileRzh::ReadRecord(std::uint32_t n, GameHeader& header) {
    if (state != EC_OK && state != EC_WRITE_FAILED)
        return EC_BAD_PROLOG;
    if (!RecordFits(n))
        return EC_READ_FAILED;
    RecordBuffer bytes{};
    if (Read(bytes.data(), n * static_cast<std::uint32_t>(recordLength), recordLength) != 0)
        return EC_READ_FAILED;
    return header.FromRecord(bytes) == 0 ? EC_OK : EC_READ_FAILED;
}

std::int32_t FileRzh::ReadStoredRecords(std::uint32_t first, std::uint32_t count,
                                        std::uint8_t* out) {
    if (state != EC_OK && state != EC_WRITE_FAILED)
        return EC_BAD_PROLOG;
    if (count == 0)
        return EC_OK;
    const std::uint64_t length = std::uint64_t{count} * static_cast<std::uint32_t>(recordLength);
    if (!RecordFits(std::uint64_t{first} + count - 1))
        return EC_READ_FAILED;
    // A read longer than the window goes to the file: unwritten bytes of the window go first.
    if (WriteBack() != 0 || Read(out, first * static_cast<std::uint32_t>(recordLength),
                                 static_cast<std::int32_t>(length)) != 0)
        return EC_READ_FAILED;
    return EC_OK;
}

const std::uint8_t* FileRzh::ViewStoredRecords(std::uint32_t first, std::uint32_t count,
                                               bool prefault) {
    if ((state != EC_OK && state != EC_WRITE_FAILED) || count == 0 ||
        !RecordFits(std::uint64_t{first} + count - 1) || RefreshReadView(prefault) != EC_OK)
        return nullptr;
    const std::uint64_t start = std::uint64_t{first} * static_cast<std::uint32_t>(recordLength);
    const std::uint64_t end =
        start + std::uint64_t{count} * static_cast<std::uint32_t>(recordLength);
    return end <= GetReadViewSize() ? GetReadView() + start : nullptr;
}

std::int32_t FileRzh::WriteRecord(std::uint32_t n, const GameHeader& header) {
    if (state != EC_OK && state != EC_WRITE_FAILED)
        return EC_BAD_PROLOG;
    if (n == 0 && header.record.Kind() != HeaderRecord::KindFileHeader)
        return EC_WRITE_FAILED;
    if (!RecordFits(n))
        return EC_WRITE_FAILED;
    RecordBuffer bytes{};
    if (header.ToRecord(bytes) != 0)
        return EC_BAD_PROLOG;
    if (Write(bytes.data(), n * static_cast<std::uint32_t>(recordLength), recordLength) != 0)
        return EC_WRITE_FAILED;
    return n == 0 ? ReadFileHeader() : EC_OK;
}

std::int32_t FileRzh::AppendRecord(const GameHeader& header) {
    if (state != EC_OK && state != EC_WRITE_FAILED)
        return EC_BAD_PROLOG;
    const std::uint32_t n = GetRecordCount();
    if (!RecordFits(n))
        return EC_WRITE_FAILED;
    RecordBuffer bytes{};
    if (header.ToRecord(bytes) != 0)
        return EC_BAD_PROLOG;
    if (Write(bytes.data(), n * static_cast<std::uint32_t>(recordLength), recordLength) != 0)
        return EC_WRITE_FAILED;
    // The count written last makes the record part of the file; a count that did not reach
    // the file is not kept either.
    fileHeader.SetRecordCount(n + 1);
    if (deferCount || WriteFileHeader() == EC_OK)
        return EC_OK;
    fileHeader.SetRecordCount(n);
    return EC_WRITE_FAILED;
}
