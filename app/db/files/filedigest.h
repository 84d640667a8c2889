#pragma once
// A 16-byte digest of a whole file: the MD5 algorithm (RFC 1321) started from the program's
// own initial chaining words.
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>

class FileDigest {
public:
    // Four chaining words.
    using Words = std::array<std::uint32_t, 4>;
    // The program's initial chaining words, part of the identification the server compares.
    static constexpr Words kInitialWords = {0x5A17C3E1u, 0x93D2B04Fu, 0x2E6F8A7Du, 0xC41B5960u};
    // The initial words of RFC 1321: with them the digest is standard MD5.
    static constexpr Words kRfc1321Words = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};

    // An initialised digest of no input.
    FileDigest();
    // Init, then the whole file at fullPath is added (nothing when missing, empty, too large
    // for one memory block or unreadable).
    explicit FileDigest(const SString& fullPath);

    // Bit count 0, the program's initial chaining words.
    void Init();
    // Bit count 0, the given initial chaining words.
    void Init(const Words& words);
    // Adds length bytes.
    void Update(const std::uint8_t* data, std::uint32_t length);
    // The MD5 compression function over one 64-byte block.
    void Transform(const std::uint8_t* block);
    // Pads, and writes the four chaining words little-endian into out.
    void Final(std::uint8_t out[16]);

private:
    std::uint32_t bitsLow = 0;
    std::uint32_t bitsHigh = 0;
    Words state{};
    std::uint8_t block[64] = {};
};
