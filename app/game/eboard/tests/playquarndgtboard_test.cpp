// The product's adapter: what the board may change while a serious game runs (results, set-ups,
// turning, take-backs, the engine's moves), infinite analysis across a new game, and the one
// adapter of the program with the slot's functions around it.
#include "app/game/eboard/eboardtexts.h"
#include "app/game/eboard/playquarndgtboard.h"
#include "app/game/eboard/tests/eboardtesthelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// With no driver to load from here, the tests call the adapter's On... methods directly, in place
// of driver events.
constexpr const char* kProductNoDriverFolder = "/nonexistent-ardenix-driver-folder";
// The starting position with White's pieces at the far side.
constexpr const char* kTurnedStart = "RNBKQBNRPPPPPPPP32pppppppprnbkqbnr";
// Black's king on a8, White's king on e1 and rook on h1.
constexpr const char* kKingsAndRook = "k59K2R";

// The product kernel's side as a double.
class FakeProductKernel : public DGTProductKernel {
public:
    // Kept apart from the double because the adapter takes ownership of the double; through this
    // state a test can still change the answers and read what was recorded after handing it over.
    struct State {
        bool serious = false;
        bool infinite = false;
        bool userToMove = true;
        int programColour = 1;
        int drawOffers = 0;
        std::vector<bool> infiniteCalls;
    };
    explicit FakeProductKernel(State& state) : state(state) {}
    bool IsSeriousGameRunning() const override { return state.serious; }
    bool IsInfiniteAnalysis() const override { return state.infinite; }
    // Only records the request and leaves state.infinite alone, so a test sees the calls
    // themselves and their number.
    void SetInfiniteAnalysis(bool on) override { state.infiniteCalls.push_back(on); }
    bool IsUserToMove() const override { return state.userToMove; }
    int GetProgramColour() const override { return state.programColour; }
    void OfferDraw() override { ++state.drawOffers; }

private:
    // A reference, so the State must outlive the adapter that owns this double.
    State& state;
};

// The view's orientation, as the window keeps it.
class OrientationLink : public GameKernelWinLink {
public:
    void SetBoardFlipped(bool on) override { flipped = on; }
    bool IsBoardFlipped() override { return flipped; }
    bool flipped = false;
};

class PlayQuarnDGTBoardTest : public ::testing::Test {
protected:
    // Runs before each test, so a test that chose the fake driver's folder does not pass that
    // choice on to the next one.
    void SetUp() override { ASSERT_TRUE(SetElectronicBoardDriverFolder(kProductNoDriverFolder)); }
    // An adapter following the kernel from the start of a game on the board.
    std::unique_ptr<PlayQuarnDGTBoard> Following() {
        // Built directly and owned by the test, so it never enters the program's one slot. The new
        // game reported next empties the kernel's line, so a test may call this again to start
        // over.
        auto adapter = std::make_unique<PlayQuarnDGTBoard>(
            &kernel, &play, std::make_unique<FakeProductKernel>(product));
        adapter->OnBoardNewGame();
        return adapter;
    }

    // The order matters: the kernel takes the link's address when it is built, and members are
    // destroyed in reverse, so the link outlives the kernel.
    OrientationLink link;
    TestKernel kernel{&link};
    FakePlayKernel play;
    FakeProductKernel::State product;
};

// The results are the codes the play kernel must receive: 2 for a White win, 1 for a draw, 0 for a
// Black win. A programColour of 0 is White and 1 is Black.
struct ResultCase {
    const char* name;
    bool serious;
    int programColour;
    const char* boardResult;
    std::vector<int> results;
    int drawOffers;
};

class BoardResultTest : public PlayQuarnDGTBoardTest,
                        public ::testing::WithParamInterface<ResultCase> {};

// In a serious game the board's player may concede but not claim. With the program Black, 0-1
// arrives as code 0, 1-0 is dropped, and a draw becomes one offer instead of a result.
TEST_P(BoardResultTest, ReachesThePlayKernelOnlyInTheProgramsFavourDuringASeriousGame) {
    const ResultCase& c = GetParam();
    product.serious = c.serious;
    product.programColour = c.programColour;
    auto adapter = Following();
    adapter->OnBoardResult(c.boardResult);
    EXPECT_EQ(play.results, c.results);
    EXPECT_EQ(product.drawOffers, c.drawOffers);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, BoardResultTest,
    ::testing::Values(ResultCase{"FreeGameWhiteWins", false, 1, "1-0", {2}, 0},
                      ResultCase{"FreeGameBlackWins", false, 0, "0-1", {0}, 0},
                      ResultCase{"FreeGameDraw", false, 1, "1/2-1/2", {1}, 0},
                      ResultCase{"SeriousProgramBlackBlackWins", true, 1, "0-1", {0}, 0},
                      ResultCase{"SeriousProgramBlackWhiteClaims", true, 1, "1-0", {}, 0},
                      ResultCase{"SeriousProgramWhiteWhiteWins", true, 0, "1-0", {2}, 0},
                      ResultCase{"SeriousProgramWhiteBlackClaims", true, 0, "0-1", {}, 0},
                      ResultCase{"SeriousDrawIsAnOffer", true, 1, "1/2-1/2", {}, 1}),
    [](const ::testing::TestParamInfo<ResultCase>& info) { return info.param.name; });

