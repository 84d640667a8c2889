// The autoplayer's series without an outside computer: nothing is played without the program's
// engine, a series without a device manager ends after its first, unfinished game, and the
// outcome of a result from the engine's side (a table); the user's cancel ends a wait and the
// series.
#include "app/autoplayer/auto232link.h"
#include "app/autoplayer/autoplayer.h"
#include "app/core/feedback/messagelist.h"
#include "app/play/tests/playkerneltesthelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct OutcomeCase {
    const char* name;
    int result;
    int engineColour;
    Autoplayer::Outcome outcome;
};

class AutoplayerOutcomeTest : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(AutoplayerOutcomeTest, TheResultCountsFromTheEnginesSide) {
    const OutcomeCase& c = GetParam();
    EXPECT_EQ(Autoplayer::OutcomeOf(c.result, c.engineColour), c.outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoplayerOutcomeTest,
    ::testing::Values(
        OutcomeCase{"WhiteWinsForWhiteEngine", 2, 0, Autoplayer::Outcome::EngineWon},
        OutcomeCase{"WhiteWinsAgainstBlackEngine", 2, 1, Autoplayer::Outcome::EngineLost},
        OutcomeCase{"BlackWinsForBlackEngine", 0, 1, Autoplayer::Outcome::EngineWon},
        OutcomeCase{"BlackWinsAgainstWhiteEngine", 0, 0, Autoplayer::Outcome::EngineLost},
        OutcomeCase{"Draw", 1, 1, Autoplayer::Outcome::Draw},
        OutcomeCase{"NoResult", 3, 0, Autoplayer::Outcome::Unfinished},
        OutcomeCase{"MoveLimitResult", 7, 0, Autoplayer::Outcome::Unfinished}),
    [](const auto& info) { return std::string(info.param.name); });

using AutoplayerRunTest = playtest::PlayKernelTest;

TEST_F(AutoplayerRunTest, NothingIsPlayedWithoutTheEngineOrAnOutsideComputer) {
    Auto232Link link(kernel.get(), nullptr);
    ASSERT_TRUE(link.CreateAutoplayer(
        DirEntry(dir.SPath("CompBase")), [](Autoplayer&) { return true; }, SString("Series")));
    Autoplayer& player = *link.GetAutoplayer();
    ASSERT_TRUE(UserPlays("e2e4"));

    link.Run();
    EXPECT_EQ(kernel->GetCurrentPly(), 1) << "no engine: the game stays as it was";

    Auto232Link::EngineHooks hooks;
    int engineTurns = 0;
    hooks.move = [&](bool) { ++engineTurns; };
    link.SetEngineHooks(hooks);
    link.Run();
    EXPECT_EQ(player.GameNumber, 1) << "without a device manager the series ends at once";
    EXPECT_EQ(engineTurns, 0);
    EXPECT_TRUE(link.IsAborted());
    EXPECT_EQ(player.GetWins() + player.GetDraws() + player.GetLosses(), 0);
    EXPECT_EQ(kernel->GetCurrentPly(), 0) << "a new game was started";
}

// Without the engine the run says why it cannot start; with it no such error is told, and the
// series' message list is closed when the series ends.
TEST_F(AutoplayerRunTest, WithoutTheEngineTheRunSaysWhyItCannotStart) {
    Auto232Link link(kernel.get(), nullptr);
    ASSERT_TRUE(link.CreateAutoplayer(
        DirEntry(dir.SPath("CompBase")), [](Autoplayer&) { return true; }, SString("Series")));
    link.Run();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find(Autoplayer::kNoEngineText), std::string::npos);

    Auto232Link::EngineHooks hooks;
    hooks.move = [](bool) {};
    link.SetEngineHooks(hooks);
    link.Run();
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(feedback.GetMessageList().GetTexts().empty()) << "the series' list is closed";
}

TEST_F(AutoplayerRunTest, TheUsersCancelEndsTheWaitAndTheSeries) {
    Auto232Link link(kernel.get(), nullptr);
    ASSERT_TRUE(link.CreateAutoplayer(
        DirEntry(dir.SPath("CompBase")), [](Autoplayer&) { return true; }, SString("Series")));
    bool cancelled = false;
    link.SetCancelCheck([&] { return cancelled; });
    EXPECT_TRUE(link.WaitPumping(5));
    cancelled = true;
    EXPECT_FALSE(link.WaitPumping(10000));
    EXPECT_TRUE(link.IsAborted());
    EXPECT_TRUE(link.GetAutoplayer()->IsStopRequested());
}

} // namespace
