#pragma once
// The record with which the program states which program and which version it is. Wire form
// (20 bytes, little-endian): product code, major, minor, build, extra 1, extra 2 as 16-bit
// values, then value 1 and value 2 as 32-bit values.
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;

struct ProgramVersion {
    std::uint16_t productCode = 0; // 12 bits used
    std::uint16_t minor = 0;
    std::uint16_t major = 0;
    std::uint16_t build = 0;
    std::uint16_t extra1 = 0;
    std::uint16_t extra2 = 0;
    std::uint32_t value1 = 0;
    std::uint32_t value2 = 0;

    // Product code from bits 24-35, major 16-23, minor 8-15, build 0-7; the rest 0.
    static ProgramVersion FromNumber(std::uint64_t number);
    // Writes the 20 bytes of the wire form.
    void Write(DataBuffer& buffer) const;
    // Reads the 20 bytes back (missing values read as 0); answers true.
    bool Read(DataBuffer& buffer);
    // The product's label, a blank, then major.minor.build.
    SString ToText() const;
};
