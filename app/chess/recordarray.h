#pragma once
// A block of equal-sized records allocated at once and addressed by number: the tables of
// the ECO classifier, the record caches of the key files and the opening-book tables.
#include <cstdint>
#include <memory>

class RecordArray {
public:
    // Allocates count records of recordSize bytes (contents not cleared); when the allocation
    // fails or the count is negative the array stays empty and nothing is thrown.
    RecordArray(std::int32_t count, std::uint16_t recordSize);
    RecordArray(const RecordArray&) = delete;
    RecordArray& operator=(const RecordArray&) = delete;

    // The record at index (from 0); null outside 0 .. count - 1.
    std::uint8_t* At(std::int32_t index) const;
    // Frees the records; the array is then empty.
    void Free();

    // The number of records; 0 when empty.
    std::int32_t GetCount() const { return count; }
    // The size of one record in bytes.
    std::uint16_t GetRecordSize() const { return recordSize; }

private:
    std::unique_ptr<std::uint8_t[]> data;
    std::uint16_t recordSize;
    std::int32_t count = 0;
};
