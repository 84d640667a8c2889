/*
 * Renders a drum hit by filling a MIDI note from the drum key and the shared rhythmic timing, then
 * placing it at the track's cursor.
 */
#include "app/music/model/drumnote.h"

#include "app/music/model/midinote.h"
#include "app/music/model/notetrack.h"
#include "framework/base/sstring.h"

namespace MU {

std::unique_ptr<TimeAtom> DrumNote::Clone() const {
    return std::make_unique<DrumNote>(*this);
}

void DrumNote::AddToTrack(NoteTrack& track, const TimeAtom* /*next*/,
                          const PerformanceTiming& timing, const BeatIndex& position) const {
    MidiNote note;
    FillDrumMidiNote(note, timing, position);
    const std::int32_t offset = timingRecord.timingOffset;
    const std::int32_t cursor = track.GetCursor();
    // A negative offset larger than the cursor is dropped: cursor 5 with offset -10 starts at 5,
    // not -5.
    note.start = cursor < -offset ? cursor : cursor + offset;
    track.AddNote(note);
    // The cursor moves by the length alone, so a hit's offset does not shift the hits after it.
    track.AdvanceCursor(note.length);
}

SString DrumNote::ToText() const {
    SString text = writtenLength.ToText();
    text += "(";
    text += SString(static_cast<int>(velocity), 0);
    text += ")";
    return text;
}

void DrumNote::FillDrumMidiNote(MidiNote& note, const PerformanceTiming& timing,
                                const BeatIndex& position) const {
    note.key = static_cast<std::uint8_t>(drumKey);
    note.velocity = 0;
    FillMidiNote(note, nullptr, timing, position);
}

} // namespace MU
