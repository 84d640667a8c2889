/*
 * Checks on a hand-driven tick source that only the side to move loses time between two calls of
 * Set.
 */
#include "app/game/clock/externalclock.h"

#include <gtest/gtest.h>

namespace {

TEST(ExternalClock, TheSideToMoveRunsDownBetweenSettings) {
    ManualClockTickSource ticks;
    ExternalClock clock(ticks);
    clock.Set(30000, 20000, false);
    ticks.Advance(250);
    EXPECT_EQ(clock.GetWhiteTime(), 29750);
    EXPECT_EQ(clock.GetBlackTime(), 20000);
    clock.Set(-1, 19000, true); // a negative time keeps that side's value
    // White is back at the 30000 last set, not the 29750 it ran down to.
    EXPECT_EQ(clock.GetWhiteTime(), 30000);
    ticks.Advance(100);
    EXPECT_EQ(clock.GetBlackTime(), 18900);
    EXPECT_TRUE(clock.IsBlackToMove());
}

} // namespace
