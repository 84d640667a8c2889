// The engine wrapper driving stockfish through its coordinator and controller: the lines of a
// three-line analysis exactly as stockfish printed them, searches by depth, nodes, time per
// move and clock, pondering with a hit and a miss, stopping, the next best move, a game too
// long for a request, an engine without the game's variant, and one engine shared by two
// wrappers that goes with the last of them.
#include "app/engines/enginewrapper.h"

#include "app/chess/gamecursor.h"
#include "app/chess/plytimeclock.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/engines/enginesession.h"
#include "app/engines/evaluatedvariationvector.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/searchcontroller.h"
#include "app/engines/searchsettings.h"
#include "app/engines/tests/scratchengines.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "app/engines/uciengine64.h"
#include "common/testing/generouswait.h"
#include "common/testing/shellquote.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace ChessEngine64;
namespace fs = std::filesystem;

namespace {

constexpr int kSearchWaitMs = ardenix_testing::kGenerousWaitMs;
constexpr const char* kStockfish = "/usr/games/stockfish";
constexpr const char* kFairyStockfish = "/usr/games/fairy-stockfish";

int SquareNamed(const std::string& text, std::size_t at = 0) {
    return (text[at] - 'a') * 8 + (text[at + 1] - '1');
}

std::string UciText(const Move& move) {
    std::string text;
    text += static_cast<char>('a' + move.from / 8);
    text += static_cast<char>('1' + move.from % 8);
    text += static_cast<char>('a' + move.to / 8);
    text += static_cast<char>('1' + move.to % 8);
    if (move.promotion >= 2 && move.promotion <= 5)
        text += "qnbr"[move.promotion - 2];
    return text;
}

// Counts the finished searches the wrapper reports.
class FinishedLog : public EngineSearchListener {
public:
    void SearchFinished(EngineWrapper&) override { ++finished; }
    int finished = 0;
};

// One line of stockfish's output as printed: its number, score and moves.
struct PrintedLine {
    int multipv = 0;
    int score = 0;
    std::vector<std::string> moves;
};

// The lines of the last depth stockfish printed before its best move, by line number.
std::vector<PrintedLine> LastPrintedLines(const std::string& logPath) {
    std::ifstream log(logPath);
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    std::vector<PrintedLine> found;
    int depth = -1;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        std::istringstream words(*it);
        std::string word;
        words >> word;
        if (word == "bestmove" && depth < 0 && found.empty())
            continue;
        if (word != "info" || it->find(" pv ") == std::string::npos ||
            it->find("multipv") == std::string::npos)
            continue;
        PrintedLine printed;
        int lineDepth = -1;
        while (words >> word) {
            if (word == "depth")
                words >> lineDepth;
            else if (word == "multipv")
                words >> printed.multipv;
            else if (word == "cp")
                words >> printed.score;
            else if (word == "pv")
                for (std::string move; words >> move;)
                    printed.moves.push_back(move);
        }
        if (depth < 0)
            depth = lineDepth;
        if (lineDepth != depth)
            break;
        if (std::none_of(found.begin(), found.end(),
                         [&](const PrintedLine& p) { return p.multipv == printed.multipv; }))
            found.push_back(printed);
    }
    std::sort(found.begin(), found.end(),
              [](const PrintedLine& a, const PrintedLine& b) { return a.multipv < b.multipv; });
    return found;
}

// Whether the log holds a best move line.
bool LogHoldsBestMove(const std::string& logPath) {
    std::ifstream log(logPath);
    for (std::string line; std::getline(log, line);)
        if (line.rfind("bestmove", 0) == 0)
            return true;
    return false;
}

