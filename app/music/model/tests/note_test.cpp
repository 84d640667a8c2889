/*
 * Checks how notes, rests and drum notes print, compare, are stored and are rendered, and how a
 * voice measures its melody. Rendering goes from an atom through AddToTrack to a recording track:
 * the articulation shapes the sounding length, the timing offset shifts the start, and the cursor
 * moves on by the note's time. A note without a stored offset can draw one from the global random
 * generator, so repeatable results need a fixed offset or a seeded generator. The last tests query
 * a voice for extremes, intervals, step pairs and triples up to its edges.
 */
#include "app/music/model/note.h"

#include "app/core/data/databuffer.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/music/model/drumnote.h"
#include "app/music/model/interval.h"
#include "app/music/model/midinote.h"
#include "app/music/model/notevector.h"
#include "app/music/model/performancetiming.h"
#include "app/music/model/rest.h"
#include "app/music/model/tests/musictesthelpers.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using MU::BeatIndex;
using MU::Duration;
using MU::MidiNote;
using MU::Note;
using MU::PerformanceTiming;
using MU::Pitch;
using MU::RhythmicAtom;
using MU::Timing;
using music_testing::CaseName;
using music_testing::RecordingTrack;
using music_testing::Text;

// The program's generator, seeded, for the tests of this file.
class SeededGenerator {
public:
    // The global pointer refers to this object's own member, so the object must outlive the
    // rendering that draws from it. The destructor sets the pointer to null instead of restoring
    // an earlier one, so two of these must not overlap: the inner one would take the generator
    // away from the outer.
    explicit SeededGenerator(std::int32_t seed) : generator(seed) {
        RandomGenerator::SetGlobal(&generator);
    }
    ~SeededGenerator() { RandomGenerator::SetGlobal(nullptr); }

private:
    RandomGenerator generator;
};

// Timing() is 4/4 at 125 quarters a minute, so a quarter lasts 480 ms, an eighth 240 ms and a
// whole note 1920 ms.
const PerformanceTiming kTuneTiming(Timing(), {8, 0});

Note Fixed(std::int32_t absolute, Duration length, std::int32_t velocity = 50) {
    Note note(Pitch(absolute), length, velocity);
    // A non-zero offset keeps rendering from drawing a random one. It starts the note 1 ms after
    // the cursor and shortens it by the same 1 ms.
    note.timingRecord.timingOffset = 1;
    return note;
}

struct ArticulationCase {
    const char* name;
    std::int32_t articulation;
    std::uint32_t t;
    bool connects;
    std::uint32_t sounding;
};

class ArticulatedLength : public ::testing::TestWithParam<ArticulationCase> {};

TEST_P(ArticulatedLength, TruncatesTheProductsOfTheNearestDoubles) {
    EXPECT_EQ(
        RhythmicAtom::ArticulatedLength(GetParam().articulation, GetParam().t, GetParam().connects),
        GetParam().sounding);
}

// Staccato keeps 40 percent, 400 of 1000 ms, but has a least length, so 200 ms gives 120 and not
// 80. A connecting legato of 200 ms would grow by 15 percent to 230, but the product in doubles
// falls just short and is truncated to 229; rounding would break this case.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArticulatedLength,
    ::testing::Values(ArticulationCase{"StaccatoOf1000", 8, 1000, false, 400},
                      ArticulationCase{"StaccatoOf200", 8, 200, false, 120},
                      ArticulationCase{"StaccatoOf100", 8, 100, false, 99},
                      ArticulationCase{"StaccatissimoOf2000", 9, 2000, false, 200},
                      ArticulationCase{"PercussiveOf400", 7, 400, false, 200},
                      ArticulationCase{"PortatoOf2000", 4, 2000, false, 1870},
                      ArticulationCase{"LegatoConnecting", 1, 1000, true, 1100},
                      ArticulationCase{"LegatoAlone", 1, 1000, false, 999},
                      ArticulationCase{"LegatoOf200Truncates", 1, 200, true, 229},
                      ArticulationCase{"ShortenedFiveOf1000", 5, 1000, false, 850},
                      ArticulationCase{"ShortenedSixOf1000", 6, 1000, false, 700},
                      ArticulationCase{"Ordinary", 3, 480, false, 479},
                      // Short notes keep a millisecond of silence whatever the articulation's
                      // least length.
                      ArticulationCase{"PercussiveOf100", 7, 100, false, 99},
                      ArticulationCase{"StaccatissimoOf80", 9, 80, false, 79}),
    CaseName());

