#pragma once
// RealChord: a chord in a register, its pitches with the pitch of its root.
#include "app/music/model/pitch.h"
#include "app/music/model/pitchvector.h"

#include <cstdint>

class DataBuffer;
class SString;

namespace MU {

// Pitches of a chord and its root pitch (undefined in a new chord).
class RealChord : public PitchVector {
public:
    // Appends the pitch and sorts by absolute value; equal pitches keep their order.
    void AddSorted(const Pitch& pitch);
    // Raises every pitch that lies below its predecessor by an octave (the root pitch with a
    // raised pitch of its class), then sorts by absolute value.
    void MakeAscending();
    // Moves every pitch, and a valid root pitch, n semitones in its key.
    void TransposeBy(std::int32_t n);
    // TransposeBy the interval's signed semitones.
    void TransposeByInterval(const Interval& interval) {
        TransposeBy(interval.GetSignedSemitones());
    }
    // Moves the first n pitches (n taken modulo the count) behind the others, in their order.
    void RotateLeft(std::int32_t n);
    Pitch GetRootPitch() const { return rootPitch; }
    // Equal counts and, position by position, equal pitch classes and octaves.
    bool operator==(const RealChord& other) const;
    // The pitches' texts joined with ".".
    SString GetSeparator() const override;

    // Record: the root pitch, an empty block, then the pitch vector.
    void Write(DataBuffer& buffer, std::int32_t version) const;
    // Reads the record; false (and no pitches) when it is cut short or a part is refused.
    bool Read(DataBuffer& buffer, std::int32_t version);

    Pitch rootPitch;
};

} // namespace MU