TEST_F(PlayQuarnDGTBoardTest, WithoutAProductKernelTheBoardNeitherClaimsNorTakesInput) {
    // A null product kernel is a permitted argument. The adapter then takes the cautious side:
    // even the result of a game not marked serious is dropped.
    PlayQuarnDGTBoard adapter(&kernel, &play, nullptr);
    adapter.OnBoardNewGame();
    adapter.OnBoardResult("1-0");
    EXPECT_TRUE(play.results.empty());
    EXPECT_FALSE(adapter.AcceptsBoardInput());
}

TEST_F(PlayQuarnDGTBoardTest, ASeriousGameIgnoresSetUpsTurningAndTakeBacks) {
    product.serious = true;
    auto adapter = Following();
    // The move is already in the kernel when the board reports it, as when a player copies it onto
    // the board; the line must stay at one move and not grow to two.
    kernel.Play({"e2e4"});
    adapter->OnWhiteMoveInput("Pe2Pe4");
    EXPECT_FALSE(adapter->AcceptsBoardInput());

    adapter->OnBoardScan(kStartPlacement); // the move lifted back on the board
    EXPECT_EQ(kernel.GetCurrentPly(), 1) << "no take-back in a serious game";
    adapter->OnBoardScan(kTurnedStart);
    EXPECT_FALSE(link.flipped);
    adapter->OnStartSetup();
    adapter->OnStopSetupWhiteToMove(kKingsAndRook);
    EXPECT_EQ(kernel.LineLength(), 1) << "the set-up is ignored";
    EXPECT_EQ(kernel.GetCurrentPly(), 1);

    // The same board outside a serious game.
    product.serious = false;
    // The same adapter changes its behaviour with no call telling it so: it has to ask the product
    // kernel each time rather than remember the answer.
    EXPECT_TRUE(adapter->AcceptsBoardInput());
    adapter->OnBoardScan(kTurnedStart);
    EXPECT_TRUE(link.flipped);
    adapter->OnStartSetup();
    adapter->OnStopSetupWhiteToMove(kKingsAndRook);
    EXPECT_EQ(kernel.LineLength(), 0) << "a new game from the set-up";
    // The text is k on a8, 59 empty squares, K on the 61st square, which is e1, two more empty
    // squares and R on h1: 1 + 59 + 1 + 2 + 1 = 64.
    EXPECT_TRUE(kernel.Current().GetBoard().Equals(EBoardTexts::ReadPlacement(kKingsAndRook)));
}

// Only a serious game with the user not to move blocks the board's move; the other two
// combinations show that neither condition is enough alone.
TEST_F(PlayQuarnDGTBoardTest, TheEnginesMoveIsTheProgramsToMakeInASeriousGame) {
    product.serious = true;
    product.userToMove = false;
    auto adapter = Following();
    adapter->OnWhiteMoveInput("Pe2Pe4");
    EXPECT_EQ(kernel.LineLength(), 0) << "the board cannot move for the engine";

    product.userToMove = true;
    // The new adapter is built before the assignment destroys the old one, so two exist for a
    // moment. Its new game clears the line, which is why the length below counts from zero.
    adapter = Following();
    adapter->OnWhiteMoveInput("Pe2Pe4");
    EXPECT_EQ(kernel.LineLength(), 1) << "the user's own move";

    product.serious = false;
    product.userToMove = false;
    adapter = Following();
    adapter->OnWhiteMoveInput("Pe2Pe4");
    EXPECT_EQ(kernel.LineLength(), 1) << "outside a serious game the board moves for either side";
}

TEST_F(PlayQuarnDGTBoardTest, InfiniteAnalysisGoesOnAgainAfterANewGameOnTheBoard) {
    product.infinite = true;
    kernel.Play({"e2e4"});
    // The returned adapter is dropped at once, so the checks look at what its new game left behind
    // in the kernel and the recorded calls.
    Following();
    EXPECT_EQ(kernel.LineLength(), 0);
    // Exactly one call is expected, switching the analysis on; a preceding call with false would
    // show here too.
    EXPECT_EQ(product.infiniteCalls, std::vector<bool>{true});

    product.infinite = false;
    Following();
    EXPECT_EQ(product.infiniteCalls.size(), 1u) << "nothing to restore";
}

