#pragma once
// Pitch: a spelled pitch class in an octave; its absolute value is the MIDI key number.
#include "app/music/model/interval.h"
#include "app/music/model/pitchname.h"

#include <cstdint>

class DataBuffer;
class SString;

namespace MU {

// A pitch: name and octave. The absolute value octave · 12 + step + alteration is the MIDI key
// (60 is C5); 126 is the silent pitch. A pitch is valid when its step is defined, its absolute
// value at most 125 and its octave not negative; the changing operations leave an invalid
// pitch alone unless they say otherwise.
class Pitch {
public:
    // The absolute value of the silent pitch.
    static constexpr std::int32_t kSilent = 126;

    // The undefined pitch: name (-1, 0), octave 0.
    Pitch() = default;
    // The name in the octave.
    Pitch(const PitchName& name, std::int32_t octave) : name(name), octave(octave) {}
    // The pitch of an absolute value in Default spelling (a negative value is undefined).
    explicit Pitch(std::int32_t absolute) { SetAbsolute(absolute, Spelling::Default); }
    Pitch(const Pitch& other) = default;
    Pitch& operator=(const Pitch& other) = default;
    virtual ~Pitch() = default;

    // octave · 12 + step + alteration.
    std::int32_t GetAbsolute() const;
    // octave · 12.
    std::int32_t GetOctaveSemitones() const { return octave * 12; }
    // The name's pitch class.
    std::int32_t GetPitchClass() const { return name.GetPitchClass(); }
    // Defined step, absolute value at most 125, octave not negative.
    bool IsValid() const;
    // Equal pitch classes and octaves: C#4 equals Db4, B#4 does not equal C5.
    bool operator==(const Pitch& other) const;
    bool operator!=(const Pitch& other) const { return !(*this == other); }

    // A negative value makes the pitch undefined (octave 0); otherwise the name of the value's
    // class in the spelling and the octave value / 12.
    void SetAbsolute(std::int32_t absolute, Spelling spelling);
    // Moves a valid pitch by n semitones: a multiple of 12 changes only the octave (the
    // spelling stays), anything else respells in the given spelling.
    void Transpose(std::int32_t n, Spelling spelling);
    // Respells an altered pitch in a spelling other than Default.
    void Respell(Spelling spelling);
    // Moves a valid pitch by n semitones spelled as a major key on the target would spell it
    // (C#, Eb, F#, G#, Bb); a multiple of 12 changes only the octave.
    void TransposeInKey(std::int32_t n);
    // Moves a defined pitch by an interval that has a direction (TransposeInKey by its signed
    // semitones), then, unless the interval's simple size is an octave, lets the key's speller
    // respell the name: any type with RespellName (PitchName&), the chords' KeySpeller.
    template <typename Speller>
    void TransposeByInterval(const Interval& interval, const Speller& speller) {
        if (name.step < 0 || interval.direction == Direction::None)
            return;
        TransposeInKey(interval.GetSignedSemitones());
        if (interval.GetSimpleSemitones() != 12)
            speller.RespellName(name);
    }
    // Like TransposeInKey by +n, without the validity test and the octave shortcut.
    void TransposedUp(std::int32_t n);
    // Like TransposeInKey by -n, without the validity test and the octave shortcut.
    void TransposedDown(std::int32_t n);
    // A pitch of the name placed in this pitch's octave (None), above it (Up) or below it
    // (Down), kept within octaves 1 to 9.
    Pitch PlaceName(const PitchName& name, Direction direction) const;

    // The name's letter form and the octave: C#4, Bb5, r0.
    SString ToText() const;
    // The 3-byte record: the name's record, then the octave as a byte.
    void Write(DataBuffer& buffer) const;
    // Reads the record; false, with the name undefined, when the name's record is refused.
    bool Read(DataBuffer& buffer);

    PitchName name;
    std::int32_t octave = 0;
};

// A copy of the pitch after TransposedUp (n).
Pitch TransposedCopy(const Pitch& pitch, std::int32_t n);

} // namespace MU
