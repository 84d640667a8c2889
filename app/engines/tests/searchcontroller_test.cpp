// The search controller on a clock moved by hand: the minimum thinking time from the game's
// clock and when it holds a finished move, the opening book's ply rule, the tablebases that
// have no answer, the request ring's cancel and ponder-hit marks, and quiet mode.
#include "app/engines/searchcontroller64.h"

#include "app/chess/gamecursor.h"
#include "app/chess/plytimeclock.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/evaluatedvariationvector.h"
#include "app/engines/openingsbook.h"
#include "app/engines/searchsettings.h"
#include "app/engines/sparringchooser.h"
#include "app/engines/tablebaseaccess.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "app/engines/thinkdata.h"
#include "app/engines/thinkresult.h"
#include "app/engines/thinkresult64.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace ChessEngine64;
using searchtest::ManualSearchClock;
using searchtest::RecordingEngine;

namespace {

// Squares count up a file before moving to the next: file times 8 plus rank, so "e2" is 4 * 8 + 1
// = 33 and "a1" is 0. Nothing is checked, so the text must hold a lower-case file letter and a
// rank digit.
int SquareNamed(const char* text) {
    return (text[0] - 'a') * 8 + (text[1] - '1');
}

// The controller with the engine's two request notifications in reach of the tests.
class DrivenController : public DeepEngine64 {
public:
    using DeepEngine64::DeepEngine64;
    // Confirms the current request the way the engine would. Done() without a Started() before it
    // stands for a request the engine never confirmed, which is dropped without a move.
    void Started() { OnSearchStarted(nullptr); }
    void Done() { OnRequestDone(nullptr); }
};

// A book that answers e2-e4 (or nothing) and records the plies it was asked at.
class RecordingBook : public OpeningsBook {
public:
    // Answers the same move whatever the position, so legality is left to the caller; one test
    // relies on that by setting an illegal answer.
    Move ChooseMoveForGame(const GameCursor& game) override {
        askedPlies.push_back(game.GetPly());
        return answer;
    }
    // Look-ups by bare position are logged as -1, which no game ply can be, so a test comparing
    // askedPlies also notices when the wrong entry point was used.
    Move ChooseMoveForPosition(const Position&) override {
        askedPlies.push_back(-1);
        return answer;
    }
    // The ply rule works with twice this number: with 50 moves the book closes at ply 100, while
    // ply 60 can still be allowed.
    std::int32_t GetMaxBookMoves() const override { return 50; }
    Move answer{SquareNamed("e2"), SquareNamed("e4"), 0};
    std::vector<int> askedPlies;
};

// Tablebases that hold every position and answer none.
class SilentTablebases : public TablebaseAccess {
public:
    SilentTablebases() : TablebaseAccess(false) {}
    // Claims every position and counts the question in one expression. The count has to be mutable
    // because the overridden method is const.
    bool CanProbe(const Position&) const override { return ++asked > 0; }
    // Refusing here, after CanProbe said yes, drives the controller down the path where a probe
    // was tried and the engine must search after all.
    bool ProbeRoot(const Position&, SearchReplyRecord&) override { return false; }
    mutable int asked = 0;
};

// Member order matters: the controller is built from the wrapper and receives the engine's
// address, so both are declared before it and are destroyed after it. The cursor likewise comes
// after the game it points to.
class SearchControllerTest : public ::testing::Test {
protected:
    SearchControllerTest() {
        // By the time this body runs all members exist, so the addresses of settings and engine
        // are valid although both are declared after the wrapper. No chess clock is installed
        // here; tests that need one call UseClock.
        wrapper.searchSettings = &settings;
        controller.SetEngine(&engine);
    }
    // A game of two moves from the start, at its end.
    GameCursor& GameAfterTwoPlies() {
        cursor.AddMove(SquareNamed("e2"), SquareNamed("e4"), 0, GameCursor::kModeOverwrite);
        cursor.AddMove(SquareNamed("e7"), SquareNamed("e5"), 0, GameCursor::kModeOverwrite);
        return cursor;
    }
    // The game's clock: one sudden-death period of the given hundredths and increment.
    void UseClock(std::int32_t time, std::int32_t increment, std::int32_t moves,
                  std::int32_t kind) {
        // The braces zero the periods that are not filled in, so only the first one carries time.
        // Times are in hundredths of a second: 30000 is five minutes.
        TimeControlPeriods periods{};
        periods.periods[0] = {time, increment, moves, kind};
        chessClock = std::make_unique<PlyTimeClock>(periods);
        // The wrapper gets a bare pointer while the fixture keeps ownership. A second UseClock
        // frees the earlier clock one line above, so this pointer has to be renewed each time.
        wrapper.clock = chessClock.get();
    }
    // Reads the hand-over from its trace: lastJudgedPly stays at the "no ply" value until a move
    // goes out and then holds the ply of the game, 2 after GameAfterTwoPlies.
    bool MoveHandedOver() const { return wrapper.lastJudgedPly != EngineWrapper::kNoBookPly; }