class EngineWrapperStockfish : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(fs::exists(kStockfish)) << "install the package stockfish";
        scratch = new enginetest::ScratchEngineFolders("wrapper");
        const fs::path& root = scratch->root;
        feedback = new FeedBackManager();
        previousUi = plat::SetUiService(&ui);
        // A test machine may be far busier than a player's: an engine that needs half a second
        // of processor time before its "uciok" can take longer than the program's ten seconds.
        manager = &scratch->Make(scratch->OneFolder(), 60000);
        // Stockfish behind a tee: the test reads what the engine printed.
        logPath = (root / "stockfish.log").string();
        const fs::path script = root / "stockfish-logged.sh";
        std::ofstream(script) << "#!/bin/sh\n"
                              << kStockfish << " | tee -a " << ShellQuoted(logPath) << "\n";
        fs::permissions(script, fs::perms::owner_all);
        std::int32_t status = -1;
        const int index = enginetest::LoadUciDescriptor(*manager, root.string(), "Stockfish",
                                                        script.string(), "Threads=1\n", status);
        ASSERT_GE(index, 0) << status;
        stockfish = manager->GetEngine(index);
        // The last wrapper of an engine unloads it: this one keeps the suite's engine.
        keeper = new EngineWrapper();
        keeper->SetEngine(stockfish);
    }
    static void TearDownTestSuite() {
        delete keeper;
        keeper = nullptr;
        manager = nullptr;
        delete scratch;
        scratch = nullptr;
        plat::SetUiService(previousUi);
        delete feedback;
    }
    void SetUp() override {
        ASSERT_NE(stockfish, nullptr);
        wrapper.SetEngine(stockfish);
        wrapper.SetSearchSettings(&settings);
        wrapper.SetGameContext(&log);
        wrapper.permanentBrain = true;
    }
    void TearDown() override {
        wrapper.Stop();
        searchtest::PumpUntil([] { return !stockfish->AsEngine64()->IsSearching(); },
                              ardenix_testing::kGenerousWaitMs);
    }
    // Waits for the next finished search.
    bool AwaitFinished() {
        const int before = log.finished;
        return searchtest::PumpUntil([&] { return log.finished > before; }, kSearchWaitMs);
    }
    // Waits until the log holds the best move that ended the search. The engine's output
    // passes through tee, which hands each piece to the driver before it writes it to the log:
    // the search may be over while the log still lacks its last lines.
    static bool AwaitLoggedBestMove() {
        return searchtest::PumpUntil([] { return LogHoldsBestMove(logPath); }, kSearchWaitMs);
    }
    static std::vector<std::string> Sent() {
        return dynamic_cast<ChessEngineUCI::UCIEngine64*>(stockfish)->Driver()->SentLines();
    }
    // The last "go" line sent to the engine.
    static std::string LastGoLine() {
        const auto lines = Sent();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->rfind("go", 0) == 0)
                return *it;
        return std::string();
    }
    // The engine's worker sends the request: waits for the first "go" line after the first
    // `sent` lines and returns it, so a search sent without the words wanted fails at once
    // (empty when none came). These tests send far fewer lines than the driver keeps.
    static std::string AwaitGoLineAfter(std::size_t sent) {
        std::string go;
        searchtest::PumpUntil(
            [&] {
                const auto lines = Sent();
                for (std::size_t i = sent; i < lines.size() && go.empty(); ++i)
                    if (lines[i].rfind("go", 0) == 0)
                        go = lines[i];
                return !go.empty();
            },
            kSearchWaitMs);
        return go;
    }
    // Waits until the analysis reaches the depth; fails as soon as the engine ends the search
    // short of it.
    bool AwaitDepth(std::int32_t depth) {
        searchtest::PumpUntil(
            [&] {
                return wrapper.GetSearchDepth() >= depth || !stockfish->AsEngine64()->IsSearching();
            },
            kSearchWaitMs);
        return wrapper.GetSearchDepth() >= depth;
    }
    static bool SentLine(const std::string& wanted) {
        const auto lines = Sent();
        return std::find(lines.begin(), lines.end(), wanted) != lines.end();
    }
    // Plays and returns the move the wrapper chose; a null move when it chose none.
    Move SearchAndChoose(GameCursor& cursor) {
        wrapper.PrepareGameSearch(cursor);
        if (!wrapper.PlayBookOrSearch() || !AwaitFinished())
            return Move();
        Move move;
        if (!wrapper.ChooseMove(move))
            return Move();
        return move;
    }
    static bool IsLegalIn(const GameCursor& cursor, const Move& move) {
        return !move.IsNull() && cursor.position->IsLegal(move);
    }

    static inline enginetest::ScratchEngineFolders* scratch = nullptr;
    static inline FeedBackManager* feedback = nullptr;
    static inline plat::RecordingUiService ui;
    static inline plat::UiService* previousUi = nullptr;
    static inline LoadedEngineManager* manager = nullptr;
    static inline Engine* stockfish = nullptr;
    static inline EngineWrapper* keeper = nullptr;
    static inline std::string logPath;

    SearchSettings settings;
    EngineWrapper wrapper;
    FinishedLog log;
    RZGame game;
    GameCursor cursor{&game};
};

