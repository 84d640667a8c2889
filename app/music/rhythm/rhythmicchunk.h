#pragma once
// RhythmicChunk: one cell of a melody's rhythm, onsets as shares of the cell with accents.
#include "app/music/model/duration.h"

#include <cstdint>
#include <vector>

namespace MU {

class PercussomVector;

// One onset: its share of the chunk (not reduced, compared by quotient) and its accent code.
struct RhythmicChunkItem {
    Duration share;
    std::int32_t accent = 6;
};

// Onsets in order and the chunk's length in whole notes. Shapes 1 to 11 (4 none) fix the
// onsets; any other shape leaves the chunk empty.
class RhythmicChunk {
public:
    RhythmicChunk() : RhythmicChunk(0, Duration(1, 1)) {}
    RhythmicChunk(std::int32_t shape, const Duration& length);

    // Appends the items of the shape.
    void SetShape(std::int32_t shape);
    // Appends numerator/denominator items of accent 6, then the accent rule over all items:
    // the first 7 when there are several, the third 5 when there are exactly four.
    void SetShares(const std::vector<std::int32_t>& numerators, std::int32_t denominator);
    // The sum of the shares, reduced; 0/1 for an empty chunk.
    Duration GetShareTotal() const;
    // One event per item of share × length, articulation 1, at the end of the vector.
    void AppendPercussoms(PercussomVector& target) const;
    // The beginning up to the fraction of the share total, stretched to a full chunk of the
    // length times the fraction.
    RhythmicChunk CutTo(const Duration& fraction) const;

    std::vector<RhythmicChunkItem> items;
    Duration length;
};

} // namespace MU
