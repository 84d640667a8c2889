#pragma once
// RhythmicGrid: the strokes of one drum bar as positions with velocity and key choice, and
// their conversion into a bar of drum notes and rests.
#include "app/music/model/bar.h"
#include "app/music/model/beatindex.h"
#include "app/music/model/fractionalgrid.h"

#include <cstdint>

namespace MU {

class Drum;

// A position that carries a stroke's velocity (0 a rest) and the drum key it uses.
class RhythmicGridIndex : public BeatIndex {
public:
    RhythmicGridIndex() = default;
    // A stroke of velocity 50 and variant 0 at the position.
    RhythmicGridIndex(std::int32_t beat, const Duration& offset) : BeatIndex(beat, offset) {}
    RhythmicGridIndex(const BeatIndex& position, std::int32_t velocity, std::int32_t variant)
        : BeatIndex(position), velocity(velocity), variant(variant) {}

    std::int32_t velocity = 50;
    std::int32_t variant = 0;
};

// The strokes of a bar in the order the drum code appends them.
class RhythmicGrid : public FractionalGrid<RhythmicGridIndex> {
public:
    explicit RhythmicGrid(const Meter& meter) : FractionalGrid(meter) {}

    // Adds a stroke at the end.
    void Append(const RhythmicGridIndex& index) { Add(index); }
    // A drum note of the drum's key per stroke lasting until the next stroke (a rest for
    // velocity 0), after an opening rest when the first stroke starts late.
    Bar ToBar(const Drum& drum) const;
};

} // namespace MU