TEST_F(EngineWrapperStockfish, ThreeLinesAreTheOnesStockfishPrintedInOrderForWhite) {
    // Black to move: stockfish's scores speak for Black, the wrapper's for White.
    const searchtest::FenPosition setup(
        "r1bqkbnr/pppp1ppp/2n5/4p3/3PP3/5N2/PPP2PPP/RNBQKB1R b KQkq - 0 3");
    std::ofstream(logPath, std::ios::trunc).close();
    ASSERT_TRUE(wrapper.AnalysePosition(setup.Get(), 3, 10));
    ASSERT_TRUE(AwaitFinished());
    EvaluatedVariationVector lines;
    ASSERT_TRUE(wrapper.GetLines(lines));
    ASSERT_TRUE(AwaitLoggedBestMove());
    const std::vector<PrintedLine> printed = LastPrintedLines(logPath);
    ASSERT_EQ(printed.size(), 3u);
    ASSERT_EQ(lines.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const EvaluatedVariation& line = lines.At(i);
        EXPECT_EQ(line.score.value, -printed[i].score) << "line " << i + 1;
        ASSERT_EQ(line.moves.size(), printed[i].moves.size()) << "line " << i + 1;
        for (std::size_t m = 0; m < line.moves.size(); ++m)
            EXPECT_EQ(UciText(line.moves[m]).substr(0, 4), printed[i].moves[m].substr(0, 4))
                << "line " << i + 1 << " move " << m + 1;
    }
}

TEST_F(EngineWrapperStockfish, SearchesByDepthNodesTimePerMoveAndClock) {
    settings.SetPlies(6);
    Move move = SearchAndChoose(cursor);
    EXPECT_TRUE(IsLegalIn(cursor, move));
    EXPECT_NE(LastGoLine().find("depth 6"), std::string::npos) << LastGoLine();

    settings.NodeLimit = 20000;
    settings.Kind = kLevelNodes;
    move = SearchAndChoose(cursor);
    EXPECT_TRUE(IsLegalIn(cursor, move));
    EXPECT_NE(LastGoLine().find("nodes 20000"), std::string::npos) << LastGoLine();

    // A fixed time per move (0.2 s) goes as a clock of eight such moves to go.
    settings.PerMovePeriod = {20, 0, 1, TimeControl::FixedPerMove};
    settings.SetSecondsPerMove(0);
    move = SearchAndChoose(cursor);
    EXPECT_TRUE(IsLegalIn(cursor, move));
    EXPECT_NE(LastGoLine().find("movestogo 8 wtime 1600"), std::string::npos) << LastGoLine();

    // One second for the game and a tenth per move on the game's clock.
    TimeControlPeriods periods{};
    periods.periods[0] = {100, 10, 1000, TimeControl::BlitzIncrement};
    const PlyTimeClock clock(periods);
    wrapper.SetClock(&clock);
    settings.UseTimeControl();
    cursor.AddMove(SquareNamed("e2"), SquareNamed("e4"), 0, GameCursor::kModeOverwrite);
    move = SearchAndChoose(cursor);
    wrapper.SetClock(nullptr);
    EXPECT_TRUE(IsLegalIn(cursor, move));
    EXPECT_NE(LastGoLine().find("btime 1000"), std::string::npos) << LastGoLine();
    EXPECT_NE(LastGoLine().find("binc 100"), std::string::npos) << LastGoLine();
}

