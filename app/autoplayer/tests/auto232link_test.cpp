// The Auto232 link: the autoplayer made on "AutoPlay.rzauto" in the folder and dropped again by a
// cancelled dialog, the state flags the outside computer's events set, the openings in turn (none
// from an empty database), the opening transfer without a device manager, no series without an
// autoplayer or kernel, and unfinished games decided by the evaluation (a table, and on a play
// kernel).
#include "app/autoplayer/auto232link.h"

#include "app/autoplayer/autoplayer.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/play/tests/playkerneltesthelpers.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(Auto232LinkTest, ACancelledDialogLeavesNoAutoplayer) {
    ScratchDir dir;
    const DirEntry folder(dir.SPath("CompBase"));
    Auto232Link link(nullptr, nullptr);
    EXPECT_FALSE(link.CreateAutoplayer(
        folder, [](Autoplayer&) { return false; }, SString("Blitz")));
    EXPECT_EQ(link.GetAutoplayer(), nullptr);
    ASSERT_TRUE(link.CreateAutoplayer(
        folder,
        [](Autoplayer& player) {
            EXPECT_TRUE(player.Master);
            EXPECT_STREQ(player.Title, "Blitz");
            player.Title = SString("Series");
            return true;
        },
        SString("Blitz")));
    ASSERT_NE(link.GetAutoplayer(), nullptr);
    EXPECT_FALSE(link.CreateAutoplayer(folder, {}, SString())) << "one autoplayer at a time";
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path("CompBase")));
}

TEST(Auto232LinkTest, TheOutsideComputersEventsSetTheFlags) {
    Auto232Link link(nullptr, nullptr);
    link.OpenAsMaster();
    EXPECT_FALSE(link.IsReady());
    link.SetReadyFlags();
    EXPECT_TRUE(link.IsReady());
    EXPECT_TRUE(link.TakeStartTurn());
    EXPECT_FALSE(link.TakeStartTurn()) << "the start turn is taken once";
    link.SecondControl();
    EXPECT_FALSE(link.IsEngineBookOn());
    link.FirstControl();
    EXPECT_TRUE(link.IsEngineBookOn());
    link.StartNewGame();
    EXPECT_TRUE(link.TakeGameEnd());
    EXPECT_FALSE(link.TakeGameEnd());
    link.SetPartnerDone();
    EXPECT_TRUE(link.IsAborted());
    link.ResetFlags();
    EXPECT_FALSE(link.IsAborted());
    EXPECT_FALSE(link.IsReady());
}

} // namespace

