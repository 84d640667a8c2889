/*
 * Checks how a TimeControlSet turns three periods into a time limit for each ply and books used
 * time against it. Plies count from 0, even for White and odd for Black, so ply / 2 is the number
 * of moves that side has already made. Limits are cumulative: period times reached so far,
 * increments up to and including the ply, and 30 hundredths more. Used times are running totals
 * per side, and the time of one ply is the difference to that side's previous total. Times are in
 * hundredths of a second, estimated durations in milliseconds.
 */
#include "app/game/clock/timecontrolset.h"

#include <gtest/gtest.h>

#include "app/game/clock/tests/clocktesthelpers.h"

#include <cstdint>
#include <random>
#include <string>

#include "app/game/clock/clockticksource.h"

namespace {

const TimeControl kNone = MakePeriod(0, 0, 0, TimeControl::Blitz);

// One row for the limit test. The name becomes part of the test's name, so GoogleTest accepts only
// letters, digits and underscores, and no name twice.
struct LimitCase {
    std::string name;
    TimeControl first;
    TimeControl second;
    int operatingSeconds; // negative: tournament version off
    int ply;
    std::int32_t limit;
};

class TimeControlSetLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(TimeControlSetLimits, BuildsTheBudgetOfThePly) {
    const LimitCase& c = GetParam();
    TimeControlSet set(c.first, c.second, c.second);
    if (c.operatingSeconds >= 0) {
        set.SetOperatingTime(c.operatingSeconds);
        set.BuildTimeTables();
    }
    EXPECT_EQ(set.RawLimitAt(c.ply), c.limit);
}

// 500 + 30 is below 1000, so the two 5 s periods differ only in whether the limit is raised to
// 1000.
const TimeControl kBlitz5s = MakePeriod(500, 0, 1000, TimeControl::Blitz);
const TimeControl kBlitz5sNoFloor = MakePeriod(500, 0, 1000, TimeControl::NoFirstMoveMinimum);
const TimeControl kDelay = MakePeriod(30000, 300, 1000, TimeControl::BlitzDelay);
const TimeControl kIncrement2s = MakePeriod(1000, 200, 1000, TimeControl::BlitzIncrement);

// Ply 4 is White's third move, so a 2 s increment gives 1000 + 30 + 3 * 200 = 1630, and the 3 s
// operating time takes 3 * 300 off again, leaving 730. By ply 601 the 301 moves have lost more
// than the base time, and the limit stops at 10. The delay row gets no 300 per move, as a delay is
// taken off the used time instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeControlSetLimits,
    testing::Values(LimitCase{"BlitzShortFirstPlyFloor", kBlitz5s, kNone, -1, 0, 1000},
                    LimitCase{"BlitzShortLastPlyFloor", kBlitz5s, kNone, -1, 601, 1000},
                    LimitCase{"NoFirstMoveMinimum", kBlitz5sNoFloor, kNone, -1, 0, 530},
                    LimitCase{"NoFirstMoveMinimumLater", kBlitz5sNoFloor, kNone, -1, 300, 530},
                    LimitCase{"DelayGivesNoCredit", kDelay, kNone, -1, 200, 30030},
                    LimitCase{"IncrementCreditedEachMove", kIncrement2s, kNone, -1, 4, 1630},
                    // operating time 3 s, increment 2 s: one second less per move.
                    LimitCase{"OperatingTimeFirstMove", kIncrement2s, kNone, 3, 0, 930},
                    LimitCase{"OperatingTimeThirdMove", kIncrement2s, kNone, 3, 4, 730},
                    LimitCase{"OperatingTimeNeverBelowFloor", kIncrement2s, kNone, 3, 601, 10}),
    [](const auto& info) { return info.param.name; });

