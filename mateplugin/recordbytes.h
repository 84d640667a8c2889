/*
 * Converts integers to and from bytes at an offset with shifts, so neither the machine's byte
 * order nor alignment matters; the caller must ensure the record is long enough.
 */
#pragma once
// Little-endian fields of the records shared with the host, read and written byte by byte.
#include <cstdint>

namespace mate {

inline void PutI16(std::uint8_t* record, int offset, int value) {
    // Keeps the low 16 bits: -2 is written as FE FF, while 40000 would read back as -25536.
    const auto bits = static_cast<std::uint16_t>(value);
    record[offset] = static_cast<std::uint8_t>(bits & 0xFF);
    record[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
}

inline void PutU32(std::uint8_t* record, int offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        record[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

inline void PutI64(std::uint8_t* record, int offset, std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) {
        record[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

inline int GetI16(const std::uint8_t* record, int offset) {
    // The cast restores the sign: FE FF joins to 65534 and becomes -2.
    return static_cast<std::int16_t>(record[offset] | (record[offset + 1] << 8));
}

inline std::uint32_t GetU32(const std::uint8_t* record, int offset) {
    std::uint32_t value = 0;
    // Starts at the highest byte: 78 56 34 12 gives 0x12, then 0x1234, and finally 0x12345678.
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | record[offset + i];
    }
    return value;
}

} // namespace mate
