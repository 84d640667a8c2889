// The adapter's translation of board events into kernel actions, driven directly on the
// user-interface thread: new games, moves the kernel already made, stepping along the line, new
// main lines, take-backs, set-ups for either side, ignored noise, results and clocks, and the
// server variants.
#include "app/chess/gameheader.h"
#include "app/chess/movenode.h"
#include "app/game/eboard/dgtboard.h"
#include "app/game/eboard/eboardtexts.h"
#include "app/game/eboard/tests/eboardtesthelpers.h"
#include "app/game/kernel/gamekernelwinlink.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A folder that holds no driver, so adapters run without one.
constexpr const char* kNoDriverFolder = "/nonexistent-ardenix-driver-folder";

// The adapters here are plain objects owned by the test and not the program's one adapter, so a
// handler has done its work when it returns. The kernel is a fixture member and therefore outlives
// the adapters in the test bodies, which point to it.
class DGTBoardTest : public ::testing::Test {
protected:
    // The folder is set by a free function and not per adapter, so each test sets it again before
    // it makes one.
    void SetUp() override { ASSERT_TRUE(SetElectronicBoardDriverFolder(kNoDriverFolder)); }
    // An adapter following the kernel from the start of a game on the board.
    std::unique_ptr<DGTBoard> Following() {
        auto adapter = std::make_unique<DGTBoard>(&kernel);
        // This ends the set-up mode in which a new adapter begins. It also empties the kernel's
        // line, so tests play their moves after calling Following.
        adapter->OnInitialPosition();
        return adapter;
    }
    Move MainLineMove(int ply) { return Move(kernel.GetGame().body.mainLine.At(ply)); }

    TestKernel kernel;
};

TEST_F(DGTBoardTest, TheStartPositionOnTheBoardStartsANewGame) {
    // With two moves in the line, a length of 0 afterwards shows that the game was cleared and not
    // merely empty from the start.
    kernel.Play({"e2e4", "e7e5"});
    DGTBoard adapter(&kernel);
    EXPECT_TRUE(adapter.IsSetupMode()) << "a new adapter waits for the board's pieces";
    adapter.OnInitialPosition();
    EXPECT_EQ(kernel.LineLength(), 0);
    EXPECT_FALSE(adapter.IsSetupMode());
    EXPECT_EQ(adapter.GetSideMode(), DGTBoard::kEitherSide);
}

TEST_F(DGTBoardTest, TheKernelsOwnMoveCarriedOutOnTheBoardChangesNothing) {
    auto adapter = Following();
    kernel.Play({"e2e4"}); // the engine's move, written to the board
    // The text and the scan report the same move, which the kernel already has; if either were
    // taken as new, the line would grow beyond 1.
    adapter->OnWhiteMoveInput("Pe2Pe4");
    adapter->OnBoardScan(kAfterE4);
    EXPECT_EQ(kernel.LineLength(), 1);
    EXPECT_EQ(kernel.GetCurrentPly(), 1);

    // The same when only the placement tells it.
    kernel.Play({"e7e5"});
    adapter->OnBoardScan(kAfterE4E5);
    EXPECT_EQ(kernel.LineLength(), 2);
    // After two plies White, side 0, has the move again; a 1 would mean that the adapter still
    // stood before e7e5.
    EXPECT_EQ(adapter->GetWorkingPosition().GetSideToMove(), 0) << "the adapter caught up";
}

TEST_F(DGTBoardTest, TheNextMoveOfTheLineStepsForwardAndAnotherBecomesTheMainLine) {
    kernel.Play({"e2e4", "e7e5"});
    kernel.GotoStart();
    auto adapter = std::make_unique<DGTBoard>(&kernel);
    // OnInitialPosition would clear the two moves. A scan of the same placement ends the set-up
    // too, but keeps the line, because the position occurs in it.
    adapter->OnBoardScan(kStartPlacement); // the set-up is found in the game
    ASSERT_FALSE(adapter->IsSetupMode());

    adapter->OnWhiteMoveInput("Pe2Pe4");
    EXPECT_EQ(kernel.GetCurrentPly(), 1);
    EXPECT_EQ(kernel.LineLength(), 2) << "stepped along, nothing added";

    adapter->OnBlackMoveInput("pc7pc5");
    EXPECT_EQ(kernel.GetCurrentPly(), 2);
    // Ply 2 alone would also hold if c7c5 had been entered as a variation beside e7e5; depth 0
    // rules that out.
    EXPECT_EQ(kernel.GetCursor().GetDepth(), 0) << "the new move is promoted to the main line";
    // At counts from 0, so index 1 is Black's first move, and the from square tells c7c5 from the
    // old e7e5.
    EXPECT_EQ(MainLineMove(1).from, MoveOf("c7c5").from);
    EXPECT_EQ(kernel.engineMoves, 0) << "the plain adapter never asks the engine";
}

