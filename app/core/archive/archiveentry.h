#pragma once
// One directory record of an archive in memory, and its 149-byte stored form (little-endian):
//     0 128  name: at most 127 characters of the path relative to the archive's base folder,
//            then a zero byte (empty in the record of a file that packing skipped)
//   128   4  data offset of the file's first block
//   132   4  stored size: all bytes of the file's blocks, block heads included
//   136   4  uncompressed size
//   140   1  compressed (1 when the blocks went through the compressor)
//   141   4  date of the last change, yyyymmdd
//   145   4  time of the last change, hhmmsscc
#include "framework/base/sstring.h"

#include <cstddef>
#include <cstdint>

struct ArchiveEntry {
    // Bytes of a record as written.
    static constexpr std::size_t kRecordSize = 149;
    // Bytes of the name field.
    static constexpr std::size_t kNameField = 128;
    // Longest name a record keeps.
    static constexpr std::size_t kLongestName = 127;

    SString name;
    std::uint32_t dataOffset = 0;
    std::uint32_t storedSize = 0;
    std::uint32_t uncompressedSize = 0;
    std::uint32_t date = 0;
    std::uint32_t time = 0;
    bool compressed = false;

    // Writes the record into bytes (kRecordSize bytes): the name cut to 127 characters and
    // zero-filled, then the fields.
    void ToBytes(std::uint8_t* bytes) const;
    // Reads a record of length bytes (fields beyond a shorter record read as 0); a name
    // without its zero byte is cut to 127 characters.
    static ArchiveEntry FromBytes(const std::uint8_t* bytes, std::size_t length);
};
