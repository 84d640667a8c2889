#pragma once
// Note: a rhythmic atom with a pitch, rendered as a MIDI note with its articulation and grace.
#include "app/music/model/pitch.h"
#include "app/music/model/pitchspeller.h"
#include "app/music/model/rhythmicatom.h"

#include <cstdint>

namespace MU {

// A note. Copies of a note whose pitch is invalid are made silent (velocity 0, pitch 126).
class Note : public RhythmicAtom {
public:
    // Lengths 0/4, velocity 50, the undefined pitch.
    Note() : RhythmicAtom(kNote, Duration(0, 4)) {}
    // The pitch copied as it is.
    Note(const Pitch& pitch, const Duration& length, std::int32_t velocity = 50)
        : RhythmicAtom(kNote, length, velocity), pitch(pitch) {}
    // Copies everything, then silences a copy of an invalid pitch.
    Note(const Note& other);
    // Copies everything, then silences a copy of an invalid pitch.
    Note& operator=(const Note& other);

    // Velocity 0 and the pitch of absolute value 126.
    void MakeSilent();
    // The note's absolute pitch lies below the pitch's.
    bool IsBelow(const Pitch& other) const { return pitch.GetAbsolute() < other.GetAbsolute(); }
    // Renders one MIDI note at the cursor (silent ones with key 126 and velocity 0), its start
    // shifted by the timing offset, and advances the cursor by its length.
    void EmitMidiNote(NoteTrack& track, const TimeAtom* next, const PerformanceTiming& timing,
                      const BeatIndex& position) const;

    std::unique_ptr<TimeAtom> Clone() const override;
    // The other is a note of the same pitch class and octave.
    bool Equals(const TimeAtom& other) const override;
    // Emits the note; with the grace ornament a sharp-spelled grace note a semitone below
    // first, taking its length from the note's (a grace of an invalid pitch emits nothing).
    void AddToTrack(NoteTrack& track, const TimeAtom* next, const PerformanceTiming& timing,
                    const BeatIndex& position) const override;
    // Pitch, "_", written length, "v", velocity, pedal mark, and "^" with the played length
    // when it differs: C#5_1/4v50, C5_1/2v64ped^3/8.
    SString ToText() const override;
    // A defined pitch moves by an interval with a direction, respelled for the key unless the
    // interval is a whole number of octaves.
    void Transpose(const Interval& interval, const PitchSpeller& speller) override {
        pitch.TransposeByInterval(interval, speller);
    }
    // The absolute pitch of a valid pitch below 126, else -1.
    std::int32_t GetKey() const override;
    // The rhythmic-atom record, the pitch record (3 bytes), then an empty block.
    void Write(DataBuffer& buffer, std::int32_t version) override;
    // Reads the record; answers the pitch reader's result (false for a refused pitch name).
    bool Read(DataBuffer& buffer, std::int32_t version) override;
    // The next atom is a note of another pitch without an ornament.
    bool ConnectsTo(const TimeAtom* next) const override;
    // A sounding tied note into a sounding note of the same pitch.
    bool ContinuesInto(const TimeAtom* next) const override;
    // The absolute pitch as key, then the rhythmic atom's timing.
    void FillMidiNote(MidiNote& note, const TimeAtom* next, const PerformanceTiming& timing,
                      const BeatIndex& position) const override;

    Pitch pitch;

private:
    void SilenceInvalidPitch();
};

} // namespace MU