TEST(Note, DefaultNotePrintsAndRendersSilent) {
    const Note note;
    // The default pitch is undefined: it has no key and goes to the track as the silent value 126
    // with velocity 0. The note is still sent, so a track can hold notes that do not sound.
    EXPECT_EQ(Text(note.ToText()), "r0_0/4v50");
    EXPECT_FALSE(note.IsRest());
    EXPECT_EQ(note.GetKey(), -1);
    RecordingTrack track;
    note.AddToTrack(track, nullptr, kTuneTiming, BeatIndex());
    ASSERT_EQ(track.notes.size(), 1u);
    EXPECT_EQ(track.notes[0].key, 126);
    EXPECT_EQ(track.notes[0].velocity, 0);
}

TEST(Note, TextsOfNotesRestsAndDrums) {
    Note played(Pitch(60), {1, 2}, 64);
    played.marks = 1;
    played.playedLength = Duration(3, 8);
    EXPECT_EQ(Text(played.ToText()), "C5_1/2v64ped^3/8");
    EXPECT_EQ(Text(Note(Pitch(61), {1, 4}).ToText()), "C#5_1/4v50");
    EXPECT_EQ(Text(MU::Rest({1, 4}).ToText()), "R:1/4");
    EXPECT_EQ(Text(MU::DrumNote(36, {1, 8}, 90).ToText()), "1/8(90)");
    RhythmicAtom atom(5, {1, 4});
    atom.articulation = 8;
    atom.marks = 4;
    EXPECT_EQ(Text(atom.ToText()), "1/4Staccpedchng");
    atom.articulation = 2;
    EXPECT_EQ(Text(atom.GetArticulationText()), "?ARTICUL?");
    MidiNote midi;
    midi.key = 60;
    midi.velocity = 100;
    midi.length = 480;
    for (const auto& [pedal, text] :
         {std::pair{0, "C5/100/480"}, std::pair{1, "C5/100/480+p"}, std::pair{2, "C5/100/480-+p"},
          std::pair{3, "C5/100/480-p"}, std::pair{4, "C5/100/480"}}) {
        midi.pedal = pedal;
        EXPECT_EQ(Text(midi.ToText()), text) << "pedal " << pedal;
    }
}

TEST(Note, CopiesOfInvalidPitchesAreSilent) {
    const Note high(Pitch(127), {1, 4});
    // Copying replaces the pitch 127, which is out of range, by the silent value 126 and drops the
    // velocity to 0, so a copy can differ from its source.
    const Note copy(high);
    EXPECT_EQ(copy.velocity, 0);
    EXPECT_EQ(copy.pitch.GetAbsolute(), 126);
    Note assigned;
    assigned = Note(Pitch(60), {1, 4}, 70);
    EXPECT_EQ(assigned.velocity, 70);
    EXPECT_TRUE(assigned.IsBelow(Pitch(61)));
    // Equality goes by the pitch: neither the shorter length nor the other velocity matters here.
    EXPECT_TRUE(assigned.Equals(Note(Pitch(60), {1, 8})));
    EXPECT_FALSE(assigned.Equals(MU::Rest({1, 4})));
}