TEST_F(DGTBoardTest, PuttingTheLastMoveBackTakesItBack) {
    auto adapter = Following();
    adapter->OnWhiteMoveInput("Pe2Pe4");
    adapter->OnBoardScan(kAfterE4);
    ASSERT_EQ(kernel.GetCurrentPly(), 1);
    adapter->OnBoardScan(kStartPlacement);
    EXPECT_EQ(kernel.GetCurrentPly(), 0);

    // A different move of the same side replaces the last one.
    adapter->OnWhiteMoveInput("Pe2Pe4");
    // Black is to move after e2e4, yet another White move arrives. It takes the place of e2e4, so
    // the ply stays at 1 and does not become 2.
    adapter->OnWhiteMoveInput("Pd2Pd4");
    EXPECT_EQ(kernel.GetCurrentPly(), 1);
    EXPECT_EQ(kernel.GetLastMove().to, MoveOf("d2d4").to);
}

TEST_F(DGTBoardTest, LiftNoiseAndIllegalMovesAreIgnored) {
    auto adapter = Following();
    // The sixteen black pieces and 32 empty squares lead to index 48, a2. PPPP fills a2 to d2 and
    // the 1 leaves e2 empty, a board that no legal move produces.
    adapter->OnBoardScan("rnbqkbnrpppppppp32PPPP1PPPRNBQKBNR"); // e2 lifted
    // The texts fail in different ways: a pawn going three ranks, a king going two, a text too
    // short for ReadMove, which gives squares 64, and a Black move while White is to move.
    adapter->OnWhiteMoveInput("Pe2Pe5");
    adapter->OnWhiteMoveInput("Ke1Ke3");
    adapter->OnWhiteMoveInput("xx");
    adapter->OnBlackMoveInput("pe7pe4");
    EXPECT_EQ(kernel.LineLength(), 0);
    EXPECT_EQ(kernel.GetCurrentPly(), 0);
}

TEST_F(DGTBoardTest, ASetUpLegalForBothSidesLeavesTheSideOpenUntilBlackMoves) {
    DGTBoard adapter(&kernel);
    adapter.OnStartSetup();
    // Kings on e8 and h1 with a white rook on g1: nobody stands in check.
    adapter.OnBoardScan("4k57RK");
    ASSERT_FALSE(adapter.IsSetupMode());
    EXPECT_EQ(adapter.GetSideMode(), DGTBoard::kEitherSide);
    EXPECT_FALSE(kernel.IsBlackToMove());

    // The kernel has White to move at this point. The open side mode lets Black's text count all
    // the same, and taking the move settles the side: White is next.
    adapter.OnBlackMoveInput("ke8kd7");
    EXPECT_TRUE(kernel.GetLastMove().from == MoveOf("e8d7").from &&
                kernel.GetLastMove().to == MoveOf("e8d7").to)
        << "Black's move is taken through the other side";
    EXPECT_EQ(adapter.GetSideMode(), DGTBoard::kWhiteToMove);
}

TEST_F(DGTBoardTest, BlacksMoveNowSetsUpBlackToMoveFirst) {
    DGTBoard adapter(&kernel);
    adapter.OnStartSetup();
    adapter.OnBoardScan("4k57RK");
    ASSERT_EQ(adapter.GetSideMode(), DGTBoard::kEitherSide);
    // The open set-up stands in the kernel with White to move, so it has to be turned to Black
    // before the engine is asked, or the engine would move for White.
    adapter.OnBlackMoveNow();
    EXPECT_TRUE(kernel.IsBlackToMove());
    EXPECT_EQ(adapter.GetSideMode(), DGTBoard::kBlackToMove);
    EXPECT_EQ(kernel.engineMoves, 1);
    adapter.OnWhiteMoveNow();
    EXPECT_EQ(kernel.engineMoves, 1) << "White may not ask while Black is to move";
}

