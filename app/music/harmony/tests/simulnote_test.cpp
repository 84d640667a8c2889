/*
 * Checks notes struck together: how pitches are collected, compared and stored, and when each one
 * starts once the chord is put on a track. Nearly all tests begin with Triad, a quarter-note C
 * major chord with a timing offset of 1, and read the notes that a RecordingTrack collected.
 * Playing starts from the track's cursor, shifts by the offset, spreads the pitches from low to
 * high and leaves the cursor at the end of the last one. A rest adds no note but still moves the
 * cursor.
 */
#include "app/music/harmony/simulnote.h"

#include "app/core/data/databuffer.h"
#include "app/music/harmony/tests/harmonytesthelpers.h"
#include "app/music/harmony/timedchord.h"
#include "app/music/model/interval.h"
#include "app/music/model/performancetiming.h"
#include "app/music/model/tests/musictesthelpers.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using harmony_testing::FirstBytes;
using MU::Duration;
using MU::Pitch;
using MU::SimulNote;
using music_testing::RecordingTrack;
using music_testing::Text;

const MU::PerformanceTiming kTiming(MU::Timing(), {8, 0});

// A velocity of 0 makes the chord a rest.
SimulNote Triad(std::int32_t velocity = 50) {
    SimulNote chord(Duration(1, 4));
    chord.velocity = velocity;
    chord.timingRecord.timingOffset = 1;
    // Out of order and with 48 twice, so that every test using the chord also relies on AddPitch
    // sorting and dropping the second C4.
    for (std::int32_t key : {55, 48, 52, 48})
        chord.AddPitch(Pitch(key));
    return chord;
}

TEST(SimulNote, AddPitchSortsAndSkipsEqualPitches) {
    SimulNote chord = Triad();
    EXPECT_EQ(Text(chord.chord.ToText()), "C4.E4.G4");
    EXPECT_EQ(Text(chord.GetLowestPitch().ToText()), "C4");
    EXPECT_EQ(Text(chord.GetHighestPitch().ToText()), "G4");
    // The pitches come first in the text, so a chord without them begins at the semicolon.
    EXPECT_EQ(Text(SimulNote(Duration(1, 4)).ToText()).substr(0, 1), ";");
    EXPECT_EQ(Text(chord.ToText()).substr(0, 9), "C4.E4.G4;");
    EXPECT_EQ(Text(chord.ToText()).substr(Text(chord.ToText()).size() - 3), "_50");
}

TEST(SimulNote, MeanPitchAndRests) {
    SimulNote chord(Duration(1, 4));
    for (std::int32_t key : {60, 64, 67})
        chord.AddPitch(Pitch(key));
    // The mean is cut, not rounded: (60 + 64 + 67) / 3 is 63.67 and gives 63, Eb5. GetKey returns
    // the same number.
    EXPECT_EQ(Text(chord.GetMeanPitch().ToText()), "Eb5");
    EXPECT_EQ(chord.GetKey(), 63);
    // Silence alone makes a rest, although the pitches are still there; the last line shows that
    // having no pitches does so too.
    chord.velocity = 0;
    EXPECT_TRUE(chord.IsRest());
    EXPECT_EQ(chord.GetKey(), -1);
    EXPECT_TRUE(SimulNote(Duration(1, 4)).IsRest());
}

TEST(SimulNote, EqualsAndContinuesInto) {
    SimulNote a = Triad();
    const SimulNote b = Triad();
    EXPECT_TRUE(a.Equals(b));
    // Being equal is not enough: the first chord needs its articulation set to 2, while the second
    // keeps its own.
    EXPECT_FALSE(a.ContinuesInto(&b));
    a.articulation = 2;
    EXPECT_TRUE(a.ContinuesInto(&b));
    EXPECT_FALSE(a.ContinuesInto(nullptr));
    // Has the same length as the chord, so the comparison has to fail on the kind of object.
    const MU::TimedChord other(MU::PitchName(0), 145, Duration(1, 4));
    EXPECT_FALSE(a.Equals(other));
}

TEST(SimulNote, EvenAnUnrolledChordIsSpreadByAMillisecond) {
    RecordingTrack track;
    SimulNote chord = Triad();
    chord.marks = 1; // pedal on the last pitch only
    chord.AddToTrack(track, nullptr, kTiming, MU::BeatIndex());
    ASSERT_EQ(track.notes.size(), 3u);
    EXPECT_EQ(track.notes[0].key, 48);
    EXPECT_EQ(track.notes[1].start, track.notes[0].start + 1);
    // Each later start is paid for with a shorter length, so all the pitches end together.
    EXPECT_EQ(track.notes[1].length, track.notes[0].length - 1);
    EXPECT_EQ(track.notes[2].start, track.notes[0].start + 2);
    EXPECT_EQ(track.notes[0].pedal, 0);
    EXPECT_EQ(track.notes[2].pedal, 1);
    // The last pitch starts at 2, its place in the spread, plus 1, the offset; adding its length
    // gives the end of the chord.
    EXPECT_EQ(track.GetCursor(), 2 + track.notes[2].length + 1);
}

