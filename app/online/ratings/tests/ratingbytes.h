#pragma once
// Byte files of the rating payloads for the tests: read from the tests' data folder, and the
// bytes a buffer holds.
#include "app/core/data/databuffer.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ratingstest {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadGolden(const std::string& name) {
    std::ifstream file(std::string(ARDENIX_TEST_DATA) + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline DataBuffer BufferOf(const Bytes& bytes) {
    DataBuffer buffer(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    buffer.Rewind();
    return buffer;
}

inline Bytes BytesOf(const DataBuffer& buffer) {
    return Bytes(buffer.GetData(), buffer.GetData() + buffer.GetDataLength());
}

} // namespace ratingstest
