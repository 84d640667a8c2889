#pragma once
// What the harmony tests share: spelled names by pitch class, records cut short.
#include "app/core/data/databuffer.h"
#include "app/music/model/pitchname.h"

#include <cstdint>

namespace harmony_testing {

// The name of the pitch class in the spelling.
inline MU::PitchName Name(std::int32_t pitchClass, MU::Spelling spelling = MU::Spelling::Default) {
    MU::PitchName name;
    name.Set(pitchClass, spelling);
    return name;
}

// The first `bytes` bytes of a written record, ready to be read.
inline DataBuffer FirstBytes(const DataBuffer& written, std::int32_t bytes) {
    DataBuffer cut(written.GetData(), bytes);
    cut.Rewind();
    return cut;
}

} // namespace harmony_testing
