#pragma once
// AbstractChord: a chord symbol without register (root, chord code, bass), with its tone names,
// voicings and the concrete chords it is realised as.
#include "app/music/model/pitchname.h"
#include "app/music/model/vectortemplate.h"

#include <cstdint>
#include <vector>

class DataBuffer;
class SString;

namespace MU {

class PitchPair;
class PitchVector;
class RealChord;

// A chord symbol. Bit k of the code (k = 0 to 21) puts the tone k semitones above the root into
// the chord; bit 22 marks a suspended second, bit 28 leaves the root out of the tone names; code
// 0 is no chord. The caches of tone names, their pitch-class set and the voicings are filled on
// first use; copies take the voicings along and rebuild the others.
// Moves past a block of fields a later writer added; false when its length word is missing or
// it claims more bytes than follow.
bool SkipWholeBlock(DataBuffer& buffer);

class AbstractChord {
public:
    static constexpr std::int32_t kSuspendedSecondBit = 22;
    static constexpr std::int32_t kRootlessBit = 28;
    // Every bit set: all tones under the mask.
    static constexpr std::int32_t kAllTones = -1;

    // Root and bass undefined, code 0.
    AbstractChord() = default;
    // The three values as given (an undefined bass for a chord without one).
    AbstractChord(const PitchName& root, std::int32_t code, const PitchName& bass = PitchName())
        : root(root), code(code), bass(bass) {}
    AbstractChord(const AbstractChord& other);
    AbstractChord& operator=(const AbstractChord& other);

    // Roots of one pitch class, equal codes, basses of the same step and alteration.
    bool operator==(const AbstractChord& other) const;
    bool operator!=(const AbstractChord& other) const { return !(*this == other); }

    // Bit 3; bits 3 and 6; diminished with bit 9.
    bool IsMinor() const { return (code & 0x8) != 0; }
    bool IsDiminished() const { return (code & 0x48) == 0x48; }
    bool IsDiminishedSeventh() const { return IsDiminished() && (code & 0x200) != 0; }
    // The bass when defined, else the root.
    PitchName GetBass() const { return bass.step >= 0 ? bass : root; }
    // Default for no chord; else the spelling of the major key on the root (on the relative
    // major's root for a minor chord).
    Spelling GetSpelling() const;
    // The chord's third and fifth (or what stands in for them), spelled for the chord.
    PitchName GetThirdName() const;
    PitchName GetFifthName() const;
    // Empties the list, then appends every set bit k from 1 to 21, ascending.
    void GetIntervals(std::vector<std::int32_t>& intervals) const;
    // The tones within the octave above the root under the mask: the voicings Realize makes.
    std::int32_t CountVoicings(std::int32_t mask) const;
    // The number of tone names and name i; the root for i <= 0 and beyond the end.
    std::int32_t GetToneCount() const;
    PitchName GetToneName(std::int32_t i) const;
    // Some tone name has the name's pitch class (C# finds Db).
    bool ContainsPitchClass(const PitchName& name) const;
    // How consonant the name is with the root, the third, the fifth and the further tones.
    double HarmonicFit(const PitchName& name) const;
    // Appends every pitch of the pair's range, both ends included, whose class is a chord tone.
    void AppendTonesInRange(PitchVector& pitches, const PitchPair& range) const;
    // The tones under the mask as pitches with the lowest in the octave, in the voicing (the
    // first v tones of the close position moved above the others). A chord without a tone
    // under the mask gives an empty chord.
    RealChord Realize(std::int32_t octave, std::int32_t voicing, std::int32_t mask) const;
    // The voicings that stay ascending with at most two seconds (cached for the first mask).
    std::int32_t GetVoicingCount(std::int32_t mask) const;
    // The chord symbol: N/C, C, Am7, G7_sus4, C/E.
    SString ToText() const;

    // Record: root (2 bytes), code (4), bass (2), an empty block.
    void Write(DataBuffer& buffer) const;
    // Reads the record, skipping what a later writer put into its block; false when the record
    // is cut short, a name is out of range or the block claims more bytes than follow.
    bool Read(DataBuffer& buffer);

    PitchName root;
    std::int32_t code = 0;
    PitchName bass;

private:
    void BuildToneNames() const;
    bool HasBit(std::int32_t bit) const { return (code >> bit) & 1; }

    mutable PitchNameSet pitchClassSet;
    mutable std::vector<PitchName> toneNames;
    mutable std::vector<std::int32_t> voicings;
};

// The chord that sounds at each position of a beat grid.
class AbstractChordVector : public VectorTemplate<AbstractChord> {};

} // namespace MU
