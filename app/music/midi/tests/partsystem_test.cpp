#include "app/music/midi/partsystem.h"

#include "app/music/midi/midievent.h"
#include "app/music/midi/tracksystem.h"
#include "app/music/model/note.h"
#include "app/music/model/notevector.h"
#include "app/music/model/performancetiming.h"
#include "app/music/model/rest.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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

// Swing moves a note only where the note before it and the note itself are each at least a
// subdivision long: after a sixteenth the eighth on the off-beat stays where it is.
TEST(Part, SwingLeavesANoteAfterAShorterOneInPlace) {
    Part part;
    MU::NoteVector notes;
    for (const auto& [key, length] :
         {std::pair{60, Duration(1, 16)}, std::pair{62, Duration(1, 16)},
          std::pair{64, Duration(1, 8)}, std::pair{65, Duration(1, 8)}})
        notes.Add(Fixed(key, length));
    part.AppendNotes(notes);
    const PerformanceTiming swung(kStraight.timing, {8, 100});
    EXPECT_EQ(Starts(part, swung), (std::vector<std::int32_t>{0, 120, 240, 480}));
}

// A grace note takes its 32nd from the note before it only when that note is longer than a
// 32nd; the grace and the main note follow the note before as it was played.
TEST(Part, AGraceNoteTakesItsLengthOnlyFromALongerNote) {
    const struct {
        const char* name;
        Duration before;
        std::vector<std::int32_t> starts; // the note before, the grace, the main note
    } cases[] = {
        {"ShorterThanTheGrace", Duration(1, 64), {0, 30, 90}},
        {"AsLongAsTheGrace", Duration(1, 32), {0, 60, 120}},
        {"LongerThanTheGrace", Duration(1, 16), {0, 60, 120}},
    };
    for (const auto& c : cases) {
        Part part;
        MU::NoteVector notes;
        notes.Add(Fixed(60, c.before));
        Note grace = Fixed(64, Duration(1, 4));
        grace.ornament = MU::RhythmicAtom::kGraceNote;
        notes.Add(grace);
        part.AppendNotes(notes);
        EXPECT_EQ(Starts(part, kStraight), c.starts) << c.name;
    }
}

// A part renders from the track's start and sorts the notes by start, or, keeping the cursor,
// behind what the track holds.
TEST(Part, RendersFromTheStartSortedOrBehindTheCursor) {
    Part part;
    part.Add(MU::Rest(Duration(1, 4)).Clone().release());
    part.Add(Fixed(62, Duration(1, 960)).Clone().release()); // 2 ms
    Note early = Fixed(64, Duration(1, 4));
    early.timingRecord.timingOffset = -5; // starts before the short note does
    part.Add(early.Clone().release());
    const auto starts = [](const MU::Track& track) {
        std::vector<std::pair<std::int32_t, std::int32_t>> keyed;
        for (const MU::MidiNote& note : track.notes)
            keyed.emplace_back(note.start, note.key);
        return keyed;
    };
    MU::Track fresh(0);
    fresh.SetCursor(1000);
    part.Render(fresh, kStraight, false);
    EXPECT_EQ(starts(fresh),
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{477, 64}, {481, 62}}));
    MU::Track behind(0);
    behind.SetCursor(1000);
    part.Render(behind, kStraight, true);
    EXPECT_EQ(starts(behind),
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{1481, 62}, {1477, 64}}));
}

// Assignment gives the part copies of the other's atoms and settings; to itself it keeps them.
TEST(Part, AssignmentCopiesTheAtomsAndTheSettings) {
    Part source = Voice(3);
    source.name = "Bass";
    Part target;
    target = source;
    source[0]->playedLength = Duration(1, 8);
    EXPECT_EQ(target.GetCount(), 3);
    EXPECT_EQ(target.channel, 3);
    EXPECT_EQ(std::string(target.name.GetStr()), "Bass");
    EXPECT_EQ(target.GetTotalPlayedLength(), Duration(1, 1));
    Part& same = target;
    target = same;
    EXPECT_EQ(target.GetCount(), 3);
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
