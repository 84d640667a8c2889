#pragma once
// PitchVector: an ordered list of pitches (a chord, a scale over octaves, a window of notes).
#include "app/music/model/pitch.h"
#include "app/music/model/pitchname.h"
#include "app/music/model/pitchpair.h"
#include "app/music/model/vectortemplate.h"

#include <cstdint>

class DataBuffer;

namespace MU {

class NoteVector;

// Pitches in insertion order, with the voicing measures of the searches.
class PitchVector : public VectorTemplate<Pitch> {
public:
    // Unchecked copies of the first and last pitch (undefined for an empty vector).
    Pitch GetFirstCopy() const { return elements.empty() ? Pitch() : elements.front(); }
    Pitch GetLastCopy() const { return elements.empty() ? Pitch() : elements.back(); }
    // Some element has the pitch's class and octave.
    bool Contains(const Pitch& pitch) const;
    // The elements 0, 1, 2 (checked).
    PitchTriple GetTripleAt0() const;
    // The elements 1, 2, 3 (checked).
    PitchTriple GetTripleAt1() const;
    // The neighbouring pairs a second apart.
    std::int32_t CountSteps() const;

    // Appends, octave by octave over the range's octaves and in each by ascending pitch class,
    // a pitch of every name of the set.
    void FromNameSet(const PitchNameSet& names, const PitchPair& range);
    // Appends copies of the other vector's pitches.
    void AppendAll(const PitchVector& other);
    // The pitches of up to four notes from start, padded with undefined pitches to four.
    void FillFromNotes(std::int32_t start, const NoteVector& notes);

    // Record: the count (4 bytes), then each pitch's 3-byte record.
    void Write(DataBuffer& buffer, std::int32_t version) const;
    // Reads the record into the emptied vector; false, and the vector left empty, when the
    // count times 16 is not below 2^31 - 1 (as an unsigned product), when it is negative or the
    // bytes left cannot hold that many pitches, or when a pitch's record is refused.
    bool Read(DataBuffer& buffer, std::int32_t version);

    // The mean absolute value (an undefined pitch counts as -1); 0 for no pitches or sum 0.
    double GetAverage() const;
    // The pitch of the whole-number mean absolute value; undefined for an empty vector.
    Pitch GetAveragePitch() const;
    // No element lies below the one before it.
    bool IsAscending() const;
    // TransposeInKey (n) on every element.
    void TransposeAll(std::int32_t n);
    // Ascending by absolute value.
    void Sort();
    // Fewer elements first, then the first differing element decides by absolute value.
    bool IsLess(const PitchVector& other) const;
    // The first valid element nearest to the pitch; 0 when there is none.
    std::int32_t NearestIndex(const Pitch& pitch) const;
    // Sorts by distance to the reference; equally distant pitches go upper first for a
    // negative preference, lower first for a positive one, in no defined order for 0.
    void SortByDistance(const Pitch& reference, std::int32_t preference);
    // The semitones the voices move from this vector to the other; 0 when either is empty.
    std::int32_t VoiceLeadingDistance(const PitchVector& other) const;

private:
    // The distance of the one-to-many matching from the larger vector to the smaller.
    static std::int32_t MatchedDistance(const PitchVector& larger, const PitchVector& smaller);
};

} // namespace MU
