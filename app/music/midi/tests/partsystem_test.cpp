#include "app/music/midi/partsystem.h"

#include "app/music/midi/midievent.h"
#include "app/music/midi/tracksystem.h"
#include "app/music/model/note.h"
#include "app/music/model/notevector.h"
#include "app/music/model/performancetiming.h"
#include "app/music/model/rest.h"

#include <gtest/gtest.h>

namespace {

using MU::Duration;
using MU::Note;
using MU::Part;
using MU::PartSystem;
using MU::PerformanceTiming;
using MU::Pitch;

const PerformanceTiming kStraight(MU::Timing(), {8, 0});

Note Fixed(std::int32_t key, Duration length) {
    Note note(Pitch(key), length, 90);
    note.timingRecord.timingOffset = 1;
    return note;
}

Part Voice(std::uint8_t channel) {
    Part part;
    part.channel = channel;
    MU::NoteVector notes;
    notes.Add(Fixed(60, Duration(1, 4)));
    notes.Add(Fixed(64, Duration(1, 4)));
    notes.Add(Fixed(67, Duration(1, 2)));
    EXPECT_EQ(part.AppendNotes(notes), 3);
    return part;
}

TEST(PartSystem, NoPartsGiveNoTracksAndTheTiming) {
    PartSystem system;
    const auto tracks = system.ToTrackSystem(kStraight);
    EXPECT_EQ(tracks->GetCount(), 0);
    ASSERT_NE(tracks->GetTiming(), nullptr);
    EXPECT_EQ(tracks->GetTiming()->timing.tempo, kStraight.timing.tempo);
    EXPECT_EQ(tracks->GetChordSequence(), nullptr);
}

TEST(PartSystem, NotesFollowThePlayedLengths) {
    PartSystem system;
    system.Add(Voice(3));
    system.chords.Add(MU::TimedChord(MU::PitchName(0), 145, Duration(1, 1)));
    const auto tracks = system.ToTrackSystem(kStraight);
    ASSERT_EQ(tracks->GetCount(), 1);
    const MU::Track& track = (*tracks)[0];
    EXPECT_EQ(track.channel, 3);
    ASSERT_EQ(track.notes.size(), 3u);
    const std::int32_t quarter = Duration(1, 4).ToMilliseconds(kStraight.timing);
    EXPECT_EQ(track.notes[0].start, 1);
    EXPECT_EQ(track.notes[1].start, quarter + 1);
    EXPECT_EQ(track.notes[2].start, 2 * quarter + 1);
    EXPECT_NE(track.GetPart(), nullptr);
    EXPECT_NE(tracks->GetChordSequence(), nullptr);
}

TEST(PartSystem, WrittenLengthsAreRestoredAfterRendering) {
    PartSystem system;
    Part part = Voice(0);
    Note grace = Fixed(62, Duration(1, 4));
    grace.ornament = MU::RhythmicAtom::kGraceNote;
    MU::NoteVector more;
    more.Add(grace);
    part.AppendNotes(more);
    system.Add(part);
    const auto tracks = system.ToTrackSystem(kStraight);
    for (const MU::TimeAtom* atom : system[0])
        EXPECT_EQ(atom->writtenLength, atom->playedLength);
    EXPECT_EQ(system[0][2]->playedLength, Duration(1, 2));
    EXPECT_EQ((*tracks)[0].notes.size(), 5u); // the grace note sounds before its note
}

TEST(PartSystem, TempoMarksAreCappedAt99Percent) {
    PartSystem system;
    Part part = Voice(0);
    part[1]->tempoPercent = 150;
    system.Add(part);
    PerformanceTiming timing = kStraight;
    system.CollectTempoChanges(timing);
    const MU::BeatIndex start;
    const Duration adjusted =
        timing.GetAdjustedLength(Duration(1, 4), MU::BeatIndex(1, Duration(0, 1)));
    EXPECT_EQ(adjusted, Duration(1, 4) * Duration(199, 100));
    EXPECT_EQ(timing.GetAdjustedLength(Duration(1, 4), start), Duration(1, 4));
}

// The starts of a part's notes in the track, in milliseconds after the first.
std::vector<std::int32_t> Starts(const Part& source, const PerformanceTiming& timing) {
    Part part = source;
    MU::Track track(0);
    part.Render(track, timing, false);
    std::vector<std::int32_t> starts;
    for (const MU::MidiNote& note : track.notes)
        starts.push_back(note.start - track.notes.front().start);
    return starts;
}

// Swing moves every second eighth later by its share of an eighth, and the eighth before it
// grows by as much; a grace note takes a 32nd from the note before it. Both leave the written
// lengths as they were.
TEST(Part, SwingAndGraceNotesMoveTheStartsOfTheirNotes) {
    Part eighths;
    MU::NoteVector notes;
    for (const std::int32_t key : {60, 62, 64, 65})
        notes.Add(Fixed(key, Duration(1, 8)));
    eighths.AppendNotes(notes);
    const MU::Timing& timing = kStraight.timing;
    const auto ms = [&timing](Duration length) { return length.ToMilliseconds(timing); };
    const std::int32_t eighth = ms(Duration(1, 8));
    EXPECT_EQ(Starts(eighths, kStraight),
              (std::vector<std::int32_t>{0, eighth, 2 * eighth, 3 * eighth}));
    // A swing of 100/300 of an eighth: a 24th.
    const PerformanceTiming swung(timing, {8, 100});
    const std::int32_t late = ms(Duration(1, 8) + Duration(1, 24));
    EXPECT_EQ(Starts(eighths, swung),
              (std::vector<std::int32_t>{0, late, 2 * eighth, 2 * eighth + late}));
    for (const MU::TimeAtom* atom : eighths)
        EXPECT_EQ(atom->playedLength, Duration(1, 8));

    Part graced;
    MU::NoteVector two;
    two.Add(Fixed(60, Duration(1, 4)));
    Note grace = Fixed(62, Duration(1, 4));
    grace.ornament = MU::RhythmicAtom::kGraceNote;
    two.Add(grace);
    graced.AppendNotes(two);
    const std::vector<std::int32_t> starts = Starts(graced, kStraight);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[1], ms(Duration(1, 4) - Duration(1, 32)));
    EXPECT_EQ(graced[0]->playedLength, Duration(1, 4));
}

TEST(Part, CrescendoRendersIntoTheTrack) {
    Part part = Voice(0);
    part.crescendo.Add({40, Duration(0, 1)});
    part.crescendo.Add({80, Duration(1, 1)});
    MU::Track track(0);
    part.Render(track, kStraight, false);
    ASSERT_EQ(track.points.size(), 2u);
    EXPECT_EQ(track.points[1].value, 60);
    part.crescendoFlags = 1; // steps of one beat
    MU::Track finer(0);
    part.Render(finer, kStraight, false);
    EXPECT_EQ(finer.points.size(), 4u);
    const Part copy = part;
    EXPECT_EQ(copy.crescendo.GetCount(), 2);
    EXPECT_EQ(copy.GetTotalPlayedLength(), Duration(1, 1));
}

} // namespace
