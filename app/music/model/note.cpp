/*
 * Renders pitched notes into a track and handles their copying, comparison, text and storage.
 * AddToTrack decides whether one or two MIDI notes are needed, and EmitMidiNote places each of
 * them at the track's cursor and moves the cursor on. Rests pass through the same path, so they
 * take up time as silent notes.
 */
#include "app/music/model/note.h"

#include "app/core/data/databuffer.h"
#include "app/music/model/midinote.h"
#include "app/music/model/notetrack.h"
#include "app/music/model/performancetiming.h"
#include "framework/base/sstring.h"

namespace MU {

namespace {

constexpr std::uint8_t kSilentKey = 126;
// Tied notes are written with articulation 2.
constexpr std::int32_t kTie = 2;

const Note* AsNote(const TimeAtom* atom) {
    // Gives null for a null atom as well as for one that is not a note, so callers need only one
    // test.
    return dynamic_cast<const Note*>(atom);
}

} // namespace

Note::Note(const Note& other) : RhythmicAtom(other), pitch(other.pitch) {
    SilenceInvalidPitch();
}

Note& Note::operator=(const Note& other) {
    // Assigning a note to itself changes nothing, not even an invalid pitch, which an assignment
    // from another note would silence.
    if (this != &other) {
        RhythmicAtom::operator=(other);
        pitch = other.pitch;
        SilenceInvalidPitch();
    }
    return *this;
}

void Note::SilenceInvalidPitch() {
    if (!pitch.IsValid())
        MakeSilent();
}

void Note::MakeSilent() {
    velocity = 0;
    pitch = Pitch(Pitch::kSilent);
}

void Note::EmitMidiNote(NoteTrack& track, const TimeAtom* next, const PerformanceTiming& timing,
                        const BeatIndex& position) const {
    MidiNote note;
    FillMidiNote(note, next, timing, position);
    // Checked after the fill, because the fill writes the key from the pitch even when that pitch
    // is invalid.
    if (velocity == 0 || !pitch.IsValid()) {
        note.key = kSilentKey;
        note.velocity = 0;
    }
    std::int32_t e = StartOffset();
    const std::int32_t cursor = track.GetCursor();
    // A negative offset must not put the start before time 0: at cursor 10 an offset of -20 is
    // dropped.
    if (cursor < -e)
        e = 0;
    // The offset also moves the cursor, so the next note follows this one's shifted end: length
    // 100 and offset 5 advance by 105.
    std::int32_t advance = note.length + e;
    if (advance < 1) {
        if (e != 0)
            e = note.length - 1;
        // The cursor moves at least 1 ms for each emitted note, even one of length 0.
        advance = 1;
    }
    note.start = cursor + e;
    track.AddNote(note);
    track.AdvanceCursor(advance);
}

std::unique_ptr<TimeAtom> Note::Clone() const {
    return std::make_unique<Note>(*this);
}

bool Note::Equals(const TimeAtom& other) const {
    const Note* note = AsNote(&other);
    return note && note->pitch == pitch;
}

void Note::AddToTrack(NoteTrack& track, const TimeAtom* next, const PerformanceTiming& timing,
                      const BeatIndex& position) const {
    if (ornament != kGraceNote || IsRest()) {
        EmitMidiNote(track, next, timing, position);
        return;
    }
    if (!pitch.IsValid())
        return;
    const Duration graceLength = GetGraceLength();
    Note grace(*this);
    grace.pitch.Transpose(-1, Spelling::Sharps);
    grace.writtenLength = grace.playedLength = graceLength;
    Note main(*this);
    // The two lengths add up to the original played length, so the grace delays nothing after the
    // note.
    main.writtenLength = main.playedLength = playedLength - graceLength;
    // Both copies still carry the grace ornament, so they go straight to EmitMidiNote; AddToTrack
    // would split them again. The grace gets the main note as its successor, and the main note
    // gets the original one.
    grace.EmitMidiNote(track, &main, timing, position);
    BeatIndex after = position;
    // The main note's timing is looked up where it really begins, after the grace.
    after.Advance(graceLength, timing.timing.meter);
    main.EmitMidiNote(track, next, timing, after);
}

SString Note::ToText() const {
    SString text = pitch.ToText();
    text += "_";
    text += writtenLength.ToText();
    text += "v";
    text += SString(static_cast<int>(velocity), 0);
    text += GetPedalMarkText();
    if (playedLength != writtenLength) {
        text += "^";
        text += playedLength.ToText();
    }
    return text;
}

std::int32_t Note::GetKey() const {
    // The comparison is strict, so a note silenced by MakeSilent answers -1.
    return pitch.name.step >= 0 && pitch.GetAbsolute() < Pitch::kSilent && pitch.octave >= 0
               ? pitch.GetAbsolute()
               : -1;
}

void Note::Write(DataBuffer& buffer, std::int32_t version) {
    RhythmicAtom::Write(buffer, version);
    pitch.Write(buffer);
    buffer.BeginBlock();
    buffer.EndBlock();
}

bool Note::Read(DataBuffer& buffer, std::int32_t version) {
    // A failed base record skips the pitch, but the block calls still run. Their order must mirror
    // Write.
    const bool read = RhythmicAtom::Read(buffer, version) && pitch.Read(buffer);
    buffer.EnterBlock();
    buffer.LeaveBlock();
    return read;
}

bool Note::ConnectsTo(const TimeAtom* next) const {
    const Note* note = AsNote(next);
    return note && note->pitch != pitch && note->ornament == 0;
}

bool Note::ContinuesInto(const TimeAtom* next) const {
    const Note* note = AsNote(next);
    // The tie is looked for on this note only, and both notes must sound.
    return articulation == kTie && !IsRest() && note && note->pitch == pitch && !note->IsRest();
}

void Note::FillMidiNote(MidiNote& note, const TimeAtom* next, const PerformanceTiming& timing,
                        const BeatIndex& position) const {
    note.key = static_cast<std::uint8_t>(pitch.GetAbsolute());
    note.velocity = 0;
    RhythmicAtom::FillMidiNote(note, next, timing, position);
}

} // namespace MU
