#pragma once
// The block compressor of the archives: one block of at most 61440 bytes in, a first byte
// telling which of the two stages were applied and the stored bytes out. It lives only while
// an archive is packed or unpacked.
#include "app/core/data/blockcodec.h"

#include <cstdint>

class ArchiveCompressor {
public:
    // Writes the stored form of length bytes to output (room for length + 1 bytes); false for
    // a block longer than the codec takes.
    bool Compress(const std::uint8_t* bytes, std::int32_t length, std::uint8_t* output,
                  std::int32_t& outputLength);
    // Restores the bytes of a stored block into output; false when the stored bytes are
    // damaged or would give more than capacity bytes.
    bool Decompress(const std::uint8_t* stored, std::int32_t length, std::uint8_t* output,
                    std::int32_t& outputLength, std::int32_t capacity);

private:
    BlockCodec codec_;
};
