// The play kernel's clock and moves: holding and releasing, time given to either side, the
// correction of the last plies' times, infinite analysis, and premoves played after the
// program's move.
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/chess/timecontrolperiods.h"
#include "app/game/clock/tests/fakeclockdisplay.h"
#include "app/play/gameclocktimes.h"
#include "app/play/tests/playkerneltesthelpers.h"

#include <gtest/gtest.h>

namespace playtest {
namespace {

using GameDocument::PlayGameKernel;

// Time passes only when a test advances ticks, so the expected values are exact and no test has to
// wait.
class PlayClockTest : public PlayKernelTest {
protected:
    // Plays the moves with the clock running for each, the ticks moving on by the times.
    void PlayTimed(const std::vector<std::pair<std::string, std::int64_t>>& moves) {
        // The ASSERT inside leaves this helper alone, which is why it returns void; the calling
        // test goes on and meets its own checks after a failed move.
        for (const auto& [move, hundredths] : moves) {
            // Each entered move leaves the clock stopped, so it is started anew for every ply;
            // otherwise the advance below would not be counted.
            kernel->StartClock(false);
            ticks.Advance(hundredths);
            ASSERT_TRUE(UserPlays(move)) << move;
        }
    }
};

TEST_F(PlayClockTest, AMoveRecordsTheTimeOfItsPly) {
    PlayTimed({{"e2e4", 250}, {"e7e5", 400}});
    EXPECT_EQ(kernel->GetClock().UsedOnPly(0), 250);
    EXPECT_EQ(kernel->GetClock().UsedOnPly(1), 400);
    EXPECT_TRUE(kernel->IsClockStopped()) << "the clock waits for the next turn's start";
}

TEST_F(PlayClockTest, MoveTimesGoIntoTheGameOnlyWithTheSetting) {
    PlayTimed({{"e2e4", 250}});
    // The first move was entered with the setting at its default, and it has no annotation block
    // at all, not an empty one.
    EXPECT_EQ(kernel->GetCursor().GetMove(0).annotations, nullptr);
    GameDocument::PlayGameKernel::PlaySettings settings;
    settings.storeMoveTimes = true;
    kernel->SetPlaySettings(settings);
    PlayTimed({{"e7e5", 400}});
    const MoveAnnoBlock* block = kernel->GetCursor().GetMove(1).annotations;
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(MoveTimeHundredths(block), 400);
    // Ply 1 is the last one played, so it may be corrected: 400 + 50 = 450. The block pointer was
    // taken before this call, so the check also requires the annotation to be changed in place.
    kernel->CorrectPlyTime(50, 1);
    EXPECT_EQ(MoveTimeHundredths(block), 450) << "a correction rewrites the annotation";
    // The setting is still on, so the missing annotation of the third move below is due to
    // infinite analysis alone.
    ASSERT_TRUE(kernel->SetInfiniteAnalysis(true));
    PlayTimed({{"g1f3", 100}});
    EXPECT_EQ(kernel->GetCursor().GetMove(2).annotations, nullptr)
        << "the user's moves in infinite analysis keep no time";
}

TEST_F(PlayClockTest, TheClockIsRebuiltFromTheGamesMoveTimes) {
    GameDocument::PlayGameKernel::PlaySettings settings;
    settings.storeMoveTimes = true;
    kernel->SetPlaySettings(settings);
    PlayTimed({{"e2e4", 250}, {"e7e5", 400}, {"g1f3", 120}});
    // Wipes the clock's own record first; the times found afterwards can then come only from the
    // annotations in the game.
    kernel->GetClock().ClearUsed();
    kernel->RebuildClockFromMoveTimes();
    EXPECT_EQ(kernel->GetClock().UsedOnPly(0), 250);
    EXPECT_EQ(kernel->GetClock().UsedOnPly(1), 400);
    EXPECT_EQ(kernel->GetClock().UsedOnPly(2), 120);
}

TEST_F(PlayClockTest, TheHandSetClockRunsUntilTheGameHasAResult) {
    kernel->StartClock(false);
    // The first value is White's time, the second Black's, and true lets Black's side run. In
    // hundredths that is 5:00 for White and 3:20 for Black.
    kernel->SetManualClockTimes(30000, 20000, true);
    EXPECT_TRUE(kernel->IsClockStopped()) << "the main clock gives way";
    EXPECT_TRUE(kernel->GetClockKeeper().GetManualClock().IsRunning());
    ticks.Advance(500);
    // Black's 20000 less the 500 ticks gives 19500, while White's time stands still.
    EXPECT_EQ(kernel->GetClockKeeper().GetManualClock().BlackLeft(), 19500);
    EXPECT_EQ(kernel->GetClockKeeper().GetManualClock().WhiteLeft(), 30000);
    kernel->StopManualClock();
    EXPECT_FALSE(kernel->GetClockKeeper().GetManualClock().IsRunning());

    kernel->SetGameResult(GameDocument::PlayGameKernel::kDraw);
    // Asked for after the result is set: the hand-set clock must not be left running by this call.
    kernel->SetManualClockTimes(-1, -1, false);
    EXPECT_FALSE(kernel->GetClockKeeper().GetManualClock().IsRunning())
        << "a finished game stops it at once";
}

TEST_F(PlayClockTest, TheTimeControlGoesIntoTheGamesOwnAnnotations) {
    TimeControl periods[3] = {};
    periods[0].time = 30000;
    periods[0].moves = 40;
    periods[0].kind = TimeControl::Tournament;
    periods[1] = periods[0];
    periods[2] = periods[0];
    kernel->SetTimeControl(periods);
    // With nowhere to store the control the call still reports success, and the next check shows
    // that it creates no annotations by itself.
    EXPECT_TRUE(kernel->StoreTimeControlInGame()) << "a game without own annotations";
    EXPECT_EQ(kernel->GetGame().body.gameAnnotations, nullptr);

    kernel->GetGame().body.gameAnnotations = new MoveAnnoBlock;
    ASSERT_TRUE(kernel->StoreTimeControlInGame());
    // Reads the table back through FromTable, so the check covers the way into the game's
    // annotations and out again: 40 moves in 30000 hundredths, or five minutes.
    const TimeControlPeriods stored =
        TimeControlPeriods::FromTable(kernel->GetGame().body.gameAnnotations->GetTimeControl());
    EXPECT_EQ(stored.periods[0].time, 30000);
    EXPECT_EQ(stored.periods[0].moves, 40);
    EXPECT_EQ(stored.periods[0].kind, TimeControl::Tournament);
}

TEST_F(PlayClockTest, AHoldKeepsTheClockStoppedUntilReleased) {
    kernel->StartClock(false);
    ticks.Advance(100);
    kernel->HoldClock();
    EXPECT_TRUE(kernel->IsClockStopped());
    // These 500 ticks pass during the hold; the elapsed time checked after the release is still
    // the 100 from before it.
    ticks.Advance(500);
    kernel->ResumeClock();
    EXPECT_TRUE(kernel->IsClockStopped()) << "resuming does nothing while held";
    // Returns 0 during a hold, as no side counts as running then.
    EXPECT_EQ(kernel->AddTimeToRunningSide(300), 0);
    // No StartClock is needed: the clock ran when the hold began, so the release sets it going
    // again.
    kernel->ReleaseClockHold();
    EXPECT_FALSE(kernel->IsClockStopped());
    EXPECT_EQ(kernel->GetRunningElapsed(), 100) << "the held time does not count";

    // The second half starts from a stopped clock, to show that a release restores the state
    // before the hold and doesn't simply start the clock.
    kernel->StopClock();
    kernel->HoldClock();
    kernel->ReleaseClockHold();
    EXPECT_TRUE(kernel->IsClockStopped()) << "stopped before the hold, stopped after it";
}

TEST_F(PlayClockTest, TimeForTheRunningSideGoesToItsTurnAndForTheOtherToItsLastMove) {
    PlayTimed({{"e2e4", 250}, {"e7e5", 400}});
    kernel->StartClock(false);
    ticks.Advance(100);
    // The first value is for White, the second for Black. White is on its turn with 100 used,
    // giving 150; Black gets 30 on its finished ply 1, so 400 becomes 430.
    kernel->AddTimeToSides(50, 30);
    EXPECT_EQ(kernel->GetRunningElapsed(), 150) << "White is running";
    EXPECT_EQ(kernel->GetClock().UsedOnPly(1), 430) << "Black's last move";
    EXPECT_EQ(kernel->GetClock().UsedOnPly(0), 250);

    kernel->StopClock();
    kernel->AddTimeToSides(-20, 0);
    EXPECT_EQ(kernel->GetClock().UsedOnPly(0), 250) << "negative values are ignored";
    // With the clock stopped White has no running turn, so the 20 goes to ply 0: 250 + 20 = 270.
    kernel->AddTimeToSides(20, 0);
    EXPECT_EQ(kernel->GetClock().UsedOnPly(0), 270) << "a stopped clock: White's last move";
}

TEST_F(PlayClockTest, PercentagesOfTheUsedTimeAreRoundedAndOutOfRangeIgnored) {
    PlayTimed({{"e2e4", 250}, {"e7e5", 401}});
    // 10 % of 250 is 25, which makes 275; a 0 for Black leaves ply 1 as it was.
    kernel->AddPercentToSides(10, 0);
    EXPECT_EQ(kernel->GetClock().UsedOnPly(0), 275);
    // Each side's value is judged by itself: White's 101 is ignored while Black's 5 in the same
    // call still counts. 5 % of 401 is 20.05, so 20 is added and 421 results.
    kernel->AddPercentToSides(101, 5);
    EXPECT_EQ(kernel->GetClock().UsedOnPly(0), 275);
    EXPECT_EQ(kernel->GetClock().UsedOnPly(1), 421) << "5 % of 401 rounds to 20";
}

TEST_F(PlayClockTest, OnlyTheLastTwoPliesAreCorrected) {
    PlayTimed({{"e2e4", 100}, {"e7e5", 200}, {"g1f3", 300}});
    // With three plies played, 1 and 2 are the last two. Ply 0 lies too far back and -1 is no ply,
    // so both calls leave the times unchanged.
    kernel->CorrectPlyTime(50, 0);
    kernel->CorrectPlyTime(50, 1);
    kernel->CorrectPlyTime(50, 2);
    kernel->CorrectPlyTime(50, -1);
    EXPECT_EQ(kernel->GetClock().UsedOnPly(0), 100);
    EXPECT_EQ(kernel->GetClock().UsedOnPly(1), 250);
    EXPECT_EQ(kernel->GetClock().UsedOnPly(2), 350);
    // Ply 2 was open to correction a moment ago, so the unchanged 350 below is the effect of the
    // hold.
    kernel->HoldClock();
    kernel->CorrectPlyTime(50, 2);
    EXPECT_EQ(kernel->GetClock().UsedOnPly(2), 350) << "nothing while held";
}

TEST_F(PlayClockTest, InfiniteAnalysisSwitchedOnTwiceStopsTheClockOnce) {
    kernel->StartClock(false);
    EXPECT_TRUE(kernel->SetInfiniteAnalysis(true));
    EXPECT_TRUE(kernel->IsInfiniteAnalysis());
    EXPECT_TRUE(kernel->IsClockStopped());
    // The clock may be started again during the analysis; this makes visible whether the second
    // switching on stops it once more.
    kernel->StartClock(false);
    EXPECT_TRUE(kernel->SetInfiniteAnalysis(true));
    EXPECT_FALSE(kernel->IsClockStopped()) << "already on: the clock runs on";
    // Switching off is a real change of state, so unlike the repeated switching on it stops the
    // running clock.
    EXPECT_TRUE(kernel->SetInfiniteAnalysis(false));
    EXPECT_FALSE(kernel->IsInfiniteAnalysis());
    EXPECT_TRUE(kernel->IsClockStopped());
}

// One queued move and the length of the game it leads to: 2 plies when the move is dropped after
// 1. e4 e5, 3 when it is played.
struct PremoveCase {
    std::string name;
    std::string premove;
    int plyAfter;
};

class PremoveTest : public PlayKernelTest, public ::testing::WithParamInterface<PremoveCase> {};

TEST_P(PremoveTest, AQueuedMoveIsPlayedAfterTheProgramsMoveWhenLegal) {
    const PremoveCase& c = GetParam();
    kernel->SetProgramColour(1);
    ASSERT_TRUE(UserPlays("e2e4"));
    const Move premove = MoveOf(c.premove);
    // Queued while Black is to move, by its squares only. Whether it can be played is decided
    // after the reply, so e4e5 is accepted here although e7e5 will block it.
    ASSERT_TRUE(kernel->AddPremove(premove.from, premove.to, false));
    ASSERT_TRUE(kernel->EnterProgramMove(MoveOf("e7e5"), GameCursor::kModeOverwrite));
    EXPECT_EQ(kernel->GetCurrentPly(), c.plyAfter);
    // Holds for both cases: a queued move that turned out illegal is removed as well and doesn't
    // wait for a later turn.
    EXPECT_FALSE(kernel->ClearPremoves()) << "the queue was used up";
}

TEST_F(PlayKernelTest, TheBoardsRightClickDropsTheQueuedMovesFirst) {
    kernel->SetProgramColour(1);
    ASSERT_TRUE(UserPlays("e2e4"));
    const Move premove = MoveOf("g1f3");
    ASSERT_TRUE(kernel->AddPremove(premove.from, premove.to, false));
    // Called through the base class, so the test covers the call as code that knows only a
    // MiniGameKernel makes it.
    GameDocument::MiniGameKernel& asGameKernel = *kernel;
    EXPECT_TRUE(asGameKernel.ClearQueuedMoves()) << "a queued move was dropped";
    EXPECT_FALSE(asGameKernel.ClearQueuedMoves()) << "nothing is left to drop";
    // The reply would set off the queued knight move if it were still there, taking the game to
    // ply 3 instead of 2.
    ASSERT_TRUE(kernel->EnterProgramMove(MoveOf("e7e5"), GameCursor::kModeOverwrite));
    EXPECT_EQ(kernel->GetCurrentPly(), 2) << "the dropped move is not played";
}

// The case name becomes part of the test's name, so it must be unique in this list and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Moves, PremoveTest,
                         ::testing::Values(PremoveCase{"Legal", "g1f3", 3},
                                           PremoveCase{"BlockedByTheReply", "e4e5", 2}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PlayKernelTest, TheProgramsMoveStartsTheUsersClockAndAnIllegalOneIsRefused) {
    // Gives the program White, so the game opens with its move and the user is to move after it.
    kernel->SetProgramColour(0);
    EXPECT_FALSE(kernel->EnterProgramMove(MoveOf("e2e5"), GameCursor::kModeOverwrite));
    EXPECT_EQ(kernel->GetCurrentPly(), 0);
    ASSERT_TRUE(kernel->EnterProgramMove(MoveOf("e2e4"), GameCursor::kModeOverwrite));
    EXPECT_FALSE(kernel->IsClockStopped());
    EXPECT_TRUE(kernel->IsUserToMove());
}

} // namespace
} // namespace playtest

