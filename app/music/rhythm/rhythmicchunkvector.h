#pragma once
// RhythmicChunkVector: a row of rhythmic chunks; RhythmicChunkSet: the candidate chunks per
// beat level that the rhythmic motive search draws from.
#include "app/music/model/duration.h"
#include "app/music/model/vectortemplate.h"
#include "app/music/rhythm/rhythmicchunk.h"

#include <array>
#include <cstdint>

namespace MU {

class PercussomVector;
class RhythmCriteria;

// Chunks held by value, in order.
class RhythmicChunkVector : public VectorTemplate<RhythmicChunk> {
public:
    // The sum of the chunks' lengths, reduced; 0/1 when empty.
    Duration GetLengthTotal() const;
    // The events of every chunk in order at the end of the target; answers the chunk count.
    std::int32_t AppendPercussoms(PercussomVector& target) const;
    // Fills the new vector with the beginning of this one up to factor × its length (the
    // chunk that crosses the limit cut by RhythmicChunk::CutTo) and answers it.
    RhythmicChunkVector& CutTo(RhythmicChunkVector& result, const Duration& factor) const;
};

// Three levels of candidate chunks (level 1 one-beat, level 2 two-beat candidates; the third
// stays empty) and the level the accessors read.
class RhythmicChunkSet {
public:
    // The shape each bit of a level's shape word allows, bit 0 first.
    static constexpr std::array<std::int32_t, 9> kShapeOfBit = {1, 3, 5, 6, 7, 8, 9, 10, 11};

    // The accessors read level 1 to 3; any other number is refused and leaves the level.
    bool SelectLevel(std::int32_t level);
    std::int32_t GetChunkCount() const { return levels[currentLevel].GetCount(); }
    // A copy of a chunk of the current level (a bad index reported, a neutral chunk given).
    RhythmicChunk GetChunk(std::int32_t index) const { return levels[currentLevel][index]; }
    // Appends a chunk of length 1/1 of every shape the criteria allow, levels 1 and 2, in bit
    // order; what is present stays.
    void Fill(const RhythmCriteria& criteria);

    std::array<RhythmicChunkVector, 3> levels;
    std::size_t currentLevel = 0;
};

} // namespace MU
