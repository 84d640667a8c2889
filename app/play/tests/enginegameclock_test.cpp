// The clock an engine of the play kernel searches on: the periods of the kernel's level and the
// time of every ply played so far, read for the side to move and for its opponent.
#include "app/play/enginegameclock.h"

#include "app/chess/plytimeclock.h"
#include "app/engines/searchsettings.h"
#include "app/play/tests/playkerneltesthelpers.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace playtest {
namespace {

struct PlayedPly {
    const char* move;
    std::int32_t hundredths;
};

// Five plies with their times: White uses 250, 100 and 30, Black 400 and 50.
constexpr std::array<PlayedPly, 5> kPlies = {
    {{"e2e4", 250}, {"e7e5", 400}, {"g1f3", 100}, {"b8c6", 50}, {"f1b5", 30}}};

struct EngineClockCase {
    const char* name;
    int plies;              // plies played; the next side's clock then runs 70 hundredths
    std::int64_t remaining; // the side to move's time
    std::int64_t used;      // the time it used on its moves played
    std::int32_t movesToGo; // its moves to the next time control
    std::int64_t opponent;  // the opponent's time before its next move
    std::int32_t opponentMovesToGo;
};

class EngineGameClockTest : public PlayKernelTest,
                            public ::testing::WithParamInterface<EngineClockCase> {
protected:
    void SetUp() override {
        PlayKernelTest::SetUp();
        kernel->SetView(&playView);
        // 60 s for two moves, 30 s for the next one, then 10 s and 0.5 s a move.
        ASSERT_TRUE(kernel->AskTournamentLevel([](TimeControl* periods) {
            periods[0] = TimeControl{6000, 0, 2, TimeControl::Tournament};
            periods[1] = TimeControl{3000, 0, 1, TimeControl::Tournament};
            periods[2] = TimeControl{1000, 50, TimeControl::kRestOfGame, TimeControl::Tournament};
            return true;
        }));
    }
};

// Each side's clock follows from the three periods and its own plies only; the move still
// being thought about adds nothing.
TEST_P(EngineGameClockTest, EachSideHasItsPeriodsLessItsOwnPlayedTimes) {
    const EngineClockCase& c = GetParam();
    for (int ply = 0; ply < c.plies; ++ply) {
        kernel->StartClock(false);
        ticks.Advance(kPlies[static_cast<std::size_t>(ply)].hundredths);
        ASSERT_TRUE(UserPlays(kPlies[static_cast<std::size_t>(ply)].move)) << ply;
    }
    kernel->StartClock(false);
    ticks.Advance(70);
    ASSERT_EQ(kernel->GetCurrentPly(), c.plies);

    const std::unique_ptr<PlyTimeClock> clock = MakeEngineGameClock(*kernel);
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->GetPeriods().periods[2].time, 1000) << "the third period too";
    EXPECT_EQ(clock->GetPeriods().periods[2].increment, 50);
    EXPECT_EQ(clock->GetRemainingAtPly(c.plies), c.remaining);
    EXPECT_EQ(clock->GetUsedAtPly(c.plies), c.used);
    EXPECT_EQ(clock->GetMovesToGo(c.plies), c.movesToGo);
    EXPECT_EQ(clock->GetRemainingAtPly(c.plies + 1), c.opponent);
    EXPECT_EQ(clock->GetMovesToGo(c.plies + 1), c.opponentMovesToGo);
}

INSTANTIATE_TEST_SUITE_P(Sides, EngineGameClockTest,
                         ::testing::Values(
                             // White has made its two moves of the first period: 6000 + 3000 - 350;
                             // Black the same less its 450.
                             EngineClockCase{"WhiteAfterFourPlies", 4, 8650, 350, 1, 8550, 1},
                             // Black after its two moves: 9000 - 450; White has made three, the
                             // third period's 1000 joins: 10000 - 380.
                             EngineClockCase{"BlackAfterFivePlies", 5, 8550, 450, 1, 9620,
                                             TimeControl::kRestOfGame}),
                         [](const auto& info) { return std::string(info.param.name); });

using EngineGameClockTakeBackTest = EngineGameClockTest;

// A ply taken back no longer counts: the engine's clock is that of the four plies left.
TEST_F(EngineGameClockTakeBackTest, ATakenBackPlysTimeIsLeftOut) {
    for (const PlayedPly& ply : kPlies) {
        kernel->StartClock(false);
        ticks.Advance(ply.hundredths);
        ASSERT_TRUE(UserPlays(ply.move)) << ply.move;
    }
    ASSERT_GE(kernel->TakeBackMove(), 1);
    ASSERT_EQ(kernel->GetCurrentPly(), 4);
    const std::unique_ptr<PlyTimeClock> clock = MakeEngineGameClock(*kernel);
    EXPECT_EQ(clock->GetUsedAtPly(4), 350);
    EXPECT_EQ(clock->GetRemainingAtPly(4), 8650);
    EXPECT_EQ(clock->GetRemainingAtPly(5), 8550);
}

} // namespace
} // namespace playtest
