/*
 * Checks chords laid out in time: cutting an excerpt from a sequence, looking chords up on a beat
 * grid, and the stored records of timed and sounding chords. Most sequence tests start from
 * CThenF, two whole-note chords that in 4/4 fill beats 0 to 4 and 4 to 8. Results are compared as
 * text, where a timed chord reads as symbol, equals sign, length, underscore and marker. The
 * record tests write with version 18 and read back with the same number, since both calls take it.
 */
#include "app/music/harmony/chordsequence.h"

#include "app/core/data/databuffer.h"
#include "app/music/harmony/realchord.h"
#include "app/music/harmony/tests/harmonytesthelpers.h"
#include "app/music/model/meter.h"
#include "app/music/model/tests/musictesthelpers.h"

#include <gtest/gtest.h>

namespace {

using harmony_testing::FirstBytes;
using MU::AbstractChordVector;
using MU::BeatIndex;
using MU::ChordSequence;
using MU::Duration;
using MU::Meter;
using MU::Pitch;
using MU::PitchName;
using MU::RealChord;
using MU::TimedChord;
using music_testing::CaseName;
using music_testing::Text;

ChordSequence CThenF() {
    ChordSequence sequence(PitchName(0));
    sequence.Add(TimedChord(PitchName(0), 145, Duration(1, 1)));
    sequence.Add(TimedChord(PitchName(5), 145, Duration(1, 1)));
    return sequence;
}

struct ExcerptCase {
    const char* name;
    // Counted in beats from 0, with a fraction of a beat as the second part.
    BeatIndex from;
    Duration length;
    const char* text;
};

class Excerpt : public ::testing::TestWithParam<ExcerptCase> {};

// The chord under the start loses its beginning and the one under the end its tail. From beat 2
// for a whole note, the cut runs to beat 6 and takes half of C and half of F.
TEST_P(Excerpt, CutsTheChordsAtBothEnds) {
    const ExcerptCase& c = GetParam();
    const ChordSequence excerpt = CThenF().Excerpt(c.from, Meter(4, 4), c.length);
    EXPECT_EQ(Text(excerpt.ToText()), c.text);
    // The key comes along with the excerpt, even when no chord does.
    EXPECT_EQ(excerpt.key.GetPitchClass(), 0);
}

// Nothing is padded: three whole notes asked of a two-note sequence give two, and a start at or
// after beat 8 gives none. From beat 6, a length of 1/4 shortens F to 1/4, while 2/1 reaches past
// the end and gives F with its full 1/1. A start at beat -2 is moved to the first chord and keeps
// the asked length, so C lasts 1/2.
INSTANTIATE_TEST_SUITE_P(
    Cases, Excerpt,
    ::testing::Values(
        ExcerptCase{"SecondHalfOfBarOneThenHalfOfF",
                    {2, Duration(0, 1)},
                    Duration(1, 1),
                    "C=1/2_0, F=1/2_0"},
        ExcerptCase{
            "LongerThanTheSequence", {0, Duration(0, 1)}, Duration(3, 1), "C=1/1_0, F=1/1_0"},
        ExcerptCase{"AtTheEnd", {8, Duration(0, 1)}, Duration(1, 1), ""},
        ExcerptCase{"AfterTheEnd", {12, Duration(0, 1)}, Duration(1, 1), ""},
        ExcerptCase{"InsideTheLastChordShortened", {6, Duration(0, 1)}, Duration(1, 4), "F=1/4_0"},
        ExcerptCase{"InsideTheLastChordWhole", {6, Duration(0, 1)}, Duration(2, 1), "F=1/1_0"},
        ExcerptCase{"FirstBarOnly", {0, Duration(0, 1)}, Duration(1, 2), "C=1/2_0"},
        // Starting and ending on the bar line between the chords takes no empty chord.
        ExcerptCase{"ExactlyTheFirstChord", {0, Duration(0, 1)}, Duration(1, 1), "C=1/1_0"},
        ExcerptCase{"FromTheSecondChordOn", {4, Duration(0, 1)}, Duration(1, 1), "F=1/1_0"},
        // Before the first chord the excerpt starts with it.
        ExcerptCase{"FromBeforeTheFirstChord", {-2, Duration(0, 1)}, Duration(1, 2), "C=1/2_0"}),
    CaseName());

TEST(ChordSequence, ExcerptOfAnEmptySequenceIsEmpty) {
    EXPECT_TRUE(
        ChordSequence(PitchName(2)).Excerpt(BeatIndex(), Meter(), Duration(1, 1)).IsEmpty());
}

// Every chord is followed by a space, the last one too, which is why the expected texts end in
// one.
std::string ChordTexts(const AbstractChordVector& chords) {
    std::string text;
    for (const MU::AbstractChord& chord : chords)
        text += Text(chord.ToText()) + " ";
    return text;
}

MU::BeatGrid Grid(std::initializer_list<std::int32_t> beats) {
    MU::BeatGrid grid{Meter(4, 4)};
    for (std::int32_t beat : beats)
        grid.Add(BeatIndex(beat, Duration(0, 1)));
    return grid;
}

// A position on a chord's start belongs to that chord, so beat 4 gives F. The sequence ends at
// beat 8, and later positions go on giving its last chord. The second call uses the same list and
// its result holds nothing of the first, so the list is emptied before it is filled.
TEST(ChordSequence, ChordsAtGridFollowThePositions) {
    AbstractChordVector out;
    CThenF().ChordsAtGrid(out, Grid({0, 1, 4, 6}));
    EXPECT_EQ(ChordTexts(out), "C C F F ");
    CThenF().ChordsAtGrid(out, Grid({0, 4, 8, 12, 13}));
    EXPECT_EQ(ChordTexts(out), "C F F F F ");
}

// The two empty inputs differ. A grid without positions leaves the list as it was, with Dm still
// in it; a sequence without chords empties the list even though the grid has positions.
TEST(ChordSequence, ChordsAtGridEdges) {
    AbstractChordVector out;
    out.Add(MU::AbstractChord(PitchName(2), 137));
    CThenF().ChordsAtGrid(out, Grid({}));
    EXPECT_EQ(ChordTexts(out), "Dm ");
    ChordSequence(PitchName(0)).ChordsAtGrid(out, Grid({0, 4}));
    EXPECT_TRUE(out.IsEmpty());
}

TEST(TimedChord, TextAndRecord) {
    EXPECT_EQ(Text(TimedChord(PitchName(9), 1161, Duration(1, 2)).ToText()), "Am7=1/2_0");
    EXPECT_EQ(Text(TimedChord(PitchName(9), 0, Duration(1, 2)).ToText()).substr(0, 4), "N/C=");
    TimedChord written(PitchName(7), 1169, PitchName(11), Duration(3, 4));
    // Negative, so that a marker losing its sign on the way through the record would show.
    written.marker = -3;
    DataBuffer buffer;
    written.Write(buffer, 18);
    buffer.Rewind();
    TimedChord read;
    ASSERT_TRUE(read.Read(buffer, 18));
    EXPECT_EQ(Text(read.ToText()), "G7/B=3/4_-3");
}

// Version 18: the time atom's 7 bytes, the chord's 12, the marker's 2 and a block's length
// word. Every record cut short is refused, the whole one reads.
TEST(TimedChord, EveryCutShortRecordIsRefused) {
    TimedChord written(PitchName(7), 1169, PitchName(11), Duration(3, 4));
    DataBuffer buffer;
    written.Write(buffer, 18);
    // 7 + 12 + 2 + 4 = 25; the chord's 12 already include a length word of its own.
    ASSERT_EQ(buffer.GetDataLength(), 25);
    // The bound includes 25, so the loop also proves that the uncut record is accepted.
    for (std::int32_t bytes = 0; bytes <= 25; ++bytes) {
        DataBuffer cut = FirstBytes(buffer, bytes);
        TimedChord read;
        EXPECT_EQ(read.Read(cut, 18), bytes == 25) << bytes;
    }
}

// The root pitch's 3 bytes, a block's length word, the count and 3 bytes a pitch.
TEST(RealChord, EveryCutShortRecordIsRefused) {
    RealChord written;
    written.AddSorted(Pitch(48));
    written.AddSorted(Pitch(52));
    DataBuffer buffer;
    written.Write(buffer, 18);
    // The count takes 4 bytes: 3 + 4 + 4 + 2 * 3 = 17.
    ASSERT_EQ(buffer.GetDataLength(), 17);
    for (std::int32_t bytes = 0; bytes <= 17; ++bytes) {
        DataBuffer cut = FirstBytes(buffer, bytes);
        RealChord read;
        EXPECT_EQ(read.Read(cut, 18), bytes == 17) << bytes;
        // A refused record leaves no pitches behind, even at 14 bytes, where the first pitch is
        // complete.
        EXPECT_EQ(Text(read.ToText()), bytes == 17 ? "C4.E4" : "") << bytes;
    }
}

// Two E4 stay in the chord, unlike in SimulNote, whose AddPitch skips a pitch it already has.
TEST(RealChord, AddSortedKeepsEqualPitches) {
    RealChord chord;
    chord.AddSorted(Pitch(52));
    chord.AddSorted(Pitch(48));
    chord.AddSorted(Pitch(52));
    EXPECT_EQ(Text(chord.ToText()), "C4.E4.E4");
}

// Add keeps the order given, so C4 comes after G4 and is lifted by an octave, 48 + 12 = 60. The
// root pitch names that same C4 and has to rise with it, or it would lie below the chord.
TEST(RealChord, MakeAscendingRaisesPitchesAndTheRoot) {
    RealChord chord;
    chord.Add(Pitch(52));
    chord.Add(Pitch(55));
    chord.Add(Pitch(48));
    chord.rootPitch = Pitch(48);
    chord.MakeAscending();
    EXPECT_EQ(Text(chord.ToText()), "E4.G4.C5");
    EXPECT_EQ(Text(chord.GetRootPitch().ToText()), "C5");
}

// Only the sounding pitches count, by absolute number: 61 equals 61 under another name and with
// another root pitch, while 73, 62 or one pitch more makes the chords differ.
TEST(RealChord, EqualityIgnoresTheRootAndSpelling) {
    RealChord a;
    a.Add(Pitch(61));
    RealChord b;
    Pitch dFlat;
    dFlat.SetAbsolute(61, MU::Spelling::Flats);
    b.Add(dFlat);
    b.rootPitch = Pitch(40);
    EXPECT_TRUE(a == b);
    RealChord octaveHigher;
    octaveHigher.Add(Pitch(73));
    EXPECT_FALSE(a == octaveHigher) << "the same pitch class an octave higher";
    RealChord semitoneHigher;
    semitoneHigher.Add(Pitch(62));
    EXPECT_FALSE(a == semitoneHigher);
    b.Add(Pitch(64));
    EXPECT_FALSE(a == b);
}

// A chord without pitches is a whole record: the root, the block and a count of 0.
TEST(RealChord, AnEmptyChordsRecordReadsBack) {
    RealChord written;
    written.rootPitch = Pitch(48);
    DataBuffer buffer;
    written.Write(buffer, 18);
    ASSERT_EQ(buffer.GetDataLength(), 11);
    buffer.Rewind();
    RealChord read;
    // Reading replaces the contents: this pitch must be gone afterwards, although the record
    // itself holds none.
    read.Add(Pitch(60));
    EXPECT_TRUE(read.Read(buffer, 18));
    EXPECT_TRUE(read.IsEmpty());
    EXPECT_EQ(Text(read.GetRootPitch().ToText()), "C4");
}

} // namespace