    ManualSearchClock clock;
    EngineWrapper wrapper;
    SearchSettings settings;
    RecordingEngine engine;
    DrivenController controller{nullptr, wrapper};
    std::unique_ptr<PlyTimeClock> chessClock;
    RZGame game;
    GameCursor cursor{&game};
};

// The period is in hundredths of a second but the expected budget is in milliseconds, so a factor
// of ten lies between the two.
struct BudgetCase {
    const char* name;
    TimeControlPeriod period;
    int ply;
    std::int32_t budgetMs;
};

class MinimumTimeBudget : public SearchControllerTest,
                          public ::testing::WithParamInterface<BudgetCase> {};

// Both times are in milliseconds. The held flag tells whether the finished move must wait for the
// rest of the budget.
struct HoldCase {
    const char* name;
    std::int32_t budgetMs;
    std::uint32_t searchMs; // how long the engine took
    bool held;
};

class MinimumTimeHold : public SearchControllerTest,
                        public ::testing::WithParamInterface<HoldCase> {};

// A lastBookPly of 1000 stands for a game without a book hit so far. It lies above every ply used
// here, so the distance from the last hit comes out negative and never closes the book.
struct BookRuleCase {
    const char* name;
    int ply;
    int lastBookPly;
    bool fromSetUp;
    bool bookAfterSetUp;
    bool allowed;
};

class BookPlyRule : public SearchControllerTest,
                    public ::testing::WithParamInterface<BookRuleCase> {};

// GoogleTest puts this name into the test's own name, so each case needs a name that is unique in
// its suite and made of letters, digits or underscores.
template <class Case> std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

TEST_P(MinimumTimeBudget, RemainingTimeByMovesToGoPlusThreeQuartersOfTheIncrement) {
    const BudgetCase& c = GetParam();
    UseClock(c.period.time, c.period.increment, c.period.moves, c.period.kind);
    // The ply goes straight into the request, so no game has to be played to reach it. Two plies
    // make one move of the side to play: ply 20 means ten moves made, leaving 30 of 40.
    controller.GetRequest()->SetPly(c.ply);
    EXPECT_EQ(controller.MinimumTimeBudget(), c.budgetMs);
}

// Worked increments: 200 hundredths are 2000 ms, a quarter is 500, times 3 gives 1500 on top of
// 6000, so 7500. With no base time, 150 hundredths are 1500 ms, a quarter is 375, times 3 gives
// 1125. The quarter is taken before the multiplication.
INSTANTIATE_TEST_SUITE_P(
    Clocks, MinimumTimeBudget,
    ::testing::Values(
        // 5 minutes for the game: 300 s / 50.
        BudgetCase{"NoMoveLimitDividesByFifty", {30000, 0, 1000, 0}, 0, 6000},
        // 2 hours for 40 moves: 7200 s / (40 + 10); at ply 20 ten moves are made.
        BudgetCase{"FortyMovesToGoDivideByFifty", {720000, 0, 40, 1}, 0, 144000},
        BudgetCase{"ThirtyMovesToGoDivideByForty", {720000, 0, 40, 1}, 20, 180000},
        // 2 s increment: 20000 ms / 4 * 3 on top.
        BudgetCase{"IncrementAddsThreeQuarters", {30000, 200, 1000, 3}, 0, 7500},
        // 1.5 s increment: 15000 / 4 = 3750 (truncated), times 3.
        BudgetCase{"QuarterOfTheIncrementTruncates", {0, 150, 1000, 3}, 0, 1125}),
    CaseName<BudgetCase>);

TEST_F(SearchControllerTest, NoClockGivesNoBudget) {
    EXPECT_EQ(controller.MinimumTimeBudget(), 0);
}

// Plays one whole search by hand. The order is fixed: the game is set before the search starts,
// the request is confirmed, time passes, and only then is it reported done, because the time used
// decides between holding and handing over.
TEST_P(MinimumTimeHold, AShortBudgetOrALateMoveGoesAtOnceAnEarlyOneWaits) {
    const HoldCase& c = GetParam();
    // A sudden-death clock of budget × 5 hundredths gives the budget (× 10 / 50).
    UseClock(c.budgetMs * 5, 0, 1000, 0);
    // The hold depends on this flag; with it off a finished move goes out at once however large
    // the budget is.
    settings.RunClock = true;
    controller.SetGame(GameAfterTwoPlies());
    ASSERT_TRUE(controller.StartSearch());
    controller.Started();
    clock.Advance(c.searchMs);
    controller.Done();
    EXPECT_EQ(controller.IsHoldRunning(), c.held);
    EXPECT_EQ(MoveHandedOver(), !c.held);
    if (c.held) {
        // Stops one millisecond short of the budget, then takes the last one, to pin the exact end
        // of the hold. For a budget of 10000 and a search of 1000 that is 8999 and then 1.
        clock.Advance(static_cast<std::uint32_t>(c.budgetMs) - c.searchMs - 1);
        EXPECT_FALSE(MoveHandedOver());
        clock.Advance(1);
        EXPECT_TRUE(MoveHandedOver());
        EXPECT_FALSE(controller.IsHoldRunning());
    }
    // The move took the whole hold, or what the engine took.
    const std::uint32_t thought = c.held ? static_cast<std::uint32_t>(c.budgetMs) : c.searchMs;
    // Result times are hundredths rounded to the nearest: 10 ms gives 1, 8001 ms gives 800, and a
    // held budget of 2500 ms gives 250.
    EXPECT_EQ(controller.GetResult()->time, static_cast<std::int32_t>((thought + 5) / 10));
    EXPECT_EQ(wrapper.lastJudgedPly, 2);
}

// Each limit is tested on both sides. 2499 ms is too short to hold and 2500 is enough; 80 percent
// of 10000 is 8000, which still waits, while 8001 does not.
INSTANTIATE_TEST_SUITE_P(
    Budgets, MinimumTimeHold,
    ::testing::Values(HoldCase{"BelowTwoAndAHalfSecondsNeverHolds", 2499, 10, false},
                      HoldCase{"TwoAndAHalfSecondsHold", 2500, 10, true},
                      HoldCase{"EarlyMoveWaitsForTheBudget", 10000, 1000, true},
                      HoldCase{"AtEightyPercentStillWaits", 10000, 8000, true},
                      HoldCase{"AfterEightyPercentGoesAtOnce", 10000, 8001, false}),
    CaseName<HoldCase>);

TEST_F(SearchControllerTest, MoveNowEndsARunningHoldAndStopsTheEngine) {
    // 100000 hundredths divided by 50 make a budget of 20000 ms. As no time passes before Done,
    // the move is certain to be held.
    UseClock(100000, 0, 1000, 0);
    settings.RunClock = true;
    controller.SetGame(GameAfterTwoPlies());
    ASSERT_TRUE(controller.StartSearch());
    controller.Started();
    controller.Done();
    ASSERT_TRUE(controller.IsHoldRunning());
    controller.MoveNow();
    EXPECT_EQ(engine.stops, 1);
    // MoveNow gives the move its own short wait in place of the budget, so the test moves the
    // clock by that constant before it looks for the hand-over.
    clock.Advance(DeepEngine::kMoveNowHoldMs);
    EXPECT_TRUE(MoveHandedOver());
}

TEST_F(SearchControllerTest, WithoutTheClockFlagAFinishedSearchGoesAtOnce) {
    // The same 20000 ms budget as in the MoveNow test, and 1234 ms is far below 80 percent of it.
    // Only the unset RunClock lets the move go at once.
    UseClock(100000, 0, 1000, 0);
    controller.SetGame(GameAfterTwoPlies());
    ASSERT_TRUE(controller.StartSearch());
    controller.Started();
    clock.Advance(1234);
    controller.Done();
    EXPECT_FALSE(controller.IsHoldRunning());
    EXPECT_TRUE(MoveHandedOver());
    EXPECT_EQ(controller.GetResult()->time, 123);
}

TEST_P(BookPlyRule, TheBookIsAskedByPlyAndLastBookMove) {
    const BookRuleCase& c = GetParam();
    RecordingBook book;
    wrapper.bookAfterSetUp = c.bookAfterSetUp;
    // Playing d2-d4 on the start position gives a start that is not the usual one, which is what
    // makes the game count as set up. The cursor must get it before SetGame hands the game to the
    // controller.
    if (c.fromSetUp) {
        std::unique_ptr<Position> start(CreatePosition(0));
        start->SetStartPosition();
        start->DoMove(Move(SquareNamed("d2"), SquareNamed("d4"), 0));
        cursor.SetStartPosition(*start);
    }
    controller.SetGame(cursor);
    EXPECT_EQ(controller.BookAllowed(&book, c.ply, c.lastBookPly), c.allowed);
}

// The cases fit one pattern. A normal game is allowed up to ply 20 or within 8 plies of the last
// hit: 21 - 13 = 8 passes, 21 - 12 = 9 fails. A set-up game uses 4 for both limits: 5 - 1 = 4
// passes, 5 - 0 = 5 fails. At ply 100 the maximum refuses even one ply after a hit.
INSTANTIATE_TEST_SUITE_P(
    Plies, BookPlyRule,
    ::testing::Values(BookRuleCase{"AtPlyTwentyAlways", 20, 0, false, false, true},
                      BookRuleCase{"NotAtPlyTwentyOneAfterAnEarlyHit", 21, 12, false, false, false},
                      BookRuleCase{"EightPliesAfterAHitAtThirteen", 21, 13, false, false, true},
                      BookRuleCase{"UntilTheFirstHitOnlyTheMaximumLimits", 60, 1000, false, false,
                                   true},
                      BookRuleCase{"NotFromTwiceTheMaximumOnward", 100, 99, false, false, false},
                      BookRuleCase{"NotForABarePosition", -1, 1000, false, false, false},
                      BookRuleCase{"SetUpNeedsTheSwitch", 2, 1000, true, false, false},
                      BookRuleCase{"SetUpAtPlyFour", 4, 0, true, true, true},
                      BookRuleCase{"SetUpNotAtPlyFiveAfterAnEarlyHit", 5, 0, true, true, false},
                      BookRuleCase{"SetUpFourPliesAfterAHit", 5, 1, true, true, true}),
    CaseName<BookRuleCase>);

TEST_F(SearchControllerTest, TheBookIsNeverAskedWithoutItsSwitchOrInInfiniteAnalysis) {
    RecordingBook book;
    // The baseline: ply 0 without an earlier hit is allowed, so a refusal of the same arguments
    // further down comes from the setting changed in between.
    EXPECT_TRUE(controller.BookAllowed(&book, 0, 1000));
    wrapper.bookSwitch = false;
    EXPECT_FALSE(controller.BookAllowed(&book, 0, 1000));
    // Switched back on first, so that the next refusal is due to infinite analysis alone.
    wrapper.bookSwitch = true;
    settings.SetInfinite(true);
    EXPECT_FALSE(controller.BookAllowed(&book, 0, 1000));
    EXPECT_FALSE(controller.BookAllowed(nullptr, 0, 1000));
}

TEST_F(SearchControllerTest, ABookMoveIsPlayedWithoutTheEngineAndNoMoveLeavesTheBookAside) {
    RecordingBook book;
    std::int16_t lastBookPly = EngineWrapper::kNoBookPly;
    controller.SetGame(cursor);
    // A hit does three things: it stores the ply in lastBookPly, puts the book move into the
    // result and leaves the request ring empty, as no search is needed.
    ASSERT_TRUE(controller.ProbeBook(&book, lastBookPly));
    EXPECT_EQ(book.askedPlies, std::vector<int>{0});
    EXPECT_EQ(lastBookPly, 0);
    EXPECT_EQ(controller.GetResult()->bestMove, Move(SquareNamed("e2"), SquareNamed("e4"), 0));
    EXPECT_TRUE(controller.IsRingEmpty());

    // The hook of a program without books: no book move, the engine searches.
    OpeningsBook noBook;
    // Reset to the "no ply" value, so that a failed probe can be seen to leave it untouched.
    lastBookPly = EngineWrapper::kNoBookPly;
    EXPECT_FALSE(controller.ProbeBook(&noBook, lastBookPly));
    EXPECT_EQ(lastBookPly, EngineWrapper::kNoBookPly);
    // An illegal book answer is no book move either.
    book.answer = Move(SquareNamed("e2"), SquareNamed("e5"), 0);
    EXPECT_FALSE(controller.ProbeBook(&book, lastBookPly));
    // A failed probe queues nothing itself; the caller has to start the search, and only then does
    // the ring hold a request.
    EXPECT_TRUE(controller.StartSearch());
    EXPECT_FALSE(controller.IsRingEmpty());
}

TEST_F(SearchControllerTest, ThreePieceEndingIsAnsweredWithoutTheEngine) {
    const std::string folder =
        std::string(ARDENIX_SOURCE_DIR) + "/app/engines/tablink/tests/data/gtb";
    TablebaseAccess tablebases(true, SString(folder.c_str()));
    // The installed access is a global pointer to a local object. It must be cleared before the
    // test returns, or a later search would probe an object that is gone.
    TablebaseAccess::Install(&tablebases);
    // King and queen against king, White to move: three pieces, so the tables in the test data can
    // answer it.
    cursor.SetStartPosition(*chesstest::SetupFromFen("4k3/8/8/8/8/8/8/3QK3 w - - 0 1"));
    controller.SetGame(cursor);
    EXPECT_TRUE(controller.StartSearch());
    TablebaseAccess::Install(nullptr);
    EXPECT_TRUE(controller.IsRingEmpty()) << "no search went to the engine";
    EXPECT_TRUE(MoveHandedOver());
    EXPECT_GT(tablebases.ProbeCount(), 1u);
}

TEST_F(SearchControllerTest, TablebasesWithoutAnAnswerLeaveTheSearchToTheEngine) {
    controller.SetGame(GameAfterTwoPlies());
    // No tablebases are installed yet, so this search goes to the engine and occupies the ring
    // when the next one is queued.
    ASSERT_TRUE(controller.StartSearch());
    EXPECT_FALSE(controller.IsRingEmpty());

    SilentTablebases tablebases;
    TablebaseAccess::Install(&tablebases);
    // Setting the game again cancels the running search but does not remove it. The following
    // StartSearch therefore queues a second request behind it.
    controller.SetGame(cursor);
    EXPECT_TRUE(controller.StartSearch());
    TablebaseAccess::Install(nullptr);
    EXPECT_EQ(tablebases.asked, 1);
    // The first search, cancelled by SetGame, is still current until the engine ends it.
    EXPECT_FALSE(controller.IsCurrentLive(kRequestSearch));
    // Ends the cancelled request, which yields no move, and makes the second one current; that one
    // was not cancelled, so it is live.
    controller.Done();
    EXPECT_TRUE(controller.IsCurrentLive(kRequestSearch));
    EXPECT_FALSE(MoveHandedOver());
}

TEST_F(SearchControllerTest, CancelledAndUnconfirmedRequestsAreDroppedWhenDone) {
    controller.SetGame(GameAfterTwoPlies());
    ASSERT_TRUE(controller.StartSearch());
    // Compared by difference, because setting the game and starting the search may already have
    // sent aborts.
    const int abortsBefore = engine.aborts;
    controller.Cancel();
    EXPECT_EQ(engine.aborts, abortsBefore + 1);
    EXPECT_FALSE(controller.IsCurrentLive(kRequestSearch));
    // A late confirmation does not revive a cancelled request: it is still dropped without a move
    // when it is done.
    controller.Started();
    controller.Done();
    EXPECT_TRUE(controller.IsRingEmpty());
    EXPECT_FALSE(MoveHandedOver());

    ASSERT_TRUE(controller.StartSearch());
    controller.Done(); // never confirmed
    EXPECT_TRUE(controller.IsRingEmpty());
    EXPECT_FALSE(MoveHandedOver());
}

// The refusal has to come before anything is queued, otherwise the ring would hold a request that
// no engine ever finishes.
TEST_F(SearchControllerTest, AnEngineWithoutTheVariantRefusesTheSearch) {
    std::unique_ptr<Position> giveaway(CreatePosition(kVariantGiveaway));
    giveaway->SetStartPosition();
    controller.SetPosition(*giveaway);
    EXPECT_FALSE(controller.StartSearch());
    EXPECT_TRUE(controller.IsRingEmpty());
}

TEST_F(SearchControllerTest, EquallyRatedListMovesAreReorderedWithTheirEvaluations) {
    // Black to move: Na5 loses the knight for a pawn, Qd5 the queen, Qd6 nothing.
    searchtest::FenPosition position("3qk3/8/2n5/8/1P2P3/8/8/4K3 b - - 0 1");
    controller.SetPosition(position.Get());
    ASSERT_TRUE(controller.StartSearch());
    controller.Started();
    // Builds a move in the engine's byte form with its evaluation. Values are centipawns as the
    // side to move sees them, so Black's 30 is read back as -30.
    auto entry = [](const char* from, const char* to, std::int32_t value) {
        EngEval eval;
        eval.value = value;
        eval.flags = kEvalCentipawns;
        return std::pair{EngMove{static_cast<std::uint8_t>(SquareNamed(from)),
                                 static_cast<std::uint8_t>(SquareNamed(to)), 0, 0},
                         eval};
    };
    EngMovelistInfo list;
    // The weakest of the three equal moves for this purpose, Na5, is put first so that a
    // reordering must show. Ke7 is rated 10, not 30, and has to keep its place at the end.
    for (const auto& [move, eval] : {entry("c6", "a5", 30), entry("d8", "d5", 30),
                                     entry("d8", "d6", 30), entry("e8", "e7", 10)})
        list.Add(move, eval);
    auto& result = static_cast<ThinkResult64&>(*controller.GetResult());
    // The list must reach the result before Done, as the reordered lines, main line and score are
    // read after the request has finished.
    result.TakeMovelist(&list);
    controller.Done();

    EvaluatedVariationVector lines;
    ASSERT_TRUE(result.GetLines(lines));
    std::vector<std::pair<int, int>> order;
    for (int i = 0; i < lines.GetCount(); ++i)
        order.emplace_back(lines.At(i).moves.front().from, lines.At(i).moves.front().to);
    // The first and third entries have changed places: Qd6 leads, Na5 takes its old position, and
    // Qd5 stays second.
    const std::vector<std::pair<int, int>> expected{{SquareNamed("d8"), SquareNamed("d6")},
                                                    {SquareNamed("d8"), SquareNamed("d5")},
                                                    {SquareNamed("c6"), SquareNamed("a5")},
                                                    {SquareNamed("e8"), SquareNamed("e7")}};
    EXPECT_EQ(order, expected);
    // Evaluations travel with their moves; Black's +30 is White's -30.
    EXPECT_EQ(lines.At(3).score.value, -10);
    EvaluatedVariation main;
    ASSERT_TRUE(result.GetMainLine(main));
    ASSERT_EQ(main.moves.size(), 1u);
    EXPECT_EQ(main.moves[0].to, SquareNamed("d6"));
    EvalScore score;
    ASSERT_TRUE(result.GetScore(score));
    EXPECT_EQ(score.value, -30);
    // The main line holds a single move, so there is no reply to ponder on.
    EXPECT_FALSE(result.ponderMove.IsValid());
}

TEST_F(SearchControllerTest, AReportingControllerStartsTheSparringChooserAndKeepsTheGame) {
    settings.SetSparring();
    SparringChooser& sparring = *settings.Sparring;
    controller.SetGame(GameAfterTwoPlies());
    // The result points to the very cursor passed in, not to a copy, so the cursor has to outlive
    // its use by the controller. A bare position later resets this pointer to null.
    EXPECT_EQ(controller.GetResult()->GetGame(), &cursor);
    ASSERT_TRUE(controller.StartSearch());
    EXPECT_FALSE(sparring.Active); // a controller that does not report

    controller.Report = true;
    // A leftover move is planted so that the check after StartSearch shows it being cleared and
    // not merely absent.
    sparring.ChosenMove = Move(SquareNamed("g1"), SquareNamed("f3"), 0);
    ASSERT_TRUE(controller.StartSearch());
    EXPECT_TRUE(sparring.Active);
    EXPECT_TRUE(sparring.ChosenMove.IsNull());

    searchtest::FenPosition bare("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    controller.SetPosition(bare.Get());
    EXPECT_EQ(controller.GetResult()->GetGame(), nullptr);
}

TEST_F(SearchControllerTest, AReportingControllerTellsTheSparringChooserOfBookMoves) {
    settings.SetSparring();
    SparringChooser& sparring = *settings.Sparring;
    RecordingBook book;
    std::int16_t lastBookPly = EngineWrapper::kNoBookPly;
    controller.SetGame(cursor);
    ASSERT_TRUE(controller.ProbeBook(&book, lastBookPly));
    EXPECT_TRUE(sparring.ChosenMove.IsNull()); // a controller that does not report

    controller.Report = true;
    // Set by hand to show that a reported book move also clears a pending hint, besides storing
    // the chosen move.
    sparring.HintPending = true;
    lastBookPly = EngineWrapper::kNoBookPly;
    ASSERT_TRUE(controller.ProbeBook(&book, lastBookPly));
    EXPECT_EQ(sparring.ChosenMove, Move(SquareNamed("e2"), SquareNamed("e4"), 0));
    EXPECT_FALSE(sparring.HintPending);
}

} // namespace
