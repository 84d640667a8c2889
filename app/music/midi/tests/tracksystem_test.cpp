/*
 * Pins down how tracks become a MIDI sequence, as exact event times, and the track operations that
 * come before it. The rendering cases build notes with Note, add them through AddNote, and compare
 * the strings that Events makes from the sorted sequence. Times in those strings count 10000 units
 * to the millisecond, so 100001 is 1 unit after 10 ms. The other cases read tracks and systems
 * directly: shortening of overlapped notes, deep copies, stable sorting, channel renumbering and
 * the text form.
 */
#include "app/music/midi/tracksystem.h"

#include "app/music/harmony/chordsequence.h"
#include "app/music/midi/midievent.h"
#include "app/music/midi/part.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using MU::MidiEvent;
using MU::MidiNote;
using MU::Track;
using MU::TrackSystem;

MidiNote Note(std::uint8_t key, std::int32_t start, std::int32_t length, std::uint8_t velocity = 80,
              std::int32_t pedal = 0) {
    MidiNote note;
    note.key = key;
    note.start = start;
    note.length = length;
    // Starts equal to the length. AddNote may cut it later when the same key is struck again,
    // while the length stays as written.
    note.sounding = length;
    note.velocity = velocity;
    note.pedal = pedal;
    return note;
}

// "time:status:data1:data2" per event, in the sequence's order.
std::vector<std::string> Events(const TrackSystem& system) {
    std::vector<std::string> texts;
    // The local owns the sequence, and with it the events, for the whole loop.
    const std::unique_ptr<MU::MidiSequence> sequence = system.ToMidiSequence();
    for (const auto& event : sequence->events) {
        // The closing SequenceEnd event carries no channel message worth printing, so its time and
        // a word stand for it.
        if (event->kind != MidiEvent::ShortMessage) {
            texts.push_back(std::to_string(event->time) + ":end");
            continue;
        }
        char status[8];
        // In hex the low digit of the status is the channel: 91 is a note-on and B1 a controller
        // event, both on channel 1.
        std::snprintf(status, sizeof status, "%02X", event->message.status);
        texts.push_back(std::to_string(event->time) + ":" + status + ":" +
                        std::to_string(event->message.data1) + ":" +
                        std::to_string(event->message.data2));
    }
    return texts;
}

// Notes go through AddNote rather than straight into the vector, so overlaps of the same key are
// already shortened when the system is rendered.
TrackSystem OneTrack(std::vector<MidiNote> notes, std::uint8_t channel = 0) {
    Track track(channel);
    for (const MidiNote& note : notes)
        track.AddNote(note);
    TrackSystem system;
    system.Add(track);
    return system;
}

TEST(TrackSystem, OneNoteWithPedal) {
    // The note runs from 10 to 500 ms. Its note-on is 1 unit after the start, the pedal change 10
    // units after it and the note-off 10 units before the end; all-notes-off and the end mark
    // follow 1 and 2 units after the end. Pedal value 2 lifts and presses at one time, and the
    // lift has to sort first.
    const std::vector<std::string> expected = {"100001:91:60:100", "100010:B1:64:0",
                                               "100010:B1:64:64",  "4999990:81:60:0",
                                               "5000001:B1:123:0", "5000002:end"};
    EXPECT_EQ(Events(OneTrack({Note(60, 10, 490, 100, 2)}, 1)), expected);
}

TEST(TrackSystem, LateReleaseAtNinetyFivePercent) {
    const std::vector<std::string> events = Events(OneTrack({Note(62, 0, 1000, 70, 4)}));
    // Pedal value 4 presses 10 units after the start and lifts at 950 of the 1000 ms, which is
    // before the note-off at 9999990.
    EXPECT_EQ(events[1], "10:B0:64:64");
    EXPECT_EQ(events[2], "9500000:B0:64:0");
}

TEST(TrackSystem, SilentNotesEmitOnlyWhenLast) {
    // Key 62 is silent and not last, so it leaves no trace. Key 64 is silent but last: it gets a
    // note-off at 200 ms less 10 units, and no note-on.
    const std::vector<std::string> expected = {"1:90:60:80", "999990:80:60:0", "1999990:80:64:0",
                                               "2000001:B0:123:0", "2000002:end"};
    EXPECT_EQ(Events(OneTrack({Note(60, 0, 100), Note(62, 100, 50, 0), Note(64, 150, 50, 0)})),
              expected);
}

