#pragma once
// KeySignature: the sharps or flats of a key, which decide how its black keys are spelled.
#include "app/music/model/pitchname.h"
#include "app/music/model/scaletype.h"

#include <cstdint>

namespace MU {

// The number of sharps (positive) or flats (negative) of a key.
class KeySignature {
public:
    // The value of a tonic that is no known spelling.
    static constexpr std::int32_t kUnknown = 99;

    // The signature of the tonic in the scale kind: the tonic's fifths (a tonic altered beyond
    // one accidental is respelled in Default spelling first), then, unless the kind is Major,
    // the kind's adjustment, which is also added to the unknown value.
    KeySignature(const PitchName& tonic, ScaleType kind);

    std::int32_t fifths = kUnknown;
};

} // namespace MU
