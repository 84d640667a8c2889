// The level dialogs of the play kernel: the dialog opens on the level's own periods, OK gives
// the level and the clock the chosen ones and ends infinite analysis, a cancel or a failing
// dialog changes nothing.
#include "app/engines/searchsettings.h"
#include "app/play/tests/playkerneltesthelpers.h"

#include <stdexcept>

namespace playtest {
namespace {

using PlayLevelTest = PlayKernelTest;

TEST_F(PlayLevelTest, TheBlitzDialogOpensOnTheLevelsPeriodsAndOkTakesTheChoice) {
    kernel->SetInfiniteAnalysis(true);
    const TimeControl before = kernel->GetLevel().BlitzPeriods[0];
    TimeControl seen{};
    ASSERT_TRUE(kernel->AskBlitzLevel([&](TimeControl* periods) {
        seen = periods[0];
        EXPECT_EQ(periods[2].kind, TimeControl::Unset) << "a blitz level has two periods";
        periods[0] = TimeControl{18000, 200, TimeControl::kRestOfGame, TimeControl::BlitzIncrement};
        return true;
    }));
    EXPECT_EQ(seen.time, before.time);
    EXPECT_FALSE(kernel->IsInfiniteAnalysis());
    EXPECT_TRUE(kernel->IsBlitzLevel());
    EXPECT_EQ(kernel->GetLevel().ActivePeriods[0].time, 18000);
    EXPECT_GE(kernel->GetClock().GetTimeLeftAtPly(0), 18000) << "the clock takes the periods";
}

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

TEST_F(PlayLevelTest, ACancelOrAFailingDialogChangesNothing) {
    const int kind = kernel->GetLevel().Kind;
    EXPECT_FALSE(kernel->AskBlitzLevel([](TimeControl*) { return false; }));
    EXPECT_FALSE(kernel->AskTournamentLevel(
        [](TimeControl*) -> bool { throw std::runtime_error("the dialog failed"); }));
    EXPECT_FALSE(kernel->AskBlitzLevel(nullptr));
    EXPECT_EQ(kernel->GetLevel().Kind, kind);
}

} // namespace
} // namespace playtest
