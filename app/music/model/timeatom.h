#pragma once
// TimeAtom: the base of everything that happens in time in a composition (rests, notes, drum
// hits, chords), with its lengths, its record and its rendering into a track.
#include "app/music/model/duration.h"

#include <cstdint>
#include <memory>

class DataBuffer;
class SString;

namespace MU {

class BeatIndex;
class Interval;
class NoteTrack;
class PerformanceTiming;
class PitchSpeller;

// An owned value with a written and a played length (equal unless the rendering changes the
// played one) and a kind code.
class TimeAtom {
public:
    // The kind codes; a record may carry any kind from 1 to 10.
    static constexpr std::int32_t kRest = 1;
    static constexpr std::int32_t kPercussom = 2;
    static constexpr std::int32_t kDrumNote = 4;
    static constexpr std::int32_t kNote = 5;
    static constexpr std::int32_t kSimulNote = 6;
    static constexpr std::int32_t kTimedChord = 7;

    // Both lengths the length; reserved and tempo percent 0.
    TimeAtom(const Duration& length, std::int32_t kind)
        : writtenLength(length), playedLength(length), kind(kind) {}
    TimeAtom(const TimeAtom& other) = default;
    TimeAtom& operator=(const TimeAtom& other) = default;
    virtual ~TimeAtom() = default;

    // Writes the record of a format version. Below 13: kind, written length (two 4-byte
    // terms), reserved and tempo percent as 4-byte integers, then an empty block. From 13:
    // kind as a byte, the written length (two bytes), above 17 the played length (two bytes),
    // reserved and tempo percent as bytes.
    virtual void Write(DataBuffer& buffer, std::int32_t version);
    // Reads the record; false, with nothing more read, for a kind outside 1..10. Versions 13
    // to 17 take the played length from the written one; below 13 it keeps its value.
    virtual bool Read(DataBuffer& buffer, std::int32_t version);
    // A new copy of the same class; the caller owns it.
    virtual std::unique_ptr<TimeAtom> Clone() const = 0;
    // Whether the other atom is the same sounding thing; never for a plain atom.
    virtual bool Equals(const TimeAtom& other) const;
    // Whether a sounding atom is silenced (a rest answers false as well).
    virtual bool IsRest() const { return false; }
    // Renders the atom into the track at the track's cursor and advances the cursor. next is
    // the atom that follows in the voice, or null; position is the atom's place in the score.
    virtual void AddToTrack(NoteTrack& track, const TimeAtom* next, const PerformanceTiming& timing,
                            const BeatIndex& position) const = 0;
    // Moves the atom's pitches by the interval in the key the speller spells: nothing here.
    virtual void Transpose(const Interval& /*interval*/, const PitchSpeller& /*speller*/) {}
    // The length of the grace note played before the atom: 0/4 here.
    virtual Duration GetGraceLength() const { return Duration(0, 4); }
    // The played length's text.
    virtual SString ToText() const;
    // The MIDI key the atom sounds, -1 when none.
    virtual std::int32_t GetKey() const { return -1; }

    Duration writtenLength;
    Duration playedLength;
    std::int32_t kind;
    // Copied and stored in records.
    std::int32_t reserved = 0;
    // A tempo mark in percent over this atom, 0 for none.
    std::int32_t tempoPercent = 0;
};

} // namespace MU
