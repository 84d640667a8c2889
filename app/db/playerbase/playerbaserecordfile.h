#pragma once
// The record member ("pmm") of the player encyclopedia: fixed 89-byte records, each scrambled
// with kPlayerBaseRecordSeed. Unscrambled (little-endian):
//    0  4  text, zero-terminated (at most 3 characters)
//    4 40  text, zero-terminated
//   44 30  text, zero-terminated
//   74  4  value A   78 4 value B   82 4 value C   86 2 value D   88 1 value E
// Record 0 is the header: its values A, B and C are the number of the last readable record
// and two further values.
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>

class FileIO;

struct PlayerBaseRecord {
    SString code;
    SString name;
    SString text;
    std::uint32_t valueA = 0;
    std::uint32_t valueB = 0;
    std::uint32_t valueC = 0;
    std::uint16_t valueD = 0;
    std::uint8_t valueE = 0;
};

class PlayerBaseRecordFile {
public:
    static constexpr std::int32_t kRecordSize = 89;

    // Opens the member and reads record 0; the error state is the result (0 usable).
    explicit PlayerBaseRecordFile(const DirEntry& path);
    // Closes the member; the error state becomes 4.
    ~PlayerBaseRecordFile();
    PlayerBaseRecordFile(const PlayerBaseRecordFile&) = delete;
    PlayerBaseRecordFile& operator=(const PlayerBaseRecordFile&) = delete;

    // Reads record n: 5 when n is negative or above the record count (the record unchanged),
    // 7 when the file is in error, else the read's result.
    std::int32_t ReadRecord(std::int32_t n, PlayerBaseRecord& record);

    std::int32_t GetError() const { return error_; }
    std::uint32_t GetRecordCount() const { return recordCount_; }
    std::uint32_t GetValueB() const { return valueB_; }
    std::uint32_t GetValueC() const { return valueC_; }

    // The stored form of a record (scrambled), for writers of test files.
    static void ToBytes(const PlayerBaseRecord& record, std::uint8_t* bytes);

private:
    std::unique_ptr<FileIO> file_;
    std::int32_t error_ = 0;
    std::uint32_t recordCount_ = 0;
    std::uint32_t valueB_ = 0;
    std::uint32_t valueC_ = 0;
    DirEntry path_;
};
