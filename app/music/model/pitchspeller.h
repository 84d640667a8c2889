#pragma once
// PitchSpeller: what respells a pitch name for a key when a pitch is transposed in it.
#include "app/music/model/pitchname.h"

namespace MU {

// Respells a name's pitch class for a key (the chords' KeySpeller is the one the composer uses).
class PitchSpeller {
public:
    virtual ~PitchSpeller() = default;
    virtual void RespellName(PitchName& name) const = 0;
};

} // namespace MU