TEST(Note, RenderingAtTheTuneTempo) {
    RecordingTrack track;
    Note loud = Fixed(60, {1, 4}, 200);
    loud.AddToTrack(track, nullptr, kTuneTiming, BeatIndex());
    MU::Rest({1, 4}).AddToTrack(track, nullptr, kTuneTiming, BeatIndex(1, {0, 1}));
    Note staccato = Fixed(64, {1, 8});
    staccato.articulation = 8;
    staccato.AddToTrack(track, nullptr, kTuneTiming, BeatIndex(2, {0, 1}));
    // The rest moves the cursor without adding a note. The offset of 1 ms shifts a start and comes
    // off both lengths, so the quarter has 479 and sounds 478, but the cursor ignores it. The
    // staccato eighth starts at 480 + 480 + 1, sounds its least 120 ms less 1, and leaves the
    // cursor at 960 + 240.
    ASSERT_EQ(track.notes.size(), 2u);
    EXPECT_EQ(track.notes[0].velocity, 127);
    EXPECT_EQ(track.notes[0].start, 1);
    EXPECT_EQ(track.notes[0].length, 479);
    EXPECT_EQ(track.notes[0].sounding, 478);
    EXPECT_EQ(track.notes[1].start, 961);
    EXPECT_EQ(track.notes[1].sounding, 119);
    EXPECT_EQ(track.GetCursor(), 1200);
}

TEST(Note, AGraceNoteTakesItsLengthFromTheMainNote) {
    // A quarter gives up 1/32 to the grace note; a note as short as 1/32 gives up half, so
    // something is left for the main note.
    const struct {
        Duration played;
        const char* grace;
        const char* main;
    } cases[] = {{{1, 4}, "1/32", "7/32"}, {{1, 32}, "1/64", "1/64"}};
    for (const auto& c : cases) {
        Note note = Fixed(62, c.played);
        note.ornament = RhythmicAtom::kGraceNote;
        EXPECT_EQ(Text(note.GetGraceLength().ToText()), c.grace);
        EXPECT_EQ(Text((c.played - note.GetGraceLength()).ToText()), c.main);
    }
    RecordingTrack track;
    Note note = Fixed(62, {1, 4});
    note.ornament = RhythmicAtom::kGraceNote;
    note.AddToTrack(track, nullptr, kTuneTiming, BeatIndex());
    // One note renders as two: the grace note a semitone below for 60 ms, then the main note at 60
    // + 1. The cursor still ends at 480, since the grace time is taken out of the quarter.
    ASSERT_EQ(track.notes.size(), 2u);
    EXPECT_EQ(track.notes[0].key, 61);
    EXPECT_EQ(track.notes[0].length, 59); // 1/32 is 60 ms, less the offset
    EXPECT_EQ(track.notes[1].key, 62);
    EXPECT_EQ(track.notes[1].start, 61);
    EXPECT_EQ(track.GetCursor(), 480);
    Note rest = note;
    rest.velocity = 0;
    EXPECT_EQ(Text(rest.GetGraceLength().ToText()), "0/4");
}

std::vector<std::int32_t> Starts(std::int32_t seed) {
    SeededGenerator generator(seed);
    RecordingTrack track;
    for (int i = 0; i < 40; ++i)
        Note(Pitch(60 + i % 5), {1, 8}).AddToTrack(track, nullptr, kTuneTiming, BeatIndex());
    std::vector<std::int32_t> starts;
    // Eighths fall 240 ms apart and starts.size() is the index of the note being handled, so the
    // subtraction leaves the drawn offset by itself. This works because the offset does not push
    // the cursor off its grid.
    for (const MidiNote& note : track.notes)
        starts.push_back(note.start - 240 * static_cast<std::int32_t>(starts.size()));
    return starts;
}