TEST_F(PlayQuarnDGTBoardTest, TheProgramKeepsOneAdapterAndTheSlotEmptiesOnDelete) {
    ASSERT_TRUE(SetElectronicBoardDriverFolder(ARDENIX_FAKE_DGT_FOLDER));
    CreatePlayQuarnBoardDevice(&kernel, &play, std::make_unique<FakeProductKernel>(product));
    ASSERT_TRUE(IsElectronicBoardOf(&kernel));
    DGTBoard* first = GetElectronicBoard();
    // The slot hands out the base type, so the cast checks that the product's own adapter was
    // made.
    EXPECT_NE(dynamic_cast<PlayQuarnDGTBoard*>(first), nullptr);

    TestKernel other;
    CreatePlayQuarnBoardDevice(&other, &play, std::make_unique<FakeProductKernel>(product));
    EXPECT_EQ(GetElectronicBoard(), first) << "a second kernel makes no second adapter";
    EXPECT_FALSE(IsElectronicBoardOf(&other));
    EXPECT_EQ(NotifyElectronicBoard(&other), 0);

    // The slot must read empty straight after this call, with no messages pumped in between.
    DeleteElectronicBoard();
    EXPECT_FALSE(ElectronicBoardExists());
    EXPECT_FALSE(IsElectronicBoardOf(&kernel));
    EXPECT_EQ(NotifyElectronicBoard(&kernel), 0);
    DeleteElectronicBoard(); // an empty slot stays empty
    EXPECT_FALSE(ElectronicBoardExists());
}

// The driver's events, raised on its own thread, reach the product's adapter as the board's.
TEST_F(PlayQuarnDGTBoardTest, TheDriversClaimsAgainstTheProgramAreRefusedInASeriousGame) {
    using RaiseFunction = void (*)(int, const char*);
    // These numbers follow the fake driver's registration slots and must change along with them.
    constexpr int kResultSlot = 4;
    constexpr int kNewGameSlot = 5;
    ASSERT_TRUE(SetElectronicBoardDriverFolder(ARDENIX_FAKE_DGT_FOLDER));
    product.serious = true;
    product.programColour = 1;
    CreatePlayQuarnBoardDevice(&kernel, &play, std::make_unique<FakeProductKernel>(product));
    ASSERT_TRUE(IsElectronicBoardOf(&kernel));
    // FakeDgtRaise is the fake driver's own export, so it is found only while the adapter has that
    // library loaded.
    auto raise = reinterpret_cast<RaiseFunction>(GetElectronicBoard()->FindEntry("FakeDgtRaise"));
    ASSERT_NE(raise, nullptr);
    // Each raise returns once the callback has, but the adapter's handling may still be waiting in
    // the message queue, hence the pumping before the checks.
    raise(kNewGameSlot, nullptr);
    raise(kResultSlot, "1-0"); // the user, White, claims the win
    raise(kResultSlot, "1/2-1/2");
    // The program is Black, so 0-1 is in its favour and is the one result let through. It is
    // raised last, so the wait for it also covers the two refused signals.
    raise(kResultSlot, "0-1"); // the user resigns
    ASSERT_TRUE(ardenix_testing::PumpUntil([this] { return !play.results.empty(); }));
    EXPECT_EQ(play.results, std::vector<int>{0});
    EXPECT_EQ(product.drawOffers, 1);
    // The slot's adapter holds pointers to the fixture's kernels and state, so it must go before
    // the fixture does.
    DeleteElectronicBoard();
    EXPECT_FALSE(ElectronicBoardExists());
}

// The folder from SetUp has no driver, so creation ends with no adapter following the kernel, and
// deleting afterwards must still be harmless.
TEST_F(PlayQuarnDGTBoardTest, WithoutTheDriverTheAdapterStopsAtOnce) {
    CreatePlayQuarnBoardDevice(&kernel, &play, std::make_unique<FakeProductKernel>(product));
    EXPECT_FALSE(IsElectronicBoardOf(&kernel));
    DeleteElectronicBoard();
    PumpPending(); // the stop's own deletion finds nothing left to do twice
    EXPECT_FALSE(ElectronicBoardExists());
}

TEST_F(PlayQuarnDGTBoardTest, ClearedDriverEntriesReachNothing) {
    ASSERT_TRUE(SetElectronicBoardDriverFolder(ARDENIX_FAKE_DGT_FOLDER));
    PlayQuarnDGTBoard adapter(&kernel, &play, std::make_unique<FakeProductKernel>(product));
    ASSERT_TRUE(adapter.IsLibraryLoaded());
    for (const char* entry : DGTBoard::kDriverEntries)
        EXPECT_NE(adapter.FindEntry(entry), nullptr) << entry;
    using CountFunction = int (*)();
    // Fetched before the entries are cleared and kept, so the count can still be read afterwards
    // without another lookup.
    auto shows = reinterpret_cast<CountFunction>(adapter.FindEntry("FakeDgtShowCalls"));
    ASSERT_NE(shows, nullptr);
    // The checks compare with this count, so dialog calls made before it do not matter.
    const int before = shows();
    adapter.ShowDriverDialog();
    EXPECT_EQ(shows(), before + 1);

    adapter.ClearDriverEntries();
    for (const char* entry : DGTBoard::kDriverEntries)
        EXPECT_EQ(adapter.FindEntry(entry), nullptr) << entry;
    // With its entry cleared the call must do nothing rather than jump through a null pointer, so
    // the count stays at before + 1.
    adapter.ShowDriverDialog();
    EXPECT_EQ(shows(), before + 1);
}

} // namespace
