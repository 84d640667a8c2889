#pragma once
// ScaleType: the codes of the scale kinds (bit values; the three minor codes share 0x20).
#include <cstdint>

namespace MU {

// A scale kind. Key signatures take any code; the codes not listed here adjust nothing.
enum class ScaleType : std::int32_t {
    Major = 0x10,
    NaturalMinor = 0x20,
    HarmonicMinor = 0x21,
    MelodicMinor = 0x22,
    Dorian = 0x200,
    Phrygian = 0x400,
    Lydian = 0x800,
    Mixolydian = 0x1000,
    Locrian = 0x2000,
    MajorPentatonic = 0x10000,
    Chromatic = 0x20000,
    Blues = 0x40000,
    TenTone = 0x80000,
};

} // namespace MU
