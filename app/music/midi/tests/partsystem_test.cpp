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
