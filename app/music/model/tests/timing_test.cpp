/*
 * Checks the two layers that turn score lengths into performed time. Timing converts a length to
 * milliseconds from tempo and meter, and the parameterised cases expect the same result from
 * Duration's own conversion. PerformanceTiming sits on top of a Timing and changes lengths before
 * any conversion: swing moves the boundary between two neighbouring lengths, and tempo changes
 * stretch the part of a length that lies inside them. Expected lengths are compared as fraction
 * text, so these results must be exact and not merely close.
 */
#include "app/music/model/timing.h"

#include "app/music/model/performancetiming.h"
#include "app/music/model/tests/musictesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MU::BeatIndex;
using MU::Duration;
using MU::Meter;
using MU::PerformanceTiming;
using MU::TempoChange;
using MU::Timing;
using music_testing::CaseName;
using music_testing::Text;

struct MillisecondCase {
    const char* name;
    std::int32_t tempo;
    Duration length;
    std::int32_t ms;
};

class TimingMilliseconds : public ::testing::TestWithParam<MillisecondCase> {};

// Each case goes through Timing and through Duration, so the two entry points cannot drift apart
// unnoticed.
TEST_P(TimingMilliseconds, BothConversionsRoundHalfUp) {
    const Timing timing(GetParam().tempo, Meter());
    EXPECT_EQ(timing.ToMilliseconds(GetParam().length), GetParam().ms);
    EXPECT_EQ(GetParam().length.ToMilliseconds(timing), GetParam().ms);
}

// At tempo 125 a pulse lasts 60000 / 125 = 480 ms, so a twelfth, a third of a quarter, gives 160.
// ThirdAt120 is the rounding case: 500 ms times 4/3 is 666.67, which becomes 667. Tempo 0 makes
// the pulse 0 ms long, and with it the result.
INSTANTIATE_TEST_SUITE_P(Cases, TimingMilliseconds,
                         ::testing::Values(MillisecondCase{"Quarter", 125, {1, 4}, 480},
                                           MillisecondCase{"Eighth", 125, {1, 8}, 240},
                                           MillisecondCase{"Whole", 125, {1, 1}, 1920},
                                           MillisecondCase{"Twelfth", 125, {1, 12}, 160},
                                           MillisecondCase{"ThirdAt120", 120, {1, 3}, 667},
                                           MillisecondCase{"Zero", 125, {0, 1}, 0},
                                           MillisecondCase{"TempoZeroGivesZero", 0, {1, 4}, 0}),
                         CaseName());

TEST(Timing, PulseAndUnitOfCompoundTime) {
    const Timing common;
    EXPECT_DOUBLE_EQ(common.GetPulseMilliseconds(), 480);
    EXPECT_DOUBLE_EQ(common.GetUnitMilliseconds(), 480);
    // In 6/8 the tempo counts dotted quarters: 3/8 lasts the full 1000 ms of a pulse at tempo 60,
    // and an eighth a third of that, 333.33 ms, rounded down to 333. In 4/4 pulse and unit
    // coincide, which is why both are 480 above.
    const Timing compound(60, Meter(6, 8));
    EXPECT_DOUBLE_EQ(compound.GetPulseMilliseconds(), 1000);
    EXPECT_NEAR(compound.GetUnitMilliseconds(), 333.333, 0.001);
    EXPECT_EQ(compound.ToMilliseconds(Duration(3, 8)), 1000);
    EXPECT_EQ(Duration(1, 8).ToMilliseconds(compound), 333);
    const Timing copy(compound);
    EXPECT_EQ(copy.meter.beats, 6);
    EXPECT_EQ(copy.reserved, 0);
}

// Swing on eighths in 4/4 at tempo 125; the amount is in percent, with 100 as full swing.
PerformanceTiming Swing(std::int32_t amount) {
    return PerformanceTiming(Timing(), {8, amount});
}

TEST(PerformanceTiming, SwingOfAmountZeroMovesNothing) {
    const PerformanceTiming timing = Swing(0);
    Duration before(1, 8), after(1, 8);
    // The boundary test looks at place and lengths, not at the amount, so it holds even when the
    // shift comes out as 0. BeatIndex(0, {1, 2}) is half a beat into beat 0, the place of the
    // second eighth.
    EXPECT_TRUE(timing.IsSwungBoundary(BeatIndex(0, {1, 2}), before, after));
    timing.ApplySwing(before, after);
    EXPECT_TRUE(before == Duration(1, 8));
    EXPECT_TRUE(after == Duration(1, 8));
}

TEST(PerformanceTiming, SwingShiftsTheOddEighthsOnly) {
    const PerformanceTiming timing = Swing(100);
    Duration before(1, 8), after(1, 8);
    ASSERT_TRUE(timing.IsSwungBoundary(BeatIndex(0, {1, 2}), before, after));
    // A full swing shifts by a third of an eighth, 1/24: the earlier length grows to 1/8 + 1/24 =
    // 1/6, the later one shrinks to 1/8 - 1/24 = 1/12. Their sum stays 1/4, so what follows keeps
    // its place.
    timing.ApplySwing(before, after);
    EXPECT_EQ(Text(before.ToText()), "1/6");
    EXPECT_EQ(Text(after.ToText()), "1/12");
    // The refusals, one condition at a time: a boundary on the beat itself, an earlier length that
    // is not an eighth, then a subdivision of zero and a negative one.
    EXPECT_FALSE(timing.IsSwungBoundary(BeatIndex(1, {0, 1}), Duration(1, 8), Duration(1, 8)));
    EXPECT_FALSE(timing.IsSwungBoundary(BeatIndex(0, {1, 2}), Duration(1, 16), Duration(1, 8)));
    EXPECT_FALSE(PerformanceTiming(Timing(), {0, 100})
                     .IsSwungBoundary(BeatIndex(0, {1, 2}), Duration(1, 8), Duration(1, 8)));
    EXPECT_FALSE(PerformanceTiming(Timing(), {-8, 100})
                     .IsSwungBoundary(BeatIndex(0, {1, 2}), Duration(1, 8), Duration(1, 8)));
    Timing beatless;
    beatless.meter.beats = 0;
    EXPECT_FALSE(PerformanceTiming(beatless, {8, 100})
                     .IsSwungBoundary(BeatIndex(0, {1, 2}), Duration(1, 8), Duration(1, 8)))
        << "a bar without beats has no subdivisions";
}