TEST(SimulNote, RolledChordAndRest) {
    RecordingTrack track;
    SimulNote chord = Triad();
    // The roll adds 18 ms a pitch to the usual 1 ms, so the delays are 19 and 2 * 19 = 38.
    chord.marks = 0x20;
    chord.AddToTrack(track, nullptr, kTiming, MU::BeatIndex());
    ASSERT_EQ(track.notes.size(), 3u);
    EXPECT_EQ(track.notes[1].start - track.notes[0].start, 19);
    EXPECT_EQ(track.notes[2].start - track.notes[0].start, 38);
    RecordingTrack restTrack;
    Triad(0).AddToTrack(restTrack, nullptr, kTiming, MU::BeatIndex());
    EXPECT_TRUE(restTrack.notes.empty());
    // The full quarter note, without the offset of 1 that a sounding chord would add.
    EXPECT_EQ(restTrack.GetCursor(), Duration(1, 4).ToMilliseconds(kTiming.timing));
}

// A roll delays a pitch only while the delay is shorter than the pitch sounds: a pitch the
// roll would reach no sooner than its end starts with the chord.
TEST(SimulNote, ARollDelaysOnlyPitchesThatStillSound) {
    // A pitch sounds for slightly less than its written length, so at 21 ms a delay of 19 is
    // already too long and all three start at 1. At 22 ms the second pitch may wait, 1 + 19 = 20,
    // but the third would need 38 and starts with the chord.
    const struct {
        const char* name;
        Duration length; // 1/1920 is 1 ms
        std::vector<std::int32_t> starts;
    } cases[] = {
        {"SoundingAsLongAsTheDelay", {21, 1920}, {1, 1, 1}},
        {"SoundingLongerThanTheDelay", {22, 1920}, {1, 20, 1}},
    };
    for (const auto& c : cases) {
        SimulNote chord = Triad();
        // Both lengths are set, to keep the played one from staying a quarter note.
        chord.writtenLength = chord.playedLength = c.length;
        chord.marks = 0x20; // 18 ms between the pitches, plus 1
        RecordingTrack track;
        chord.AddToTrack(track, nullptr, kTiming, MU::BeatIndex());
        std::vector<std::int32_t> starts;
        for (const MU::MidiNote& note : track.notes)
            starts.push_back(note.start);
        EXPECT_EQ(starts, c.starts) << c.name;
    }
}

// A chord played early starts at 0 when the cursor is exactly as far in as the offset, on the
// cursor when it is less far, and the offset before it when it is further in.
TEST(SimulNote, AnEarlyChordStartsNoEarlierThanTheTrack) {
    // With an offset of -5, cursor 5 gives 0 and cursor 6 gives 1. Cursor 4 would give -1, so the
    // offset is dropped and the chord starts at 4.
    for (const auto& [cursor, start] : {std::pair{5, 0}, std::pair{4, 4}, std::pair{6, 1}}) {
        SimulNote chord = Triad();
        chord.timingRecord.timingOffset = -5;
        RecordingTrack track;
        track.SetCursor(cursor);
        chord.AddToTrack(track, nullptr, kTiming, MU::BeatIndex());
        ASSERT_FALSE(track.notes.empty());
        EXPECT_EQ(track.notes[0].start, start) << "cursor " << cursor;
    }
}

// The chord has no pitches of its own, only a root and a code: A minor in octave 5 becomes 69, 69
// + 3 and 69 + 7, at velocity 50.
TEST(SimulNote, TimedChordSoundsTheClosePositionInOctaveFive) {
    RecordingTrack track;
    MU::TimedChord(MU::PitchName(9), 137, Duration(1, 2))
        .AddToTrack(track, nullptr, kTiming, MU::BeatIndex());
    ASSERT_EQ(track.notes.size(), 3u);
    EXPECT_EQ(track.notes[0].key, 69);
    EXPECT_EQ(track.notes[1].key, 72);
    EXPECT_EQ(track.notes[2].key, 76);
    EXPECT_EQ(track.notes[0].velocity, 50);
}

TEST(SimulNote, RecordRoundTrips) {
    SimulNote written = Triad(77);
    DataBuffer buffer;
    written.Write(buffer, 18);
    buffer.Rewind();
    // Begins with another length and no pitches, so equal texts can only come from the record.
    SimulNote read(Duration(1, 8));
    ASSERT_TRUE(read.Read(buffer, 18));
    EXPECT_EQ(Text(read.ToText()), Text(written.ToText()));
}

// The rhythmic atom's part, then the chord's: a record cut anywhere is refused.
TEST(SimulNote, EveryCutShortRecordIsRefused) {
    DataBuffer written;
    Triad(77).Write(written, 18);
    // Taken from the buffer, so the loop still covers every cut if the record's size changes.
    const std::int32_t whole = written.GetDataLength();
    for (std::int32_t bytes = 0; bytes <= whole; ++bytes) {
        DataBuffer cut = FirstBytes(written, bytes);
        SimulNote read(Duration(1, 8));
        EXPECT_EQ(read.Read(cut, 18), bytes == whole) << bytes;
    }
}

} // namespace
