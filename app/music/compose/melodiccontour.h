#pragma once
// MelodicContour: the wanted shape of a phrase (rising, falling, arch, inverted arch) that
// prunes candidate pitches and scores finished phrases; the step and direction measures the
// contour score is built from.
#include "app/music/model/interval.h"
#include "app/music/model/pitch.h"
#include "app/music/model/pitchpair.h"

#include <cstdint>

namespace MU {

class NoteVector;

// Types 1 rising, 2 falling, 3 arch, 4 inverted arch; others have no shape.
class MelodicContour {
public:
    MelodicContour(std::int32_t type, std::int32_t length) : type(type), length(length) {}

    // Up for 1 and 3, Down for 2 and 4, None otherwise.
    Direction GetDirection() const;
    // +1, -1 or 0 as the direction.
    std::int32_t GetSign() const;
    // Types 1 and 2, or 3 and 4.
    bool IsOpposite(const MelodicContour& other) const;
    // Whether a candidate pitch may follow the reference pitch at position k.
    bool AllowsPitch(const Pitch& reference, std::int32_t position, const Pitch& candidate) const;
    // The quick test of a growing phrase.
    bool IsPlausible(const NoteVector& notes) const;
    // The line score (types 1, 2) or the arch score (3, 4); for other types the error "Not
    // implemented yet" is shown and the score is 0.
    double Score(const NoteVector& notes) const;

    std::int32_t type;
    std::int32_t length;
    std::int32_t minSpan = 4;
    std::int32_t maxSpan = 12;

private:
    double LineScore(const NoteVector& notes) const;
    double ArchScore(const NoteVector& notes) const;
};

// How singable a step is, x weighting the steps and thirds.
double IntervalQuality(const PitchPair& step, double x);
// The summed step qualities of a line with x = 1 / (n + 1).
double IntervalQualitySum(const NoteVector& notes);
// The share of the sounding steps in [from, to) going the direction (None half), minus 0.7;
// -1 for no notes or an empty stretch.
double DirectionFraction(const NoteVector& notes, std::int32_t from, std::int32_t to,
                         Direction direction);
// The changes of direction along the sounding steps.
std::int32_t CountDirectionChanges(const NoteVector& notes);

} // namespace MU
