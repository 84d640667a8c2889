#pragma once
// RhythmicAtom: a time atom with velocity, articulation, timing shift, marks and ornament,
// the base of notes and drum notes.
#include "app/music/model/timeatom.h"

#include <cstdint>

namespace MU {

class MidiNote;

// Timing data an atom carries: the first two values are stored and copied only; timingOffset
// is the start offset in ms when rendering (0 asks for a random -1, 0 or +1).
struct TimingRecord {
    Duration auxLength{0, 1};
    std::int32_t auxValue = 0;
    std::int8_t timingOffset = 0;
};

// A time atom that sounds: velocity (0 silent), articulation (1 legato, 2 tie, 3 ordinary,
// 4 portato, 5 and 6 shortened, 7 percussive, 8 staccato, 9 staccatissimo), marks (pedal bits
// 1, 2, 4, 8 and roll bits 0x10, 0x20, 0x40) and ornament (6 a grace note a semitone below).
class RhythmicAtom : public TimeAtom {
public:
    // The articulation of an ordinary note and the ornament of a grace note.
    static constexpr std::int32_t kOrdinary = 3;
    static constexpr std::int32_t kGraceNote = 6;

    // Articulation ordinary, no marks, no ornament, timing record cleared.
    RhythmicAtom(std::int32_t kind, const Duration& length, std::int32_t velocity = 50)
        : TimeAtom(length, kind), velocity(velocity) {}

    // The sounding length in ms of a note of t ms under an articulation, the products taken
    // with the nearest doubles of 0.15, 0.1, 0.2 and 0.4 and truncated exactly.
    static std::uint32_t ArticulatedLength(std::int32_t articulation, std::uint32_t t,
                                           bool connects);

    std::unique_ptr<TimeAtom> Clone() const override;
    // The velocity is 0.
    bool IsRest() const override { return velocity == 0; }
    // A plain rhythmic atom renders nothing and leaves the cursor.
    void AddToTrack(NoteTrack& track, const TimeAtom* next, const PerformanceTiming& timing,
                    const BeatIndex& position) const override;
    // With the grace ornament the smaller of 1/32 and half the played length; else 0/4.
    Duration GetGraceLength() const override;
    // The played length, the articulation text, the pedal-mark text.
    SString ToText() const override;
    // The time-atom record, velocity and articulation (unsigned bytes), the aux length, aux
    // value and timing offset (bytes), marks (4 bytes), then a block holding the ornament
    // (2 bytes) and an empty nested block.
    void Write(DataBuffer& buffer, std::int32_t version) override;
    // Reads the record, skipping what is left of its blocks; always true.
    bool Read(DataBuffer& buffer, std::int32_t version) override;

    // Whether the atom runs legato into the next one: never here.
    virtual bool ConnectsTo(const TimeAtom* next) const;
    // Whether the atom is tied into the next one: never here.
    virtual bool ContinuesInto(const TimeAtom* next) const;
    // Times a MIDI note: the start offset, the tempo-adjusted length in ms, the articulated
    // sounding length, the velocity (0 to 127) and the pedal code of the marks.
    virtual void FillMidiNote(MidiNote& note, const TimeAtom* next, const PerformanceTiming& timing,
                              const BeatIndex& position) const;

    // leg, Por, Percu, Stacc, Stiss, nothing for ordinary, ?ARTICUL? for the others.
    SString GetArticulationText() const;
    // ped, pedup, pedchng, rng for a single pedal mark; nothing otherwise.
    SString GetPedalMarkText() const;
    // The pedal code a MIDI note takes from the pedal mark: 1, 3, 2, 4; 0 without one.
    std::int32_t GetPedalCode() const;

    std::int32_t velocity;
    std::int32_t articulation = kOrdinary;
    TimingRecord timingRecord;
    std::int32_t marks = 0;
    std::int32_t ornament = 0;

protected:
    // timingOffset, or a random -1, 0 or +1 from the program's generator when it is 0.
    std::int32_t StartOffset() const;
};

} // namespace MU