TEST(TimeControlSet, DefaultPeriodsGiveThreeBudgets) {
    TimeControlSet set;
    // The default periods are 72000 for 40 moves, 36000 for the next 20 and 18000 for the rest.
    // Each is added whole on the first ply it covers: ply 80 is White's 41st move.
    EXPECT_EQ(set.RawLimitAt(0), 72030);
    EXPECT_EQ(set.RawLimitAt(1), 72030);
    EXPECT_EQ(set.RawLimitAt(79), 72030);
    EXPECT_EQ(set.RawLimitAt(80), 108030);
    EXPECT_EQ(set.RawLimitAt(119), 108030);
    EXPECT_EQ(set.RawLimitAt(120), 126030);
    EXPECT_EQ(set.RawLimitAt(601), 126030);
    EXPECT_EQ(set.RawLimitAt(5000), 126030);
    EXPECT_EQ(set.MovesToGo(0), 40);
    EXPECT_EQ(set.MovesToGo(79), 1);
    EXPECT_EQ(set.MovesToGo(80), 20);
    EXPECT_EQ(set.MovesToGo(120), 1000);
    EXPECT_EQ(TimeControlSet::PeriodCount(MakePeriod(0, 0, 40, TimeControl::Tournament)), 3);
    EXPECT_EQ(TimeControlSet::PeriodCount(kDelay), 2);
    EXPECT_EQ(TimeControlSet::PeriodCount(MakePeriod(0, 0, 1, TimeControl::FixedPerMove)), 1);
    // 1800 hundredths per move, counted for 20 moves at 10 ms per hundredth.
    EXPECT_EQ(set.EstimatedDurationMs(), 72000 / 40 * 200);
}

TEST(TimeControlSet, PeriodsWithoutMovesLastTheRestOfTheGame) {
    const TimeControl noMoves = MakePeriod(6000, 100, 0, TimeControl::Tournament);
    TimeControlSet set(noMoves, noMoves, noMoves);
    EXPECT_EQ(set.RawLimitAt(0), 6130);
    // Ply 601 is Black's 301st move; the base time counts once although all three periods are
    // equal.
    EXPECT_EQ(set.RawLimitAt(601), 6030 + 301 * 100);
    EXPECT_EQ(set.MovesToGo(10), 1000);
    EXPECT_EQ(set.IncrementAt(10), 100);
}

// Periods read from settings or games may hold any values: the budgets saturate.
TEST(TimeControlSet, ExtremePeriodsSaturateTheBudgets) {
    const std::int32_t most = 2147483647;
    const TimeControl huge = MakePeriod(most, most, 1000, TimeControl::BlitzIncrement);
    // -most - 1 is the smallest int32 value; written this way no step of it overflows.
    const TimeControl takeAll = MakePeriod(-most - 1, -most - 1, 1000, TimeControl::TimeOdds);
    TimeControlSet set(huge, takeAll, takeAll);
    EXPECT_EQ(set.RawLimitAt(0), most);
    EXPECT_EQ(set.RawLimitAt(601), most);
    set.ApplyOdds(1);
    // most plus twice the smallest value, for the odds time and one increment, falls below the
    // int32 range and stops at its end.
    EXPECT_EQ(set.RawLimitAt(1), -most - 1);
    EXPECT_EQ(set.RawLimitAt(0), most);
    set.RecordUsed(most, 1);
    set.RecordUsed(most, 3);
    EXPECT_EQ(set.UsedUpTo(3), most);
    EXPECT_EQ(set.TimeLeftAt(3), -most - 1);
    set.AddToAllLimits(most);
    EXPECT_EQ(set.RawLimitAt(0), most);
}

// A period may hold any move count: the sums of the periods' moves must not overflow.
TEST(TimeControlSet, HugeMoveCountsKeepThePeriodsInOrder) {
    const std::int32_t most = 2147483647;
    TimeControlSet set(MakePeriod(6000, 5, 20, TimeControl::Tournament),
                       MakePeriod(6000, 7, most, TimeControl::Tournament), kNone);
    // Ply 60 has 30 moves behind it, 20 in the first period and 10 in the second. Adding 20 to
    // most would not fit in 32 bits, and the second period could be missed.
    EXPECT_EQ(set.MovesToGo(60), most - 10);
    EXPECT_EQ(set.IncrementAt(60), 7);

    TimeControlSet delay(MakePeriod(30000, 300, most, TimeControl::BlitzDelay), kNone, kNone);
    delay.RecordUsed(1000, 0);
    EXPECT_EQ(delay.UsedUpTo(0), 700);
}