TEST_F(EngineWrapperStockfish, PonderHitPlaysOnAndAPonderMissStops) {
    settings.SetPlies(8);
    const Move first = SearchAndChoose(cursor);
    ASSERT_TRUE(IsLegalIn(cursor, first));
    // The reply the main line expects is the one the engine ponders on.
    const Move reply = wrapper.GetExpectedReply();
    SearchSummary sample;
    ASSERT_TRUE(wrapper.GetSearchStatistics(sample));
    EXPECT_GE(sample.depth, 8);
    EXPECT_GT(sample.nodes, 0);
    EXPECT_GT(wrapper.GetNodesPerSecond(), 0u);
    ASSERT_EQ(cursor.AddMove(first, GameCursor::kModeOverwrite), 0);
    const std::size_t sent = Sent().size();
    wrapper.StartPondering(cursor);
    ASSERT_TRUE(wrapper.IsPondering());
    const Move expected = wrapper.GetSession()->GetCurrent()->GetResult()->bestMove;
    EXPECT_EQ(expected, reply);
    const std::string ponder = AwaitGoLineAfter(sent);
    EXPECT_EQ(ponder.rfind("go ponder", 0), 0u) << ponder;
    ASSERT_TRUE(IsLegalIn(cursor, expected));

    // The opponent plays the expected move: the ponder search becomes the engine's search.
    ASSERT_TRUE(wrapper.OnOpponentMove(expected));
    ASSERT_TRUE(AwaitFinished());
    EXPECT_TRUE(SentLine("ponderhit\n"));
    ASSERT_EQ(cursor.AddMove(expected, GameCursor::kModeOverwrite), 0);
    Move answer;
    ASSERT_TRUE(wrapper.ChooseMove(answer));
    EXPECT_TRUE(IsLegalIn(cursor, answer));

    // Next time the opponent plays something else: the ponder search is dropped.
    ASSERT_EQ(cursor.AddMove(answer, GameCursor::kModeOverwrite), 0);
    wrapper.StartPondering(cursor);
    ASSERT_TRUE(wrapper.IsPondering());
    const Move pondered = wrapper.GetSession()->GetCurrent()->GetResult()->bestMove;
    Move other;
    for (const char* candidate : {"a7a6", "h7h6", "a7a5", "h7h5", "g8f6", "b8c6"}) {
        other = Move(SquareNamed(candidate), SquareNamed(candidate, 2), 0);
        if (other != pondered && IsLegalIn(cursor, other))
            break;
    }
    EXPECT_FALSE(wrapper.OnOpponentMove(other));
    EXPECT_FALSE(wrapper.IsPondering());
    EXPECT_EQ(wrapper.GetSession()->GetCurrent(), nullptr);
    ASSERT_EQ(cursor.AddMove(other, GameCursor::kModeOverwrite), 0);
    EXPECT_TRUE(IsLegalIn(cursor, SearchAndChoose(cursor)));
}

TEST_F(EngineWrapperStockfish, StopEndsAnInfiniteAnalysisWithoutAMove) {
    const std::size_t sent = Sent().size();
    ASSERT_TRUE(wrapper.AnalyseGame(cursor, 1, 0));
    const std::string go = AwaitGoLineAfter(sent);
    EXPECT_NE(go.find(" infinite"), std::string::npos) << go;
    ASSERT_TRUE(AwaitDepth(4));
    wrapper.Stop();
    EXPECT_FALSE(wrapper.IsSearching());
    ASSERT_TRUE(searchtest::PumpUntil([] { return !stockfish->AsEngine64()->IsSearching(); },
                                      kSearchWaitMs));
    EXPECT_EQ(log.finished, 0);
}

TEST_F(EngineWrapperStockfish, NextBestSearchesAgainWithoutTheBestMove) {
    const std::size_t analysis = Sent().size();
    ASSERT_TRUE(wrapper.AnalyseGame(cursor, 1, 0));
    ASSERT_NE(AwaitGoLineAfter(analysis).find(" infinite"), std::string::npos);
    ASSERT_TRUE(AwaitDepth(6));
    Move best;
    ASSERT_TRUE(wrapper.GetSession()->GetBestMove(best));
    ASSERT_TRUE(wrapper.CanSearchNextBest());
    const std::size_t sent = Sent().size();
    wrapper.SearchNextBest();
    const std::string go = AwaitGoLineAfter(sent);
    ASSERT_NE(go.find(" searchmoves "), std::string::npos) << go;
    EXPECT_EQ(go.find(" " + UciText(best)), std::string::npos) << go;
    ASSERT_TRUE(searchtest::PumpUntil(
        [&] {
            Move next;
            return wrapper.GetSession()->GetBestMove(next) && wrapper.GetSearchDepth() >= 4;
        },
        kSearchWaitMs));
    Move next;
    ASSERT_TRUE(wrapper.GetSession()->GetBestMove(next));
    EXPECT_NE(next, best);
}

