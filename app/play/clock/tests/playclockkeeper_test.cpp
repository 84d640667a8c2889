// The clock keeper of a play kernel on its own: the last move of each side from either side to
// start, whether the clock counts up on each kind of level, the share of used time given as
// extra time (rounded to the nearest hundredth, 1 and 100 accepted, 0 and 101 ignored), and the
// move times written into the game only when asked and never while the clock is held.
#include "app/play/clock/playclockkeeper.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/chess/timecontrolperiods.h"
#include "app/engines/searchsettings.h"
#include "app/game/clock/chessclock.h"
#include "app/game/clock/chessclockowner.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/clock/clocktimer.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/play/gameclocktimes.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace {

using GameDocument::PlayClockKeeper;

// The keeper's own colour constants are private, so the tests repeat them with the same values.
constexpr int kWhite = 0;
constexpr int kBlack = 1;

// A clock owner with both display options off and no user colour, so nothing the clock asks of it
// depends on which side a user plays.
class NoUserColour : public ChessClockOwner {
public:
    bool ShowsClockDifference() const override { return false; }
    bool InTotalTimeMode() const override { return false; }
    int UserColor() const override { return kNoColor; }
};

// The fixture drives a real kernel, clock and keeper, with time supplied by hand through ticks.
// The keeper holds references to the game, the clock and the level, so those are declared before
// it: members are built in declaration order and destroyed in reverse, which lets the keeper go
// first.
class PlayClockKeeperTest : public ::testing::Test {
protected:
    // Plays the coordinate moves ("e2e4 e7e5"), each after the clock ran for hundredths.
    void Play(const std::string& moves, std::int64_t hundredths = 0) {
        std::istringstream stream(moves);
        // Moves are split at white space, so an empty string plays nothing and leaves the game at
        // its start.
        for (std::string text; stream >> text;) {
            // The turn has to start before the ticks advance, or the hundredths would not be
            // counted for this ply.
            keeper.StartTurn(false);
            ticks.Advance(hundredths);
            const int before = game.GetCurrentPly();
            // The first square is read from the start of the text and the second from its third
            // character on, so "e2e4" gives e2 and e4.
            game.PlayMove(Move(chesstest::Square(text), chesstest::Square(text.substr(2)), 0),
                          GameCursor::kModeOverwrite);
            // A rejected move leaves the ply where it was and is caught here. A failed ASSERT
            // leaves Play, not the test that called it.
            ASSERT_EQ(game.GetCurrentPly(), before + 1) << text;
            // Recording comes after the move because the keeper books the turn's time on the last
            // move made.
            keeper.RecordMoveTime(storeTimes);
        }
    }
    // Call this before Play, since the side to move in the position decides whose move ply 0 is.
    void StartFrom(const char* fen) {
        game.GetCursor().SetStartPosition(*chesstest::SetupFromFen(fen));
    }

    GameKernelWinLink link;
    ManualClockTickSource ticks;
    NoUserColour owner;
    GameDocument::MiniGameKernel game{new RZGame, true, &link};
    ChessClock clock{&link, &owner, ticks, std::make_unique<ClockTimer>()};
    ChessEngine64::SearchSettings level;
    PlayClockKeeper keeper{game, clock, level, &link, ticks};
    // Decides whether Play also writes each time into the move's annotation. Tests switch it
    // between calls to get a game in which some moves carry a time and others do not.
    bool storeTimes = false;
};

// One start position with its moves, and the ply expected as each side's last move. Plies count
// from 0 at the first move played, and -1 stands for a side that has not moved.
struct LastMoveCase {
    const char* name;
    const char* fen;
    const char* moves;
    int white;
    int black;
};

class LastMovePlyTest : public PlayClockKeeperTest,
                        public ::testing::WithParamInterface<LastMoveCase> {};

constexpr const char* kInitial = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// The position after e2e4 with Black to move. Black's moves then fall on the even plies and
// White's on the odd ones, the reverse of the initial position.
constexpr const char* kBlackFirst = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";

