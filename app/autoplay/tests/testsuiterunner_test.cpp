// Test suites: the stored title, the time rule with its extra plies on an injected clock and
// its tenth of the time on both sides, at most four solution or avoided moves, a
// solution left and found again, a mate that solves whatever the move, a "?" first move that
// makes every other move a solution, a depth cut when the position's time is up and the line
// that names the time, an abort that stores nothing and names no time, and stockfish solving
// every mate in two of the repository's fixture, each result merged into the game's record with
// its medals.
#include "app/analysis/wrapperanalysisengine.h"
#include "app/autoplay/tests/autoplaytesthelpers.h"
#include "app/autoplay/testsuiterunner.h"
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/rzgame.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/rzgdatabase.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "app/pgn/pgndatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using autoplaytest::StockfishKernelTest;

// An engine that is never asked: the rules below are fed by hand.
class SilentEngine : public AnalysisEngine {
public:
    std::vector<EvaluatedVariation> Search(const Position&, int, bool, int, const Move*) override {
        return {};
    }
    void Stop() override {}
    int GetSearchDepth() const override { return 0; }
    SString GetName() const override { return SString(); }
    bool IsBookPosition(const Position&) override { return false; }
};

EvalScore Centipawns(int value) {
    EvalScore score;
    score.kind = 0;
    score.value = static_cast<std::int16_t>(value);
    return score;
}

const Move kBest(12, 28, 0);
const Move kOther(11, 27, 0);

struct ExtraPlyCase {
    const char* name;
    int extraPly;
    int depthThatEnds;
};

class ExtraPlyTest : public ::testing::TestWithParam<ExtraPlyCase> {};

TEST_P(ExtraPlyTest, TheSolutionMustStandPastItsHoldDepthAfterATenthOfTheTime) {
    std::uint32_t now = 0;
    SilentEngine engine;
    TestSuiteRunner runner(engine, 600, GetParam().extraPly, [&now] { return now; });
    runner.ReadSolutionMoves(kBest, 0);
    runner.BeginPosition();
    now = 2000;
    runner.OnEngineOutput(10, Centipawns(50), &kBest);
    EXPECT_EQ(runner.GetSolutionTime(), 200);
    now = 61000; // past a tenth of 600 s
    for (int depth = 10; depth < GetParam().depthThatEnds; ++depth)
        EXPECT_FALSE(runner.OnTimer(depth)) << depth;
    EXPECT_TRUE(runner.OnTimer(GetParam().depthThatEnds));
}