// Without a stored offset every note draws -1, 0 or +1 ms twice: once for its length, once for
// its start.
TEST(Note, ARandomStartOffsetIsMinusOneZeroOrPlusOne) {
    SeededGenerator generator(4711);
    std::set<std::int32_t> lengthOffsets, startOffsets;
    for (int i = 0; i < 60; ++i) {
        RecordingTrack track;
        // Leaves room before the cursor for an offset of -1; at cursor 0 a note cannot start any
        // earlier and -1 would not show.
        track.SetCursor(100);
        Note(Pitch(60), {1, 4}).AddToTrack(track, nullptr, kTuneTiming, BeatIndex());
        ASSERT_EQ(track.notes.size(), 1u);
        lengthOffsets.insert(480 - track.notes[0].length);
        startOffsets.insert(track.notes[0].start - 100);
    }
    EXPECT_EQ(lengthOffsets, (std::set<std::int32_t>{-1, 0, 1}));
    EXPECT_EQ(startOffsets, (std::set<std::int32_t>{-1, 0, 1}));
}

// A note no longer than its start offset is sent silent (velocity 0, length 0); one
// millisecond longer it sounds.
TEST(Note, ANoteNoLongerThanItsOffsetIsSentSilent) {
    // The rendered length is the note's time less the offset: 2 - 1 leaves 1 ms, 1 - 1 leaves 0,
    // and 1 - 2 would be negative and is held at 0.
    const struct {
        const char* name;
        Duration length; // 1/1920 is 1 ms at the tune tempo
        std::int8_t offset;
        std::uint8_t velocity;
        std::int32_t midiLength;
    } cases[] = {
        {"OneLonger", {2, 1920}, 1, 50, 1},
        {"AsLong", {1, 1920}, 1, 0, 0},
        {"Shorter", {1, 1920}, 2, 0, 0},
    };
    for (const auto& c : cases) {
        RecordingTrack track;
        Note note(Pitch(60), c.length);
        note.timingRecord.timingOffset = c.offset;
        note.AddToTrack(track, nullptr, kTuneTiming, BeatIndex());
        ASSERT_EQ(track.notes.size(), 1u) << c.name;
        EXPECT_EQ(track.notes[0].velocity, c.velocity) << c.name;
        EXPECT_EQ(track.notes[0].length, c.midiLength) << c.name;
    }
}

// A note that would not move the cursor moves it by 1 ms. Without an offset it starts on the
// cursor; played early, it starts one millisecond before the end of its stretched length.
TEST(Note, ANoteOfNoLengthAdvancesTheCursorByOneMillisecond) {
    // Early, 0 less -5 stretches the length to 5 ms, so the start is 100 + 5 - 1, while the cursor
    // moves by 1. Late, the start at 103 takes the cursor along.
    const struct {
        const char* name;
        std::int8_t offset;
        std::int32_t start, cursor;
    } cases[] = {
        {"NoOffset", 0, 100, 101},
        {"Early", -5, 104, 101},
        {"Late", 3, 103, 103},
    };
    for (const auto& c : cases) {
        RecordingTrack track;
        track.SetCursor(100);
        Note note(Pitch(60), {0, 4});
        note.timingRecord.timingOffset = c.offset;
        note.AddToTrack(track, nullptr, kTuneTiming, BeatIndex());
        ASSERT_EQ(track.notes.size(), 1u) << c.name;
        EXPECT_EQ(track.notes[0].start, c.start) << c.name;
        EXPECT_EQ(track.GetCursor(), c.cursor) << c.name;
    }
}

TEST(Note, ASeededGeneratorGivesTheSameStartOffsetsTwice) {
    const std::vector<std::int32_t> first = Starts(4711);
    EXPECT_EQ(first, Starts(4711));
    EXPECT_NE(first, Starts(815));
    // Rules out a generator that yields one constant offset, which the equality above would also
    // accept.
    EXPECT_NE(std::count(first.begin(), first.end(), first.front()), 40);
}

