// The statistics, edits and fills of rhythms.
#include "app/music/model/tests/musictesthelpers.h"
#include "app/music/rhythm/percussomvector.h"
#include "framework/base/sstring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using MU::BeatIndex;
using MU::Duration;
using MU::Meter;
using MU::PercussomVector;

// A token that can't be read ends the text early without an error here, so a typing mistake in a
// test shows up as a rhythm that is too short.
PercussomVector Rhythm(const char* text) {
    return PercussomVector(SString(text), 1);
}

// The events' lengths and accents as "3/8:6 1/8:6".
std::string Shape(const PercussomVector& rhythm) {
    // The shape leaves out articulations, so the tests check those separately where an edit
    // changes them.
    std::string text;
    for (const MU::Percussom& event : rhythm) {
        if (!text.empty())
            text += " ";
        // Lengths appear with the terms they are stored in. A fill that yields 2/12 must be
        // expected as "2/12", not as "1/6".
        text +=
            music_testing::Text(event.playedLength.ToText()) + ":" + std::to_string(event.accent);
    }
    return text;
}

TEST(PercussomStatistics, MeasureLengthsAndOnsets) {
    EXPECT_EQ(Rhythm("1/4, 1/8, 1/8").GetTotalLength(), Duration(1, 2));
    EXPECT_EQ(Rhythm("").GetTotalLength(), Duration(0, 1));
    EXPECT_EQ(Rhythm("r1/4, 1/4").CountSounding(), 1);
    // The rests at the end are added up, 1/8 + 1/8 = 1/4. In the next line the rest stands in
    // front of a note and does not count.
    EXPECT_EQ(Rhythm("1/4, r1/8, r1/8").GetTrailingRestLength(), Duration(1, 4));
    EXPECT_EQ(Rhythm("r1/8, 1/4").GetTrailingRestLength(), Duration(0, 1));
    // Eight eighths fill one bar of 4/4, so the rate is 8 onsets over 1 bar.
    EXPECT_FLOAT_EQ(PercussomVector(SString("1/8"), 8).GetOnsetsPerBar(Meter()), 8.0f);
    // An "r" has no length and is refused, so this rhythm is empty. The rate must then be 0 and
    // not the result of a division by a total length of zero.
    EXPECT_FLOAT_EQ(Rhythm("r").GetOnsetsPerBar(Meter()), 0.0f);
    // The rest is left out of both the sum and the count: (1/4 + 1/2) / 2 = 3/8.
    EXPECT_EQ(Rhythm("1/4, 1/2, r1/4").GetMeanSoundingLength(), Duration(3, 8));
    // The steps from 1/4 to 1/8 and back to 1/4 both count as 2, whichever way they go. Averaging
    // 2 and 1/2 would give 1.25.
    EXPECT_FLOAT_EQ(Rhythm("1/4, 1/8, 1/4").GetMeanLengthRatio(), 2.0f);
    // 2/8 and 1/4 count as one length, so the comparison goes by value and not by the stored
    // terms.
    EXPECT_EQ(Rhythm("1/4, 2/8, 1/8").CountDistinctLengths(), 2);
    // A BeatIndex counts beats from 0 and gives the offset as a share of the beat. Beat 1 plus one
    // half is 1/4 + 1/8 = 3/8, where the 1/2 starts. Beat 1 plus a quarter is 5/16, where nothing
    // starts, and the result is a length of zero.
    EXPECT_EQ(Rhythm("1/4, 1/8, 1/2").LengthOfEventAt(BeatIndex(1, Duration(1, 2)), Meter()),
              Duration(1, 2));
    EXPECT_EQ(Rhythm("1/4, 1/8, 1/2").LengthOfEventAt(BeatIndex(1, Duration(1, 4)), Meter()),
              Duration(0, 1));
}

