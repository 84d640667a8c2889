#pragma once
// Bar: the time atoms into which a rhythmic grid is turned before they go to a voice.
#include "app/music/model/timeatompvector.h"

#include <cstdint>

namespace MU {

// The notes, drum notes and rests of one bar in time order; the bar owns them.
class Bar {
public:
    Bar() = default;
    virtual ~Bar() = default;

    // The number of atoms.
    std::int32_t GetCount() const { return atoms.GetCount(); }
    // Read and copied through the list's operations.
    TimeAtomPVector atoms;
    // False as built; kept for the bar's users.
    bool flag = false;
};

} // namespace MU