TEST(TimeControlSet, RecordsUsedTimesPerSide) {
    TimeControlSet set;
    set.RecordUsed(100, 0);
    set.RecordUsed(200, 1);
    set.RecordUsed(300, 2);
    // Plies 3 to 6 were skipped: each repeats its side's total before ply 7 is added.
    set.RecordUsed(50, 7);
    EXPECT_EQ(set.RecordedCount(), 8);
    EXPECT_EQ(set.UsedUpTo(3), 200);
    EXPECT_EQ(set.UsedUpTo(5), 200);
    EXPECT_EQ(set.UsedUpTo(4), 400);
    EXPECT_EQ(set.UsedUpTo(6), 400);
    EXPECT_EQ(set.UsedUpTo(7), 250);
    EXPECT_EQ(set.UsedOnPly(7), 50);
    EXPECT_EQ(set.UsedOnPly(2), 300);
    EXPECT_EQ(set.UsedOnPly(8), 0);
    // Ply 8 isn't recorded, so White's total from ply 6 is taken off the limit.
    EXPECT_EQ(set.TimeLeftAt(8), 72030 - 400);
    EXPECT_EQ(set.TimeLeftAt(9), 72030 - 250);
    EXPECT_EQ(set.TimeLeftAt(11), 72030 - 250);
    EXPECT_EQ(set.UsedBefore(9), 250);
    EXPECT_EQ(set.LatestUsed(9), 250);
    std::int32_t most = 0;
    // The longest single ply is ply 2 with 300; running totals such as 400 don't count.
    set.MaxUsedOnPly(most, 0, 7);
    EXPECT_EQ(most, 300);

    // Far-off plies answer at once: nothing is recorded there.
    EXPECT_EQ(set.UsedBefore(INT32_MAX), 250);
    // INT32_MAX is odd and so Black's; one less is even and gives White's 400.
    EXPECT_EQ(set.UsedBefore(INT32_MAX - 1), 400);
    // Here the limit counts as 0, which leaves 0 - 250.
    EXPECT_EQ(set.TimeLeftAt(INT32_MAX), -250);
    set.MaxUsedOnPly(most, -5, INT32_MAX);
    EXPECT_EQ(most, 300);

    set.AdjustUsed(10, 7);
    set.AdjustUsed(1000, 3); // not one of the last two recorded plies
    EXPECT_EQ(set.UsedUpTo(7), 260);
    EXPECT_EQ(set.UsedUpTo(3), 200);

    TimeControlSet fresh;
    EXPECT_EQ(fresh.TimeLeftAt(INT32_MAX), 0);
    EXPECT_EQ(fresh.UsedBefore(INT32_MAX), 0);
    fresh.RecordUsed(70, 0);
    EXPECT_EQ(fresh.UsedBefore(5), 0); // Black has recorded nothing
    EXPECT_EQ(fresh.UsedBefore(4), 70);

    // Ply -3 is taken as ply 0, and recording ply 0 again drops the plies after it, so one
    // remains.
    set.RecordUsed(-5, -3); // both count as 0
    EXPECT_EQ(set.UsedUpTo(0), 0);
    EXPECT_EQ(set.RecordedCount(), 1);
}

TEST(TimeControlSet, DelayIsTakenOffTheMoveTime) {
    TimeControlSet set(kDelay, kNone, kNone);
    set.RecordUsed(200, 0); // less than the 3 s delay
    set.RecordUsed(1000, 1);
    EXPECT_EQ(set.UsedOnPly(0), 0);
    EXPECT_EQ(set.UsedOnPly(1), 700);
}

// The walk over the periods stops once their moves reach 602: a move beyond gets nothing, a
// move before still finds its period.
TEST(TimeControlSet, TheWalkOverThePeriodsEndsAt602Moves) {
    const TimeControl later = MakePeriod(6000, 7, 10, TimeControl::Tournament);
    TimeControlSet reaching(MakePeriod(6000, 5, 602, TimeControl::Tournament), later, kNone);
    // Move index 601 is the last of the 602, hence one move to go; index 602 lies past the point
    // where the walk ended.
    EXPECT_EQ(reaching.IncrementAt(2 * 601), 5);
    EXPECT_EQ(reaching.MovesToGo(2 * 601), 1);
    EXPECT_EQ(reaching.IncrementAt(2 * 602), 0);
    EXPECT_EQ(reaching.MovesToGo(2 * 602), 0);

    TimeControlSet shorter(MakePeriod(6000, 5, 601, TimeControl::Tournament), later, kNone);
    EXPECT_EQ(shorter.IncrementAt(2 * 600), 5);
    EXPECT_EQ(shorter.IncrementAt(2 * 601), 7) << "601 moves: the walk goes on";
    EXPECT_EQ(shorter.MovesToGo(2 * 601), 10);
}

