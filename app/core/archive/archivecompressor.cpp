/*
 * Wraps the block codec for the archives, turning its result codes into true or false.
 */
#include "app/core/archive/archivecompressor.h"

bool ArchiveCompressor::Compress(const std::uint8_t* bytes, std::int32_t length,
                                 std::uint8_t* output, std::int32_t& outputLength) {
    return codec_.Compress(bytes, length, output, outputLength) == kCodecOk;
}

bool ArchiveCompressor::Decompress(const std::uint8_t* stored, std::int32_t length,
                                   std::uint8_t* output, std::int32_t& outputLength,
                                   std::int32_t capacity) {
    // The stage byte alone takes one byte, so a shorter block is refused before the codec sees it.
    if (length < 1 || capacity < 0)
        return false;
    return codec_.Expand(stored, length, output, outputLength, capacity) == kCodecOk &&
           outputLength >= 0 && outputLength <= capacity;
}