namespace {

struct AdjudicationCase {
    const char* name;
    int score;
    bool whiteCanWin;
    bool blackCanWin;
    int result;
};

class AdjudicationTest : public ::testing::TestWithParam<AdjudicationCase> {};

TEST_P(AdjudicationTest, TheEvaluationDecidesAnUnfinishedGame) {
    const AdjudicationCase& c = GetParam();
    EXPECT_EQ(Auto232Link::AdjudicateByEvaluation(c.score, c.whiteCanWin, c.blackCanWin), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdjudicationTest,
    ::testing::Values(AdjudicationCase{"WhiteWinsAt400", 400, true, true, 2},
                      AdjudicationCase{"KingAndKnightAt400IsADraw", 400, false, true, 1},
                      AdjudicationCase{"BlackWinsAtMinus400", -400, true, true, 0},
                      AdjudicationCase{"BlackWithoutMaterialDraws", -900, true, false, 1},
                      AdjudicationCase{"ClearEdgeStaysOpen", 120, true, true, 3},
                      AdjudicationCase{"EdgeWithoutMaterialDraws", 120, false, true, 1},
                      AdjudicationCase{"BlackEdgeStaysOpen", -51, true, true, 3},
                      AdjudicationCase{"BalancedIsADraw", 50, true, true, 1},
                      AdjudicationCase{"BalancedBlackIsADraw", -50, true, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Auto232LinkTest, WithoutADeviceManagerTheOpeningTransferAbortsTheGame) {
    Auto232Link link(nullptr, nullptr);
    link.SyncOpening();
    EXPECT_TRUE(link.IsAborted());
    EXPECT_FALSE(link.WaitPumping(1000)) << "an aborted link does not wait";
    link.ResetFlags();
    EXPECT_TRUE(link.WaitPumping(5));
}

} // namespace

namespace {

struct GameEndCase {
    const char* name;
    const char* fen;
    const char* move;
    int evaluation;
    int result;
};

class Auto232GameEndTest : public playtest::PlayKernelTest,
                           public ::testing::WithParamInterface<GameEndCase> {};

// A game the rules decided keeps its result; an open one is decided by the last evaluation.
TEST_P(Auto232GameEndTest, TheLastEvaluationDecidesByTheMaterialOnTheBoard) {
    const GameEndCase& c = GetParam();
    kernel->SetStartPosition(*chesstest::SetupFromFen(c.fen));
    ASSERT_TRUE(UserPlays(c.move));
    Auto232Link link(kernel.get(), nullptr);
    link.NoteEvaluation(c.evaluation);
    link.OnGameEnd();
    EXPECT_EQ(kernel->GetResult(), c.result);
}

using Auto232StoreTest = playtest::PlayKernelTest;

// A game's end stores it once when it changed and holds moves: ended again unchanged, or ended
// changed without a move, it is not stored again.
TEST_F(Auto232StoreTest, OnlyAChangedGameWithMovesIsStoredAtItsEnd) {
    RzgDatabase games(dir.SPath("Games.rzh"), true, false);
    Auto232Link link(kernel.get(), nullptr);
    link.SetGamesDatabase(&games);
    kernel->SetModified(true);
    link.OnGameEnd();
    EXPECT_EQ(games.GetGameCount(), 0) << "no move";
    kernel->SetStartPosition(*chesstest::SetupFromFen("8/8/8/4k3/8/3p4/8/KQ6 w - - 0 1"));
    ASSERT_TRUE(UserPlays("b1b2"));
    ASSERT_TRUE(kernel->IsModified());
    link.OnGameEnd();
    EXPECT_EQ(games.GetGameCount(), 1);
    EXPECT_FALSE(kernel->IsModified());
    link.OnGameEnd();
    EXPECT_EQ(games.GetGameCount(), 1) << "unchanged since";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Auto232GameEndTest,
    ::testing::Values(
        GameEndCase{"KingAndKnightStaysADraw", "8/8/8/4k3/8/8/8/KN6 w - - 0 1", "b1c3", 400, 1},
        GameEndCase{"KingAndQueenWins", "8/8/8/4k3/8/3p4/8/KQ6 w - - 0 1", "b1b2", 400, 2},
        GameEndCase{"AnEdgeStaysOpen", "8/8/8/4k3/8/3p4/8/KQ6 w - - 0 1", "b1b2", 120, 3}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

using Auto232OpeningTest = playtest::PlayKernelTest;

// The openings come one after the other, the first again after the last.
TEST_F(Auto232OpeningTest, TheNextOpeningWrapsToTheFirst) {
    RzgDatabase openings(dir.SPath("Openings.rzh"), true, false);
    RZGame first = rzgtest::GameOfMoves({"e2e4", "c7c5"});
    RZGame second = rzgtest::GameOfMoves({"d2d4", "d7d5", "c2c4"});
    ASSERT_EQ(openings.AppendGame(&first), 0);
    ASSERT_EQ(openings.AppendGame(&second), 0);
    Auto232Link link(kernel.get(), nullptr);
    for (const auto& [index, plies] : {std::pair{1, 2}, {2, 3}, {1, 2}}) {
        ASSERT_TRUE(link.LoadNextOpening(openings));
        EXPECT_EQ(link.GetOpeningIndex(), index);
        EXPECT_EQ(kernel->GetCurrentPly(), plies) << "at the end of the opening";
    }
}

// An empty openings database gives no opening, and neither does a link without a kernel.
TEST_F(Auto232OpeningTest, NoOpeningComesFromAnEmptyDatabaseOrWithoutAKernel) {
    RzgDatabase empty(dir.SPath("Empty.rzh"), true, false);
    Auto232Link link(kernel.get(), nullptr);
    EXPECT_FALSE(link.LoadNextOpening(empty));
    EXPECT_EQ(link.GetOpeningIndex(), 0);
    RzgDatabase openings(dir.SPath("Openings.rzh"), true, false);
    RZGame opening = rzgtest::GameOfMoves({"e2e4", "c7c5"});
    ASSERT_EQ(openings.AppendGame(&opening), 0);
    Auto232Link withoutKernel(nullptr, nullptr);
    EXPECT_FALSE(withoutKernel.LoadNextOpening(openings));
    EXPECT_EQ(withoutKernel.GetOpeningIndex(), 0);
}

// A link without an autoplayer, or without a kernel, has no series to play.
TEST_F(Auto232OpeningTest, WithoutAnAutoplayerOrAKernelRunPlaysNothing) {
    Auto232Link withoutAutoplayer(kernel.get(), nullptr);
    withoutAutoplayer.Run();
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 0);
    Auto232Link withoutKernel(nullptr, nullptr);
    ASSERT_TRUE(
        withoutKernel.CreateAutoplayer(DirEntry(dir.SPath("CompBase")), {}, SString("Series")));
    withoutKernel.Run();
    const Autoplayer& player = *withoutKernel.GetAutoplayer();
    EXPECT_EQ(player.GetWins() + player.GetDraws() + player.GetLosses(), 0);
}

} // namespace
