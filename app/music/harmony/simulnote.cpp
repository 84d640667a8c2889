/*
 * Plays a chord as a group of MIDI notes, slightly staggered, and treats it as a rest when it is
 * silent or empty. Pitch work is left to the chord member, while length, marks and timing come
 * from the rhythmic base.
 */
#include "app/music/harmony/simulnote.h"

#include "app/music/model/midinote.h"
#include "app/music/model/notetrack.h"
#include "app/music/model/performancetiming.h"
#include "framework/base/sstring.h"

namespace MU {

namespace {

// A null atom yields null, so callers need only test the result.
const SimulNote* AsSimulNote(const TimeAtom* atom) {
    return atom && atom->kind == TimeAtom::kSimulNote ? dynamic_cast<const SimulNote*>(atom)
                                                      : nullptr;
}

} // namespace

SimulNote::SimulNote(const RealChord& chord, const RhythmicAtom& atom)
    : RhythmicAtom(atom), chord(chord) {
    // The base copy takes over the source atom's kind, so it is set again here.
    kind = kSimulNote;
}

void SimulNote::AddPitch(const Pitch& pitch) {
    if (!chord.Contains(pitch))
        chord.AddSorted(pitch);
}

void SimulNote::Transpose(const Interval& interval, const PitchSpeller& /*speller*/) {
    chord.TransposeByInterval(interval);
}

std::unique_ptr<TimeAtom> SimulNote::Clone() const {
    return std::make_unique<SimulNote>(*this);
}

bool SimulNote::Equals(const TimeAtom& other) const {
    const SimulNote* simul = AsSimulNote(&other);
    // Length, velocity and marks play no part in equality.
    return simul && simul->chord == chord;
}

std::int32_t SimulNote::RollSpacing() const {
    // If several marks are set, the first one tested decides.
    if (marks & 0x10)
        return 9;
    if (marks & 0x20)
        return 18;
    if (marks & 0x40)
        return 35;
    return 0;
}

void SimulNote::AddToTrack(NoteTrack& track, const TimeAtom* next, const PerformanceTiming& timing,
                           const BeatIndex& position) const {
    if (IsRest()) {
        const Duration adjusted = timing.GetAdjustedLength(playedLength, position);
        track.AdvanceCursor(adjusted.ToMilliseconds(timing.timing));
        return;
    }
    std::int32_t h = timingRecord.timingOffset;
    // The extra millisecond keeps successive pitches apart even without a roll. With mark 0x10 the
    // delays are 0, 10, 20.
    const std::int32_t spread = RollSpacing() + 1;
    std::int32_t delay = 0;
    std::int32_t advance = 0;
    const std::int32_t count = chord.GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        MidiNote note;
        note.key = static_cast<std::uint8_t>(chord[i].GetAbsolute());
        // An offset reaching before time 0 is dropped for this and the remaining notes.
        if (track.GetCursor() < -h)
            h = 0;
        FillMidiNote(note, next, timing, position);
        std::int32_t d = 0;
        // The delay is taken off the note's end, so staggered notes finish together: length 500
        // with delay 10 starts 10 later and lasts 490. A delay not shorter than the sounding time
        // is ignored, and that note starts with the chord.
        if (delay > 0 && delay < note.sounding) {
            note.length -= delay;
            note.sounding -= delay;
            d = delay;
        }
        // Each note overwrites this value, so the last one sets how far the cursor moves.
        advance = d + note.length + h;
        note.start = track.GetCursor() + d + h;
        // One pedal code per chord, carried by its last note.
        note.pedal = i == count - 1 ? GetPedalCode() : 0;
        track.AddNote(note);
        delay += spread;
    }
    track.AdvanceCursor(advance);
}

SString SimulNote::ToText() const {
    SString text = chord.ToText();
    text += ";";
    text += RhythmicAtom::ToText();
    text += "_";
    text += SString(static_cast<int>(velocity), 0);
    return text;
}

std::int32_t SimulNote::GetKey() const {
    return IsRest() ? -1 : GetMeanPitch().GetAbsolute();
}

bool SimulNote::ContinuesInto(const TimeAtom* next) const {
    const SimulNote* simul = AsSimulNote(next);
    return articulation == 2 && !IsRest() && simul && simul->chord == chord && !simul->IsRest();
}

void SimulNote::Write(DataBuffer& buffer, std::int32_t version) {
    RhythmicAtom::Write(buffer, version);
    chord.Write(buffer, version);
}

bool SimulNote::Read(DataBuffer& buffer, std::int32_t version) {
    const bool atomRead = RhythmicAtom::Read(buffer, version);
    // The chord is read even after a refused atom, because its call stands first in the condition.
    return chord.Read(buffer, version) && atomRead;
}

} // namespace MU