TEST_F(DGTBoardTest, WhitesMoveNowAsksTheEngineWhenWhiteMayMove) {
    DGTBoard adapter(&kernel);
    adapter.OnStartSetup();
    adapter.OnBoardScan("4k57RK");
    ASSERT_EQ(adapter.GetSideMode(), DGTBoard::kEitherSide);
    // White already has the move in the open set-up, so the request can go to the engine without
    // turning the position.
    adapter.OnWhiteMoveNow();
    EXPECT_EQ(kernel.engineMoves, 1);
    EXPECT_FALSE(kernel.IsBlackToMove());
}

TEST_F(DGTBoardTest, ASetUpValidForNeitherSideKeepsWaiting) {
    DGTBoard adapter(&kernel);
    // 4 + 1 + 59 covers all 64 squares, so the text is complete and only the white king is
    // lacking.
    adapter.OnBoardScan("4k59"); // one king only
    EXPECT_TRUE(adapter.IsSetupMode());
    // After k on e8, 47 leads from index 5 to 52, which is e2, and 10 leads from 53 to 63, h1. The
    // queen on e2 attacks e8 along the open file, and the side that has just moved cannot be in
    // check.
    adapter.OnBoardScan("4k47Q10K"); // Black in check: only Black can be to move
    EXPECT_FALSE(adapter.IsSetupMode());
    EXPECT_EQ(adapter.GetSideMode(), DGTBoard::kBlackToMove);
    EXPECT_TRUE(kernel.IsBlackToMove());
}

TEST_F(DGTBoardTest, OnlyTheFullDrawTextIsADraw) {
    DGTBoard adapter(&kernel);
    // 3 is none of the codes that ReadResult gives, so a wrongly accepted "1/2" would show as a
    // change.
    kernel.GetGameHeader().SetResult(3);
    adapter.OnBoardResult("1/2");
    EXPECT_EQ(kernel.GetGameHeader().GetResult(), 3);
    adapter.OnBoardResult("1/2-1/2");
    EXPECT_EQ(kernel.GetGameHeader().GetResult(), EBoardTexts::kDraw);
    adapter.OnBoardResult("1-0");
    EXPECT_EQ(kernel.GetGameHeader().GetResult(), EBoardTexts::kWhiteWins);
}

TEST_F(DGTBoardTest, ThePlayAdapterTakesClockTextsAndResults) {
    FakePlayKernel play;
    PlayDGTBoard adapter(&kernel, &play);
    const int headerResult = kernel.GetGameHeader().GetResult();
    adapter.OnWhiteClock("5:00");
    adapter.OnBlackClock("1:00:00");
    ASSERT_EQ(play.shownTimes.size(), 2u);
    // 300 and 3600 seconds arrive as hundredths. The second call carries both times, so the
    // adapter has kept White's from the first text.
    EXPECT_EQ(play.shownTimes.back(), (std::pair<std::int32_t, std::int32_t>{30000, 360000}));
    EXPECT_EQ(play.clockStops, 2);
    // The hours are capped at 21474836 while they are read, and the sum is capped again after the
    // folding by 60. Times 100 that is 2147483600, just below the 32-bit limit of 2147483647.
    adapter.OnBlackClock("999999999:00:00");
    EXPECT_EQ(play.shownTimes.back().second, EBoardTexts::kMaxClockSeconds * 100)
        << "the largest clock still fits in hundredths";

    play.outsideClock = false;
    adapter.OnWhiteClock("4:00");
    EXPECT_EQ(play.shownTimes.size(), 3u) << "a server clock is not set from the board";

    adapter.OnBoardResult("0-1");
    adapter.OnBoardResult("1/2");
    EXPECT_EQ(play.results, (std::vector<int>{EBoardTexts::kBlackWins}));
    EXPECT_EQ(kernel.GetGameHeader().GetResult(), headerResult)
        << "the play kernel owns the result";
}