// The shift is made only when the later length is longer than it: one exactly as long as the
// shift stays, as does the earlier one.
TEST(PerformanceTiming, SwingLeavesALengthThatTheShiftWouldEmpty) {
    const PerformanceTiming timing = Swing(100);
    Duration before(1, 8), after(1, 24); // the shift of a full swing: 100/300 of an eighth
    timing.ApplySwing(before, after);
    EXPECT_EQ(Text(before.ToText()), "1/8");
    EXPECT_EQ(Text(after.ToText()), "1/24");
}

TEST(PerformanceTiming, ATempoChangeStretchesWhatLiesInsideIt) {
    PerformanceTiming timing = Swing(0);
    // The factor 50/100 is the added share, so a length inside the change is multiplied by 3/2.
    // The change covers beat 0 and ends at beat 1.
    timing.AddTempoChange(TempoChange(BeatIndex(), BeatIndex(1, {0, 1}), BeatIndex(), {50, 100}));
    // HalfOverTheEnd splits at beat 1: 1/4 · 3/2 + 1/4 = 5/8. HalfFromTheMiddle has just 1/8
    // inside: 1/8 · 3/2 + 3/8 = 9/16. QuarterAfter starts exactly where the change ends and keeps
    // its length.
    const struct {
        const char* name;
        Duration length;
        BeatIndex position;
        const char* expected;
    } cases[] = {
        {"QuarterInside", {1, 4}, BeatIndex(), "3/8"},
        {"HalfOverTheEnd", {1, 2}, BeatIndex(), "5/8"},
        {"QuarterAfter", {1, 4}, BeatIndex(1, {0, 1}), "1/4"},
        {"WholeAfter", {1, 1}, BeatIndex(2, {0, 1}), "1/1"},
        {"HalfFromTheMiddle", {1, 2}, BeatIndex(0, {1, 2}), "9/16"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(timing.GetAdjustedLength(c.length, c.position).ToText()), c.expected)
            << c.name;
}

TEST(PerformanceTiming, ANoteBeforeTheChangeIsStretchedWhereItOverlaps) {
    PerformanceTiming timing = Swing(0);
    timing.AddTempoChange(
        TempoChange(BeatIndex(1, {0, 1}), BeatIndex(2, {0, 1}), BeatIndex(1, {0, 1}), {1, 1}));
    // A half note from beat 0 lies one beat inside the change: 1/4 · 2 + 1/4.
    EXPECT_EQ(Text(timing.GetAdjustedLength(Duration(1, 2), BeatIndex()).ToText()), "3/4");
    // This quarter ends exactly where the change begins, so nothing overlaps and nothing is
    // stretched.
    EXPECT_EQ(Text(timing.GetAdjustedLength(Duration(1, 4), BeatIndex()).ToText()), "1/4");
}

TEST(PerformanceTiming, EmptyAndRepeatedChangesAreNotStored) {
    PerformanceTiming timing = Swing(0);
    const BeatIndex one(1, {0, 1});
    // The first change starts and ends at the same beat, the second adds 0/100; neither would
    // alter a length.
    timing.AddTempoChange(TempoChange(one, one, one, {50, 100}));
    timing.AddTempoChange(TempoChange(BeatIndex(), one, BeatIndex(), {0, 100}));
    EXPECT_TRUE(timing.tempoChanges.empty());
    timing.AddTempoChange(TempoChange(BeatIndex(), one, BeatIndex(), {50, 100}));
    // 1/2 equals 50/100 over the same stretch, so the list still holds one entry.
    timing.AddTempoChange(TempoChange(BeatIndex(), one, BeatIndex(), {1, 2}));
    EXPECT_EQ(timing.tempoChanges.size(), 1u);
    EXPECT_EQ(Text(TempoChange(BeatIndex(), one, BeatIndex(), {3, 3}).factor.ToText()), "1/1");
    PerformanceTiming copy = timing;
    EXPECT_EQ(copy.tempoChanges.size(), 1u);
    EXPECT_EQ(copy.GetTiming().tempo, 125);
    // Changes of other stretches are kept beside it, in the order of their starts and ends.
    const BeatIndex two(2, {0, 1});
    // Added out of order on purpose: the stretch from 0 to beat 2 comes last but must land between
    // the other two, because equal starts are ordered by their ends.
    timing.AddTempoChange(TempoChange(one, two, one, {50, 100}));
    timing.AddTempoChange(TempoChange(BeatIndex(), two, BeatIndex(), {50, 100}));
    ASSERT_EQ(timing.tempoChanges.size(), 3u);
    std::vector<std::string> order;
    // Each change is written as its start and end measured from beat 0 in 4/4, so beat 1 reads 1/4
    // and beat 2 reads 1/2.
    for (const TempoChange& change : timing.tempoChanges)
        order.push_back(Text(change.from.DurationSince(BeatIndex(), Meter()).ToText()) + "-" +
                        Text(change.to.DurationSince(BeatIndex(), Meter()).ToText()));
    EXPECT_EQ(order, (std::vector<std::string>{"0/1-1/4", "0/1-1/2", "1/4-1/2"}));
}

} // namespace
