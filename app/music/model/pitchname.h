#pragma once
// PitchName: a spelled pitch class (a natural step plus an accidental), with the spelling
// choices and the free functions that move names by semitones, thirds and fifths.
#include <cstdint>
#include <set>

class DataBuffer;
class SString;

namespace MU {

class KeySignature;

// Which of three spellings a black key takes.
enum class Spelling : std::int32_t { Default = 0, Sharps = 1, Flats = 2 };

// A spelled pitch class: step is the natural step as a pitch class (0 C, 2 D, 4 E, 5 F, 7 G,
// 9 A, 11 B; -1 undefined), alteration the semitones added to it.
class PitchName {
public:
    // The name of the pitch class in Default spelling; -1 (or any negative class) gives the
    // undefined name, a class of 12 or more is taken modulo 12.
    explicit PitchName(std::int32_t pitchClass = -1) { Set(pitchClass, Spelling::Default); }

    // The name of the pitch class in the spelling, with the classes taken as the constructor
    // takes them.
    void Set(std::int32_t pitchClass, Spelling spelling);
    // -1 for the undefined name, else step + alteration brought into 0..11.
    std::int32_t GetPitchClass() const;
    // Spells the name's own pitch class anew.
    void Respell(Spelling spelling);
    // The letter of the step, 0 (C) to 6 (B); 0 for a step outside 0..11.
    std::int32_t GetLetterIndex() const;
    // The semitones from this pitch class up to the other's, 0..11.
    std::int32_t SemitonesUpTo(const PitchName& other) const;
    // The smaller of the two upward distances, 0..6.
    std::int32_t IntervalClassTo(const PitchName& other) const;
    // Equal pitch classes (C# and Db are the same).
    bool SamePitchClass(const PitchName& other) const;
    // The other's alteration minus this one's.
    std::int32_t CompareAlteration(const PitchName& other) const;
    // Moves the pitch class up by n semitones, spelled after the old accidental.
    void TransposeUp(std::int32_t n);
    // Moves the pitch class down by n semitones, spelled after the old accidental.
    void TransposeDown(std::int32_t n);
    // How consonant the upward distance to the other name is, 0 to 1; 0 to an undefined name.
    double Consonance(const PitchName& other) const;

    // The letter form: C, F#, Bb, Ebb, r for the undefined name, ?KEY? for a stray step.
    SString ToText() const;
    // The form of the bass of slash chords (flat steps written as the entry below: Bb).
    SString ToTableText() const;

    // The 2-byte record: step, then alteration, each a two's complement byte.
    void Write(DataBuffer& buffer) const;
    // Reads the record; false, with the name left undefined, when the step lies outside -1..11
    // or the alteration outside -5..5 (such a name would index the spelling tables out of
    // range).
    bool Read(DataBuffer& buffer);

    std::int32_t step = -1;
    std::int32_t alteration = 0;
};

// Orders names by pitch class, so that enharmonic spellings are one key.
struct PitchClassOrder {
    bool operator()(const PitchName& a, const PitchName& b) const {
        return a.GetPitchClass() < b.GetPitchClass();
    }
};

// A set of names keyed by pitch class, such as the names of a scale.
using PitchNameSet = std::set<PitchName, PitchClassOrder>;

// The accidental text of an alteration: #, ##, b, bb, or nothing.
SString AccidentalText(std::int32_t alteration);
// 1 (same letter) to 7 (a seventh above): the letter distance from one name to the other.
std::int32_t DiatonicNumber(const PitchName& from, const PitchName& to);
// The next natural step strictly above the pitch class, wrapping; other values unchanged.
std::int32_t NaturalStepAbove(std::int32_t pitchClass);
// The next natural step strictly below the pitch class, wrapping; other values unchanged.
std::int32_t NaturalStepBelow(std::int32_t pitchClass);
// The Default name n semitones above the name's pitch class.
PitchName TransposedName(const PitchName& name, std::int32_t n);
// The name k fifths above (k > 0, spelled with sharps) or below (k < 0, with flats).
PitchName MoveByFifths(const PitchName& name, std::int32_t k);
// The name moved by the signature's fifths; the undefined name stays undefined.
PitchName MoveByKeySignature(const PitchName& name, const KeySignature& signature);
// The spelled minor third above the name (C to Eb, A# to C#); other names by 3 semitones.
PitchName MinorThirdAbove(const PitchName& name);
// The spelling of a key on the name: by its accidental, else by its major or minor signature.
Spelling SpellingForKey(const PitchName& name, bool major);

} // namespace MU
