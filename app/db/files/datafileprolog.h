#pragma once
// The prolog at the start of the game file and the annotation file: its length, the end of the
// used data and the count of bytes no record refers to any more.
#include <cstdint>
#include <span>

struct DataFileProlog {
    // Length of the current form; the older form is 10 bytes long.
    static constexpr std::uint16_t kCurrentLength = 26;
    static constexpr std::uint16_t kOlderLength = 10;
    // The 32-bit field value that says the 64-bit field holds the value.
    static constexpr std::int32_t kUseWideField = 0x7FFFFFFF;

    std::uint16_t prologLength = kCurrentLength;
    std::int32_t endOfData32 = kCurrentLength;
    std::int32_t wastedBytes32 = 0;
    std::int64_t endOfData64 = kCurrentLength;
    std::int64_t wastedBytes64 = 0;

    // Decodes the bytes (at least 10; the 64-bit fields only when the length field says more
    // than 10 and the bytes hold them); false when too few bytes are given.
    bool Decode(std::span<const std::uint8_t> bytes);
    // Encodes prologLength bytes into bytes; false when they do not fit.
    bool Encode(std::span<std::uint8_t> bytes) const;
    // The end of data.
    std::int64_t EndOfData() const;
    // The wasted byte count.
    std::int64_t WastedBytes() const;
    // Stores the end of data in both fields.
    void SetEndOfData(std::int64_t value);
    // Stores the wasted byte count in both fields.
    void SetWastedBytes(std::int64_t value);
};

class FileIO;

// Reads the prolog at the start of the file: 10 bytes, then its declared length; false when a
// read fails or the prolog declares more than 26 bytes or fewer than 10.
bool ReadFileProlog(FileIO& file, DataFileProlog& prolog);
// Writes a new current-form prolog (end of data 26, no wasted bytes); false on failure.
bool WriteNewFileProlog(FileIO& file, DataFileProlog& prolog);
// Rewrites the stored prolog with the end of data (or, with wasted, the wasted byte count)
// changed, its length raised to prologLength; EC_OK or EC_WRITE_FAILED.
std::int32_t UpdateFileProlog(FileIO& file, std::uint16_t prologLength, bool wasted,
                              std::int64_t value);
