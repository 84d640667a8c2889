/*
 * Records two moves per side, takes snapshots at growing plies and compares them in both
 * directions, then spoils White's totals to see that an inconsistent table fails the comparison
 * either way round.
 */
#include "app/game/clock/usedtimesnapshot.h"

#include <gtest/gtest.h>

#include "app/game/clock/timecontrolset.h"

namespace {

TEST(UsedTimeSnapshot, ComparesTheTotalsOfBothSides) {
    TimeControlSet set;
    set.RecordUsed(100, 0);
    set.RecordUsed(200, 1);
    set.RecordUsed(300, 2);
    set.RecordUsed(400, 3);
    UsedTimeSnapshot early;
    early.Capture(set, 2);
    EXPECT_EQ(early.White(), 100);
    EXPECT_EQ(early.Black(), 200);
    UsedTimeSnapshot later;
    later.Capture(set, 4);
    EXPECT_EQ(later.White(), 400);
    EXPECT_EQ(later.Black(), 600);
    EXPECT_TRUE(early.IsNotAheadOf(later));
    EXPECT_FALSE(later.IsNotAheadOf(early));

    // White's total at ply 2 drops from 400 to -600, below the 100 at ply 0.
    set.AdjustUsed(-1000, 2); // White's totals now go backwards
    UsedTimeSnapshot broken;
    broken.Capture(set, 6);
    EXPECT_EQ(broken.White(), -1);
    EXPECT_FALSE(broken.IsNotAheadOf(later));
    EXPECT_FALSE(early.IsNotAheadOf(broken));
}

} // namespace