TEST(PercussomStatistics, CountFiguresOnTheGrid) {
    // Three events of 1/12 fill one unit of 1/4. Six make 2 groups, four make 1 with one left
    // over, and two make none.
    EXPECT_EQ(PercussomVector(SString("1/12"), 6).CountTriplets(Duration(1, 4)), 2);
    EXPECT_EQ(PercussomVector(SString("1/12"), 4).CountTriplets(Duration(1, 4)), 1);
    EXPECT_EQ(Rhythm("1/12, 1/12").CountTriplets(Duration(1, 4)), 0);
    // Dotted quarter and eighth twice over two half notes' worth of units of 1/2.
    EXPECT_FLOAT_EQ(Rhythm("3/8, 1/8, 3/8, 1/8").GetDottedFigureRate(Meter(), Duration(1, 2), true),
                    1.0f);
    EXPECT_FLOAT_EQ(Rhythm("3/8, 1/8").GetDottedFigureRate(Meter(), Duration(1, 2), false), 0.0f);
    // The quarters start at 1/8, 3/8 and 5/8, each between two beats, and sound across the next
    // beat. The last eighth, at 7/8, ends with the bar and does not count.
    EXPECT_EQ(Rhythm("1/8, 1/4, 1/4, 1/4, 1/8").CountSyncopations(Meter()), 3);
    // The onsets fall on 0, 1/2 and 3/4. The count of 2 shows that the one on the last beat is not
    // a strong one.
    EXPECT_EQ(Rhythm("1/2, 1/4, 1/4").CountStrongOnsets(Meter(), 1), 2);
    // Nothing starts on 0, where the rest lies, nor on 3/4, under the half note, yet just one beat
    // counts as missed.
    EXPECT_EQ(Rhythm("r1/4, 1/4, 1/2").CountMissedBeats(Meter(), 1), 1);
    // Event 1 starts at 1/8 and ends at 1/4, on the next beat, with an event behind it. In the
    // second rhythm it ends there too, but no event follows, and the answer is false. In the
    // third, event 0 ends at 1/8, between two beats.
    EXPECT_TRUE(
        Rhythm("1/8, 1/8, 1/8, 1/4").EndsOnNextBeat(1, BeatIndex(0, Duration(1, 2)), Meter()));
    EXPECT_FALSE(Rhythm("1/8, 1/8").EndsOnNextBeat(1, BeatIndex(0, Duration(1, 2)), Meter()));
    EXPECT_FALSE(Rhythm("1/8, 1/8, 1/4").EndsOnNextBeat(0, BeatIndex(), Meter()));
}

TEST(PercussomEdits, SplitInsideAnEventAndAtItsEdges) {
    PercussomVector halves = Rhythm("'1/2, 1/2");
    // Beat 1 plus one half is 3/8, inside the first event. It is cut into 3/8 and 1/8, both with
    // its accent, and the result is the index of the front part, 0. The new event is at index 1.
    EXPECT_EQ(halves.SplitAt(BeatIndex(1, Duration(1, 2)), Meter()), 0);
    EXPECT_EQ(Shape(halves), "3/8:6 1/8:6 1/2:0");
    EXPECT_EQ(halves[1].articulation, 1);
    PercussomVector again = Rhythm("1/2, 1/2");
    // Beat 2 is 1/2, where the second event already starts: nothing is cut and its index comes
    // back. The end of the rhythm, beat 4, gives the event count, so that result is no valid
    // index. Beyond the end the result is -1.
    EXPECT_EQ(again.SplitAt(BeatIndex(2, Duration(0, 1)), Meter()), 1);
    EXPECT_EQ(again.GetCount(), 2);
    EXPECT_EQ(again.SplitAt(BeatIndex(5, Duration(0, 1)), Meter()), -1);
    EXPECT_EQ(again.SplitAt(BeatIndex(4, Duration(0, 1)), Meter()), 2);
}

