// The move tutor's search on an engine of play mode: the level it starts with, the result
// called once when the engine finishes and the engine's own finished link back afterwards, an
// aborted search that never calls back, and the tutor's many lines from a real engine.
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/db/tests/testfiles.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/evaluatedvariationvector.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/searchsettings.h"
#include "app/engines/tests/scratchengines.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "app/play/tutorsearch.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using ChessEngine64::EngineWrapper;
using ChessEngine64::SearchSettings;

constexpr int kWaitMs = ardenix_testing::kGenerousWaitMs;
constexpr const char* kStockfish = "/usr/games/stockfish";
// The lines the tutor asks for.
constexpr int kTutorLines = 64;

// Counts what a listener hears (the engine's end of search, the tutor search's end) and
// remembers who told it last.
class Calls : public ChessEngine64::EngineSearchListener, public TutorSearchListener {
public:
    void SearchFinished(ChessEngine64::EngineWrapper& wrapper) override { Note(&wrapper); }
    void TutorSearchFinished(TutorSearch& search) override { Note(&search); }
    int count = 0;
    const void* last = nullptr;

private:
    void Note(const void* teller) {
        ++count;
        last = teller;
    }
};

class TutorSearchTest : public ::testing::Test {
protected:
    void TearDown() override {
        search.Abort();
        wrapper.Stop();
        searchtest::PumpUntil([&] { return !wrapper.IsSearching(); }, kWaitMs);
        wrapper.SetEngine(nullptr);
        engines.reset();
    }
    // Loads the UCI engine at `program` (with its command line's parameter) into the wrapper,
    // with the level and the wrapper's own finished link.
    void Load(const std::string& name, const std::string& program, const std::string& options,
              const std::string& parameter) {
        const std::string root = dir.Path("engines");
        engines = enginetest::ScratchEngineManager(root);
        std::int32_t status = -1;
        const int index = enginetest::LoadUciDescriptor(*engines, root, name, program, options,
                                                        status, parameter);
        ASSERT_GE(index, 0) << status;
        wrapper.SetEngine(engines->GetEngine(index));
        wrapper.permanentBrain = false;
        wrapper.bookSwitch = false;
        level.UseTimeControl();
        level.RunClock = true;
        wrapper.SetSearchSettings(&level);
        wrapper.SetGameContext(&own);
    }
    // The scripted engine: every search reports the lines and ends (unless infinite).
    void LoadScripted() { Load("Scripted", ARDENIX_FAKE_UCI_ENGINE, "", "lines e2e4:20,d2d4:10"); }
    bool WaitForResult() {
        return searchtest::PumpUntil([&] { return result.count > 0; }, kWaitMs);
    }

    ScratchDir dir;
    std::unique_ptr<LoadedEngineManager> engines;
    EngineWrapper wrapper;
    SearchSettings level;
    RZGame game;
    GameCursor cursor{&game};
    TutorSearch search;
    Calls own;
    Calls result;
};

TEST(TutorSearchLevel, TheDefaultLimitsAnalyseWithoutEndOrToTheDepthLimit) {
    SearchSettings level;
    level.SetSecondsPerMove(3);
    level.NodeLimit = 7;
    level.RunClock = true;
    TutorSearch::ResetLevel(level, 0);
    EXPECT_EQ(level.Kind, ChessEngine64::kLevelInfinite);
    EXPECT_EQ(level.NodeLimit, 1000000);
    EXPECT_EQ(level.Plies, 5);
    EXPECT_EQ(level.PliesCap, 99);
    EXPECT_FALSE(level.RunClock);
    TutorSearch::ResetLevel(level, 9);
    EXPECT_EQ(level.Kind, ChessEngine64::kLevelPlies);
    EXPECT_EQ(level.Plies, 9);
}