// After three plies from Black's start the moves are 0 Black, 1 White, 2 Black, so White's last is
// 1 and Black's is 2. Taking even plies as White's would swap the two.
TEST_P(LastMovePlyTest, EachSidesLastMoveIsCountedFromTheSideThatStarted) {
    const LastMoveCase& c = GetParam();
    StartFrom(c.fen);
    Play(c.moves);
    EXPECT_EQ(keeper.LastMovePlyOf(kWhite), c.white);
    EXPECT_EQ(keeper.LastMovePlyOf(kBlack), c.black);
}

// Both starting sides run through zero to three plies, which covers a side without a move and
// either side having moved last. The lambda turns the case name into the test name, so names must
// be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Sides, LastMovePlyTest,
    ::testing::Values(LastMoveCase{"WhiteStartsNoMove", kInitial, "", -1, -1},
                      LastMoveCase{"WhiteStartsOnePly", kInitial, "e2e4", 0, -1},
                      LastMoveCase{"WhiteStartsTwoPlies", kInitial, "e2e4 e7e5", 0, 1},
                      LastMoveCase{"WhiteStartsThreePlies", kInitial, "e2e4 e7e5 g1f3", 2, 1},
                      LastMoveCase{"BlackStartsNoMove", kBlackFirst, "", -1, -1},
                      LastMoveCase{"BlackStartsOnePly", kBlackFirst, "e7e5", -1, 0},
                      LastMoveCase{"BlackStartsTwoPlies", kBlackFirst, "e7e5 g1f3", 1, 0},
                      LastMoveCase{"BlackStartsThreePlies", kBlackFirst, "e7e5 g1f3 b8c6", 1, 2}),
    [](const ::testing::TestParamInfo<LastMoveCase>& info) { return info.param.name; });

TEST_F(PlayClockKeeperTest, TheClockCountsUpWithoutATimeLimitAndDownOnAClockLevel) {
    level.SetTimeControl(level.ActivePeriods.data());
    keeper.RestartFromLevel(true);
    EXPECT_FALSE(keeper.CountsUp()) << "a blitz level counts down";
    EXPECT_FALSE(clock.countUp);
    // No clock call follows here: CountsUp asks the level itself, while the clock's own flag
    // changes when FollowLevel hands the level on.
    level.SetInfinite(true);
    EXPECT_TRUE(keeper.CountsUp()) << "infinite analysis counts the time used";
    level.SetInfinite(false);
    EXPECT_FALSE(keeper.CountsUp()) << "the blitz level is back";
    level.SetPlies(6);
    keeper.FollowLevel();
    // Both answers are compared with the level's own one, so the test checks that keeper and clock
    // agree with the level after FollowLevel.
    EXPECT_EQ(keeper.CountsUp(), level.HasNoTimeLimit());
    EXPECT_EQ(clock.countUp, level.HasNoTimeLimit()) << "the clock follows the level";
}

// A level without a time limit and a time control of one period each make the clock count up
// on their own.
TEST_F(PlayClockKeeperTest, EachReasonAloneMakesTheClockCountUp) {
    level.SetTimeControl(level.ActivePeriods.data());
    keeper.RestartFromLevel(true);
    ASSERT_FALSE(keeper.CountsUp());
    level.SetPlies(6);
    EXPECT_TRUE(keeper.CountsUp()) << "a fixed depth has no time limit";
    // Setting a time control again ends the fixed depth, which leaves the clock's first period as
    // the one reason still to be tried.
    level.SetTimeControl(level.ActivePeriods.data());
    ASSERT_FALSE(keeper.CountsUp());
    TimeControl perMove[3];
    perMove[0].time = 1500;
    perMove[0].moves = 1;
    perMove[0].kind = TimeControl::FixedPerMove;
    // The periods go to the clock and not to the level. The level still has a time limit, so the
    // answer must come from the clock's first period.
    clock.SetTimeControl(perMove);
    EXPECT_TRUE(keeper.CountsUp()) << "a time per move";
}

