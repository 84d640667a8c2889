#pragma once
// The layout of a media archive, shared by the writer that packs files into one and the reader
// that lists and extracts them. Little-endian:
//   0  2  header size, 8
//   2  2  number of entries
//   4  2  entry record size, 149
//   6  2  format version, 3
//   8 + i x 149: entry record i
//     0 128  name, at most 127 characters, zero-terminated (empty for a file skipped in packing)
//   128   4  data offset of the file's first block, from the archive's start
//   132   4  stored size: all bytes of the file's blocks, block heads included
//   136   4  uncompressed size
//   140   1  compressed (1 when the blocks went through the block compressor)
//   141   4  date of the last change, yyyymmdd
//   145   4  time of the last change, hhmmsscc
// after the directory: each file's blocks, in directory order; a block is
//   2  stored length L   2  checksum (sum of the L / 2 little-endian words, mod 65536)   L bytes
#include "app/core/data/byteorder.h"

#include <cstddef>
#include <cstdint>

struct MediaArchiveLayout {
    // Bytes of the archive header.
    static constexpr std::int32_t kHeaderSize = 8;
    // Bytes of one directory record.
    static constexpr std::int32_t kRecordSize = 149;
    // Bytes of a record's name field; the data offset follows it.
    static constexpr std::int32_t kNameField = 128;
    // Bytes of a block head (stored length and checksum).
    static constexpr std::int32_t kBlockHead = 4;

    // The checksum of a block's stored bytes: the sum of its whole little-endian words, mod 65536.
    static std::uint16_t Checksum(const std::uint8_t* bytes, std::size_t length) {
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i + 1 < length; i += 2)
            sum += byteorder::GetLE16(bytes + i);
        return static_cast<std::uint16_t>(sum);
    }
};
