#include "app/play/gameclocktimes.h"

#include "app/books/tests/booktesthelpers.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/play/playgamekernel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A game of four plies whose moves 1, 2 and 4 carry recorded times (ply 3 has none), with a
// tournament time control when asked for.
class GameClockTimesTest : public ::testing::Test {
protected:
    void SetUp() override {
        booktest::ForEachGame("[Event \"Clocked\"]\n\n1. e4 e5 2. Nf3 Nc6 *\n", 1,
                              [this](RZGame& read) { game = read; });
        GameCursor cursor(&game);
        const std::int32_t times[] = {250, 400, -1, 120};
        for (int ply = 0; ply < 4; ++ply) {
            if (times[ply] < 0)
                continue;
            MoveNode& node = cursor.GetMove(ply);
            node.annotations = new MoveAnnoBlock;
            node.annotations->SetTime(times[ply]);
        }
    }
    void GiveTimeControl() {
        periods.periods[0] = {720000, 3000, 40, TimeControlPeriod::Tournament};
        periods.periods[1] = {180000, 3000, TimeControlPeriod::kRestOfGame,
                              TimeControlPeriod::Tournament};
        game.body.gameAnnotations = new MoveAnnoBlock;
        game.body.gameAnnotations->SetTimeControl(periods.ToTable());
    }
    TimeControlPeriod ClockPeriod(int index) {
        TimeControlPeriod period;
        kernel.GetClock().GetPeriod(period, index);
        return period;
    }

    RZGame game;
    TimeControlPeriods periods;
    GameKernelWinLink link;
    ManualClockTickSource ticks;
    GameDocument::PlayGameKernel kernel{new RZGame, true, &link, ticks};
};

TEST_F(GameClockTimesTest, TheTimeControlIsCopiedOnlyWhenTheGameHasOne) {
    TimeControlPeriods out;
    out.periods[0].time = 77;
    EXPECT_FALSE(GetGameTimeControl(game, out));
    EXPECT_EQ(out.periods[0].time, 77) << "left untouched";

    GiveTimeControl();
    ASSERT_TRUE(GetGameTimeControl(game, out));
    EXPECT_TRUE(out == periods);
}

TEST_F(GameClockTimesTest, TheClockTakesTheTimeControlAndEveryPlysTime) {
    GiveTimeControl();
    ApplyGameClockTimes(kernel, game);
    EXPECT_EQ(ClockPeriod(0), periods.periods[0]);
    EXPECT_EQ(ClockPeriod(1), periods.periods[1]);
    EXPECT_EQ(kernel.GetClock().UsedOnPly(0), 250);
    EXPECT_EQ(kernel.GetClock().UsedOnPly(1), 400);
    EXPECT_EQ(kernel.GetClock().UsedOnPly(2), 0) << "a move without a time counts 0";
    EXPECT_EQ(kernel.GetClock().UsedOnPly(3), 120);
}

TEST_F(GameClockTimesTest, WithoutATimeControlTheClockKeepsItsPeriodsButTakesTheTimes) {
    const TimeControlPeriod before = ClockPeriod(0);
    ApplyGameClockTimes(kernel, game);
    EXPECT_EQ(ClockPeriod(0), before);
    EXPECT_EQ(kernel.GetClock().UsedOnPly(1), 400);
}

TEST_F(GameClockTimesTest, AHeldClockTakesNoPlyTimes) {
    GiveTimeControl();
    kernel.HoldClock();
    ApplyGameClockTimes(kernel, game);
    EXPECT_EQ(ClockPeriod(0), periods.periods[0]) << "the time control still goes in";
    for (int ply = 0; ply < 4; ++ply)
        EXPECT_EQ(kernel.GetClock().UsedOnPly(ply), 0) << "ply " << ply;
}

} // namespace
