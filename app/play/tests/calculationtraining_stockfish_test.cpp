// The calculation training's comparison with a real engine: stockfish at the training's depth
// answers each position of the entered line's legal part, and the plies that are its choices
// count towards the score. The line is the forced mate 1. Re8+ Rxe8 2. Rxe8#, whose every
// position has one best move (Black's reply is its only legal move).
#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/tests/scratchengines.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "app/play/calculationtraining.h"
#include "app/play/tests/playkerneltesthelpers.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace playtest {
namespace {

namespace fs = std::filesystem;
using ChessEngine64::EngineWrapper;

constexpr const char* kStockfish = "/usr/games/stockfish";
// White mates in two: 1. Re8+ Rxe8 2. Rxe8#.
constexpr const char* kStart = "3r2k1/5ppp/8/8/8/8/4R3/4R1K1 w - - 0 1";

// The engine's own listener in a game (the play driver's place): counts what it hears.
class GameListener : public ChessEngine64::EngineSearchListener {
public:
    void SearchFinished(EngineWrapper&) override { ++count; }
    int count = 0;
};

class CalculationTrainingStockfishTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kStockfish))
            FAIL() << "install the package stockfish";
        const std::string root = dir.Path("engines");
        engines = enginetest::ScratchEngineManager(root);
        std::int32_t status = -1;
        const int index = enginetest::LoadUciDescriptor(*engines, root, "Stockfish", kStockfish,
                                                        "Threads=1\n", status);
        ASSERT_GE(index, 0) << status;
        wrapper.SetEngine(engines->GetEngine(index));
        wrapper.bookSwitch = false;
        wrapper.SetGameContext(&own);
        start = chesstest::SetupFromFen(kStart);
        startCursor.SetStartPosition(*start);
    }
    void TearDown() override {
        wrapper.Stop();
        wrapper.SetEngine(nullptr);
        engines.reset();
    }
    // The line as the rule-less training board takes it: any squares, from the start's pieces.
    void Enter(const std::string& moves) {
        std::unique_ptr<Position> free(CreatePosition(Variant::kIllegal));
        auto* chess = dynamic_cast<ChessPosition*>(free.get());
        ASSERT_NE(chess, nullptr);
        chess->GetBoard() = start->GetBoard();
        chess->SetBlackToMove(start->IsBlackToMove());
        entered.SetStartPosition(*chess);
        std::istringstream stream(moves);
        for (std::string text; stream >> text;)
            ASSERT_EQ(entered.AddMove(MoveOf(text), GameCursor::kModeOverwrite), 0) << text;
    }
    // Checks and scores the entered line, then compares it with the engine.
    bool Compare(CalculationTraining& training, CalculationTraining::ScoreRecord& record) {
        training.CheckLine(entered, CalculationTraining::kModeScore, record);
        return training.CheckWithEngine(
            wrapper,
            [](const std::function<bool()>& done) {
                return searchtest::PumpUntil(done, ardenix_testing::kGenerousWaitMs);
            },
            record);
    }

    ScratchDir dir;
    std::unique_ptr<LoadedEngineManager> engines;
    GameListener own;
    EngineWrapper wrapper;
    std::unique_ptr<Position> start;
    RZGame startGame;
    GameCursor startCursor{&startGame};
    RZGame enteredGame;
    GameCursor entered{&enteredGame};
};

struct ComparedLine {
    const char* name;
    const char* line;
    int legalPlies;
    int engineMatches;
    int score;
};

class CalculationTrainingStockfishLineTest : public CalculationTrainingStockfishTest,
                                             public ::testing::WithParamInterface<ComparedLine> {};

// The engine is asked about every legal ply and about nothing after them; the score is the mean
// of the legal share and the matched share of the legal plies.
TEST_P(CalculationTrainingStockfishLineTest, TheEngineJudgesEachLegalPly) {
    const ComparedLine& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Enter(c.line));
    CalculationTraining training(startCursor, {});
    CalculationTraining::ScoreRecord record;
    EXPECT_TRUE(Compare(training, record)) << "the engine answered every position";
    EXPECT_EQ(record.legalPlies, c.legalPlies);
    EXPECT_EQ(record.comparedPlies, c.legalPlies);
    EXPECT_EQ(record.engineMatches, c.engineMatches);
    EXPECT_EQ(record.score, c.score);
    EXPECT_EQ(wrapper.GetFinishedLink(), &own) << "the wrapper's own listener came back";
    EXPECT_EQ(own.count, 0) << "the training's searches are not the game's";
}

// A wrapper outside a game has no listener of its own, and has none after the training: the
// training's watch ends with the comparison, while the stopped search still answers.
TEST_F(CalculationTrainingStockfishTest, AWrapperWithoutAListenerKeepsNoneAfterTheComparison) {
    wrapper.SetGameContext(nullptr);
    ASSERT_NO_FATAL_FAILURE(Enter("e2e8 d8e8 e1e8"));
    CalculationTraining training(startCursor, {});
    CalculationTraining::ScoreRecord record;
    EXPECT_TRUE(Compare(training, record));
    EXPECT_EQ(wrapper.GetFinishedLink(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Lines, CalculationTrainingStockfishLineTest,
                         ::testing::Values(
                             // All three plies are the engine's: (100 + 100) / 2.
                             ComparedLine{"TheEnginesLine", "e2e8 d8e8 e1e8", 3, 3, 100},
                             // The last ply is not the mate: (100 + 200 / 3) / 2.
                             ComparedLine{"TheLastPlyDiffers", "e2e8 d8e8 e1e2", 3, 2, 83},
                             // The king may not step onto the rook's line: (100 / 3 + 100) / 2.
                             ComparedLine{"AnIllegalSecondPly", "e2e8 g8h8 e1e8", 1, 1, 66},
                             // Black's move with White to move: nothing legal, nothing asked.
                             ComparedLine{"NothingLegal", "d8e8", 0, 0, 0},
                             ComparedLine{"AnEmptyLine", "", 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace playtest
