#pragma once
// NoteVector: a list of notes held by value, with the melodic measures of the searches.
#include "app/music/model/interval.h"
#include "app/music/model/note.h"
#include "app/music/model/pitchpair.h"
#include "app/music/model/pitchvector.h"
#include "app/music/model/vectortemplate.h"

#include <cstdint>

namespace MU {

// Notes in order.
class NoteVector : public VectorTemplate<Note> {
public:
    // The highest and lowest valid pitches with their indices; without valid pitches the
    // indices stay -1 (and the pitches C0 and A9).
    void FindExtremes(Pitch& highest, std::int32_t& highestIndex, Pitch& lowest,
                      std::int32_t& lowestIndex) const;
    // The pitches of notes i and i + 1; the default pair when there is no note after i.
    PitchPair GetStepPair(std::int32_t i) const;
    // The pitches of notes i, i + 1, i + 2; at the last but one note the last one twice; else
    // the default triple.
    PitchTriple GetTriple(std::int32_t i) const;
    // The first index from i on whose note sounds (velocity not 0), or the count.
    std::int32_t NextSounding(std::int32_t i) const;
    // The interval between the first two sounding notes from i on; cleared when there are not
    // two.
    Interval GetIntervalAfter(std::int32_t i) const;
    // The notes of the pitch's class and octave.
    std::int32_t CountPitch(const Pitch& pitch) const;
    // Whether a note has the pitch's class and octave.
    bool ContainsPitch(const Pitch& pitch) const { return CountPitch(pitch) > 0; }
    // The pitches of notes i to i + 3 when four notes follow from i; else an empty vector.
    PitchVector GetWindowPitches(std::int32_t i) const;
};

} // namespace MU