TEST_F(TutorSearchTest, TheResultComesOnceAndTheEnginesOwnFinishedLinkComesBack) {
    ASSERT_NO_FATAL_FAILURE(LoadScripted());
    search.SetDepthLimit(3);
    ASSERT_EQ(search.StartSearch(wrapper, cursor, kTutorLines, result),
              TutorSearch::Start::kSearching);
    EXPECT_TRUE(search.IsSearching());
    EXPECT_EQ(wrapper.lineCount, kTutorLines);
    EXPECT_EQ(level.Kind, ChessEngine64::kLevelPlies);
    EXPECT_FALSE(level.RunClock);
    ASSERT_TRUE(WaitForResult());
    EXPECT_EQ(result.last, &search);
    EXPECT_FALSE(search.IsSearching());
    EXPECT_FALSE(search.IsFinished()) << "only an abort marks the search finished";
    EXPECT_EQ(own.count, 0) << "the engine's own link heard nothing of the tutor's search";
    EvaluatedVariation line;
    ASSERT_TRUE(wrapper.GetMainLine(line));
    ASSERT_FALSE(line.moves.empty());

    // The engine's next search reports to its own link again, and the tutor hears nothing.
    wrapper.PrepareGameSearch(cursor);
    ASSERT_TRUE(wrapper.PlayBookOrSearch());
    ASSERT_TRUE(searchtest::PumpUntil([&] { return own.count > 0; }, kWaitMs));
    EXPECT_EQ(result.count, 1);
}

TEST_F(TutorSearchTest, AnAbortedSearchStopsTheEngineAndNeverCallsBack) {
    ASSERT_NO_FATAL_FAILURE(LoadScripted());
    ASSERT_EQ(search.StartSearch(wrapper, cursor, kTutorLines, result),
              TutorSearch::Start::kSearching);
    EXPECT_EQ(level.Kind, ChessEngine64::kLevelInfinite);
    ASSERT_TRUE(searchtest::PumpUntil([&] { return wrapper.IsSearching(); }, kWaitMs));
    search.Abort();
    EXPECT_TRUE(search.IsFinished());
    EXPECT_FALSE(search.IsSearching());
    ASSERT_TRUE(searchtest::PumpUntil([&] { return !wrapper.IsSearching(); }, kWaitMs));
    EXPECT_EQ(result.count, 0);
    // A new search starts afresh and reports.
    search.SetDepthLimit(2);
    ASSERT_EQ(search.StartSearch(wrapper, cursor, 1, result), TutorSearch::Start::kSearching);
    EXPECT_FALSE(search.IsFinished());
    ASSERT_TRUE(WaitForResult());
    EXPECT_EQ(result.count, 1);
}

TEST_F(TutorSearchTest, WithoutAnEngineNothingStartsAndTheLinksAndTheLevelStay) {
    wrapper.SetGameContext(&own);
    level.SetPlies(7);
    wrapper.SetSearchSettings(&level);
    wrapper.lineCount = 1;
    EXPECT_EQ(search.StartSearch(wrapper, cursor, kTutorLines, result),
              TutorSearch::Start::kNotStarted);
    EXPECT_FALSE(search.IsSearching());
    EXPECT_EQ(wrapper.GetFinishedLink(), &own);
    EXPECT_EQ(level.Kind, ChessEngine64::kLevelPlies) << "the user's level is not the tutor's";
    EXPECT_EQ(level.Plies, 7);
    EXPECT_EQ(wrapper.lineCount, 1);
}

TEST_F(TutorSearchTest, StockfishGivesTheTutorALineForEveryCandidate) {
    if (!fs::exists(kStockfish))
        FAIL() << "install the package stockfish";
    ASSERT_NO_FATAL_FAILURE(Load("Stockfish", kStockfish, "Threads=1\n", ""));
    search.SetDepthLimit(4);
    ASSERT_EQ(search.StartSearch(wrapper, cursor, kTutorLines, result),
              TutorSearch::Start::kSearching);
    ASSERT_TRUE(WaitForResult());
    ChessEngine64::EvaluatedVariationVector lines;
    ASSERT_TRUE(wrapper.GetLines(lines));
    // The start position has 20 moves: each is a candidate line of its own.
    EXPECT_EQ(lines.GetCount(), 20);
}

} // namespace
