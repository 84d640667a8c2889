#pragma once
// Byte builders for the records' tests: little-endian words and length-prefixed texts, as the
// server writes them.
#include "app/core/data/databuffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace onlinetest {

using Bytes = std::vector<std::uint8_t>;

class ByteWriter {
public:
    ByteWriter& U8(std::uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    ByteWriter& U16(std::uint16_t value) { return U8(value & 0xFF).U8(value >> 8); }
    ByteWriter& I32(std::int32_t value) {
        const auto word = static_cast<std::uint32_t>(value);
        return U16(word & 0xFFFF).U16(word >> 16);
    }
    ByteWriter& Text(const std::string& text) {
        I32(static_cast<std::int32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    ByteWriter& Append(const Bytes& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    // The bytes with a length word in front, as a block.
    Bytes AsBlock() const {
        ByteWriter block;
        block.I32(static_cast<std::int32_t>(bytes.size())).Append(bytes);
        return block.bytes;
    }
    DataBuffer Buffer() const {
        DataBuffer buffer(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        buffer.Rewind();
        return buffer;
    }

    Bytes bytes;
};

inline Bytes BytesOf(const DataBuffer& buffer) {
    return Bytes(buffer.GetData(), buffer.GetData() + buffer.GetDataLength());
}

} // namespace onlinetest
