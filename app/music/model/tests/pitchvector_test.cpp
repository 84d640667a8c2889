/*
 * Checks lists of pitches: their distances and order, how they are filled from names or notes, and
 * their stored form. Most tests build vectors from absolute numbers, where 60 is C5, and compare
 * either a number or the printed text. Edge cases recur throughout, with empty vectors, the
 * invalid pitches -1 and 126, and vectors that held more pitches before. Every test builds its own
 * vectors, so none depends on another.
 */
#include "app/music/model/pitchvector.h"

#include "app/core/data/databuffer.h"
#include "app/music/model/notevector.h"
#include "app/music/model/tests/musictesthelpers.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using MU::Pitch;
using MU::PitchName;
using MU::PitchPair;
using MU::PitchVector;
using music_testing::LogRecorder;
using music_testing::Text;

// Keeps the given order and any duplicates. The numbers -1 and 126 are allowed and put invalid
// pitches into the vector.
PitchVector Pitches(std::initializer_list<std::int32_t> absolutes) {
    PitchVector pitches;
    for (std::int32_t a : absolutes)
        pitches.Add(Pitch(a));
    return pitches;
}

TEST(PitchVector, VoiceLeadingDistance) {
    // With equal counts the voices move 0 + 1 + 2 = 3. With unequal counts the odd pitch, 52,
    // still adds its distance of 3 to the nearest one, 55. If either side is empty the result is
    // 0, the same as for identical chords.
    const struct {
        const char* name;
        PitchVector from, to;
        std::int32_t distance;
    } cases[] = {
        {"EqualCounts", Pitches({48, 52, 55}), Pitches({48, 53, 57}), 3},
        {"FewerTargets", Pitches({48, 52, 55}), Pitches({48, 55}), 3},
        {"MoreTargets", Pitches({48, 55}), Pitches({48, 52, 55}), 3},
        {"EmptyTarget", Pitches({48, 52}), Pitches({}), 0},
        {"EmptySource", Pitches({}), Pitches({48}), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.from.VoiceLeadingDistance(c.to), c.distance) << c.name;
}

TEST(PitchVector, NearestIndexTiesToTheFirstAndSkipsInvalidPitches) {
    EXPECT_EQ(Pitches({58, 62}).NearestIndex(Pitch(60)), 0);
    EXPECT_EQ(Pitches({62, 58}).NearestIndex(Pitch(60)), 0);
    // 126 is passed over, and 61 is one semitone away against ten for 70, so the index is 2. The
    // result is also 0 when no valid pitch exists, so 0 does not prove that a match was found.
    EXPECT_EQ(Pitches({126, 70, 61}).NearestIndex(Pitch(60)), 2);
    EXPECT_EQ(Pitches({}).NearestIndex(Pitch(60)), 0);
    EXPECT_EQ(Pitches({126, -1}).NearestIndex(Pitch(60)), 0);
}

TEST(PitchVector, FromNameSetFillsEveryOctaveOfTheRange) {
    // The names are listed out of order on purpose: the filled vector must still rise from the low
    // end of the range. A range whose ends are reversed gives an empty vector.
    const MU::PitchNameSet names{PitchName(7), PitchName(0), PitchName(4)};
    PitchVector pitches;
    pitches.FromNameSet(names, PitchPair(48, 71)); // C4 .. B5
    EXPECT_EQ(Text(pitches.ToText()), "C4, E4, G4, C5, E5, G5");
    PitchVector none;
    none.FromNameSet(names, PitchPair(60, 48));
    EXPECT_TRUE(none.IsEmpty());
}

TEST(PitchVector, AveragesOrderAndTransposition) {
    EXPECT_DOUBLE_EQ(Pitches({48, 52}).GetAverage(), 50.0);
    EXPECT_DOUBLE_EQ(Pitches({}).GetAverage(), 0);
    EXPECT_EQ(Text(Pitches({48, 49, 50}).GetAveragePitch().ToText()), "C#4");
    EXPECT_EQ(Text(Pitches({}).GetAveragePitch().ToText()), "r0");
    // Repeated pitches still count as ascending.
    EXPECT_TRUE(Pitches({48, 48, 50}).IsAscending());
    EXPECT_FALSE(Pitches({50, 48}).IsAscending());
    PitchVector chord = Pitches({55, 48, 52});
    chord.Sort();
    chord.TransposeAll(1);
    EXPECT_EQ(Text(chord.ToText()), "C#4, F4, G#4");
    // Length is compared first, so a single C5 is less than two lower pitches. With equal lengths
    // the first difference decides, and equal vectors are not less, as a strict ordering requires.
    EXPECT_TRUE(Pitches({60}).IsLess(Pitches({48, 50})));
    EXPECT_TRUE(Pitches({48, 50}).IsLess(Pitches({48, 52})));
    EXPECT_FALSE(Pitches({48, 52}).IsLess(Pitches({48, 52})));
    // The distances are 2, 2 and 3 semitones; the last is too wide to be a step.
    EXPECT_EQ(Pitches({48, 50, 52, 55}).CountSteps(), 2);
    EXPECT_TRUE(Pitches({48, 50}).Contains(Pitch(50)));
    EXPECT_TRUE(Pitches({48, 52, 50, 53}).GetTripleAt1().IsTurn());
}

// A vector that gave up its last pitch measures only the pitches it still holds.
TEST(PitchVector, AShortenedVectorMeasuresOnlyWhatItHolds) {
    PitchVector steps = Pitches({48, 50, 52});
    steps.RemoveLast();
    EXPECT_EQ(steps.CountSteps(), 1);
    PitchVector rising = Pitches({48, 50, 40});
    // If the removed 40 were still looked at, the fall from 50 would make the vector count as not
    // ascending.
    rising.RemoveLast();
    EXPECT_TRUE(rising.IsAscending());
}

// D4 and F#4 are both two semitones from 52, so the second argument decides: -1 puts the upper
// pitch first and 1 the lower. Each preference is tried from both starting orders, which shows
// that the result does not come from the input order.
TEST(PitchVector, SortByDistanceBreaksTiesByThePreference) {
    PitchVector upperFirst = Pitches({50, 54, 64});
    upperFirst.SortByDistance(Pitch(52), -1);
    EXPECT_EQ(Text(upperFirst.ToText()), "F#4, D4, E5");
    PitchVector lowerFirst = Pitches({54, 50, 64});
    lowerFirst.SortByDistance(Pitch(52), 1);
    EXPECT_EQ(Text(lowerFirst.ToText()), "D4, F#4, E5");
    // The same with the preferred pitch already in front: it stays there.
    PitchVector upperKept = Pitches({54, 50, 64});
    upperKept.SortByDistance(Pitch(52), -1);
    EXPECT_EQ(Text(upperKept.ToText()), "F#4, D4, E5");
    PitchVector lowerKept = Pitches({50, 54, 64});
    lowerKept.SortByDistance(Pitch(52), 1);
    EXPECT_EQ(Text(lowerKept.ToText()), "D4, F#4, E5");
}

// Raising B4 by one gives B#4, which sounds as 60. The order goes by sound, so neither vector is
// less, although == on the two pitches is false because their octaves differ.
TEST(PitchVector, OneSoundSpelledTwoWaysIsNeitherLess) {
    Pitch bSharp(59);
    bSharp.name.alteration += 1;
    ASSERT_EQ(bSharp.GetAbsolute(), 60);
    PitchVector spelled;
    spelled.Add(bSharp);
    EXPECT_FALSE(spelled.IsLess(Pitches({60})));
    EXPECT_FALSE(Pitches({60}).IsLess(spelled));
}

TEST(PitchVector, RecordsRoundTripAndBadCountsAreRefused) {
    DataBuffer buffer;
    Pitches({48, 61, -1}).Write(buffer, 1);
    // A 4-byte count, then three bytes for each pitch, the rest included.
    EXPECT_EQ(buffer.GetDataLength(), 4 + 9);
    buffer.Rewind();
    // Holds a pitch beforehand to show that reading replaces the contents and does not append to
    // them.
    PitchVector read = Pitches({70});
    ASSERT_TRUE(read.Read(buffer, 1));
    EXPECT_EQ(Text(read.ToText()), "C4, C#5, r0");

    // Each count must be refused before it is used to reserve or read anything. The record holds
    // one pitch, three bytes, so even a count of 5 asks for too much; 134217728 times 16 is 2 to
    // the 31st, just past a signed 32-bit integer.
    const struct {
        const char* name;
        std::int32_t count;
    } counts[] = {{"TwoToTheTwentySeventh", 134217728},
                  {"MinusOne", -1},
                  {"MoreThanTheBytes", 5},
                  // Times 16 this wraps to 752559232, which the product test alone lets pass.
                  {"NegativeWrappingIntoRange", -1294093752}};
    for (const auto& c : counts) {
        DataBuffer record;
        record.WriteInt(c.count);
        Pitch(60).Write(record);
        record.Rewind();
        PitchVector pitches = Pitches({70});
        EXPECT_FALSE(pitches.Read(record, 1)) << c.name;
        EXPECT_TRUE(pitches.IsEmpty()) << c.name;
    }
}

// Padding is no bad access: the program log stays empty.
TEST(PitchVector, FillFromNotesPadsToFourPitches) {
    LogRecorder recorder;
    MU::NoteVector notes;
    notes.Add(MU::Note(Pitch(60), {1, 4}));
    notes.Add(MU::Note(Pitch(62), {1, 4}));
    // Starts with five pitches, so the result shows that the old contents are dropped and the size
    // becomes four. From index 1 there is one note left, D5, and three rests fill up the window.
    PitchVector window = Pitches({1, 2, 3, 4, 5});
    window.FillFromNotes(1, notes);
    EXPECT_EQ(Text(window.ToText()), "D5, r0, r0, r0");
    EXPECT_EQ(Text(window.GetFirstCopy().ToText()), "D5");
    EXPECT_EQ(Text(PitchVector().GetLastCopy().ToText()), "r0");
    EXPECT_TRUE(recorder.Texts().empty());
    for (std::int32_t p : {64, 65, 67, 69})
        notes.Add(MU::Note(Pitch(p), {1, 4}));
    window.FillFromNotes(0, notes);
    EXPECT_EQ(Text(window.ToText()), "C5, D5, E5, F5") << "no more than four of six notes";
}

} // namespace