// The delay of the period in force is taken off: the period changes on the first ply after
// its moves, and the last period goes on once all three are played.
TEST(TimeControlSet, TheDelayFollowsThePeriodOfThePly) {
    const TimeControl delayed = MakePeriod(30000, 300, 2, TimeControl::BlitzDelay);
    const TimeControl plain = MakePeriod(30000, 0, 2, TimeControl::Tournament);
    struct Case {
        const char* name;
        TimeControl first;
        TimeControl second;
        TimeControl third;
        std::int32_t onPly[7];
    };
    const TimeControl lastDelayed = MakePeriod(6000, 300, 1, TimeControl::BlitzDelay);
    const TimeControl one = MakePeriod(6000, 0, 1, TimeControl::Tournament);
    // A period of 2 moves covers plies 0 to 3, so ply 4 is the first of the next. In DelayLast the
    // third period covers plies 4 and 5, and ply 6 still loses the 300 delay.
    for (const Case& c :
         {Case{"DelayFirst", delayed, plain, kNone, {700, 700, 700, 700, 1000, 1000, 1000}},
          Case{"DelaySecond", plain, delayed, kNone, {1000, 1000, 1000, 1000, 700, 700, 700}},
          Case{"DelayLast", one, one, lastDelayed, {1000, 1000, 1000, 1000, 700, 700, 700}}}) {
        TimeControlSet set(c.first, c.second, c.third);
        for (int ply = 0; ply < 7; ++ply)
            set.RecordUsed(1000, ply);
        for (int ply = 0; ply < 7; ++ply)
            EXPECT_EQ(set.UsedOnPly(ply), c.onPly[ply]) << c.name << " ply " << ply;
    }
}

// Only the last two recorded plies take a correction, the first ply included.
TEST(TimeControlSet, OnlyTheLastTwoRecordedPliesTakeACorrection) {
    struct Case {
        int recorded;
        int ply;
        bool taken;
    };
    for (const Case& c : {Case{4, -1, false}, Case{4, 1, false}, Case{4, 2, true}, Case{4, 3, true},
                          Case{4, 4, false}, Case{2, -1, false}, Case{2, 0, true}, Case{2, 1, true},
                          Case{1, 0, true}, Case{1, 1, false}}) {
        TimeControlSet set;
        for (int ply = 0; ply < c.recorded; ++ply)
            set.RecordUsed(100, ply);
        // The last two recorded plies hold each side's newest total, so a correction there shifts
        // no later difference; the loop therefore expects 100 on all other plies.
        set.AdjustUsed(10, c.ply);
        for (int ply = 0; ply < c.recorded; ++ply)
            EXPECT_EQ(set.UsedOnPly(ply), ply == c.ply && c.taken ? 110 : 100)
                << c.recorded << " recorded, correction at " << c.ply << ", ply " << ply;
    }
}

struct DurationCase {
    const char* name;
    TimeControl first;
    std::int64_t milliseconds;
};

class TimeControlSetDuration : public testing::TestWithParam<DurationCase> {};

TEST_P(TimeControlSetDuration, BoundsTheGameByTheFirstPeriod) {
    const DurationCase& c = GetParam();
    TimeControlSet set(c.first, kNone, kNone);
    EXPECT_EQ(set.EstimatedDurationMs(), c.milliseconds);
}

// A period of 1000 moves counts as the whole game: 30000 hundredths are 300000 ms, and an
// increment or delay of 200 adds 200 * 10 * 20 = 40000. With 2 or 40 moves, the time per move is
// counted 20 times, as in 72000 / 2 * 200 = 7200000. With one move or none, the time is counted 50
// times: 1500 * 10 * 50 = 750000.
INSTANTIATE_TEST_SUITE_P(
    Periods, TimeControlSetDuration,
    testing::Values(
        DurationCase{"RestOfGame", MakePeriod(30000, 200, 1000, TimeControl::Blitz), 300000},
        DurationCase{"RestOfGameWithIncrement",
                     MakePeriod(30000, 200, 1000, TimeControl::BlitzIncrement), 340000},
        DurationCase{"RestOfGameWithDelay", MakePeriod(30000, 200, 1000, TimeControl::BlitzDelay),
                     340000},
        DurationCase{"TournamentIncrementLeftOut",
                     MakePeriod(72000, 3000, 40, TimeControl::Tournament), 360000},
        DurationCase{"TwoMoves", MakePeriod(72000, 0, 2, TimeControl::Tournament), 7200000},
        DurationCase{"OneMove", MakePeriod(1500, 0, 1, TimeControl::FixedPerMove), 750000},
        DurationCase{"NoMoves", MakePeriod(1500, 0, 0, TimeControl::Tournament), 750000}),
    [](const auto& info) { return std::string(info.param.name); });