// The share of the time used counts the running turn for the side to move only.
TEST_F(PlayClockKeeperTest, TheRunningTurnCountsForTheSideToMoveOnly) {
    keeper.StartTurn(false);
    ticks.Advance(400);
    // Half of the running 400 is 200, which makes 600. Black's 0 per cent is ignored.
    keeper.AddPercentToSides(50, 0);
    EXPECT_EQ(clock.GetElapsed(), 600) << "White to move, 4 s used";
    game.PlayMove(Move(chesstest::Square("e2"), chesstest::Square("e4"), 0),
                  GameCursor::kModeOverwrite);
    keeper.RecordMoveTime(false);
    // The 200 given during the turn is recorded together with the 400 that was used.
    ASSERT_EQ(clock.UsedOnPly(0), 600);
    keeper.StartTurn(false);
    ticks.Advance(200);
    // White gets half of 600, so 900 in all. Had Black's running 200 been counted for White too,
    // the share would be 400 and the result 1000. Black gets half of 200.
    keeper.AddPercentToSides(50, 50);
    EXPECT_EQ(clock.UsedOnPly(0), 900) << "White's recorded 6 s only";
    EXPECT_EQ(clock.GetElapsed(), 300) << "Black's running 2 s";
}

// No time, or time given to a move without a stored time, changes nothing in the game.
TEST_F(PlayClockKeeperTest, NothingGivenWritesNothingIntoTheGame) {
    storeTimes = true;
    Play("e2e4", 250);
    storeTimes = false;
    Play("e7e5", 250);
    auto* untimed = new MoveAnnoBlock; // a move with annotations but no stored time
    game.GetCursor().GetMove(1).annotations = untimed;
    // The flag is cleared so that a change seen below can only come from the keeper's calls.
    game.SetModified(false);
    keeper.AddTimeToSides(0, 0);
    EXPECT_EQ(clock.UsedOnPly(0), 250);
    EXPECT_EQ(clock.UsedOnPly(1), 250);
    EXPECT_FALSE(game.IsModified());
    // The clock is stopped after Play, so the hundredth goes to White's last move at ply 0, which
    // has a stored time to rewrite.
    keeper.AddTimeToSides(1, 0);
    EXPECT_EQ(clock.UsedOnPly(0), 251) << "one hundredth is given";
    EXPECT_EQ(MoveTimeHundredths(game.GetCursor().GetMove(0).annotations), 251);
    EXPECT_TRUE(game.IsModified());

    game.SetModified(false);
    // The clock takes the correction, 250 + 30 = 280, although the annotation of ply 1 has no time
    // to rewrite. The two are updated independently.
    keeper.CorrectPlyTime(30, 1);
    EXPECT_EQ(clock.UsedOnPly(1), 280);
    EXPECT_FALSE(untimed->HasTime()) << "a move without a stored time gets none";
    EXPECT_FALSE(game.IsModified());
}

TEST_F(PlayClockKeeperTest, AShareOfTheUsedTimeIsGivenRoundedToTheNearestHundredth) {
    Play("e2e4 e7e5", 250);
    // With the clock stopped, both shares go to recorded moves. White's 62.5 lies exactly between
    // two hundredths and goes up; cutting it off would give 62.
    keeper.AddPercentToSides(25, 10);
    EXPECT_EQ(clock.UsedOnPly(0), 250 + 63) << "a quarter of 250 is 62.5, given as 63";
    EXPECT_EQ(clock.UsedOnPly(1), 250 + 25);
}

TEST_F(PlayClockKeeperTest, OnlyPercentagesFromOneToAHundredAreGiven) {
    Play("e2e4 e7e5", 200);
    // 0 and 101 lie just outside the accepted range, while 1 and 100 below are its ends: 1 per
    // cent of 200 adds 2, and 100 per cent doubles it to 400.
    keeper.AddPercentToSides(0, 101);
    EXPECT_EQ(clock.UsedOnPly(0), 200);
    EXPECT_EQ(clock.UsedOnPly(1), 200);
    keeper.AddPercentToSides(1, 100);
    EXPECT_EQ(clock.UsedOnPly(0), 202);
    EXPECT_EQ(clock.UsedOnPly(1), 400);
}

