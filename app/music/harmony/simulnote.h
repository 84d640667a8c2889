#pragma once
// SimulNote: a chord struck as one rhythmic event, and the piano voice's list of them.
#include "app/music/harmony/realchord.h"
#include "app/music/model/rhythmicatom.h"
#include "app/music/model/vectortemplate.h"

#include <cstdint>

namespace MU {

class Interval;

// Several pitches with one length, velocity and set of marks (time-atom kind 6). Rendered, it
// adds one MIDI note per pitch, each a millisecond (or the roll spacing) after the one before.
class SimulNote : public RhythmicAtom {
public:
    // Lengths 0/4, velocity 50, no pitches.
    SimulNote() : SimulNote(Duration(0, 4)) {}
    // Velocity 50, no pitches.
    explicit SimulNote(const Duration& length) : RhythmicAtom(kSimulNote, length, 50) {}
    // The atom's rhythmic fields and a copy of the chord.
    SimulNote(const RealChord& chord, const RhythmicAtom& atom);

    // Adds the pitch in order of absolute value unless the chord holds an equal pitch.
    void AddPitch(const Pitch& pitch);
    Pitch GetRootPitch() const { return chord.GetRootPitch(); }
    Pitch GetLowestPitch() const { return chord.GetFirstCopy(); }
    Pitch GetHighestPitch() const { return chord.GetLastCopy(); }
    // The pitch of the integer mean of the absolute values; undefined for no pitches.
    Pitch GetMeanPitch() const { return chord.GetAveragePitch(); }
    // Moves every pitch by the interval's signed semitones.
    void Transpose(const Interval& interval, const PitchSpeller& speller) override;

    std::unique_ptr<TimeAtom> Clone() const override;
    // The other is a chord struck at once with equal pitches.
    bool Equals(const TimeAtom& other) const override;
    // Velocity 0 or no pitches.
    bool IsRest() const override { return velocity == 0 || chord.IsEmpty(); }
    void AddToTrack(NoteTrack& track, const TimeAtom* next, const PerformanceTiming& timing,
                    const BeatIndex& position) const override;
    // The chord's text, ";", the rhythmic atom's text, "_", the velocity: C4.E4.G4;1/4_50.
    SString ToText() const override;
    // -1 for a rest, else the mean pitch's absolute value.
    std::int32_t GetKey() const override;
    // A tied sounding chord into an equal sounding chord.
    bool ContinuesInto(const TimeAtom* next) const override;
    // The rhythmic-atom record, then the chord's record.
    void Write(DataBuffer& buffer, std::int32_t version) override;
    // Reads both records; false when either is refused.
    bool Read(DataBuffer& buffer, std::int32_t version) override;

    RealChord chord;

private:
    // The milliseconds between the pitches of a rolled chord: 9, 18 or 35; 0 unrolled.
    std::int32_t RollSpacing() const;
};

// The piano voice: chords struck at once, held by value.
class SimulNoteVector : public VectorTemplate<SimulNote> {};

} // namespace MU
