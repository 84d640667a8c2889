#pragma once
// Helpers the engine hosting tests share: the bytes of a buffer and little-endian builders.
#include "app/core/data/databuffer.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace enginetest {

// The data bytes of a buffer (without its own leading length word).
inline std::vector<std::uint8_t> BytesOf(const DataBuffer& buffer) {
    const std::uint8_t* data = buffer.GetData();
    return std::vector<std::uint8_t>(data, data + buffer.GetDataLength());
}

// Little-endian bytes of the given 32-bit words.
inline std::vector<std::uint8_t> Words(std::initializer_list<std::uint32_t> words) {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t word : words)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(word >> shift));
    return bytes;
}

// A buffer holding the bytes, positioned at its start for reading.
inline DataBuffer BufferOf(const std::vector<std::uint8_t>& bytes) {
    DataBuffer buffer(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    buffer.Rewind();
    return buffer;
}

} // namespace enginetest
