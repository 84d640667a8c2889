// The level dialogs of the play kernel: the dialog opens on the level's own periods, OK gives
// the level and the clock the chosen ones and ends infinite analysis, a cancel or a failing
// dialog changes nothing; a loaded game brings its stored time control back.
#include "app/chess/moveannoblock.h"
#include "app/engines/searchsettings.h"
#include "app/play/tests/playkerneltesthelpers.h"

#include <stdexcept>

namespace playtest {
namespace {

using PlayLevelTest = PlayKernelTest;

// The lambda stands in for the dialog. It gets the level's periods as a writable array, and its
// return value is the user's answer: true for OK, false for cancel.
TEST_F(PlayLevelTest, TheBlitzDialogOpensOnTheLevelsPeriodsAndOkTakesTheChoice) {
    // Switched on first, so that the check after the dialog proves OK ended it and not merely that
    // it was never on.
    kernel->SetInfiniteAnalysis(true);
    // A copy, taken before the dialog: accepting the new periods must not change the value that
    // the dialog's opening state is compared with.
    const TimeControl before = kernel->GetLevel().BlitzPeriods[0];
    TimeControl seen{};
    ASSERT_TRUE(kernel->AskBlitzLevel([&](TimeControl* periods) {
        seen = periods[0];
        // The array has room for three periods, the number a tournament level fills, so the blitz
        // dialog must find the third slot marked as unused.
        EXPECT_EQ(periods[2].kind, TimeControl::Unset) << "a blitz level has two periods";
        periods[0] = TimeControl{18000, 200, TimeControl::kRestOfGame, TimeControl::BlitzIncrement};
        return true;
    }));
    EXPECT_EQ(seen.time, before.time);
    EXPECT_FALSE(kernel->IsInfiniteAnalysis());
    EXPECT_TRUE(kernel->IsBlitzLevel());
    EXPECT_EQ(kernel->GetLevel().ActivePeriods[0].time, 18000);
    // At least and not exactly 18000: the check also holds if the clock already counts the
    // increment of 200 for the first move, which would give 18200.
    EXPECT_GE(kernel->GetClock().GetTimeLeftAtPly(0), 18000) << "the clock takes the periods";
}

// Fills all three slots, where a blitz level leaves the last one unset: 40 moves, then 20 more,
// then the rest of the game from move 61 on.
TEST_F(PlayLevelTest, ATournamentLevelTakesThreePeriods) {
    ASSERT_TRUE(kernel->AskTournamentLevel([](TimeControl* periods) {
        periods[0] = TimeControl{720000, 0, 40, TimeControl::Tournament};
        periods[1] = TimeControl{360000, 0, 20, TimeControl::Tournament};
        periods[2] = TimeControl{180000, 0, TimeControl::kRestOfGame, TimeControl::Tournament};
        return true;
    }));
    EXPECT_TRUE(kernel->IsTournamentLevel());
    EXPECT_FALSE(kernel->IsBlitzLevel());
}

// Three ways to get no answer must all come back as false: a dialog that returns false, one that
// throws, and no dialog function at all. The exception has to be caught inside the kernel, since
// one that escaped would fail the test.
TEST_F(PlayLevelTest, ACancelOrAFailingDialogChangesNothing) {
    const int kind = kernel->GetLevel().Kind;
    EXPECT_FALSE(kernel->AskBlitzLevel([](TimeControl*) { return false; }));
    EXPECT_FALSE(kernel->AskTournamentLevel(
        [](TimeControl*) -> bool { throw std::runtime_error("the dialog failed"); }));
    EXPECT_FALSE(kernel->AskBlitzLevel(nullptr));
    EXPECT_EQ(kernel->GetLevel().Kind, kind);
}

TEST_F(PlayLevelTest, ALoadedGameBringsItsTimeControlBackIntoTheLevelAndTheClock) {
    ASSERT_TRUE(kernel->AskBlitzLevel([](TimeControl* periods) {
        periods[0] = TimeControl{6000, 0, TimeControl::kRestOfGame, TimeControl::Blitz};
        return true;
    }));
    // The block is attached before the time control is stored, so the game has game-level
    // annotations when StoreTimeControlInGame runs.
    kernel->GetGame().body.gameAnnotations = new MoveAnnoBlock;
    ASSERT_TRUE(kernel->StoreTimeControlInGame());
    // Copied after the store, so the copy carries the time control with it. The second kernel sees
    // nothing else of the first one's level.
    const RZGame played = kernel->GetGame();

    GameDocument::PlayGameKernel other(new RZGame, true, &link, ticks);
    // Guards the check below: if a new kernel already started with 6000, the test would pass
    // without SetGame having restored anything.
    ASSERT_NE(other.GetLevel().ActivePeriods[0].time, 6000);
    other.SetGame(played);
    EXPECT_EQ(other.GetLevel().ActivePeriods[0].time, 6000);
    EXPECT_TRUE(other.IsBlitzLevel());
    EXPECT_EQ(other.GetResult(), GameDocument::PlayGameKernel::kNoResult);
}

// A blitz or a tournament level counts only while the clock runs down periods of the same
// kind: the level's check and the clock's must agree.
TEST_F(PlayLevelTest, BlitzAndTournamentLevelsNeedTheClockToAgree) {
    constexpr std::int32_t kRest = TimeControl::kRestOfGame;
    // Only the first of the three periods is written out. The other two are initialised from empty
    // braces, while the tournament array fills all three.
    const TimeControl blitz[3] = {{30000, 0, kRest, TimeControl::Blitz}};
    const TimeControl delay[3] = {{30000, 200, kRest, TimeControl::BlitzDelay}};
    const TimeControl tournament[3] = {{720000, 0, 40, TimeControl::Tournament},
                                       {360000, 0, 20, TimeControl::Tournament},
                                       {180000, 0, kRest, TimeControl::Tournament}};
    // One row describes a level, the clock set against it and the answer expected from each of the
    // two predicates. Both answers are false where level and clock disagree.
    struct Case {
        const char* name;
        const TimeControl* level;
        const TimeControl* clock; // null: the level's own periods
        bool countUp;
        bool fixedDepth;
        bool blitzLevel;
        bool tournamentLevel;
    };
    const Case cases[] = {
        {"blitz on both", blitz, nullptr, false, false, true, false},
        {"blitz with delay on both", delay, nullptr, false, false, true, false},
        {"tournament on both", tournament, nullptr, false, false, false, true},
        {"blitz level, tournament clock", blitz, tournament, false, false, false, false},
        {"tournament level, blitz clock", tournament, blitz, false, false, false, false},
        {"blitz level, clock counting up", blitz, nullptr, true, false, false, false},
        {"fixed depth, blitz clock", blitz, nullptr, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A reference to the kernel's own level, so SetTimeControl and the later SetPlies act on
        // what the predicates read.
        ChessEngine64::SearchSettings& level = kernel->GetLevel();
        level.SetTimeControl(c.level);
        // The clock takes the level's periods first and a row's differences are applied
        // afterwards. In the other order the restart would overwrite the row's own clock periods.
        kernel->RestartClockFromLevel(true);
        if (c.clock)
            kernel->GetClock().SetTimeControl(c.clock);
        if (c.countUp)
            kernel->GetClock().countUp = true;
        // Set after the restart, so the clock keeps its blitz periods and only the level stops
        // being a blitz level. Both predicates must then answer false.
        if (c.fixedDepth)
            level.SetPlies(6);
        EXPECT_EQ(kernel->IsBlitzLevel(), c.blitzLevel);
        EXPECT_EQ(kernel->IsTournamentLevel(), c.tournamentLevel);
    }
}

} // namespace
} // namespace playtest