TEST(Note, LegatoConnectsIntoAnotherPitch) {
    Note legato = Fixed(60, {1, 4});
    legato.articulation = 1;
    const Note next = Fixed(62, {1, 4});
    Note graced = next;
    graced.ornament = RhythmicAtom::kGraceNote;
    EXPECT_TRUE(legato.ConnectsTo(&next));
    // A grace note on the next note breaks the connection, and so does a null next, the end of the
    // voice.
    EXPECT_FALSE(legato.ConnectsTo(&graced));
    EXPECT_FALSE(legato.ConnectsTo(nullptr));
    RecordingTrack track;
    legato.AddToTrack(track, &next, kTuneTiming, BeatIndex());
    // 480 ms plus 480 · 0.15 (71 ms once truncated), less the 1 ms offset.
    EXPECT_EQ(track.notes[0].sounding, 480 + 71 - 1);
    Note tied = Fixed(60, {1, 4});
    // Articulation 2 works the other way round: it continues into the same pitch and not into
    // another.
    tied.articulation = 2;
    EXPECT_TRUE(tied.ContinuesInto(&legato));
    EXPECT_FALSE(tied.ContinuesInto(&next));
}

TEST(Note, ADrumNoteHasNoRandomStart) {
    // With a generator installed, a random draw could take effect, yet the starts must follow from
    // the stored -5: cursor 0 allows nothing earlier, and 1000 gives 995. Playing 5 ms early adds
    // 5 to the length, so the end stays at 1480.
    SeededGenerator generator(99);
    RecordingTrack track;
    MU::DrumNote kick(36, {1, 4}, 100);
    kick.timingRecord.timingOffset = -5;
    kick.AddToTrack(track, nullptr, kTuneTiming, BeatIndex());
    track.SetCursor(1000);
    kick.AddToTrack(track, nullptr, kTuneTiming, BeatIndex());
    ASSERT_EQ(track.notes.size(), 2u);
    EXPECT_EQ(track.notes[0].key, 36);
    EXPECT_EQ(track.notes[0].start, 0);
    EXPECT_EQ(track.notes[1].start, 995);
    EXPECT_EQ(track.notes[1].length, 485);
}

// A drum note runs legato into nothing: it sounds its length less 1 ms, like an ordinary one.
TEST(Note, ALegatoDrumNoteDoesNotConnect) {
    RecordingTrack track;
    MU::DrumNote kick(36, {1, 4}, 100);
    kick.articulation = 1;
    kick.timingRecord.timingOffset = -5;
    kick.AddToTrack(track, nullptr, kTuneTiming, BeatIndex());
    ASSERT_EQ(track.notes.size(), 1u);
    EXPECT_EQ(track.notes[0].sounding, 480 - 1 + 5);
}

// A drum note played early starts at 0 when the cursor is exactly as far in as the offset, on
// the cursor when it is less far, and the offset before it when it is further in.
TEST(Note, AnEarlyDrumNoteStartsNoEarlierThanTheTrack) {
    for (const auto& [cursor, start] : {std::pair{5, 0}, std::pair{4, 4}, std::pair{6, 1}}) {
        RecordingTrack track;
        track.SetCursor(cursor);
        MU::DrumNote kick(36, {1, 4}, 100);
        kick.timingRecord.timingOffset = -5;
        kick.AddToTrack(track, nullptr, kTuneTiming, BeatIndex());
        ASSERT_EQ(track.notes.size(), 1u);
        EXPECT_EQ(track.notes[0].start, start) << "cursor " << cursor;
    }
}

// The key of a note: its absolute value from C0 (0) to 125; -1 for the silent value 126 and
// for an undefined pitch.
TEST(Note, KeysFromTheLowestToTheHighestPitch) {
    for (const auto& [absolute, key] :
         {std::pair{0, 0}, std::pair{60, 60}, std::pair{125, 125}, std::pair{126, -1}})
        EXPECT_EQ(Note(Pitch(absolute), {1, 4}).GetKey(), key) << absolute;
    EXPECT_EQ(Note(Pitch(), {1, 4}).GetKey(), -1);
}