TEST(PercussomEdits, DivideHalveDoubleMergeTruncate) {
    PercussomVector rhythm = Rhythm("'1/4, 1/4");
    // The parts add up to the event's 1/4, and each takes over its accent 6.
    rhythm.DivideEvent(0, {Duration(1, 8), Duration(1, 16), Duration(1, 16)});
    EXPECT_EQ(Shape(rhythm), "1/8:6 1/16:6 1/16:6 1/4:0");
    // An index without an event and a list with a single part both change nothing, so the count
    // stays at 4.
    rhythm.DivideEvent(9, {Duration(1, 8), Duration(1, 8)});
    rhythm.DivideEvent(0, {Duration(1, 8)});
    EXPECT_EQ(rhythm.GetCount(), 4);
    PercussomVector halved = Rhythm("'3/8");
    halved.HalveEvent(0);
    EXPECT_EQ(Shape(halved), "3/16:6 3/16:6");
    PercussomVector doubled = Rhythm("'1/4, 1/8");
    // Each event becomes two of half its length with the same accent, so the total of 3/8 stays as
    // it was.
    doubled.DoubleTime();
    EXPECT_EQ(Shape(doubled), "1/8:6 1/8:6 1/16:0 1/16:0");
    PercussomVector five = PercussomVector(SString("1/8"), 5);
    five.MergePairs();
    EXPECT_EQ(Shape(five), "1/4:0 1/4:0 1/8:0");
    // The event at the given index is kept and those behind it go. Index 3 then lies beyond the
    // one event left and changes nothing.
    five.TruncateAfter(0);
    EXPECT_EQ(five.GetCount(), 1);
    five.TruncateAfter(3);
    EXPECT_EQ(five.GetCount(), 1);
}

TEST(PercussomEdits, EditsKeepTheirOrderAndStopAtTheLastEvent) {
    // An index one past the last event changes nothing; the last event itself is divided.
    PercussomVector rhythm = Rhythm("'1/4, 1/2");
    rhythm.DivideEvent(2, {Duration(1, 8), Duration(1, 8)});
    rhythm.HalveEvent(2);
    EXPECT_EQ(Shape(rhythm), "1/4:6 1/2:0");
    rhythm.DivideEvent(1, {Duration(3, 8), Duration(1, 8)});
    EXPECT_EQ(Shape(rhythm), "1/4:6 3/8:0 1/8:0");

    // The halved event keeps its own articulation in front; the new half behind it has 1.
    PercussomVector halved = Rhythm("'3/8, 1/8");
    // If the event started with articulation 1, the two checks at the end could not tell the front
    // half from the new one.
    ASSERT_NE(halved[0].articulation, 1);
    const std::int32_t articulation = halved[0].articulation;
    halved.HalveEvent(0);
    EXPECT_EQ(Shape(halved), "3/16:6 3/16:6 1/8:0");
    EXPECT_EQ(halved[0].articulation, articulation);
    EXPECT_EQ(halved[1].articulation, 1);

    // Pairs of unequal events merge into their sum, the second's length included.
    PercussomVector pairs = Rhythm("1/8, 1/4, 1/16, 1/16, 1/2");
    // 1/8 + 1/4 = 3/8 and 1/16 + 1/16 = 1/8; the 1/2 has no partner and stays.
    pairs.MergePairs();
    EXPECT_EQ(Shape(pairs), "3/8:0 1/8:0 1/2:0");
}

struct FillCase {
    const char* name;
    const char* section;
    std::int32_t kind;
    const char* shape;
};

class PercussomFill : public testing::TestWithParam<FillCase> {};

// Kinds below 10 go through Variation, which needs the meter, and kinds from 10 on through
// EndingVariation, which does not. The rhythm is edited in place.
TEST_P(PercussomFill, RewritesTheSection) {
    PercussomVector section = Rhythm(GetParam().section);
    if (GetParam().kind >= 10)
        section.EndingVariation(GetParam().kind);
    else
        section.Variation(GetParam().kind, Meter());
    EXPECT_EQ(Shape(section), GetParam().shape);
}