// An index outside 0..2 changes nothing and reads period 0.
TEST(TimeControlSet, PeriodIndexesOutsideTheThreeAreRefused) {
    TimeControlSet set;
    // Scaled first, so a refused SetPeriod that still rebuilt the limits would show up as a lost
    // 10 percent: 72030 * 1.1 = 79233.
    set.ScaleWhite(10);
    const TimeControl other = MakePeriod(6000, 0, 10, TimeControl::Tournament);
    for (const int index : {-1, 3}) {
        set.SetPeriod(other, index);
        TimeControl read;
        set.GetPeriod(read, index);
        EXPECT_EQ(read, MakePeriod(72000, 0, 40, TimeControl::Tournament)) << "index " << index;
    }
    EXPECT_EQ(set.PercentWhite(), 10) << "the scaling stays";
    EXPECT_EQ(set.RawLimitAt(0), 79233);
}

// A first period followed by periods without moves repeats itself.
TEST(TimeControlSet, AFirstPeriodWithoutFollowersRepeats) {
    TimeControlSet set(MakePeriod(72000, 0, 40, TimeControl::Tournament), kNone, kNone);
    EXPECT_EQ(set.RawLimitAt(79), 72030);
    EXPECT_EQ(set.RawLimitAt(80), 144030);
    EXPECT_EQ(set.MovesToGo(80), 40);
}

// Odds are given once, to either side, and a rebuild takes them back.
TEST(TimeControlSet, OddsAreGivenOnceToEitherSideAndDroppedByARebuild) {
    for (const int side : {0, 1}) {
        TimeControlSet set(MakePeriod(30000, 0, 1000, TimeControl::Blitz),
                           MakePeriod(6000, 0, 1000, TimeControl::TimeOdds), kNone);
        set.ApplyOdds(side);
        // If the second call counted too, the limit would rise to 42030.
        set.ApplyOdds(side);
        EXPECT_EQ(set.RawLimitAt(side), 36030) << "side " << side;
        EXPECT_EQ(set.RawLimitAt(1 - side), 30030) << "side " << side;
        set.RebuildIfNeeded();
        EXPECT_EQ(set.RawLimitAt(side), 30030) << "side " << side;
        EXPECT_EQ(set.OddsSide(), -1);
    }
}

TEST(TimeControlSet, ADelayInEveryPeriodIsTakenOff) {
    TimeControlSet set(kDelay, kDelay, kDelay);
    set.RecordUsed(1000, 0);
    EXPECT_EQ(set.UsedOnPly(0), 700);
}

// Recording an earlier ply again forgets the plies after it; the last side's total stands.
TEST(TimeControlSet, RecordingAnEarlierPlyForgetsTheLaterOnes) {
    TimeControlSet set;
    // The running totals become 100, 100, 200, 200, so plies 2 and 3 look back to plies 0 and 1.
    for (int ply = 0; ply < 4; ++ply)
        set.RecordUsed(100, ply);
    EXPECT_EQ(set.LatestUsed(2), 100) << "White's total before ply 2";
    EXPECT_EQ(set.LatestUsed(3), 100) << "Black's total before ply 3";
    set.RecordUsed(50, 1);
    EXPECT_EQ(set.RecordedCount(), 2);
    EXPECT_EQ(set.UsedOnPly(1), 50);
    EXPECT_EQ(set.UsedOnPly(2), 0);
    EXPECT_EQ(set.UsedOnPly(3), 0);
    EXPECT_EQ(set.LatestUsed(4), 100) << "White's total of ply 0; ply 2 is forgotten";
}

TEST(TimeControlSet, OnlyATimePerMoveIsFixedPerMove) {
    EXPECT_TRUE(TimeControlSet(MakePeriod(1500, 0, 1, TimeControl::FixedPerMove), kNone, kNone)
                    .IsFixedPerMove());
    EXPECT_FALSE(TimeControlSet().IsFixedPerMove());
}

