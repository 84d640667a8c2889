// Feeds arbitrary text to the reader of rhythm pattern texts, then works with the rhythm read
// as the composer does: its statistics, ending class, edits and fills, velocities, the rhythm
// criteria's score, and a record of its first event written and read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/core/data/databuffer.h"
#include "app/music/model/beatindex.h"
#include "app/music/model/duration.h"
#include "app/music/model/meter.h"
#include "app/music/model/notevector.h"
#include "app/music/rhythm/percussomvector.h"
#include "app/music/rhythm/rhythmcriteria.h"
#include "app/music/rhythm/velocityprofile.h"
#include "framework/base/sstring.h"

namespace {

// Every read event has a positive length.
void CheckLengths(const MU::PercussomVector& rhythm) {
    // Zero or negative parts would break the divisions and sums done later, so the trap stops the
    // run at the event that has them, not at some later symptom.
    for (const MU::Percussom& event : rhythm) {
        const MU::Duration& length = event.playedLength;
        if (length.numerator <= 0 || length.denominator <= 0)
            __builtin_trap();
    }
}

// The results are dropped on purpose: the calls are made so that a crash or a sanitizer report
// inside them comes to light.
void Measure(const MU::PercussomVector& rhythm, const MU::Meter& meter) {
    (void)rhythm.GetTotalLength().ToText();
    (void)rhythm.GetMeanSoundingLength();
    (void)rhythm.GetOnsetsPerBar(meter);
    (void)rhythm.GetMeanLengthRatio();
    (void)rhythm.CountDistinctLengths();
    (void)rhythm.CountSyncopations(meter);
    (void)rhythm.GetDottedFigureRate(meter, MU::Duration(1, 4), true);
    (void)rhythm.CountTriplets(MU::Duration(1, 4));
    (void)rhythm.CountStrongOnsets(meter, 1);
    (void)rhythm.CountMissedBeats(meter, 2);
    (void)rhythm.GetEndingClass(meter);
    (void)rhythm.LengthOfEventAt(MU::BeatIndex(1, MU::Duration(0, 1)), meter);
    (void)rhythm.EndsOnNextBeat(1, MU::BeatIndex(), meter);
    (void)rhythm.ToText();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Longer inputs are skipped, which bounds the work of one run.
    if (size > 4096)
        return 0;
    // The input bytes carry no terminator, so they are copied into a string that supplies one. A
    // zero byte inside the input ends the text early.
    const std::string text(reinterpret_cast<const char*>(data), size);
    MU::PercussomVector rhythm;
    rhythm.AppendText(SString(text.c_str()), 1);
    // This comes first because the steps below rely on positive lengths.
    CheckLengths(rhythm);
    const MU::Meter meter;
    Measure(rhythm, meter);

    MU::RhythmCriteria criteria(MU::Timing(), 1);
    // The input size serves as a varying argument, so different inputs reach different settings.
    criteria.Reset(static_cast<std::int32_t>(size));
    (void)criteria.Score(rhythm);

    MU::NoteVector voice;
    // One note per event keeps voice and rhythm the same length for the velocity step; the pitch
    // is fixed.
    for (const MU::Percussom& event : rhythm)
        voice.Add(MU::Note(MU::Pitch(72), event.playedLength));
    MU::VelocityProfile(60, 32, 20, 15, 10).ApplyVelocities(voice, rhythm, meter);

    // The edits work on a copy, so that the rhythm as read is still there for the record test at
    // the end.
    MU::PercussomVector edited = rhythm;
    edited.SplitAt(MU::BeatIndex(1, MU::Duration(1, 3)), meter);
    // Kinds 0 to 9 go to the variations and 10 to 12 to the endings. Each starts from a fresh
    // copy, so one fill does not build on another.
    for (std::int32_t kind = 0; kind <= 12; ++kind) {
        MU::PercussomVector filled = edited;
        if (kind < 10)
            filled.ApplyVariation(kind, MU::BeatIndex(1, MU::Duration(0, 1)), meter,
                                  MU::Duration(2, 4));
        else
            filled.ApplyEnding(kind, MU::BeatIndex(2, MU::Duration(0, 1)), meter,
                               MU::Duration(1, 2));
        Measure(filled, meter);
    }
    edited.MergePairs();
    edited.DoubleTime();
    // The remainder gives an argument from 0 to 6; an input of 20 bytes gives 6.
    edited.TruncateAfter(static_cast<std::int32_t>(size % 7));
    Measure(edited, meter);

    // A text without a readable event can leave the rhythm empty, and then there is no first event
    // to write.
    if (!rhythm.IsEmpty()) {
        DataBuffer buffer;
        rhythm[0].Write(buffer, 18);
        // Writing and reading share one buffer, so it has to go back to its start first; both use
        // version 18.
        buffer.Rewind();
        MU::Percussom read(1, 4);
        (void)read.Read(buffer, 18);
    }
    return 0;
}