TEST(TrackSystem, ZeroLengthNoteEndsBeforeItBegins) {
    const std::vector<std::string> events = Events(OneTrack({Note(60, 5, 0)}));
    // With nothing sounding, the 10 unit margin is dropped: the note-off falls exactly on 5 ms,
    // and the note-on 1 unit later.
    EXPECT_EQ(events[0], "50000:80:60:0");
    EXPECT_EQ(events[2], "50001:90:60:80"); // after the closing all-notes-off of its instant
}

TEST(TrackSystem, NoNotesNoClosingEvents) {
    TrackSystem system;
    system.Add(Track(0));
    system.Add(Track(1));
    // Without a single note there is no end to close at, so neither all-notes-off nor the end mark
    // is added.
    EXPECT_TRUE(system.ToMidiSequence()->events.empty());
    // A system without tracks passes, because no track fails the condition.
    EXPECT_TRUE(TrackSystem().AllTracksHaveNotes());
    EXPECT_FALSE(system.AllTracksHaveNotes());
}

TEST(TrackSystem, EmptyTracksCloseAtTheEarlierTracksEnd) {
    TrackSystem system;
    system.Add(Track(0));
    Track played(1);
    played.AddNote(Note(60, 0, 100));
    system.Add(played);
    system.Add(Track(2));
    // The track on channel 0 comes before any note and gets no closing event. The one on channel 2
    // closes at the 100 ms end taken over from channel 1, and at that shared time it is expected
    // ahead of channel 1.
    const std::vector<std::string> expected = {"1:91:60:80", "999990:81:60:0", "1000001:B2:123:0",
                                               "1000001:B1:123:0", "1000002:end"};
    EXPECT_EQ(Events(system), expected);
}

// The empty tracks close after the latest note end, not after the last note's end.
TEST(TrackSystem, EmptyTracksCloseAfterTheLatestNoteEnd) {
    TrackSystem system;
    Track played(1);
    played.AddNote(Note(60, 0, 1000));
    played.AddNote(Note(64, 100, 100));
    system.Add(played);
    system.Add(Track(2));
    const std::vector<std::string> events = Events(system);
    // The first note ends at 1000 ms and the last one at 200 ms, so the close lies 1 unit after
    // 1000 ms. A search is used because channel 1 closes at the same time.
    EXPECT_NE(std::find(events.begin(), events.end(), "10000001:B2:123:0"), events.end())
        << testing::PrintToString(events);
}

// A different key struck soon after leaves the note-off as it is; a copy of a system holds
// its tracks, its timing and its chords of its own.
TEST(TrackSystem, AnotherKeyIsNoRestrikeAndCopiesHoldTheirOwnParts) {
    const std::vector<std::string> events =
        Events(OneTrack({Note(60, 0, 400), Note(62, 450, 200)}));
    // The new note starts just 50 ms after the first ends, which would move the note-off of an
    // equal key; here it stays at 400 ms less 10 units.
    EXPECT_EQ(events[1], "3999990:80:60:0");
    TrackSystem system = OneTrack({Note(60, 0, 400)});
    system.name = "Tune";
    system.SetTiming(MU::PerformanceTiming(MU::Timing(), {8, 0}));
    TrackSystem copy;
    copy = system;
    EXPECT_EQ(copy.GetCount(), 1);
    EXPECT_EQ(copy.name, "Tune");
    ASSERT_NE(copy.GetTiming(), nullptr);
    // Different addresses show that the timing was cloned, not shared.
    EXPECT_NE(copy.GetTiming(), system.GetTiming());
    const TrackSystem& same = copy;
    // Assigning a system to itself must leave its tracks in place.
    copy = same;
    EXPECT_EQ(copy.GetCount(), 1);
}

struct RestrikeCase {
    const char* name;
    std::int32_t firstLength;
    // Milliseconds from the written end of the first note to the start of the second. The rule
    // measures from the whole millisecond of the note-off, so it sees gap + 1.
    std::int32_t gap;
    std::int64_t offTime;
};

