/*
 * Checks how the times kept in a game's move annotations reach the play kernel's clock and its
 * display. Recorded thinking times and the time control are copied into the clock by
 * ApplyGameClockTimes, while the clock comments of a PGN text are looked up by StoredClockTimesAt
 * for the ply the cursor stands on. The last tests load such a game into a kernel and read from a
 * fake display what its clock faces were told to show. The functions under test give times in
 * hundredths of a second, and the kernels run on a manual tick source, so no real time enters the
 * results.
 */
#include "app/play/gameclocktimes.h"

#include "app/books/tests/booktesthelpers.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/core/dates/packeddate.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/clock/tests/fakeclockdisplay.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/play/playgamekernel.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// A game of four plies whose moves 1, 2 and 4 carry recorded times (ply 3 has none), with a
// tournament time control when asked for.
class GameClockTimesTest : public ::testing::Test {
protected:
    void SetUp() override {
        booktest::ForEachGame("[Event \"Clocked\"]\n\n1. e4 e5 2. Nf3 Nc6 *\n", 1,
                              [this](RZGame& read) { game = read; });
        GameCursor cursor(&game);
        // Hundredths by ply, counted from 0; -1 stands for a ply that gets no annotation block at
        // all.
        const std::int32_t times[] = {250, 400, -1, 120};
        for (int ply = 0; ply < 4; ++ply) {
            if (times[ply] < 0)
                continue;
            // GetMove hands out the node inside the game, so the block set here is found later
            // through the game itself.
            MoveNode& node = cursor.GetMove(ply);
            node.annotations = new MoveAnnoBlock;
            // The annotation stores the packed word of a time, not the plain number of hundredths,
            // so the value goes through PackedTime.
            PackedTime time;
            time.SetHundredths(static_cast<std::uint32_t>(times[ply]));
            node.annotations->SetTime(static_cast<std::int32_t>(time.GetWord()));
        }
    }
    void GiveTimeControl() {
        // The fields are time, increment, number of moves and kind: 720000 hundredths are two
        // hours for 40 moves, with 30 seconds added per move; the next period gives half an hour
        // for the rest of the game.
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
    // The link and the tick source stand before the kernel because its constructor takes both;
    // members are built in this order and destroyed in reverse, so they outlive it. The kernel has
    // its own game, apart from the one whose times are applied.
    GameKernelWinLink link;
    ManualClockTickSource ticks;
    GameDocument::PlayGameKernel kernel{new RZGame, true, &link, ticks};
};

TEST_F(GameClockTimesTest, TheTimeControlIsCopiedOnlyWhenTheGameHasOne) {
    TimeControlPeriods out;
    // The 77 is a marker: a function that cleared its output before finding no time control would
    // lose it.
    out.periods[0].time = 77;
    EXPECT_FALSE(GetGameTimeControl(game, out));
    EXPECT_EQ(out.periods[0].time, 77) << "left untouched";

    GiveTimeControl();
    ASSERT_TRUE(GetGameTimeControl(game, out));
    // Compares the whole set after its way through the table form, so a field lost in that
    // conversion shows up here.
    EXPECT_TRUE(out == periods);
}

TEST_F(GameClockTimesTest, TheClockTakesTheTimeControlAndEveryPlysTime) {
    GiveTimeControl();
    ApplyGameClockTimes(kernel, game);
    EXPECT_EQ(ClockPeriod(0), periods.periods[0]);
    EXPECT_EQ(ClockPeriod(1), periods.periods[1]);
    // The clock counts plies from 0 as well. The missing third time leaves a 0 in its place, so
    // the 120 stays with ply 3 and with Black.
    EXPECT_EQ(kernel.GetClock().UsedOnPly(0), 250);
    EXPECT_EQ(kernel.GetClock().UsedOnPly(1), 400);
    EXPECT_EQ(kernel.GetClock().UsedOnPly(2), 0) << "a move without a time counts 0";
    EXPECT_EQ(kernel.GetClock().UsedOnPly(3), 120);
}

// The time control and the ply times go in independently: a game that lacks the first still hands
// over the second.
TEST_F(GameClockTimesTest, WithoutATimeControlTheClockKeepsItsPeriodsButTakesTheTimes) {
    const TimeControlPeriod before = ClockPeriod(0);
    ApplyGameClockTimes(kernel, game);
    EXPECT_EQ(ClockPeriod(0), before);
    EXPECT_EQ(kernel.GetClock().UsedOnPly(1), 400);
}

TEST_F(GameClockTimesTest, AHeldClockTakesNoPlyTimes) {
    GiveTimeControl();
    // The hold has to come before the times are applied. It stops the ply times but not the
    // periods, so the two halves of ApplyGameClockTimes behave differently here.
    kernel.HoldClock();
    ApplyGameClockTimes(kernel, game);
    EXPECT_EQ(ClockPeriod(0), periods.periods[0]) << "the time control still goes in";
    for (int ply = 0; ply < 4; ++ply)
        EXPECT_EQ(kernel.GetClock().UsedOnPly(ply), 0) << "ply " << ply;
}

// A game whose moves carry clock comments, but not every one: Black's second move has none.
// The variation's move keeps its comment as text.
constexpr const char* kClockedGame =
    "[Event \"Clocked\"]\n\n1. e4 {[%clk 0:05:00]} e5 {[%clk 0:04:58]} 2. Nf3 {[%clk 0:04:50]} "
    "Nc6 3. Bb5 {[%clk 0:04:40]} (3. Bc4 {[%clk 0:04:30]}) *\n";

RZGame ClockedGame() {
    RZGame game;
    booktest::ForEachGame(kClockedGame, 1, [&](RZGame& read) { game = read; });
    return game;
}

// The ply is the number of plies played on the main line; nullopt means that the side has no time
// to show there.
struct StoredTimesCase {
    const char* name;
    int ply;
    std::optional<std::int32_t> white;
    std::optional<std::int32_t> black;
};

class StoredClockTimesAtPly : public ::testing::TestWithParam<StoredTimesCase> {};

TEST_P(StoredClockTimesAtPly, EachSideShowsTheClockOfItsLastMove) {
    RZGame game = ClockedGame();
    GameCursor cursor(&game);
    cursor.GotoPly(GetParam().ply);
    const StoredClockTimes times = StoredClockTimesAt(cursor);
    EXPECT_EQ(times.white, GetParam().white);
    EXPECT_EQ(times.black, GetParam().black);
}

// 0:04:50 is 290 seconds, hence 29000. After ply 4 Black shows nothing, although 29800 is known
// from its first move: the side's last move decides, and an older time is not carried on. Ply 5 is
// White's, so Black's last move is still the one without a clock.
INSTANTIATE_TEST_SUITE_P(
    Plies, StoredClockTimesAtPly,
    ::testing::Values(StoredTimesCase{"TheStartShowsNone", 0, std::nullopt, std::nullopt},
                      StoredTimesCase{"BlackBeforeItsFirstMove", 1, 30000, std::nullopt},
                      StoredTimesCase{"BothSides", 2, 30000, 29800},
                      StoredTimesCase{"WhitesNewerTime", 3, 29000, 29800},
                      StoredTimesCase{"BlacksLastMoveWithoutAClock", 4, 29000, std::nullopt},
                      StoredTimesCase{"TheLastPly", 5, 28000, std::nullopt}),
    [](const ::testing::TestParamInfo<StoredTimesCase>& info) { return info.param.name; });

TEST(StoredClockTimes, AVariationShowsNone) {
    RZGame game = ClockedGame();
    GameCursor cursor(&game);
    // The variation replaces ply 5, so it is entered from ply 4, and Forward then plays 3. Bc4.
    // Neither its own comment nor the main line's earlier times are shown there, for White or for
    // Black.
    cursor.GotoPly(4);
    ASSERT_EQ(cursor.EnterVariation(0), 0);
    cursor.Forward();
    const StoredClockTimes times = StoredClockTimesAt(cursor);
    EXPECT_EQ(times.white, std::nullopt);
    EXPECT_EQ(times.black, std::nullopt);
}

// A loaded game in the play kernel: its clocks follow the cursor with the stored times, and a
// new game gives the clock its own values back.
TEST(ReplayedGameClocks, FollowTheCursorUntilANewGame) {
    FakeClockDisplay display;
    FakeClockLink link(&display);
    ManualClockTickSource ticks;
    GameDocument::PlayGameKernel kernel{new RZGame, true, &link, ticks};
    kernel.SetGame(ClockedGame());
    // The start has no move before it, so both faces get a blank text in place of a time.
    EXPECT_EQ(display.Last("Text0"), "Text0  0") << "the start shows blank clocks";
    EXPECT_EQ(display.Last("Text1"), "Text1  0");

    // Last looks through the recorded calls and gives an empty string when there is none, so the
    // list is cleared to see just what the next step sends.
    display.calls.clear();
    kernel.GotoMove(3);
    // The display takes the time as digits, minutes then seconds then hundredths: 4:50.00 is
    // 45000, while the same time is 29000 in hundredths. Black's 4:58 becomes 45800.
    EXPECT_EQ(display.Last("WhiteTime"), "WhiteTime 45000");
    EXPECT_EQ(display.Last("BlackTime"), "BlackTime 45800");
    display.calls.clear();
    kernel.GotoMove(4);
    EXPECT_EQ(display.Last("WhiteTime"), "WhiteTime 45000");
    EXPECT_EQ(display.Last("BlackTime"), "") << "Black's last move has no clock";
    EXPECT_EQ(display.Last("Text1"), "Text1  0");

    display.calls.clear();
    kernel.NewGame();
    // Either the remaining or the elapsed face will do; the joined string is empty only if neither
    // was drawn.
    EXPECT_NE(display.Last("WhiteTime") + display.Last("WhiteElapsed"), "")
        << "the clock shows its own values again";
    EXPECT_FALSE(kernel.GetClock().ShowsStoredTimes());
}

// A loaded game without clock comments keeps the clock's own faces: no blank, no stored times.
TEST(ReplayedGameClocks, AGameWithoutClockTimesKeepsTheClocksOwnFaces) {
    FakeClockDisplay display;
    FakeClockLink link(&display);
    ManualClockTickSource ticks;
    GameDocument::PlayGameKernel kernel{new RZGame, true, &link, ticks};
    RZGame game = ClockedGame();
    GameCursor cursor(&game);
    // A clock of 0 counts as no clock. The moves keep their blocks, so the line has annotations
    // but no times; 2... Nc6 may have no block, hence the null check.
    for (int ply = 0; ply < cursor.GetLineLength(); ++ply)
        if (MoveAnnoBlock* block = cursor.GetMove(ply).annotations) {
            block->SetWhiteClock(0);
            block->SetBlackClock(0);
        }
    // Makes sure the setup worked; with a time left in the line, the checks below would test the
    // other case.
    ASSERT_FALSE(LineHasClockTimes(cursor));
    kernel.SetGame(game);
    kernel.GotoMove(3);
    // An empty string means that no text was sent to this face, not even the blank one that a game
    // with clock times shows at its start.
    EXPECT_EQ(display.Last("Text0"), "") << "a blank face";
    EXPECT_EQ(display.Last("Text1"), "");
    EXPECT_FALSE(kernel.GetClock().ShowsStoredTimes());
    EXPECT_NE(display.Last("WhiteTime") + display.Last("WhiteElapsed"), "");
}

} // namespace
