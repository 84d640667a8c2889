/*
 * Pins down the arithmetic of meters, beat positions and beat grids with small worked cases. A
 * position is a whole beat plus a fraction of a beat, while lengths are fractions of a whole note,
 * so many expectations hinge on the beat unit that converts one into the other. The grid uses a
 * meter to turn a row of positions into cells, bar starts and an end. Comparing lengths as text
 * fixes the written fraction as well as its value.
 */
#include "app/music/model/meter.h"

#include "app/music/model/bar.h"
#include "app/music/model/beatgrid.h"
#include "app/music/model/beatindex.h"
#include "app/music/model/rest.h"
#include "app/music/model/tests/musictesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MU::BeatGrid;
using MU::BeatIndex;
using MU::Duration;
using MU::Meter;
using music_testing::Text;

BeatGrid Grid(const std::vector<BeatIndex>& positions) {
    // Braces around the temporary meter keep this a variable; with parentheses, BeatGrid
    // grid(Meter()) would declare a function.
    BeatGrid grid{Meter()};
    for (const BeatIndex& position : positions)
        grid.Add(position);
    return grid;
}

TEST(Meter, LengthsOfFourFourSixEightAndThreeEight) {
    const Meter common;
    EXPECT_TRUE(common.GetFirstDownbeat() == BeatIndex());
    EXPECT_EQ(Text(common.barLength.ToText()), "1/1");
    EXPECT_EQ(Text(common.GetBeatLength().ToText()), "1/4");
    EXPECT_EQ(Text(common.GetPulseLength().ToText()), "1/4");
    // The pulse of 6/8 and 12/8 groups three eighths into 3/8, while a 3/8 bar keeps the single
    // eighth.
    EXPECT_EQ(Text(Meter(6, 8).GetPulseLength().ToText()), "3/8");
    EXPECT_EQ(Text(Meter(12, 8).GetPulseLength().ToText()), "3/8");
    EXPECT_EQ(Text(Meter(3, 8).GetPulseLength().ToText()), "1/8");
    Duration first, second;
    common.SplitBar(first, second);
    EXPECT_EQ(Text(first.ToText()) + " " + Text(second.ToText()), "1/2 1/2");
    // Three quarters cannot be halved on a beat, so the longer part, two beats, comes first.
    Meter(3, 4).SplitBar(first, second);
    EXPECT_EQ(Text(first.ToText()) + " " + Text(second.ToText()), "1/2 1/4");
}

TEST(Meter, AnUpbeatShortensTheFirstBar) {
    // The start on beat 3 leaves one quarter of the 4/4 bar as the upbeat, so barLength drops from
    // 1/1 to 3/4 and the first downbeat falls on beat 4.
    const Meter upbeat(4, 4, BeatIndex(3, Duration(0, 1)));
    EXPECT_TRUE(upbeat.GetFirstDownbeat() == BeatIndex(4, Duration(0, 1)));
    EXPECT_EQ(Text(upbeat.GetUpbeatLength().ToText()), "1/4");
    EXPECT_TRUE(upbeat.barLength == Duration(3, 4));
}

// Upbeats of compound and triple meters: the upbeat is the bar less the time up to the start,
// the first bar what is left; one eighth, half a bar and a sixteenth in 6/8, one and two
// eighths in 3/8.
TEST(Meter, UpbeatsOfSixEightAndThreeEight) {
    struct UpbeatCase {
        std::int32_t beats, unit;
        BeatIndex start;
        const char* upbeat;
        const char* firstBar;
    };
    for (const UpbeatCase& c : {
             // The start is in beats of the meter's unit: 5 1/2 eighths are 11/16 of a whole note,
             // and 6/8 less 11/16 leaves the 1/16 upbeat of the third case.
             UpbeatCase{6, 8, BeatIndex(5, Duration(0, 1)), "1/8", "5/8"},
             UpbeatCase{6, 8, BeatIndex(3, Duration(0, 1)), "3/8", "3/8"},
             UpbeatCase{6, 8, BeatIndex(5, Duration(1, 2)), "1/16", "11/16"},
             UpbeatCase{3, 8, BeatIndex(2, Duration(0, 1)), "1/8", "1/4"},
             UpbeatCase{3, 8, BeatIndex(1, Duration(0, 1)), "1/4", "1/8"},
         }) {
        const Meter meter(c.beats, c.unit, c.start);
        const std::string name = std::to_string(c.beats) + "/" + std::to_string(c.unit) +
                                 " from beat " + std::to_string(c.start.beat);
        EXPECT_TRUE(meter.GetFirstDownbeat() == BeatIndex(c.beats, Duration(0, 1))) << name;
        EXPECT_EQ(Text(meter.GetUpbeatLength().ToText()), c.upbeat) << name;
        EXPECT_EQ(Text(meter.barLength.ToText()), c.firstBar) << name;
    }
}