class Restrike : public ::testing::TestWithParam<RestrikeCase> {};

// The key is struck again the gap after the first note's written end (its note-off is 10 units
// before that end, so a note of n ms sounds n - 1 whole milliseconds): a note-off less than
// 120 ms before the new note moves a quarter of a note longer than 120 ms earlier, at most
// 120 ms.
TEST_P(Restrike, MovesTheEarlierNoteOff) {
    const RestrikeCase& c = GetParam();
    const std::vector<std::string> events =
        Events(OneTrack({Note(60, 0, c.firstLength), Note(60, c.firstLength + c.gap, 200)}));
    // Index 1 is the first note's note-off, as its note-on at 1 unit sorts ahead of it. For 400 ms
    // the note sounds 399 whole ms, a quarter is 99, and the note-off moves from 399 to 300 ms.
    EXPECT_EQ(events[1], std::to_string(c.offTime) + ":80:60:0");
}

// The cases sit on both sides of each limit. Lengths 121 and 122 sound 120 and 121 ms, and just
// the second is long enough to move, by 30 ms to 91. Gaps 118 and 119 give distances of 119 and
// 120 ms, and just the first is close enough. For 1000 ms a quarter would be 249, so the cap of
// 120 applies: 999 - 120 = 879.
INSTANTIATE_TEST_SUITE_P(
    Lengths, Restrike,
    ::testing::Values(RestrikeCase{"After400msAtPlus300", 400, 50, 3000000},
                      RestrikeCase{"After1000ms120msEarlier", 1000, 50, 8790000},
                      RestrikeCase{"After100msUnchanged", 100, 50, 999990},
                      RestrikeCase{"Sounding120msUnchanged", 121, 50, 1209990},
                      RestrikeCase{"Sounding121msMovesBy30", 122, 50, 910000},
                      RestrikeCase{"StruckAgain119msAfterMoves", 400, 118, 3000000},
                      RestrikeCase{"StruckAgain120msAfterUnchanged", 400, 119, 3999990}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Track, AddNoteShortensOverlappedNotesOfTheKey) {
    Track track(0);
    track.AddNote(Note(60, 0, 500));
    track.AddNote(Note(62, 100, 500));
    track.AddNote(Note(60, 200, 100));
    // The key returns after 200 ms, so the first note is cut to 199. Key 62 overlaps as well but
    // is another key.
    EXPECT_EQ(track.notes[0].sounding, 199);
    EXPECT_EQ(track.notes[1].sounding, 500);
    track.AddNote(Note(60, 200, 100));
    // A restrike at the same start would give 0 - 1; the lower limit keeps 1 ms.
    EXPECT_EQ(track.notes[2].sounding, 1);
}

// The look back reaches the 18 notes before the new one, and a note that ends just where the
// new one of its key starts is shortened too.
TEST(Track, AddNoteLooksBackEighteenNotesAndAtTheExactEnd) {
    // With 17 notes between, the new note has index 18 and the look back runs down to index 0.
    // With 18 between it stops at index 1, and the first note keeps its 10000 ms.
    for (const auto& [between, shortened] : {std::pair{17, true}, {18, false}}) {
        Track track(0);
        track.AddNote(Note(60, 0, 10000));
        // These keys run upwards from 62 without repeating, so the final note on key 60 can
        // shorten none but the first.
        for (int i = 0; i < between; ++i)
            track.AddNote(Note(static_cast<std::uint8_t>(62 + i), 10 * i, 50));
        track.AddNote(Note(60, 1000, 100));
        EXPECT_EQ(track.notes[0].sounding, shortened ? 999 : 10000) << between;
    }
    Track touching(0);
    touching.AddNote(Note(60, 0, 200));
    touching.AddNote(Note(60, 200, 100));
    EXPECT_EQ(touching.notes[0].sounding, 199);
    // Starting 101 ms after a note that sounds 100 ms is no overlap, so nothing is cut.
    touching.AddNote(Note(60, 301, 100));
    EXPECT_EQ(touching.notes[1].sounding, 100);
}

// A copy holds the notes, the points, the channel and a part of its own.
TEST(Track, ACopyHoldsEverythingAndAPartOfItsOwn) {
    Track source(4);
    source.AddNote(Note(60, 0, 480));
    source.points.push_back({1, 7, 100});
    MU::Part part;
    source.SetPart(part);
    Track copy(0);
    copy = source;
    ASSERT_EQ(copy.notes.size(), 1u);
    EXPECT_EQ(copy.notes[0].key, 60);
    ASSERT_EQ(copy.points.size(), 1u);
    EXPECT_EQ(copy.channel, 4);
    ASSERT_NE(copy.GetPart(), nullptr);
    // The copy owns a clone of the part; a shared pointer value would mean two owners.
    EXPECT_NE(copy.GetPart(), source.GetPart());
    const Track& same = copy;
    copy = same;
    EXPECT_EQ(copy.notes.size(), 1u);
    const Track constructed(source);
    EXPECT_EQ(constructed.notes.size(), 1u);
    EXPECT_NE(constructed.GetPart(), source.GetPart());
}

// Notes by start and points by time, each in the order added where their times are equal:
// enough of them that a sort which is not stable would mix them up.
TEST(Track, SortKeepsTheOrderOfEqualTimes) {
    Track track(0);
    for (int i = 0; i < 120; ++i) {
        // Notes go in directly, since AddNote would shorten repeated keys. The 120 notes share
        // five start times, 24 to each.
        track.notes.push_back(
            Note(static_cast<std::uint8_t>(20 + i % 80), 1000 - 100 * (i % 5), 50));
        // The velocity records the insertion index, which lets the loop below check the order
        // among equal starts; the points use their value in the same way.
        track.notes.back().velocity = static_cast<std::uint8_t>(i);
        track.points.push_back({1, i, 700 - 100 * (i % 3)});
    }
    track.Sort();
    for (std::size_t i = 1; i < track.notes.size(); ++i) {
        ASSERT_LE(track.notes[i - 1].start, track.notes[i].start) << i;
        if (track.notes[i - 1].start == track.notes[i].start) {
            EXPECT_LT(track.notes[i - 1].velocity, track.notes[i].velocity) << i;
        }
    }
    for (std::size_t i = 1; i < track.points.size(); ++i) {
        ASSERT_LE(track.points[i - 1].time, track.points[i].time) << i;
        if (track.points[i - 1].time == track.points[i].time) {
            EXPECT_LT(track.points[i - 1].value, track.points[i].value) << i;
        }
    }
}

TEST(TrackSystem, AppendRenumbersChannelZeroByPosition) {
    TrackSystem first;
    first.Add(Track(5));
    TrackSystem other;
    other.Add(Track(0));
    other.Add(Track(9));
    other.Add(Track(0));
    MU::Part part;
    other[0].SetPart(part);
    first.Append(other);
    ASSERT_EQ(first.GetCount(), 4);
    // The position counts from the start of the combined system: the other's first track lands at
    // index 1 and its last at index 3. Channel 9 is not 0 and stays.
    EXPECT_EQ(first[1].channel, 1);
    // The part's channel has to follow the track's.
    EXPECT_EQ(first[1].GetPart()->channel, 1);
    EXPECT_EQ(first[2].channel, 9);
    EXPECT_EQ(first[3].channel, 3);
}

TEST(TrackSystem, Texts) {
    TrackSystem system;
    system.name = "Tune";
    Track track(3);
    track.AddNote(Note(60, 0, 480));
    track.AddNote(Note(64, 480, 480));
    system.Add(track);
    system.Add(Track(4));
    MU::ChordSequence chords(MU::PitchName(0));
    chords.Add(MU::TimedChord(MU::PitchName(0), 145, MU::Duration(1, 1)));
    system.SetChordSequence(chords);
    const std::string text = system.ToText().GetStr();
    // Nothing separates the chords' text from the name. A track without notes shows two blanks
    // before chann, one from the heading and one from the channel label.
    EXPECT_EQ(text, "Ch=3,4  C=1/1_0TuneTrack: C5/80/480  E5/80/480 chann=3, Track:  chann=4");
}

} // namespace
