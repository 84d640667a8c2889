#pragma once
// PitchRange: a span of pitches and the register kind a melody should favour within it.
#include "app/music/model/pitch.h"
#include "app/music/model/pitchpair.h"

#include <cstdint>
#include <utility>

namespace MU {

class PitchVector;

// Register kinds: 1 the upper half, 2 the middle, 3 the lower half, 4 (and others) all.
class PitchRange {
public:
    // Pitch 0 to pitch 126, kind 4.
    PitchRange() : PitchRange(PitchPair(0, 126), 4) {}
    // The pair in ascending order.
    PitchRange(const PitchPair& range, std::int32_t kind);
    PitchRange(const Pitch& low, const Pitch& high, std::int32_t kind)
        : PitchRange(PitchPair(low, high), kind) {}

    // Same classes and octaves at both ends (spelling ignored) and the same kind.
    bool operator==(const PitchRange& other) const;

    // The low pitch moved up by half the distance, in the default spelling.
    Pitch GetMiddle() const;
    // Moves the ends n semitones apart.
    void Widen(std::int32_t n);
    // The band of the kind and its target pitch.
    std::pair<PitchPair, Pitch> GetBand() const;
    // -1 outside the range, 0 inside the band, else -0.05 per semitone from the target.
    float ScorePitch(const Pitch& pitch) const;
    // How far a valid pitch lies below the low end and above the high end (0 when inside).
    std::pair<std::int32_t, std::int32_t> GetExcess(const Pitch& pitch) const;
    // The largest excesses below and above over the valid pitches.
    std::pair<std::int32_t, std::int32_t> GetMaxExcess(const PitchVector& pitches) const;

    PitchPair range;
    std::int32_t kind;
};

// The register kind of two merged: 4 when either is 4; a when they are neighbours or a is
// the larger; else their mean.
std::int32_t MergeRegisterKinds(std::int32_t a, std::int32_t b);

} // namespace MU