TEST_F(EngineWrapperStockfish, AGameOverFiveHundredTenPliesIsSearchedAsItsPosition) {
    // The knights walk out and back 130 times: 520 plies.
    const char* walk[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    for (int ply = 0; ply < 520; ++ply) {
        const std::string text = walk[ply % 4];
        ASSERT_EQ(
            cursor.AddMove(SquareNamed(text), SquareNamed(text, 2), 0, GameCursor::kModeOverwrite),
            0);
    }
    settings.SetPlies(4);
    const Move move = SearchAndChoose(cursor);
    EXPECT_TRUE(IsLegalIn(cursor, move));
    auto* uci = dynamic_cast<ChessEngineUCI::UCIEngine64*>(stockfish);
    const auto sent = uci->Driver()->SentLines();
    const auto position = std::find_if(sent.rbegin(), sent.rend(), [](const std::string& line) {
        return line.rfind("position", 0) == 0;
    });
    ASSERT_NE(position, sent.rend());
    EXPECT_EQ(position->rfind("position fen", 0), 0u) << *position;
    EXPECT_EQ(position->find("moves"), std::string::npos) << *position;
}

TEST_F(EngineWrapperStockfish, AnEngineWithoutTheGamesVariantRefuses) {
    std::unique_ptr<Position> giveaway(CreatePosition(kVariantGiveaway));
    giveaway->SetStartPosition();
    settings.SetPlies(4);
    wrapper.PreparePositionSearch(*giveaway);
    EXPECT_FALSE(wrapper.PlayBookOrSearch());
    EXPECT_FALSE(wrapper.IsSearching());
}

TEST_F(EngineWrapperStockfish, FairyStockfishTakesAChess960Game) {
    ASSERT_TRUE(fs::exists(kFairyStockfish)) << "install the package fairy-stockfish";
    std::int32_t status = -1;
    const int index =
        manager->LoadUciEngine(SString(kFairyStockfish), SString(), status, 16 * 1024);
    ASSERT_GE(index, 0) << status;
    EngineWrapper fairy;
    fairy.SetEngine(manager->GetEngine(index));
    fairy.SetSearchSettings(&settings);
    FinishedLog fairyLog;
    fairy.SetGameContext(&fairyLog);
    settings.SetPlies(4);
    const searchtest::FenPosition setup("brknqnrb/pppppppp/8/8/8/8/PPPPPPPP/BRKNQNRB w GBgb - 0 1");
    fairy.PreparePositionSearch(setup.Get());
    ASSERT_TRUE(fairy.PlayBookOrSearch());
    ASSERT_TRUE(searchtest::PumpUntil([&] { return fairyLog.finished > 0; }, kSearchWaitMs));
    Move move;
    ASSERT_TRUE(fairy.ChooseMove(move));
    EXPECT_TRUE(setup.Get().IsLegal(move));
}

TEST_F(EngineWrapperStockfish, TwoWrappersShareOneEngineThatGoesWithTheLast) {
    std::int32_t status = -1;
    const int index = manager->LoadUciEngine(SString(kStockfish), SString(), status, 16 * 1024);
    ASSERT_GE(index, 0) << status;
    Engine* shared = manager->GetEngine(index);
    EXPECT_EQ(manager->LoadUciEngine(SString(kStockfish), SString(), status, 16 * 1024), index);
    auto first = std::make_unique<EngineWrapper>();
    auto second = std::make_unique<EngineWrapper>();
    first->SetEngine(shared);
    second->SetEngine(shared);
    first->SetSearchSettings(&settings);
    settings.SetPlies(4);
    FinishedLog firstLog;
    first->SetGameContext(&firstLog);
    first->PrepareGameSearch(cursor);
    ASSERT_TRUE(first->PlayBookOrSearch());
    ASSERT_TRUE(searchtest::PumpUntil([&] { return firstLog.finished > 0; }, kSearchWaitMs));

    first.reset();
    std::vector<Engine*> loaded;
    manager->CollectEngines(loaded);
    EXPECT_NE(std::find(loaded.begin(), loaded.end(), shared), loaded.end());
    second.reset();
    loaded.clear();
    manager->CollectEngines(loaded);
    EXPECT_EQ(std::find(loaded.begin(), loaded.end(), shared), loaded.end());
}

TEST_F(EngineWrapperStockfish, RatedEloWithOneCandidateLineDrawsNoRandomNumber) {
    SearchSettings::SetHandicapUsesClock(true);
    EloLimiter limiter;
    limiter.TargetElo = 1400; // depth 2
    settings.SetRatedElo(limiter);
    SearchSettings::SetHandicapUsesClock(false);
    ASSERT_TRUE(settings.RunClock);
    RandomGenerator generator(4711);
    RandomGenerator twin(4711);
    wrapper.random = &generator;
    const Move move = SearchAndChoose(cursor);
    EXPECT_TRUE(IsLegalIn(cursor, move));
    EXPECT_NE(LastGoLine().find("depth 2"), std::string::npos) << LastGoLine();
    EXPECT_EQ(generator.GetRandom(1000000), twin.GetRandom(1000000));
}

} // namespace