TEST(TimeControlSet, OddsScalingAndAddedTime) {
    TimeControlSet set(MakePeriod(30000, 0, 1000, TimeControl::Blitz),
                       MakePeriod(6000, 100, 1000, TimeControl::TimeOdds), kNone);
    set.ApplyOdds(1);
    EXPECT_EQ(set.OddsSide(), 1);
    EXPECT_EQ(set.RawLimitAt(0), 30030);
    // The odds period adds its 6000 at once and its 100 for each move made: one by ply 1, two by
    // ply 3.
    EXPECT_EQ(set.RawLimitAt(1), 30030 + 6000 + 100);
    EXPECT_EQ(set.RawLimitAt(3), 30030 + 6000 + 200);
    set.ApplyOdds(0); // odds are given once only
    EXPECT_EQ(set.RawLimitAt(0), 30030);

    TimeControlSet scaled;
    scaled.ScaleWhite(10);
    EXPECT_EQ(scaled.RawLimitAt(0), 79233);
    EXPECT_EQ(scaled.RawLimitAt(1), 72030);
    EXPECT_EQ(scaled.PercentWhite(), 10);
    scaled.AddToAllLimits(100);
    EXPECT_EQ(scaled.RawLimitAt(1), 72130);
    EXPECT_TRUE(scaled.LimitsChanged());
    // The rebuild computes the limits from the periods again, which drops both the 10 percent and
    // the added 100.
    scaled.RebuildIfNeeded();
    EXPECT_EQ(scaled.RawLimitAt(0), 72030);
}

TEST(TimeControlSet, LatestUsedFindsInconsistentTotals) {
    TimeControlSet set;
    set.RecordUsed(500, 0);
    set.RecordUsed(100, 1);
    set.RecordUsed(100, 2);
    set.AdjustUsed(-1000, 2);
    // White's total at ply 2 was 600 and now lies below the 500 of ply 0. A running total can't
    // shrink, so LatestUsed answers -1 for the mismatch.
    EXPECT_EQ(set.LatestUsed(4), -1);
}

// Random turns timed on a hand-driven clock: each side's recorded total is exactly the time
// that passed while it was to move.
TEST(TimeControlSet, SwitchesAddUpToTheElapsedTime) {
    ManualClockTickSource clock;
    // The fixed seed repeats the same sequence of turns, so a failing turn can be run again.
    std::mt19937 random(34);
    std::uniform_int_distribution<int> think(0, 3000);
    std::int64_t elapsed[2] = {0, 0};
    TimeControlSet set(MakePeriod(900000, 0, 1000, TimeControl::Blitz), kNone, kNone);
    for (int turn = 0; turn < 10000; ++turn) {
        // 10000 turns exceed the table, so the ply wraps and both sides start from zero with ply
        // 0.
        const int ply = turn % TimeControlSet::kPlyCount;
        if (ply == 0) {
            set.ClearUsed();
            elapsed[0] = elapsed[1] = 0;
        }
        const std::int64_t start = clock.NowHundredths();
        clock.Advance(think(random));
        const std::int64_t used = clock.NowHundredths() - start;
        set.RecordUsed(static_cast<std::int32_t>(used), ply);
        elapsed[ply & 1] += used;
        ASSERT_EQ(set.UsedUpTo(ply), elapsed[ply & 1]) << "turn " << turn;
        // ply + 2 is the same side's next turn, so the time used before it must equal the total
        // just recorded.
        ASSERT_EQ(set.UsedBefore(ply + 2), elapsed[ply & 1]) << "turn " << turn;
    }
}

TEST(TimeControlStoredForm, WritesReadsAndRefusesShortInput) {
    const TimeControl period = MakePeriod(72000, 0, 40, 1);
    std::uint8_t bytes[TimeControl::kStoredSize] = {};
    EXPECT_EQ(period.Write(bytes), 11);
    // The stored form puts the high byte first, so it is compared byte by byte with a fixed table,
    // not only read back.
    const std::uint8_t expected[] = {0x00, 0x01, 0x19, 0x40, 0, 0, 0, 0, 0x00, 0x28, 0x01};
    EXPECT_TRUE(std::equal(std::begin(bytes), std::end(bytes), std::begin(expected)));

    TimeControl back;
    EXPECT_EQ(back.Read(bytes, sizeof bytes), 11);
    EXPECT_EQ(back, period);

    TimeControl untouched = MakePeriod(1, 2, 3, 4);
    // One byte short of the 11: Read reports 0 and leaves the object as it was, with no field half
    // filled.
    EXPECT_EQ(untouched.Read(bytes, 10), 0);
    EXPECT_EQ(untouched, MakePeriod(1, 2, 3, 4));
}

} // namespace
