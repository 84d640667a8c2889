// The game clock's value at a ply from the time control and the recorded move times.
#include "app/chess/plytimeclock.h"

#include "app/chess/annoentry.h"

#include <gtest/gtest.h>

namespace {

TEST(PlyTimeClock, MovesInATimeBringTheNextPeriod) {
    TimeControlPeriods periods;
    periods.periods[0] = {720000, 0, 2, TimeControlPeriod::kMovesInTime};
    periods.periods[1] = {360000, 0, 1000, TimeControlPeriod::kSuddenDeath};
    PlyTimeClock clock(periods);
    // The value is the time still on the clock of the side that moves at this ply, not the time
    // spent. Even and odd plies belong to different sides.
    EXPECT_EQ(clock.GetElapsedAtPly(0), 720000);
    EXPECT_EQ(clock.GetElapsedAtPly(1), 720000);
    clock.SetPlyTime(1000, 0);
    clock.SetPlyTime(-5, 1); // counts as 0
    EXPECT_EQ(clock.GetElapsedAtPly(2), 719000);
    EXPECT_EQ(clock.GetElapsedAtPly(3), 720000);
    clock.SetPlyTime(2000, 2);
    // By ply 4 the even side has played plies 0 and 2, its two moves, so 1000 + 2000 is taken off
    // and the second period's 360000 is added: 1077000.
    EXPECT_EQ(clock.GetElapsedAtPly(4), 720000 - 3000 + 360000);
    // A ply before the start reads as the starting time.
    EXPECT_EQ(clock.GetElapsedAtPly(-3), 720000);
}

TEST(PlyTimeClock, IncrementsAndARepeatedPeriod) {
    TimeControlPeriods increment;
    increment.periods[0] = {30000, 500, 1000, TimeControlPeriod::kIncrement};
    PlyTimeClock fischer(increment);
    fischer.SetPlyTime(200, 0);
    // One move made, at ply 0: its 200 is taken off and one increment of 500 is added, giving
    // 30300.
    EXPECT_EQ(fischer.GetElapsedAtPly(2), 30000 + 500 - 200);
    TimeControlPeriods repeating;
    repeating.periods[0] = {6000, 0, 1, TimeControlPeriod::kMovesInTime};
    PlyTimeClock blitz(repeating);
    // With no later period filled in, the one-move period repeats: two moves made by ply 4 add
    // 6000 twice to the first 6000.
    EXPECT_EQ(blitz.GetElapsedAtPly(4), 18000);
}

TEST(TimeControlPeriods, StoredTableRoundTrip) {
    TimeControlPeriods periods;
    periods.periods[0] = {720000, 0, 40, 1};
    // Period 1 stays unset, so the round trip must also keep a gap between filled periods.
    periods.periods[2] = {90000, 3000, 1000, 3};
    const auto table = periods.ToTable();
    EXPECT_EQ(table->ToPayload().size(), 33u);
    EXPECT_EQ(table->ToPayload()[0], 0x00);
    EXPECT_EQ(table->ToPayload()[1], 0x0A); // 720000 = 0x000AFC80, big-endian
    EXPECT_TRUE(TimeControlPeriods::FromTable(table.get()) == periods);
    EXPECT_TRUE(TimeControlPeriods::FromTable(nullptr).IsEmpty());
}

} // namespace

TEST(PlyTimeClockTest, MovesToGoIncrementsAndUsedTimes) {
    TimeControlPeriods periods;
    periods.periods[0] = {720000, 0, 40, TimeControlPeriod::kMovesInTime};
    periods.periods[1] = {360000, 0, 20, TimeControlPeriod::kMovesInTime};
    periods.periods[2] = {180000, 0, 1000, TimeControlPeriod::kSuddenDeath};
    PlyTimeClock clock(periods);
    // Moves to go fall once per two plies, as each side counts its own moves: plies 0 and 1 both
    // show 40, ply 2 shows 39.
    EXPECT_EQ(clock.GetMovesToGo(0), 40);
    EXPECT_EQ(clock.GetMovesToGo(1), 40);
    EXPECT_EQ(clock.GetMovesToGo(2), 39);
    EXPECT_EQ(clock.GetMovesToGo(80), 20);    // the 41st move opens the second period
    EXPECT_EQ(clock.GetMovesToGo(120), 1000); // the rest of the game
    // Checked before move times are set, so this is the plain sum of the two periods reached after
    // 40 moves.
    EXPECT_EQ(clock.GetRemainingAtPly(80), 720000 + 360000);
    clock.SetPlyTime(100, 0);
    clock.SetPlyTime(200, 2);
    clock.SetPlyTime(900, 3);
    // Used time adds up one side's plies up to and including the given one: 100 + 200 at ply 4,
    // but 900 at ply 3, where ply 1 has no time and counts as 0.
    EXPECT_EQ(clock.GetUsedAtPly(4), 300); // ply 4 not played yet
    EXPECT_EQ(clock.GetUsedAtPly(3), 900);
    EXPECT_EQ(clock.GetUsedAtPly(-1), 0);
    EXPECT_EQ(clock.GetRemainingAtPly(4), 720000 - 300);

    TimeControlPeriods increment;
    increment.periods[0] = {30000, 500, 1000, TimeControlPeriod::kIncrement};
    const PlyTimeClock fischer(increment);
    EXPECT_EQ(fischer.GetIncrementAtPly(7), 500);
    // The odd side has already made three moves by ply 7, yet 1000 is not counted down, because it
    // stands for the rest of the game.
    EXPECT_EQ(fischer.GetMovesToGo(7), 1000);
}