namespace playtest {
namespace {

// A play kernel whose clock shows on a display that writes its calls down.
class FollowedClockTest : public PlayKernelTest {
protected:
    void SetUp() override {
        PlayKernelTest::SetUp();
        // Replaces the kernel made by the base SetUp with one built on clockLink, since the link
        // is handed over at construction. The base SetUp has to run first, or it would overwrite
        // this kernel.
        kernel =
            std::make_unique<GameDocument::PlayGameKernel>(new RZGame, true, &clockLink, ticks);
        // Five minutes each for the whole game.
        TimeControl periods[3] = {};
        periods[0].time = 30000;
        periods[0].moves = TimeControl::kRestOfGame;
        periods[0].kind = TimeControl::Blitz;
        kernel->SetTimeControl(periods);
    }
    FakeClockDisplay display;
    FakeClockLink clockLink{&display};
};

// A followed source may transmit one side's clock only: that side's time is shown, the other
// side's is the clock's own and never the missing value; and the mirror. (Times are shown packed
// as minutes, seconds, hundredths.)
TEST_F(FollowedClockTest, ASingleTransmittedClockLeavesTheOtherSideItsOwnTime) {
    FollowedPlayKernel& followed = *kernel;
    // 12345 hundredths are 2 minutes 3.45 seconds, packed as 20345; 9000 are 1 minute 30 seconds,
    // packed as 13000.
    followed.ShowTimes(12345, 9000);
    ASSERT_EQ(display.Last("WhiteTime"), "WhiteTime 20345");
    ASSERT_EQ(display.Last("BlackTime"), "BlackTime 13000");
    // Each side's own time on the clock, from the five minutes of the control.
    const std::string ownWhite = "WhiteTime 50030";
    const std::string ownBlack = "BlackTime 50030";

    // A value of -1 stands for the side that isn't transmitted. White's 11000 is 1:50.00, shown as
    // 15000; Black goes back to its own time and doesn't keep the 13000 shown before.
    followed.ShowTimes(11000, -1);
    EXPECT_EQ(display.Last("WhiteTime"), "WhiteTime 15000");
    EXPECT_EQ(display.Last("BlackTime"), ownBlack);
    followed.ShowTimes(-1, 8000);
    EXPECT_EQ(display.Last("WhiteTime"), ownWhite);
    EXPECT_EQ(display.Last("BlackTime"), "BlackTime 12000");
}

TEST_F(PlayKernelTest, DevicesBoardsAndFollowedSourcesActOnTheSameGame) {
    // Three interfaces of one kernel object: what is done through one must be seen through the
    // others and through the kernel itself.
    ChessEngine64::PlayGameKernel& device = *kernel;
    DGTPlayKernel& board = *kernel;
    FollowedPlayKernel& followed = *kernel;
    EXPECT_TRUE(device.IsWaitingForMove());
    device.PlayMove(MoveOf("e2e4"), ChessEngine64::MiniGameKernel::kMoveFromDevice);
    EXPECT_EQ(device.GetLastMove(0).to, MoveOf("e2e4").to);
    // The argument counts back from the last move; with one ply played there is none before it,
    // and a null move is returned.
    EXPECT_TRUE(device.GetLastMove(1).IsNull());
    // After 1. e4 Black is to move, so requesting a move makes Black the program's side and the
    // device no longer waits for one.
    device.RequestMove();
    EXPECT_EQ(kernel->GetProgramColour(), GameDocument::PlayGameKernel::kBlack);
    EXPECT_FALSE(device.IsWaitingForMove());
    EXPECT_TRUE(board.IsEngineToMove());

    followed.ApplyGameClock();
    EXPECT_FALSE(kernel->IsClockStopped()) << "the followed game's clock runs on";
    board.SetGameResult(GameDocument::PlayGameKernel::kDraw);
    EXPECT_EQ(device.GetResultState(), ChessEngine64::PlayGameKernel::kResultStateDraw);
    // A new start position clears both the draw set above and the line with 1. e4. The
    // dereferenced setup is a temporary that lives until this call has returned.
    device.SetStartPosition(*chesstest::SetupFromFen("4k3/8/8/8/8/8/8/4K2R w K - 0 1"));
    EXPECT_EQ(board.GetGameResult(), GameDocument::PlayGameKernel::kNoResult);
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 0);
}

} // namespace
} // namespace playtest