TEST_F(PlayClockKeeperTest, TimeForASideGoesToItsRunningTurnOrElseToItsLastMove) {
    Play("e2e4", 300);
    keeper.StartTurn(false);
    ticks.Advance(100);
    // Black is to move, so White's 40 goes to ply 0, 300 + 40, and Black's 70 to the turn in
    // progress, 100 + 70.
    keeper.AddTimeToSides(40, 70);
    EXPECT_EQ(clock.UsedOnPly(0), 340) << "White's last move takes White's time";
    EXPECT_EQ(clock.GetElapsed(), 170) << "Black's running turn takes Black's time";
    EXPECT_EQ(keeper.AddTimeToRunningSide(0), 0);
    clock.Stop();
    EXPECT_EQ(keeper.AddTimeToRunningSide(25), 0) << "a stopped clock takes no time";
}

TEST_F(PlayClockKeeperTest, AMovesTimeGoesIntoTheGameOnlyWhenAsked) {
    Play("e2e4", 250);
    EXPECT_EQ(game.GetCursor().GetMove(0).annotations, nullptr);
    game.SetModified(false);
    keeper.StoreMoveTime(false);
    EXPECT_FALSE(game.IsModified());
    // The time comes from the clock's record of the last move, so it can still be stored after the
    // move was recorded without it.
    keeper.StoreMoveTime(true);
    ASSERT_NE(game.GetCursor().GetMove(0).annotations, nullptr);
    EXPECT_EQ(MoveTimeHundredths(game.GetCursor().GetMove(0).annotations), 250);
    EXPECT_TRUE(game.IsModified()) << "the written time changes the game";
    storeTimes = true;
    Play("e7e5", 400);
    const MoveAnnoBlock* block = game.GetCursor().GetMove(1).annotations;
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(MoveTimeHundredths(block), 400);
    // The block was fetched before the correction and is read after it, so the new time, 400 + 30,
    // has to be written into that same block.
    keeper.CorrectPlyTime(30, 1);
    EXPECT_EQ(MoveTimeHundredths(block), 430) << "a correction rewrites the annotation";
}

TEST_F(PlayClockKeeperTest, AHeldClockRecordsNoMoveTime) {
    storeTimes = true;
    keeper.StartTurn(false);
    ticks.Advance(500);
    // The hold comes after 500 hundredths have run and before the move is recorded; those
    // hundredths are then booked neither on the ply nor in the game.
    clock.Hold();
    game.PlayMove(Move(chesstest::Square("e2e4"), chesstest::Square("e4"), 0),
                  GameCursor::kModeOverwrite);
    keeper.RecordMoveTime(true);
    EXPECT_EQ(game.GetCursor().GetMove(0).annotations, nullptr);
    EXPECT_EQ(clock.UsedOnPly(0), 0);
    keeper.CorrectPlyTime(30, 0);
    EXPECT_EQ(clock.UsedOnPly(0), 0) << "a held clock takes no correction";
}

TEST_F(PlayClockKeeperTest, AHeldClockTakesNoCorrectionOfARecordedMove) {
    storeTimes = true;
    Play("e2e4", 250);
    game.SetModified(false);
    // This time the move was recorded before the hold, so both the clock's time and the stored one
    // exist and must stay at 250.
    clock.Hold();
    keeper.CorrectPlyTime(30, 0);
    EXPECT_EQ(clock.UsedOnPly(0), 250);
    EXPECT_EQ(MoveTimeHundredths(game.GetCursor().GetMove(0).annotations), 250);
    EXPECT_FALSE(game.IsModified());
    clock.ReleaseHold();
    // The same call now succeeds, which shows that the hold was the reason for the refusal and not
    // the ply.
    keeper.CorrectPlyTime(30, 0);
    EXPECT_EQ(clock.UsedOnPly(0), 280) << "released, the correction is taken";
}

TEST_F(PlayClockKeeperTest, TheTimesRecordedInTheGameRebuildTheClock) {
    storeTimes = true;
    Play("e2e4 e7e5 g1f3", 150);
    // With the clock's own records emptied, the times checked below can only come from the
    // annotations.
    clock.ClearTables();
    ASSERT_EQ(clock.UsedOnPly(1), 0);
    keeper.RebuildFromMoveTimes();
    EXPECT_EQ(clock.UsedOnPly(0), 150);
    EXPECT_EQ(clock.UsedOnPly(1), 150);
    EXPECT_EQ(clock.UsedOnPly(2), 150);
    EXPECT_TRUE(clock.IsStopped());
}

