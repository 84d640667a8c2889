#pragma once
// What the harmony tests share: spelled names by pitch class.
#include "app/music/model/pitchname.h"

#include <cstdint>

namespace harmony_testing {

// The name of the pitch class in the spelling.
inline MU::PitchName Name(std::int32_t pitchClass, MU::Spelling spelling = MU::Spelling::Default) {
    MU::PitchName name;
    name.Set(pitchClass, spelling);
    return name;
}

} // namespace harmony_testing
