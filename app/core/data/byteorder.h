#pragma once
// Explicit byte-order helpers for stored records: every multi-byte field of a file or record
// layout is read and written through these, one byte at a time, never by casting a struct.
#include <cstdint>

namespace byteorder {

// The little-endian 16-bit value at p.
inline std::uint16_t GetLE16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
// The little-endian 32-bit value at p.
inline std::uint32_t GetLE32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
// Writes v little-endian into two bytes at p.
inline void PutLE16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
// Writes v little-endian into four bytes at p.
inline void PutLE32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The big-endian unsigned value of n bytes (1 to 8) at p.
inline std::uint64_t GetBE(const std::uint8_t* p, int n) {
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | p[i];
    return v;
}
// Writes the low n bytes (1 to 8) of v big-endian at p.
inline void PutBE(std::uint8_t* p, std::uint64_t v, int n) {
    for (int i = n - 1; i >= 0; --i) {
        p[i] = static_cast<std::uint8_t>(v);
        v >>= 8;
    }
}
// The big-endian 16-bit value at p.
inline std::uint16_t GetBE16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(GetBE(p, 2));
}
// The big-endian 24-bit value at p.
inline std::uint32_t GetBE24(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(GetBE(p, 3));
}
// The big-endian 32-bit value at p.
inline std::uint32_t GetBE32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(GetBE(p, 4));
}
// Writes v big-endian into two bytes at p.
inline void PutBE16(std::uint8_t* p, std::uint16_t v) {
    PutBE(p, v, 2);
}
// Writes the low 24 bits of v big-endian into three bytes at p.
inline void PutBE24(std::uint8_t* p, std::uint32_t v) {
    PutBE(p, v, 3);
}
// Writes v big-endian into four bytes at p.
inline void PutBE32(std::uint8_t* p, std::uint32_t v) {
    PutBE(p, v, 4);
}

} // namespace byteorder
