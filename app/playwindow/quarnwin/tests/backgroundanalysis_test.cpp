// The move tutor's background analysis with stockfish: nothing starts without an engine, a book
// that knows the position answers instead of a search (and a book that does not, does not), an
// analysis that ends by itself calls its end link once and gives the engine's finished link
// back, and a cancelled one calls none.
#include "app/playwindow/quarnwin/backgroundanalysis.h"

#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/engines/openingsbook.h"
#include "app/playwindow/quarnwin/tests/quarnwinstockfish.h"
#include "app/playwindow/quarnwin/tests/quarnwintesthelpers.h"

namespace {

// A book that knows every position, or none.
class AnsweringBook : public ChessEngine64::OpeningsBook {
public:
    explicit AnsweringBook(bool knows) : knows(knows) {}
    bool LookupPosition(const Position&) override { return knows; }
    bool knows;
};

// How long a message already queued may take to be handed on, on a loaded machine.
constexpr int kQueuedMessageWaitMs = 5000;

// Whoever heard the engine's searches before the analysis.
class EarlierListener : public ChessEngine64::EngineSearchListener {
public:
    void SearchFinished(ChessEngine64::EngineWrapper&) override {}
};

class BackgroundAnalysisTest : public QuarnPaneTest {
protected:
    static void SetUpTestSuite() { stockfish.Load("background"); }
    static void TearDownTestSuite() { stockfish.Unload(); }
    void SetUp() override {
        QuarnPaneTest::SetUp();
        if (!stockfish.engine)
            FAIL() << "install the package stockfish";
        wrapper.SetEngine(stockfish.engine);
        wrapper.GetFinishedLink() = &earlier;
        analysis.SetEngine(&wrapper);
    }
    void TearDown() override {
        analysis.Cancel();
        stockfish.WaitUntilIdle();
        QuarnPaneTest::TearDown();
    }
    BackgroundAnalysis::Start StartAtTheStart() {
        return analysis.StartAnalysis(*cursor.position, 2, ends.MakeLink());
    }

    static inline quarnwintest::SuiteStockfish stockfish;

    RZGame game;
    GameCursor cursor{&game};
    ChessEngine64::EngineWrapper wrapper;
    EarlierListener earlier;
    BackgroundAnalysis analysis;
    LinkCounter ends;
};

TEST_F(BackgroundAnalysisTest, NothingStartsWithoutAnEngine) {
    BackgroundAnalysis none;
    EXPECT_EQ(none.StartAnalysis(*cursor.position, 2, ends.MakeLink()),
              BackgroundAnalysis::Start::kNotStarted);
    ChessEngine64::EngineWrapper empty;
    none.SetEngine(&empty);
    EXPECT_EQ(none.StartAnalysis(*cursor.position, 2, ends.MakeLink()),
              BackgroundAnalysis::Start::kNotStarted);
    EXPECT_FALSE(none.IsRunning());
    EXPECT_EQ(empty.GetFinishedLink(), nullptr);
}

TEST_F(BackgroundAnalysisTest, ABookThatKnowsThePositionAnswersAndOneThatDoesNotLetsItSearch) {
    AnsweringBook knowing(true), unknowing(false);
    wrapper.SetBook(&knowing);
    EXPECT_EQ(StartAtTheStart(), BackgroundAnalysis::Start::kInBook);
    EXPECT_TRUE(wrapper.inBook);
    EXPECT_FALSE(analysis.IsRunning());
    wrapper.SetBook(&unknowing);
    EXPECT_EQ(StartAtTheStart(), BackgroundAnalysis::Start::kSearching);
    EXPECT_FALSE(wrapper.inBook);
    analysis.Cancel();
    wrapper.SetBook(nullptr);
}

TEST_F(BackgroundAnalysisTest, AnAnalysisThatEndsByItselfCallsTheEndLinkOnceAndGivesTheLinkBack) {
    analysis.SetDepthLimit(4);
    ASSERT_EQ(StartAtTheStart(), BackgroundAnalysis::Start::kSearching);
    EXPECT_TRUE(analysis.IsRunning());
    ASSERT_EQ(wrapper.GetFinishedLink(), &analysis) << "the analysis hears the search's end";
    // Once the engine is idle its end of the search is a queued message: an analysis that
    // ignored it is known within a few seconds, not at the search's ceiling.
    ASSERT_TRUE(stockfish.WaitUntilIdle());
    ASSERT_TRUE(searchtest::PumpUntil([&] { return ends.calls > 0; }, kQueuedMessageWaitMs));
    EXPECT_EQ(ends.calls, 1);
    EXPECT_EQ(ends.last, &analysis);
    EXPECT_FALSE(analysis.IsRunning());
    EXPECT_FALSE(analysis.WasCancelled());
    EXPECT_EQ(wrapper.GetFinishedLink(), &earlier);
}

TEST_F(BackgroundAnalysisTest, ACancelledAnalysisCallsNoEndLink) {
    ASSERT_EQ(StartAtTheStart(), BackgroundAnalysis::Start::kSearching);
    analysis.Cancel();
    EXPECT_FALSE(analysis.IsRunning());
    EXPECT_TRUE(analysis.WasCancelled());
    EXPECT_EQ(wrapper.GetFinishedLink(), &earlier);
    ASSERT_TRUE(stockfish.WaitUntilIdle());
    EXPECT_EQ(ends.calls, 0);
}

} // namespace