TEST(Meter, BeatClassesAndWeightsOfFourFour) {
    const Meter common;
    std::vector<int> weights, strong, weak, secondary;
    for (int i = 0; i < 8; ++i) {
        weights.push_back(common.GetBeatWeight(i));
        strong.push_back(common.IsStrongBeat(i));
        weak.push_back(common.IsWeakBeat(i));
        secondary.push_back(common.IsSecondaryBeat(i));
    }
    // The last beat of the first bar weighs 0 and that of the second weighs 1, so in 4/4 the
    // weight does not depend on the place in the bar alone. The three class lists below do repeat
    // after four beats.
    EXPECT_EQ(weights, (std::vector<int>{3, 1, 2, 0, 3, 1, 2, 1}));
    EXPECT_EQ(strong, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(weak, (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(secondary, (std::vector<int>{0, 0, 1, 0, 0, 0, 1, 0}));
    // Kinds 1, 2 and 3 count strong, weak and secondary beats and kind 0 the beats as such, within
    // one bar. The classes overlap: beat 2 is both strong and secondary, so the counts need not
    // add up to 4.
    EXPECT_EQ(common.CountBeatsOfKind(1), 2);
    EXPECT_EQ(common.CountBeatsOfKind(2), 2);
    EXPECT_EQ(common.CountBeatsOfKind(3), 1);
    EXPECT_EQ(common.CountBeatsOfKind(0), 4);
}

TEST(Meter, BeatClassesAndWeightsOfThreeFour) {
    const Meter waltz(3, 4);
    EXPECT_EQ(
        (std::vector<int>{waltz.GetBeatWeight(0), waltz.GetBeatWeight(1), waltz.GetBeatWeight(2)}),
        (std::vector<int>{3, 1, 1}));
    EXPECT_TRUE(waltz.IsStrongBeat(0));
    EXPECT_FALSE(waltz.IsStrongBeat(1));
    EXPECT_TRUE(waltz.IsWeakBeat(1));
    EXPECT_TRUE(waltz.IsWeakBeat(2));
    EXPECT_TRUE(waltz.IsSecondaryBeat(1));
    EXPECT_FALSE(waltz.IsSecondaryBeat(2));
}

// The accents of a bar, beat by beat: "S" strong, "w" weak, "2" secondary, then the weight;
// the second bar repeats the first.
std::string Accents(const Meter& meter) {
    std::string text;
    for (int i = 0; i < 2 * meter.beats; ++i) {
        if (i == meter.beats)
            text += "|";
        // The weight stands last in each group: w21 is a weak secondary beat of weight 1, S22 a
        // strong secondary beat of weight 2.
        text += std::string(meter.IsStrongBeat(i) ? "S" : "") + (meter.IsWeakBeat(i) ? "w" : "") +
                (meter.IsSecondaryBeat(i) ? "2" : "") + std::to_string(meter.GetBeatWeight(i)) +
                " ";
    }
    return text;
}

struct AccentCase {
    const char* name;
    int beats;
    int unit;
    const char* accents;
    int strong, weak, secondary;
};

class MeterAccents : public testing::TestWithParam<AccentCase> {};

TEST_P(MeterAccents, FollowTheGroupingOfTheBar) {
    const AccentCase& c = GetParam();
    const Meter meter(c.beats, c.unit);
    EXPECT_EQ(Accents(meter), c.accents);
    EXPECT_EQ(meter.CountBeatsOfKind(1), c.strong);
    EXPECT_EQ(meter.CountBeatsOfKind(2), c.weak);
    EXPECT_EQ(meter.CountBeatsOfKind(3), c.secondary);
    EXPECT_EQ(meter.CountBeatsOfKind(0), c.beats);
}

INSTANTIATE_TEST_SUITE_P(
    Meters, MeterAccents,
    testing::Values(
        AccentCase{"TwoFour", 2, 4, "S3 w1 |S3 w1 ", 1, 1, 0},
        AccentCase{"FiveFour", 5, 4, "S3 w1 w21 S2 w1 |S3 w1 w21 S2 w1 ", 2, 3, 1},
        AccentCase{"SixEight", 6, 8, "S3 w1 w21 S2 w1 w1 |S3 w1 w21 S2 w1 w1 ", 2, 4, 1},
        AccentCase{"SevenEight", 7, 8, "S3 w1 S1 w21 w1 w1 w1 |S3 w1 S1 w21 w1 w1 w1 ", 2, 5, 1},
        AccentCase{"NineEight", 9, 8, "S3 w1 21 1 1 1 1 1 1 |S3 w1 21 1 1 1 1 1 1 ", 1, 1, 1},
        AccentCase{"TwelveEight", 12, 8,
                   "S3 w1 w1 w1 w1 w1 S22 w1 w1 w1 w1 w1 |S3 w1 w1 w1 w1 w1 S22 w1 w1 w1 w1 w1 ", 2,
                   10, 1}),
    music_testing::CaseName());

TEST(Meter, ToWholeBarsAndAMeterWithoutBeats) {
    const Meter common;
    EXPECT_EQ(common.ToWholeBars(0), 0);
    // A begun bar counts in full: 5 beats become 8, while 4 stay 4 and 0 stays 0.
    EXPECT_EQ(common.ToWholeBars(1), 4);
    EXPECT_EQ(common.ToWholeBars(4), 4);
    EXPECT_EQ(common.ToWholeBars(5), 8);
    // A bar of zero beats has no place to reduce an index to, so the classes answer false and the
    // weight is 0 instead of a division by zero.
    const Meter none(0, 4);
    EXPECT_FALSE(none.IsStrongBeat(0));
    EXPECT_FALSE(none.IsWeakBeat(1));
    EXPECT_FALSE(none.IsSecondaryBeat(2));
    EXPECT_EQ(none.GetBeatWeight(3), 0);
}

TEST(BeatIndex, ComparisonsLetTheBeatsDecide) {
    EXPECT_TRUE(BeatIndex(3, {1, 2}) < BeatIndex(4, {0, 1}));
    EXPECT_TRUE(BeatIndex(4, {1, 4}) > BeatIndex(4, {0, 1}));
    EXPECT_TRUE(BeatIndex(4, {2, 8}) == BeatIndex(4, {1, 4}));
    EXPECT_FALSE(BeatIndex(3, {3, 4}) >= BeatIndex(4, {0, 1}));
    EXPECT_TRUE(BeatIndex(3, {3, 4}) != BeatIndex(4, {0, 1}));
    EXPECT_EQ(Text(BeatIndex(5, {3, 4}).ToBeats().ToText()), "23/4");
}

TEST(BeatIndex, AdvanceCarriesWholeBeatsOutOfTheOffset) {
    BeatIndex index(2, {1, 2});
    // The length is in whole notes and the offset in beats: 3/8 is one and a half quarter beats,
    // which added to 2 1/2 gives 4 exactly. Below, 1/12 becomes 1/3 of a beat in the same way.
    index.Advance(Duration(3, 8), Meter());
    EXPECT_EQ(index.beat, 4);
    EXPECT_EQ(Text(index.offset.ToText()), "0/1");
    index.Advance(Duration(1, 12), Meter());
    EXPECT_EQ(index.beat, 4);
    EXPECT_EQ(Text(index.offset.ToText()), "1/3");
    EXPECT_EQ(Text(BeatIndex(2, {1, 2}).DurationSince(BeatIndex(1, {0, 1}), Meter()).ToText()),
              "3/8");
}

TEST(BeatIndex, CrossesBarLine) {
    const Meter m;
    // Ending exactly on the bar line counts as crossing, even when the span starts on the previous
    // line, as from beat 0 to beat 4. Without beats in the meter there is no line to cross.
    EXPECT_TRUE(BeatIndex::CrossesBarLine(BeatIndex(3, {1, 2}), BeatIndex(4, {0, 1}), m));
    EXPECT_FALSE(BeatIndex::CrossesBarLine(BeatIndex(1, {0, 1}), BeatIndex(3, {0, 1}), m));
    EXPECT_TRUE(BeatIndex::CrossesBarLine(BeatIndex(0, {0, 1}), BeatIndex(4, {0, 1}), m));
    EXPECT_FALSE(BeatIndex::CrossesBarLine(BeatIndex(0, {0, 1}), BeatIndex(0, {1, 2}), m));
    EXPECT_FALSE(
        BeatIndex::CrossesBarLine(BeatIndex(0, {0, 1}), BeatIndex(4, {0, 1}), Meter(0, 4)));
}

TEST(BeatGrid, CellLengthsAndBarAndBeatStarts) {
    const BeatGrid grid = Grid({{0, {0, 1}}, {1, {0, 1}}, {2, {1, 2}}, {3, {0, 1}}});
    std::vector<std::string> cells;
    std::vector<int> bars, beats;
    for (int i = 0; i < grid.GetCount(); ++i) {
        cells.push_back(Text(grid.CellLength(i).ToText()));
        bars.push_back(grid.IsBarStart(i));
        beats.push_back(grid.IsBeatStart(i));
    }
    // Each cell runs to the next position, so beat 1 to 2 1/2 is 3/8; the last runs to the end of
    // its bar, which EndIndex gives as beat 4.
    EXPECT_EQ(cells, (std::vector<std::string>{"1/4", "3/8", "1/8", "1/4"}));
    EXPECT_EQ(bars, (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(beats, (std::vector<int>{1, 1, 0, 1}));
    EXPECT_TRUE(grid.EndIndex() == BeatIndex(4, {0, 1}));
    // Skips cell 2, whose position has an offset. The searches below that find nothing return the
    // count, 4, and the start index -3 just moves up by one.
    EXPECT_EQ(grid.NextBeatStart(1), 3);
    EXPECT_EQ(grid.NextBarStart(0), 4);
    EXPECT_EQ(grid.NextStrongBeatStart(0), 4); // beat 2 1/2 opens no beat
    EXPECT_EQ(grid.NextStrongBeatStart(-3), -2);
    EXPECT_EQ(grid.CountOffbeatPairs(), 0);
    EXPECT_TRUE(grid.SameBeats(Grid({{0, {1, 4}}, {1, {0, 1}}, {2, {0, 1}}, {3, {0, 1}}})));
    EXPECT_FALSE(grid.SameBeats(Grid({{0, {0, 1}}})));
}

TEST(BeatGrid, OffbeatsAcrossABarLine) {
    const BeatGrid grid = Grid({{3, {1, 2}}, {4, {1, 2}}});
    // A bar start is the first position within a new bar, so 4 1/2 qualifies without lying on the
    // bar line.
    EXPECT_TRUE(grid.IsBarStart(1));
    EXPECT_EQ(grid.CountOffbeatPairs(), 1);
    EXPECT_TRUE(grid.EndIndex() == BeatIndex(8, {0, 1}));
}

TEST(BeatGrid, AnEmptyGrid) {
    const BeatGrid grid{Meter()};
    EXPECT_TRUE(grid.EndIndex() == BeatIndex());
    EXPECT_EQ(Text(grid.CellLength(0).ToText()), "0/1");
    EXPECT_TRUE(grid.IsBarStart(0));
    EXPECT_EQ(grid.NextBarStart(0), 1);
    const BeatGrid copy(grid);
    EXPECT_EQ(Text(copy.step.ToText()), "0/4");
    EXPECT_EQ(copy.GetMeter().beats, 4);
}

TEST(Bar, OwnsItsAtoms) {
    MU::Bar bar;
    EXPECT_FALSE(bar.flag);
    // The bar takes over the raw pointer, so copying must clone the atom; with a shared pointer
    // both bars would delete the same rest.
    bar.atoms.Add(new MU::Rest(Duration(1, 4)));
    EXPECT_EQ(bar.GetCount(), 1);
    MU::Bar copy(bar);
    EXPECT_NE(copy.atoms[0], bar.atoms[0]);
    EXPECT_EQ(Text(copy.atoms.ToText()), "R:1/4 ");
}

} // namespace