// A note played early starts before the cursor as far as the track's start allows: exactly
// at 0 when the cursor is as far in as the offset, on the cursor when it is less far.
TEST(Note, AnEarlyNoteStartsNoEarlierThanTheTrack) {
    for (const auto& [cursor, start] : {std::pair{5, 0}, std::pair{4, 4}, std::pair{6, 1}}) {
        RecordingTrack track;
        track.SetCursor(cursor);
        Note note = Fixed(60, {1, 4});
        note.timingRecord.timingOffset = -5;
        note.AddToTrack(track, nullptr, kTuneTiming, BeatIndex());
        ASSERT_EQ(track.notes.size(), 1u);
        EXPECT_EQ(track.notes[0].start, start) << "cursor " << cursor;
    }
}

TEST(Note, RecordsOfEveryVersionRoundTrip) {
    for (std::int32_t version : {12, 13, 18}) {
        Note note(Pitch(66), {3, 8}, 90);
        note.articulation = 8;
        note.marks = 2;
        note.ornament = 6;
        note.timingRecord.timingOffset = -3;
        note.tempoPercent = 20;
        DataBuffer buffer;
        note.Write(buffer, version);
        buffer.Rewind();
        Note read;
        ASSERT_TRUE(read.Read(buffer, version)) << version;
        // Below version 13 the played length is not stored: the reader's own stays.
        EXPECT_EQ(Text(read.ToText()), version < 13 ? "F#5_3/8v90pedup^0/4" : "F#5_3/8v90pedup")
            << version;
        EXPECT_EQ(read.articulation, 8);
        EXPECT_EQ(read.ornament, 6);
        EXPECT_EQ(read.timingRecord.timingOffset, -3);
        EXPECT_EQ(read.tempoPercent, 20);
        // The reader must use up exactly the bytes written for that version; a leftover would
        // shift whatever record follows.
        EXPECT_EQ(buffer.Available(), 0) << version;
    }
}

TEST(Note, ABadKindOrPitchNameIsRefused) {
    DataBuffer buffer;
    buffer.WriteByte(11);
    buffer.Rewind();
    MU::Rest rest({1, 4});
    EXPECT_FALSE(rest.Read(buffer, 13));
    Note note(Pitch(60), {1, 4});
    DataBuffer record;
    note.Write(record, 13);
    // The offset counts back from the end of a version 13 record, so a field added behind this
    // byte moves it and the 7 must follow. The rest of the record stays valid, which leaves the
    // pitch as the reason for the refusal.
    record.SetPosition(4 + record.GetDataLength() - 7); // the pitch's step byte
    record.WriteByte(40);
    record.Rewind();
    Note read;
    EXPECT_FALSE(read.Read(record, 13));
    EXPECT_EQ(read.GetKey(), -1);
}

TEST(NoteVector, MelodicMeasures) {
    MU::NoteVector notes;
    for (std::int32_t p : {60, 64, 62, 67})
        notes.Add(Note(Pitch(p), {1, 4}));
    // Silencing E5 takes it out of the search for sounding notes but not out of the pitch windows
    // below, which still list it.
    notes[1].velocity = 0;
    Pitch high, low;
    std::int32_t highIndex = 0, lowIndex = 0;
    notes.FindExtremes(high, highIndex, low, lowIndex);
    EXPECT_EQ(highIndex, 3);
    EXPECT_EQ(lowIndex, 0);
    EXPECT_EQ(notes.NextSounding(1), 2);
    // The number counts steps from zero, so a fourth is 3. Index 1 is silent, so the interval is
    // measured from the next sounding note, D5 at index 2.
    EXPECT_EQ(notes.GetIntervalAfter(1).number, 3); // D5 to G5, a fourth
    EXPECT_EQ(notes.GetStepPair(2).GetSpan(), 5);
    EXPECT_EQ(notes.GetStepPair(3).GetSpan(), 0);
    EXPECT_EQ(notes.CountPitch(Pitch(62)), 1);
    EXPECT_FALSE(notes.ContainsPitch(Pitch(63)));
    // A window needs four notes from its index on; with four notes in the voice, index 1 has three
    // left and gives an empty list until the fifth note is added.
    EXPECT_EQ(Text(notes.GetWindowPitches(0).ToText()), "C5, E5, D5, G5");
    EXPECT_EQ(notes.GetWindowPitches(1).GetCount(), 0);
    notes.Add(Note(Pitch(69), {1, 4}));
    EXPECT_EQ(Text(notes.GetWindowPitches(1).ToText()), "E5, D5, G5, A5");

    MU::NoteVector two;
    two.Add(Note(Pitch(60), {1, 4}));
    two.Add(Note(Pitch(62), {1, 4}));
    const MU::PitchTriple triple = two.GetTriple(0);
    EXPECT_EQ(Text(triple.first.ToText()) + Text(triple.second.ToText()) +
                  Text(triple.third.ToText()),
              "C5D5D5");
    MU::NoteVector silent;
    silent.Add(Note());
    // The indexes still hold 3 and 0 from above, so -1 shows that a voice without a sounding note
    // overwrites them.
    silent.FindExtremes(high, highIndex, low, lowIndex);
    EXPECT_EQ(highIndex, -1);
    EXPECT_EQ(lowIndex, -1);
}

