#include "app/db/playerbase/elohistoryfile.h"

#include "app/core/data/byteorder.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/files/fileio.h"
#include "app/db/files/filestatus.h"
#include "app/db/files/rzfileexception.h"
#include "app/db/playerbase/scramblebytes.h"

#include <algorithm>
#include <new>

namespace {
constexpr std::int32_t kEloBufferSize = 64 * EloHistoryFile::kRecordSize;
constexpr std::int32_t kStatusClosed = 4;
constexpr std::int32_t kStatusNotUsable = 7;
constexpr std::int32_t kThrowUnreadable = 2;
constexpr std::int32_t kThrowOutside = 12;
constexpr std::int32_t kMemoryProblemPlace = 10307;
constexpr std::int32_t kFirstRangeRecord = 2;
constexpr std::int32_t kLastRangeRecord = 3;
constexpr std::int32_t kFirstPlayerRecord = 3;
constexpr std::size_t kSmallestIndex = 1000;
constexpr std::int32_t kLargestKey = 1 << 24;
} // namespace

EloHistoryFile::EloHistoryFile(const DirEntry& path) : path_(path) {
    try {
        file_ = std::make_unique<FileIO>(path.GetFull(), false, kEloBufferSize, 0, 0);
    } catch (const std::bad_alloc&) {
        status_ = EC_NO_MEMORY;
        return;
    }
    status_ = file_->GetStatus();
    if (status_ == EC_OK)
        status_ = ReadCount();
    if (status_ != EC_OK)
        return;
    if (count_ < static_cast<std::uint32_t>(kLastRangeRecord)) {
        status_ = kThrowOutside; // no range records: the file is not usable
        return;
    }
    // A count that claims the range records of a file too short to hold them makes the file
    // unusable: the open answers the reading's status instead of passing its exception on.
    try {
        EloHistoryRecord range;
        if (ReadRecord(kFirstRangeRecord, range) == 0)
            firstDate_.SetWord(range.date);
        if (ReadRecord(kLastRangeRecord, range) == 0)
            lastDate_.SetWord(range.date);
    } catch (const RZFileException& failure) {
        status_ = static_cast<std::int32_t>(failure.GetCode());
    }
}

EloHistoryFile::~EloHistoryFile() = default;

std::int32_t EloHistoryFile::ReadCount() {
    if (status_ != EC_OK || !file_)
        return kStatusNotUsable;
    std::uint8_t bytes[4];
    if (file_->Read(bytes, 0, 4) != 0)
        return -1;
    count_ = byteorder::GetLE32(bytes);
    return EC_OK;
}

EloHistoryRecord EloHistoryFile::ReadFromFile(std::int32_t k) {
    if (status_ != EC_OK || !file_)
        throw RZFileException(kThrowUnreadable, path_.GetFull(), SString());
    if (k <= 0 || static_cast<std::uint32_t>(k) > count_)
        throw RZFileException(kThrowOutside, path_.GetFull(), SString());
    std::uint8_t bytes[kRecordSize];
    const std::uint64_t offset = 4 + std::uint64_t(k - 1) * kRecordSize;
    if (file_->Read64(bytes, offset, kRecordSize) != 0)
        throw RZFileException(kThrowUnreadable, path_.GetFull(), SString());
    ScrambleBytes(bytes, kRecordSize, kEloHistorySeed);
    EloHistoryRecord record;
    record.key = static_cast<std::int32_t>(byteorder::GetLE32(bytes));
    record.date = byteorder::GetLE32(bytes + 4);
    record.value = byteorder::GetLE16(bytes + 8);
    record.flag = bytes[10];
    return record;
}

std::int32_t EloHistoryFile::ReadRecord(std::int32_t k, EloHistoryRecord& record) {
    // The cache holds records 1 .. count - 1; other numbers go to the file, which checks them.
    if (!cache_.empty() && k >= 1 && static_cast<std::size_t>(k) < cache_.size())
        record = cache_[static_cast<std::size_t>(k)];
    else
        record = ReadFromFile(k);
    return record.key;
}

void EloHistoryFile::SetCache(bool on) {
    if (!on) {
        cache_.clear();
        cache_.shrink_to_fit();
        return;
    }
    if (!cache_.empty() || count_ == 0 || !file_)
        return;
    // A count beyond the records the file holds would fail on reading anyway: it fails before
    // the memory for it is asked for.
    if (4 + std::uint64_t(count_ - 1) * kRecordSize > file_->GetSize64())
        throw RZFileException(kThrowUnreadable, path_.GetFull(), SString());
    std::vector<EloHistoryRecord> records;
    try {
        records.resize(count_);
    } catch (const std::bad_alloc&) {
        if (FeedBackManager* manager = GetFeedBackManager())
            manager->ReportRuntimeError(SString("Memory problem in ") +
                                        SString(static_cast<int>(kMemoryProblemPlace)));
        return;
    }
    for (std::uint32_t k = 1; k < count_; ++k)
        records[k] = ReadFromFile(static_cast<std::int32_t>(k));
    cache_ = std::move(records);
}

void EloHistoryFile::BuildIndex(std::vector<std::uint16_t>& index) {
    if (count_ < 4)
        return;
    for (std::uint32_t k = kFirstPlayerRecord; k < count_; ++k) {
        EloHistoryRecord record;
        const std::int32_t key = ReadRecord(static_cast<std::int32_t>(k), record);
        // A negative key names no player; keys beyond any encyclopedia's size would only make
        // a damaged file claim gigabytes of index.
        if (key < 0 || key > kLargestKey)
            continue;
        const auto slot = static_cast<std::size_t>(key);
        if (slot >= index.size())
            index.resize(std::max({slot * 13 / 10, kSmallestIndex, slot + 1}), 0);
        index[slot] = record.value;
    }
}

void EloHistoryFile::Close() {
    file_.reset();
    cache_.clear();
    status_ = kStatusClosed;
}
