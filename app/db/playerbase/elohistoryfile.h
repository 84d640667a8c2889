#pragma once
// The rating history member ("elo") of the player encyclopedia, read only:
//   0  4  record count n (little-endian, plain)
//   4 + (k - 1) x 11: record k (k = 1 .. n), scrambled with kEloHistorySeed; unscrambled
//     0 4 key (the player; 0 in the range records 2 and 3)   4 4 date (packed)
//     8 2 value   10 1 flag
// Records 2 and 3 give the first and last rating-list date when their key is 0; player
// records start at record 3.
#include "app/core/dates/packeddate.h"
#include "framework/base/direntry.h"

#include <cstdint>
#include <memory>
#include <vector>

class FileIO;

struct EloHistoryRecord {
    std::int32_t key = -1;
    std::uint16_t value = 0;
    std::uint32_t date = 0;
    std::uint8_t flag = 1;
};

class EloHistoryFile {
public:
    // Bytes of one stored record.
    static constexpr std::int32_t kRecordSize = 11;
    // The list dates of a file without range records: January 2000 to January 2025.
    static constexpr std::uint32_t kDefaultFirstDate = 2000 * 512 + 1 * 32 + 1;
    static constexpr std::uint32_t kDefaultLastDate = 2025 * 512 + 1 * 32 + 1;

    // Opens the file; the status tells (10 missing, 11 not openable, -1 count unreadable, 6 no
    // memory, 12 fewer than 3 records). With status 0 the range records set the list dates.
    explicit EloHistoryFile(const DirEntry& path);
    ~EloHistoryFile();
    EloHistoryFile(const EloHistoryFile&) = delete;
    EloHistoryFile& operator=(const EloHistoryFile&) = delete;

    // Reads the count word; 7 when the file is not usable, -1 when the read fails.
    std::int32_t ReadCount();
    // Fills the record k (1 .. count; records 1 .. count - 1 from the cache when loaded) and
    // answers its key. Throws RZFileException: 2 for an unusable file or a failed read, 12 for
    // k outside 1 .. count (with or without cache).
    std::int32_t ReadRecord(std::int32_t k, EloHistoryRecord& record);
    // On: loads records 1 .. count - 1 into memory; off: frees them.
    void SetCache(bool on);
    // index[key] := value for every player record (3 .. count - 1); later records win.
    void BuildIndex(std::vector<std::uint16_t>& index);
    // Closes the file and frees the cache; status 4.
    void Close();

    std::int32_t GetStatus() const { return status_; }
    std::uint32_t GetCount() const { return count_; }
    PackedDate GetFirstDate() const { return firstDate_; }
    PackedDate GetLastDate() const { return lastDate_; }

private:
    EloHistoryRecord ReadFromFile(std::int32_t k);

    std::unique_ptr<FileIO> file_;
    DirEntry path_;
    std::int32_t status_ = 0;
    std::uint32_t count_ = 0;
    PackedDate firstDate_{kDefaultFirstDate};
    PackedDate lastDate_{kDefaultLastDate};
    std::vector<EloHistoryRecord> cache_;
};
