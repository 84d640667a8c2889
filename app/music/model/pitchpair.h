#pragma once
// PitchPair and PitchTriple: two pitches (a melodic step or a range) and three in a row.
#include "app/music/model/pitch.h"

#include <cstdint>

namespace MU {

// Two pitches: a step from first to second, or a range from first (low) to second (high).
class PitchPair {
public:
    // Two undefined pitches.
    PitchPair() = default;
    // Copies of the two pitches.
    PitchPair(const Pitch& first, const Pitch& second) : first(first), second(second) {}
    // The pitches of two absolute values.
    PitchPair(std::int32_t first, std::int32_t second) : first(first), second(second) {}

    // A copy of the first pitch.
    Pitch GetFirst() const { return first; }
    // A copy of the second pitch.
    Pitch GetSecond() const { return second; }
    // second's absolute value minus first's.
    std::int32_t GetSpan() const;
    // The absolute value of the span.
    std::int32_t GetDistance() const;
    // Up when first lies below second, Down when above, None when level.
    Direction GetDirection() const;
    // first lies above second.
    bool IsDescending() const;
    // Whether first ≤ pitch ≤ second by absolute value.
    bool Contains(const Pitch& pitch) const;
    // Exchanges two pitches.
    static void SwapPitches(Pitch& a, Pitch& b);

    Pitch first;
    Pitch second;
};

// Three consecutive pitches, for turns of direction.
class PitchTriple {
public:
    // Three undefined pitches.
    PitchTriple() = default;
    // Copies of the three pitches.
    PitchTriple(const Pitch& first, const Pitch& second, const Pitch& third)
        : first(first), second(second), third(third) {}

    // All three are valid (defined, below 126, octave not negative).
    bool IsValid() const;
    // Valid, and the steps first to second and second to third go opposite ways.
    bool IsTurn() const;

    Pitch first;
    Pitch second;
    Pitch third;
};

} // namespace MU