TEST_F(DGTBoardTest, ThePlayAdapterAsksTheEngineAfterANewMainLineMove) {
    FakePlayKernel play;
    play.engineToMove = true;
    kernel.Play({"e2e4", "e7e5"});
    kernel.GotoStart();
    PlayDGTBoard adapter(&kernel, &play);
    adapter.OnInitialPosition();
    EXPECT_EQ(kernel.LineLength(), 0) << "the board's new game clears the game";
    kernel.Play({"e2e4", "e7e5"});
    kernel.GotoStart();
    // The new game emptied the line, so the moves were played again behind the adapter's back.
    // Resync brings it to the kernel's position before d2d4 arrives, which differs from the line's
    // e2e4 and so becomes a new main line.
    adapter.Resync();
    adapter.OnWhiteMoveInput("Pd2Pd4");
    EXPECT_EQ(kernel.engineMoves, 1);
}

TEST_F(DGTBoardTest, TheServerAdapterFollowsOnlyAfterANewGameAndOnlyTheEnginesMoves) {
    FakePlayKernel play;
    // For the server adapter the engine's side is the one played from this board, so true lets
    // e2e4 into the game.
    play.engineToMove = true;
    PlayServerDGTBoard adapter(&kernel, &play);
    adapter.OnWhiteMoveInput("Pe2Pe4");
    EXPECT_EQ(kernel.LineLength(), 0) << "ignored before the board's new game";
    adapter.OnInitialPosition();
    adapter.OnStartSetup();
    EXPECT_FALSE(adapter.IsSetupMode()) << "no set-up on the server";
    adapter.OnWhiteMoveInput("Pe2Pe4");
    EXPECT_EQ(kernel.LineLength(), 1) << "the local side's move goes to the game";

    // The opponent's move came from the server; carrying it out on the board adds nothing.
    play.engineToMove = false;
    kernel.Play({"e7e5"});
    adapter.OnBlackMoveInput("pe7pe5");
    EXPECT_EQ(kernel.LineLength(), 2);
    adapter.OnBoardScan(kStartPlacement);
    EXPECT_EQ(kernel.GetCurrentPly(), 2) << "no take-back on the server";
    // The plain play adapter would pass this result on, and a move-now request could raise
    // engineMoves; here both must leave no trace.
    adapter.OnBoardResult("1-0");
    adapter.OnWhiteMoveNow();
    EXPECT_TRUE(play.results.empty());
    EXPECT_EQ(kernel.engineMoves, 0);
}

// A view of a watched game whose following of the board the test turns on and off.
class FollowingLink : public GameKernelWinLink {
public:
    std::uint32_t GetDisplayFlags(std::uint32_t& flags) override {
        // The second value clears kFollowFlag alone and leaves the other bits set, so a different
        // reaction of the adapter can come only from that flag.
        return flags = following ? ~0u : ~std::uint32_t{WatchServerDGTBoard::kFollowFlag};
    }
    bool following = true;
};

TEST(DGTWatchBoardTest, AMoveOnTheBoardLeavesAWatchedGameTheViewNoLongerFollows) {
    // Declared before the kernel, which keeps its address, so that it is destroyed after it.
    FollowingLink link;
    TestKernel watched(&link);
    FakePlayKernel play;
    WatchServerDGTBoard adapter(&watched, &play);
    adapter.OnBoardScan(kStartPlacement);
    // The view followed during the scan and stops only now, so the test covers a change in
    // mid-game and not an adapter that never followed.
    link.following = false;
    adapter.OnWhiteMoveInput("Pe2Pe4");
    EXPECT_EQ(watched.LineLength(), 0);
    EXPECT_EQ(watched.GetCurrentPly(), 0);
}

TEST_F(DGTBoardTest, TheWatchAdapterActsOnBoardEventsOnlyWhenTheViewFollows) {
    FakePlayKernel play;
    WatchServerDGTBoard adapter(&kernel, &play);
    adapter.OnWhiteClock("5:00");
    EXPECT_TRUE(play.shownTimes.empty()) << "the watched game's clock is the server's";
    // Without a view the display flags are all set: the watch adapter follows.
    adapter.OnInitialPosition();
    // The result does reach the play kernel, unlike the clock text above and unlike a result in
    // the server adapter.
    adapter.OnBoardResult("1-0");
    EXPECT_EQ(play.results, (std::vector<int>{EBoardTexts::kWhiteWins}));
}

} // namespace