INSTANTIATE_TEST_SUITE_P(ExtraPlies, ExtraPlyTest,
                         ::testing::Values(ExtraPlyCase{"None", 0, 11}, ExtraPlyCase{"One", 1, 11},
                                           ExtraPlyCase{"Three", 3, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TestSuiteRunnerTest, LeavingTheSolutionRestartsItsTime) {
    std::uint32_t now = 0;
    SilentEngine engine;
    TestSuiteRunner runner(engine, 600, 1, [&now] { return now; });
    runner.ReadSolutionMoves(kBest, 0);
    runner.BeginPosition();
    now = 1000;
    runner.OnEngineOutput(5, Centipawns(10), &kBest);
    now = 3000;
    runner.OnEngineOutput(6, Centipawns(10), &kOther);
    EXPECT_FALSE(runner.IsSolved());
    now = 4000;
    runner.OnEngineOutput(7, Centipawns(10), &kBest);
    EXPECT_TRUE(runner.IsSolved());
    EXPECT_EQ(runner.GetSolutionTime(), 400);
    EXPECT_EQ(runner.GetSolutionDepth(), 7);
    // Before a tenth of the time nothing ends but the time limit.
    EXPECT_FALSE(runner.OnTimer(20));
}

TEST(TestSuiteRunnerTest, AMateSolvesAndAQuestionMarkMakesOtherMovesSolutions) {
    SilentEngine engine;
    TestSuiteRunner runner(engine, 600, 1, [] { return 0u; });
    runner.ReadSolutionMoves(kBest, 0);
    runner.BeginPosition();
    EvalScore mate;
    mate.kind = 1;
    mate.value = 2;
    runner.OnEngineOutput(3, mate, &kOther);
    EXPECT_TRUE(runner.IsSolved());

    runner.ClearSolutionMoves();
    runner.ReadSolutionMoves(kBest, 2); // "?"
    runner.BeginPosition();
    runner.OnEngineOutput(4, Centipawns(0), &kBest);
    EXPECT_FALSE(runner.IsSolved());
    runner.OnEngineOutput(5, Centipawns(0), &kOther);
    EXPECT_TRUE(runner.IsSolved());
}

// A position names at most four solution moves: the fourth still counts, a fifth is left out.
TEST(TestSuiteRunnerTest, AtMostFourSolutionMovesAreRead) {
    SilentEngine engine;
    TestSuiteRunner runner(engine, 600, 1, [] { return 0u; });
    const Move moves[] = {Move(12, 28, 0), Move(11, 27, 0), Move(10, 26, 0), Move(13, 29, 0),
                          Move(6, 21, 0)};
    for (const Move& move : moves)
        runner.ReadSolutionMoves(move, 0);
    for (int i = 0; i < 5; ++i) {
        runner.BeginPosition();
        runner.OnEngineOutput(5, Centipawns(10), &moves[i]);
        EXPECT_EQ(runner.IsSolved(), i < TestSuiteRunner::kMaxMoves) << "solution move " << i + 1;
    }
    // The same limit holds for the moves to avoid: a fifth "?" move is no avoided move.
    runner.ClearSolutionMoves();
    for (const Move& move : moves)
        runner.ReadSolutionMoves(move, 2);
    for (int i = 0; i < 5; ++i) {
        runner.BeginPosition();
        runner.OnEngineOutput(5, Centipawns(10), &moves[i]);
        EXPECT_EQ(runner.IsSolved(), i >= TestSuiteRunner::kMaxMoves) << "avoided move " << i + 1;
    }
}

// A solution that stands past its depth ends the position only after a tenth of the time:
// not at 60 s of 600, but at 61 s.
TEST(TestSuiteRunnerTest, TheTenthOfTheTimeMustHavePassed) {
    std::uint32_t now = 0;
    SilentEngine engine;
    TestSuiteRunner runner(engine, 600, 0, [&now] { return now; });
    runner.ReadSolutionMoves(kBest, 0);
    runner.BeginPosition();
    now = 2000;
    runner.OnEngineOutput(10, Centipawns(50), &kBest);
    now = 60999;
    EXPECT_FALSE(runner.OnTimer(11));
    now = 61000;
    EXPECT_TRUE(runner.OnTimer(11));
}

TEST(TestSuiteRunnerTest, TitleOfTheResults) {
    EXPECT_STREQ(TestSuiteRunner::MakeTitle(SString("Alpha"), 65536, SString("Host")),
                 "Alpha-64MB/Host");
    EXPECT_STREQ(TestSuiteRunner::MakeTitle(SString("O'Neil"), 16384, SString()), "O`Neil-16MB");
}

TEST_F(StockfishKernelTest, StockfishSolvesEveryMateInTwoOfTheFixture) {
    ASSERT_TRUE(EngineRecord()->LoadEngine(wrapper));
    // A copy in the scratch folder: the PGN reader writes its index beside the file.
    const std::string source = dir.Path("MateInTwo.pgn");
    std::filesystem::copy_file(
        std::string(ARDENIX_SOURCE_DIR) + "/testdata/pgn/pychess_mate_in_2.pgn", source);
    PgnDatabase pgn(SString(source.c_str()), false, false);
    RzgDatabase suite(dir.SPath("MateInTwo.rzh"), true, false);
    ImportParameters params;
    int last = pgn.GetGameCount();
    ASSERT_GT(last, 0);
    ASSERT_EQ(suite.ImportRange(&pgn, 1, &last, &params), 0);
    const int games = suite.GetGameCount();
    ASSERT_GT(games, 100);
    {
        WrapperAnalysisEngine engine(wrapper);
        TestSuiteRunner runner(engine, 60, 1);
        runner.SetTitle(TestSuiteRunner::MakeTitle(SString("Stockfish"), 16384, SString()));
        // The window is told of every position before its search and of its line after it.
        std::vector<int> shown;
        std::vector<std::string> done;
        TestSuiteRunner::Observer observer;
        observer.positionStarts = [&shown](int n, const RZGame&) { shown.push_back(n); };
        observer.positionDone = [&done](const SString& line) { done.emplace_back(line.GetStr()); };
        runner.SetObserver(observer);
        EXPECT_EQ(runner.Run(suite, 1), games);
        EXPECT_EQ(runner.GetPositionsSolved(), games) << runner.Summary().GetStr();
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(games));
        EXPECT_EQ(shown.front(), 1);
        EXPECT_EQ(shown.back(), games);
        ASSERT_EQ(done.size(), static_cast<std::size_t>(games));
        // "1. White - Black,  Event Year   Solved in <time>/<depth>; Solved: 1".
        EXPECT_EQ(done.front().rfind("1. ", 0), 0u) << done.front();
        EXPECT_NE(done.front().find(",  London 1840   "), std::string::npos) << done.front();
        EXPECT_NE(done.front().find("; "), std::string::npos) << done.front();
        EXPECT_EQ(done.back().substr(done.back().size() - std::to_string(games).size()),
                  std::to_string(games))
            << done.back();
    }
    RZGame game;
    ASSERT_EQ(suite.LoadGame(1, &game, 1), 0);
    const std::string record = game.body.GetGameAnnotations().GetText(7).GetStr();
    EXPECT_EQ(record.rfind("'Stockfish-16MB'   ", 0), 0u) << record;
    EXPECT_EQ(game.header.GetExtraWord() &
                  (TestSuiteRunner::kMedalUnsolved | TestSuiteRunner::kMedalUnsolvedByAll),
              0);
}

// An engine whose searches take the time of a hand-moved clock: the first plies at once, the
// third one a minute unless it is cut; it never finds the solution.
class DeepeningEngine : public AnalysisEngine {
public:
    explicit DeepeningEngine(searchtest::ManualSearchClock& clock) : clock(clock) {}
    std::vector<EvaluatedVariation> Search(const Position&, int depth, bool, int,
                                           const Move*) override {
        depths.push_back(depth);
        if (firstSearchAt == 0)
            firstSearchAt = clock.now;
        clock.Advance(depth >= 3 ? 60000 : 100);
        if (during)
            during(depth);
        EvaluatedVariation line;
        line.score = Centipawns(20);
        line.moves.push_back(kOther);
        return {line};
    }
    void Stop() override {}
    int GetSearchDepth() const override { return depths.empty() ? 0 : depths.back(); }
    SString GetName() const override { return SString(); }
    bool IsBookPosition(const Position&) override { return false; }

    searchtest::ManualSearchClock& clock;
    // Called inside each search with its depth.
    std::function<void(int)> during;
    std::vector<int> depths;
    std::uint32_t firstSearchAt = 0;
};

class TestSuiteRunTest : public playtest::PlayKernelTest {
protected:
    // A suite of the given number of positions, each 1. a3 from the start position: a
    // solution the engine never chooses.
    void MakeSuite(int positions) {
        const std::string source = dir.Path("NoSolution.pgn");
        std::ofstream pgnFile(source);
        for (int n = 0; n < positions; ++n)
            pgnFile << "[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n"
                       "[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\"]\n"
                       "[SetUp \"1\"]\n\n1. a3 *\n\n";
        pgnFile.close();
        PgnDatabase pgn(SString(source.c_str()), false, false);
        suite = std::make_unique<RzgDatabase>(dir.SPath("NoSolution.rzh"), true, false);
        ImportParameters params;
        int last = pgn.GetGameCount();
        ASSERT_EQ(last, positions);
        ASSERT_EQ(suite->ImportRange(&pgn, 1, &last, &params), 0);
    }
    SString RecordOf(int n) {
        RZGame game;
        EXPECT_EQ(suite->LoadGame(n, &game, 1), 0);
        return game.body.GetGameAnnotations().GetText(7);
    }

    std::unique_ptr<RzgDatabase> suite;
};

TEST_F(TestSuiteRunTest, AnAbortEndsTheRunWithoutStoringThePosition) {
    ASSERT_NO_FATAL_FAILURE(MakeSuite(2));
    searchtest::ManualSearchClock clock;
    DeepeningEngine engine(clock);
    TestSuiteRunner runner(engine, 10, 1, [&clock] { return clock.now; });
    runner.SetTitle(SString("Deep"));
    engine.during = [&runner](int depth) {
        if (depth == 2)
            runner.Abort();
    };
    // The aborted position counts as run; the next one is not searched.
    EXPECT_EQ(runner.Run(*suite, 1), 1);
    EXPECT_EQ(engine.depths, (std::vector<int>{1, 2}));
    EXPECT_EQ(runner.GetLastPosition(), 1);
    EXPECT_EQ(runner.GetPositionsSolved(), 0);
    EXPECT_STREQ(RecordOf(1), "");
    EXPECT_STREQ(RecordOf(2), "");
    // The aborted position's line names no time: it did not run out.
    ASSERT_FALSE(runner.GetLines().empty());
    EXPECT_EQ(std::string(runner.GetLines().front().GetStr()).find("> 10s."), std::string::npos)
        << runner.GetLines().front().GetStr();
}

TEST_F(TestSuiteRunTest, ADepthThatOutlastsThePositionsTimeIsCutAtItsEnd) {
    ASSERT_NO_FATAL_FAILURE(MakeSuite(1));

    searchtest::ManualSearchClock clock;
    DeepeningEngine engine(clock);
    TestSuiteRunner runner(engine, 10, 1, [&clock] { return clock.now; });
    runner.SetTitle(SString("Deep"));
    std::vector<std::uint32_t> cuts;
    runner.SetSearchCut([&] { cuts.push_back(clock.now - engine.firstSearchAt); });
    EXPECT_EQ(runner.Run(*suite, 1), 1);
    // The third ply is cut when the ten seconds and the one the time rule waits past them are
    // over, and the position ends there.
    EXPECT_EQ(cuts, std::vector<std::uint32_t>{11000});
    EXPECT_EQ(engine.depths, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(clock.PendingTimers(), 0u);
    EXPECT_STREQ(RecordOf(1), "'Deep'   >10s\n");
    // The run's line of the unsolved position ends with the time it ran out of.
    ASSERT_FALSE(runner.GetLines().empty());
    const std::string line = runner.GetLines().front().GetStr();
    const std::string ranOut = "   > 10s.";
    ASSERT_GE(line.size(), ranOut.size()) << line;
    EXPECT_EQ(line.substr(line.size() - ranOut.size()), ranOut) << line;
}

} // namespace