TEST_F(PlayClockKeeperTest, NoPlyBeforeTheFirstTakesACorrection) {
    storeTimes = true;
    Play("e2e4", 250);
    game.SetModified(false);
    // -1 is also what LastMovePlyOf answers for a side that has not moved, so a correction for
    // that ply must leave the first move alone.
    keeper.CorrectPlyTime(30, -1);
    EXPECT_EQ(clock.UsedOnPly(0), 250);
    EXPECT_EQ(MoveTimeHundredths(game.GetCursor().GetMove(0).annotations), 250);
    EXPECT_FALSE(game.IsModified());
}

TEST_F(PlayClockKeeperTest, AMoveWithoutATimeCountsNothingWhenTheClockIsRebuilt) {
    Play("e2e4", 150);
    storeTimes = true;
    Play("e7e5 g1f3", 150);
    ASSERT_EQ(game.GetCursor().GetMove(0).annotations, nullptr);
    // The tables are not cleared first: the clock still has 150 on ply 0, and the rebuild itself
    // has to replace it with nothing.
    keeper.RebuildFromMoveTimes();
    EXPECT_EQ(clock.UsedOnPly(0), 0) << "the first move carries no time";
    EXPECT_EQ(clock.UsedOnPly(1), 150);
    EXPECT_EQ(clock.UsedOnPly(2), 150);
}

TEST_F(PlayClockKeeperTest, TheTimeControlGoesIntoAGameWithItsOwnAnnotationsOnly) {
    EXPECT_TRUE(keeper.StoreTimeControlInGame()) << "a game without annotations keeps none";
    EXPECT_EQ(game.GetGame().body.gameAnnotations, nullptr);
    game.GetGame().body.gameAnnotations = new MoveAnnoBlock;
    level.SetTimeControl(level.ActivePeriods.data());
    keeper.RestartFromLevel(true);
    ASSERT_TRUE(keeper.StoreTimeControlInGame());
    TimeControlPeriods stored;
    ASSERT_TRUE(GetGameTimeControl(game.GetGame(), stored));
    TimeControl first;
    clock.GetPeriod(first, 0);
    EXPECT_EQ(stored.periods[0].time, first.time);
    // Without this check, two periods that were both left at zero would pass as equal.
    EXPECT_GT(stored.periods[0].time, 0);
}

TEST_F(PlayClockKeeperTest, AFollowedGamesClockRunsOnOnlyWhileTheGameGoesOn) {
    Play("e2e4 e7e5", 100);
    keeper.ApplyGameClock(false);
    EXPECT_TRUE(clock.IsStopped()) << "a game with a result";
    keeper.ApplyGameClock(true);
    EXPECT_FALSE(clock.IsStopped());
    clock.Hold();
    // The same call that set the clock running a moment ago leaves it stopped once it is held.
    keeper.ApplyGameClock(true);
    EXPECT_TRUE(clock.IsStopped()) << "a held clock stays stopped";
}

TEST_F(PlayClockKeeperTest, AGameWithClockTimesIsReplayedUntilAMoveIsPlayed) {
    Play("e2e4 e7e5", 100);
    game.GetCursor().GetMove(1).annotations = new MoveAnnoBlock;
    // A stored clock time on one move of the two is enough for the game to be replayed.
    game.GetCursor().GetMove(1).annotations->SetBlackClock(17900);
    keeper.BeginReplay();
    EXPECT_TRUE(keeper.IsReplaying());
    EXPECT_TRUE(clock.ShowsStoredTimes()) << "the game's own times are shown";
    keeper.EndReplay();
    EXPECT_FALSE(keeper.IsReplaying());
    EXPECT_FALSE(clock.ShowsStoredTimes()) << "the clock shows its own values again";
}

TEST_F(PlayClockKeeperTest, AGameWithoutClockTimesIsNotReplayed) {
    // The moves were timed by the clock but carry no annotations, and its own records do not count
    // as times stored in the game.
    Play("e2e4 e7e5", 100);
    keeper.BeginReplay();
    EXPECT_FALSE(keeper.IsReplaying());
    EXPECT_FALSE(clock.ShowsStoredTimes()) << "the clock keeps its own faces";
}

} // namespace
