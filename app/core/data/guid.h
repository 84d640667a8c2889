#pragma once
// Guid: a 128-bit globally unique identifier in the common 16-byte layout (a 32-bit word, two
// 16-bit words and eight bytes, the words little-endian), with its registry text form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" and its stored form of 16 bytes.
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>

class DataBuffer;

class Guid {
public:
    // All 16 bytes 0.
    Guid() = default;

    void Clear() { bytes_.fill(0); }
    // The four 32-bit words in order.
    void Set(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2, std::uint32_t w3);
    // A new random identifier (version 4); answers 0.
    int Create();
    // The registry text form with upper-case digits.
    SString ToString() const;
    // The identifier of a registry text form; a text that is not one gives the cleared value.
    static Guid FromString(const SString& text);

    bool operator==(const Guid& other) const { return bytes_ == other.bytes_; }
    bool operator!=(const Guid& other) const { return !(*this == other); }

    // The 16 bytes as they are held.
    void Write(DataBuffer& buffer) const;
    // Reads 16 bytes; false (unchanged) when fewer are left.
    bool Read(DataBuffer& buffer);

    const std::array<std::uint8_t, 16>& Bytes() const { return bytes_; }

private:
    std::array<std::uint8_t, 16> bytes_{};
};