// The edges of the melodic measures: the first of equal highest and lowest notes, the first
// and last step and triple a voice has, and nothing before the first note or past the last,
// with no bad access entered into the program log.
TEST(NoteVector, MeasuresAtTheEdgesOfTheVoice) {
    // The recorder installs itself as the global log, so it must exist before the first query;
    // entries made earlier would not reach the final check.
    music_testing::LogRecorder recorder;
    MU::NoteVector notes;
    for (std::int32_t p : {60, 67, 67, 60, 64})
        notes.Add(Note(Pitch(p), {1, 4}));
    Pitch high, low;
    std::int32_t highIndex = 0, lowIndex = 0;
    notes.FindExtremes(high, highIndex, low, lowIndex);
    EXPECT_EQ(highIndex, 1) << "the first of the two highest";
    EXPECT_EQ(lowIndex, 0) << "the first of the two lowest";
    EXPECT_EQ(notes.GetStepPair(0).GetSpan(), 7) << "the first step";
    EXPECT_EQ(notes.GetStepPair(3).GetSpan(), 4) << "the last step";
    EXPECT_EQ(notes.GetStepPair(4).GetSpan(), 0) << "no step after the last note";
    EXPECT_EQ(notes.GetStepPair(-1).GetSpan(), 0);
    const auto text = [](const MU::PitchTriple& t) {
        return Text(t.first.ToText()) + Text(t.second.ToText()) + Text(t.third.ToText());
    };
    EXPECT_EQ(text(notes.GetTriple(0)), "C5G5G5") << "the first triple";
    EXPECT_EQ(text(notes.GetTriple(2)), "G5C5E5") << "the last whole triple";
    EXPECT_EQ(text(notes.GetTriple(3)), "C5E5E5") << "the last two notes, the second twice";
    EXPECT_FALSE(notes.GetTriple(4).IsValid());
    EXPECT_FALSE(notes.GetTriple(-1).IsValid());
    // A start before the voice is moved up to index 0, while one past the end comes back unchanged
    // and must not be used as an index.
    EXPECT_EQ(notes.NextSounding(-3), 0);
    EXPECT_EQ(notes.NextSounding(5), 5) << "past the last note";
    EXPECT_EQ(notes.GetIntervalAfter(3).number, 2) << "C5 to E5, the last interval, a third";
    // A missing interval is reported as a default Interval, both at the end of the voice and
    // before a silent last note.
    EXPECT_EQ(notes.GetIntervalAfter(4).number, MU::Interval().number)
        << "none after the last note";
    notes[4].velocity = 0;
    EXPECT_EQ(notes.GetIntervalAfter(3).number, MU::Interval().number) << "the last note is silent";
    EXPECT_TRUE(recorder.Texts().empty());
}

} // namespace