// The fills keep the length of the section. Kind 0 takes 1/48 from the event for an unaccented
// stroke in front of it, 1/4 = 1/48 + 11/48, and leaves an event of 1/48 alone. Kind 9 halves the
// first event and joins its second half to the next one, 1/8 + 1/4 = 3/8; with no next event both
// halves stay. An empty section stays empty.
INSTANTIATE_TEST_SUITE_P(
    Fills, PercussomFill,
    testing::Values(FillCase{"StrokeBeforeTheBeat", "'1/4", 0, "1/48:0 11/48:6"},
                    FillCase{"NoStrokeBeforeAStrokeOfTheUnit", "'1/48", 0, "1/48:6"},
                    FillCase{"StrokeBeforeTwoUnits", "'1/24", 0, "1/48:0 1/48:6"},
                    FillCase{"Nothing", "'1/4", 1, "1/4:6"},
                    FillCase{"Halves", "'1/4", 2, "1/8:6 1/8:6"},
                    FillCase{"Triplet", "'1/4", 3, "1/12:6 1/12:6 1/12:6"},
                    FillCase{"LongShort", "'1/4", 4, "1/6:6 1/12:6"},
                    FillCase{"ShortLong", "'1/4", 5, "1/12:6 1/6:6"},
                    FillCase{"Anticipation", "'1/4, 1/4", 6, "2/12:6 2/12:6 2/12:0"},
                    FillCase{"DoubleTime", "'1/4", 7, "1/8:6 1/8:6"},
                    FillCase{"HalfToTheEnd", "'1/4, !1/4", 8, "1/8:6 1/4:8 1/8:8"},
                    FillCase{"HalfToTheNext", "'1/4, 1/4", 9, "1/8:6 3/8:0"},
                    FillCase{"OneEventDoubles", "'1/4", 9, "1/8:6 1/8:6"},
                    FillCase{"OneLongStroke", "'1/8, 1/8, 1/8, 1/8", 10, "1/2:6"},
                    FillCase{"MergedPairs", "'1/8, 1/8, 1/8", 11, "1/4:6 1/8:0"},
                    FillCase{"EvenDivision", "3/8, 1/8", 12, "1/4:0 1/4:0"},
                    FillCase{"EmptySection", "", 3, ""}),
    music_testing::CaseName());

TEST(PercussomFill, SectionsSplitTheRhythmFirst) {
    PercussomVector bar = Rhythm("'1/2, !1/2");
    // The section starts at beat 1, inside the first half note, and is 1/4 long. The half is cut
    // at 1/4, the part in the section becomes a triplet of 1/12, and the part before it and the
    // second half stay as they were.
    EXPECT_EQ(bar.ApplyVariation(3, BeatIndex(1, Duration(0, 1)), Meter(), Duration(1, 4)), 2);
    EXPECT_EQ(Shape(bar), "1/4:6 1/12:6 1/12:6 1/12:6 1/2:8");
    PercussomVector outside = Rhythm("1/2");
    // The rhythm ends at beat 2, so beat 6 lies outside. A negative result means that nothing was
    // changed.
    EXPECT_LT(outside.ApplyEnding(10, BeatIndex(6, Duration(0, 1)), Meter(), Duration(1, 4)), 0);
    EXPECT_EQ(Shape(outside), "1/2:0");
    PercussomVector tail = Rhythm("1/4, 1/4, 1/8, 1/8, 1/4");
    // The change falls on the two eighths that start at beat 2: the first is halved to 1/16, and
    // its other half joins the next, 1/16 + 1/8 = 3/16. The events around them stay as they were.
    tail.ApplyVariationAtBeat9(2, 2, Meter());
    EXPECT_EQ(Shape(tail), "1/4:0 1/4:0 1/16:0 3/16:0 1/4:0");
    // This is the length of the short stroke that kind 0 puts in front of an event.
    EXPECT_EQ(PercussomVector::GetSubdivisionUnit(Meter()), Duration(1, 48));
}

} // namespace
