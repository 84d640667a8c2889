/*
 * Builds, prints, parses and stores 128-bit identifiers, all on one array of 16 bytes. The first
 * three text groups are little-endian words in that array, so printing and parsing take those
 * bytes in reverse, while the last eight go straight through. Storing copies the array as it is,
 * without reordering.
 */
#include "app/core/data/guid.h"

#include "app/core/data/databuffer.h"

#include <charconv>
#include <cstdio>
#include <random>

void Guid::Set(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2, std::uint32_t w3) {
    const std::uint32_t words[4] = {w0, w1, w2, w3};
    // The lowest byte of a word goes first: w0 = 0x11223344 becomes 44 33 22 11, which ToString
    // prints as 11223344 again.
    for (std::size_t k = 0; k < 16; ++k)
        bytes_[k] = static_cast<std::uint8_t>(words[k / 4] >> (8 * (k % 4)));
}

int Guid::Create() {
    std::random_device source;
    for (std::size_t k = 0; k < 16; k += 4) {
        const std::uint32_t word = source();
        for (std::size_t b = 0; b < 4; ++b)
            bytes_[k + b] = static_cast<std::uint8_t>(word >> (8 * b));
    }
    // Version 4 (random) in the third word's top bits, the standard variant in byte 8.
    bytes_[7] = static_cast<std::uint8_t>((bytes_[7] & 0x0F) | 0x40);
    // The two top bits become 10, so 0xFF turns into 0xBF and the fourth text group starts with 8,
    // 9, A or B.
    bytes_[8] = static_cast<std::uint8_t>((bytes_[8] & 0x3F) | 0x80);
    return 0;
}

SString Guid::ToString() const {
    const auto& b = bytes_;
    char text[40];
    std::snprintf(text, sizeof text,
                  "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[3],
                  b[2], b[1], b[0], b[5], b[4], b[7], b[6], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

Guid Guid::FromString(const SString& text) {
    // The positions of the 16 bytes' digit pairs in the text, in the order the bytes are held.
    static constexpr int kAt[16] = {7, 5, 3, 1, 12, 10, 17, 15, 20, 22, 25, 27, 29, 31, 33, 35};
    Guid guid;
    const char* chars = text.GetStr();
    // The length is tested first, which keeps the fixed positions up to 37 inside the text.
    if (text.Len() != 38 || chars[0] != '{' || chars[9] != '-' || chars[14] != '-' ||
        chars[19] != '-' || chars[24] != '-' || chars[37] != '}')
        return guid;
    for (std::size_t k = 0; k < 16; ++k) {
        // Two hexadecimal digits, no sign: the whole pair must be read.
        const char* pair = chars + kAt[k];
        std::uint8_t byte = 0;
        const auto [end, error] = std::from_chars(pair, pair + 2, byte, 16);
        // A pair such as 4G stops after one digit. A fresh value is returned because guid may
        // already hold earlier bytes.
        if (error != std::errc() || end != pair + 2)
            return Guid();
        guid.bytes_[k] = byte;
    }
    return guid;
}

void Guid::Write(DataBuffer& buffer) const {
    buffer.Write(bytes_.data(), 16);
}

bool Guid::Read(DataBuffer& buffer) {
    if (buffer.Available() < 16)
        return false;
    return buffer.Read(bytes_.data(), 16) == 16;
}
