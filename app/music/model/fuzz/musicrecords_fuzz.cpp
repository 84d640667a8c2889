// Feeds arbitrary bytes to the readers of the music model's records: pitch names, pitches,
// pitch vectors, durations and time atoms (rests, rhythmic atoms, notes, drum notes) of every
// format version, then uses what was read the way the composer would (texts, pitch classes,
// transposition, intervals, rendering lengths). Byte 0 picks the reader, byte 1 the version.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "app/core/data/databuffer.h"
#include "app/music/model/drumnote.h"
#include "app/music/model/interval.h"
#include "app/music/model/keysignature.h"
#include "app/music/model/note.h"
#include "app/music/model/pitchvector.h"
#include "app/music/model/rest.h"
#include "app/music/model/timing.h"
#include "framework/base/sstring.h"

namespace {

// Called only with names whose reader reported success, so a value outside these ranges stops the
// run as a broken promise of the reader.
void UseName(const MU::PitchName& name) {
    if (name.step < -1 || name.step > 11 || name.alteration < -5 || name.alteration > 5)
        __builtin_trap(); // an accepted name always fits the spelling tables
    // The changes are made on a copy, so the calls below still work with the name as it was read.
    MU::PitchName moved = name;
    moved.TransposeUp(5);
    moved.Respell(MU::Spelling::Flats);
    (void)name.ToText();
    (void)name.ToTableText();
    (void)MU::MinorThirdAbove(name);
    (void)MU::MoveByFifths(name, name.alteration);
    (void)MU::KeySignature(name, MU::ScaleType::Dorian);
}

// Takes the pitch by value, so transposing and respelling leave the caller's pitch alone.
void UsePitch(MU::Pitch pitch) {
    (void)pitch.ToText();
    MU::Interval interval;
    interval.FromPitches(pitch, MU::Pitch(60));
    (void)interval.GetSignedSemitones();
    pitch.TransposeInKey(7);
    pitch.Respell(MU::Spelling::Sharps);
}

// Builds the object whose Read is to be tested. The lengths and the drum key are just valid
// starting values.
std::unique_ptr<MU::TimeAtom> Atom(std::uint8_t choice) {
    switch (choice % 4) {
    case 0:
        return std::make_unique<MU::Rest>(MU::Duration(1, 4));
    case 1:
        return std::make_unique<MU::RhythmicAtom>(MU::TimeAtom::kNote, MU::Duration(1, 4));
    case 2:
        return std::make_unique<MU::Note>();
    default:
        return std::make_unique<MU::DrumNote>(36, MU::Duration(1, 4));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The two selector bytes are required; with exactly two the reader gets an empty record.
    if (size < 2)
        return 0;
    const std::uint8_t choice = data[0];
    // Versions 0 to 23 fall on both sides of the change after version 12 in the duration record.
    const std::int32_t version = data[1] % 24;
    DataBuffer buffer(data + 2, static_cast<std::int32_t>(size - 2));
    buffer.Rewind();
    // The remainder picks the reader and, for atoms, the quotient picks the type. Byte 14 leaves
    // 4, the atom case, and 14 / 5 = 2 selects a Note.
    switch (choice % 5) {
    case 0: {
        MU::PitchName name;
        // A name the reader refuses is not used, since UseName's range check holds for accepted
        // names only.
        if (name.Read(buffer))
            UseName(name);
        break;
    }
    case 1: {
        MU::Pitch pitch;
        if (pitch.Read(buffer)) {
            UseName(pitch.name);
            UsePitch(pitch);
        }
        break;
    }
    case 2: {
        MU::PitchVector pitches;
        if (pitches.Read(buffer, version)) {
            for (const MU::Pitch& pitch : pitches)
                UseName(pitch.name);
            (void)pitches.GetAverage();
            (void)pitches.GetAveragePitch().ToText();
            MU::PitchVector sorted = pitches;
            // The last argument runs through -1, 0 and 1: in this case the byte can be 2, 7 or 12,
            // which give 1, 0 and -1.
            sorted.SortByDistance(MU::Pitch(60), choice % 3 - 1);
            (void)pitches.VoiceLeadingDistance(sorted);
            (void)pitches.ToText();
        }
        break;
    }
    case 3: {
        MU::Duration length;
        // This reader reports no failure, so every input goes on to the calls below. Zero
        // denominators get through as well, and reduction, splitting and the conversion to
        // milliseconds must cope with them.
        length.Read(buffer, version);
        MU::Duration reduced = length;
        reduced.Reduce();
        std::int32_t whole = 0;
        MU::Duration rest;
        (void)length.SplitWhole(whole, rest);
        (void)(length + reduced).ToText();
        (void)length.ToMilliseconds(MU::Timing());
        break;
    }
    default: {
        std::unique_ptr<MU::TimeAtom> atom = Atom(choice / 5);
        if (atom->Read(buffer, version)) {
            (void)atom->ToText();
            (void)atom->GetKey();
            (void)atom->GetGraceLength();
            // Of the four types built by Atom, only Note passes this cast and has a pitch name to
            // check.
            if (auto* note = dynamic_cast<MU::Note*>(atom.get()))
                UseName(note->pitch.name);
        }
        break;
    }
    }
    return 0;
}
