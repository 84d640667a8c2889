// The automatic analysis with stockfish on a window's engine handle: a search for a time ends
// near that time with a line, the handle is given back as it was, and a short game is
// annotated: exported as PGN, pgn-extract reads it back with the same main line and the
// engine's variation.
#include "app/analysis/gameannotator.h"
#include "app/analysis/wrapperanalysisengine.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveline.h"
#include "app/chess/moveparser.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/searchsettings.h"
#include "app/engines/tests/scratchengines.h"
#include "app/pgn/filepgn.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using ChessEngine64::EngineWrapper;

constexpr const char* kStockfish = "/usr/games/stockfish";
constexpr const char* kPgnExtract = "/usr/games/pgn-extract";

class StockfishAnalysis : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!fs::exists(kStockfish))
            return;
        root = fs::temp_directory_path() / ("ardenix-analysis-" + std::to_string(getpid()));
        feedback = new FeedBackManager();
        previousUi = plat::SetUiService(&ui);
        manager = enginetest::ScratchEngineManager(root.string(), 60000);
        std::int32_t status = -1;
        const int index = enginetest::LoadUciDescriptor(*manager, root.string(), "Stockfish",
                                                        kStockfish, "Threads=1\n", status);
        stockfish = index >= 0 ? manager->GetEngine(index) : nullptr;
        keeper = new EngineWrapper();
        keeper->SetEngine(stockfish);
    }
    static void TearDownTestSuite() {
        delete keeper;
        keeper = nullptr;
        manager.reset();
        if (feedback) {
            plat::SetUiService(previousUi);
            delete feedback;
            feedback = nullptr;
        }
        if (!root.empty())
            fs::remove_all(root);
    }
    void SetUp() override {
        if (!fs::exists(kStockfish))
            FAIL() << "install the package stockfish (the analysing engine)";
        ASSERT_NE(stockfish, nullptr);
        wrapper.SetEngine(stockfish);
        wrapper.SetSearchSettings(&level);
    }

    static inline fs::path root;
    static inline FeedBackManager* feedback = nullptr;
    static inline plat::RecordingUiService ui;
    static inline plat::UiService* previousUi = nullptr;
    static inline std::unique_ptr<LoadedEngineManager> manager;
    static inline Engine* stockfish = nullptr;
    static inline EngineWrapper* keeper = nullptr;

    ChessEngine64::SearchSettings level;
    EngineWrapper wrapper;
};

TEST_F(StockfishAnalysis, ATimedSearchEndsWithALineAndTheHandleIsGivenBack) {
    level.SetPlies(9);
    wrapper.bookSwitch = true;
    wrapper.lineCount = 3;
    std::unique_ptr<Position> start(CreatePosition(Variant::kClassical));
    {
        WrapperAnalysisEngine engine(wrapper);
        EXPECT_NE(engine.GetName().Len(), 0u);
        const auto began = std::chrono::steady_clock::now();
        const std::vector<EvaluatedVariation> lines = engine.Search(*start, 1, false, 1, nullptr);
        const auto took = std::chrono::steady_clock::now() - began;
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_FALSE(lines.front().moves.empty());
        EXPECT_TRUE(start->IsLegal(lines.front().moves.front())) << "a move of the position";
        EXPECT_NE(lines.front().score.kind, -1);
        // A search of one second uses its second, and its line is the one found by then
        // (the engine is stopped at the end of the second if it still thinks); only a search to
        // a depth can time out.
        EXPECT_GE(took, std::chrono::seconds(1)) << "the search ended before its second";
        EXPECT_FALSE(engine.TimedOut());
        // Several lines, each from another legal move, and a search restricted to a move.
        const std::vector<EvaluatedVariation> several = engine.Search(*start, 6, true, 4, nullptr);
        EXPECT_GE(several.size(), 2u);
        std::set<std::pair<int, int>> firstMoves;
        for (const EvaluatedVariation& found : several) {
            ASSERT_FALSE(found.moves.empty());
            EXPECT_TRUE(start->IsLegal(found.moves.front()));
            firstMoves.insert({found.moves.front().from, found.moves.front().to});
        }
        EXPECT_EQ(firstMoves.size(), several.size()) << "each line starts with its own move";
        const Move d4(MakeSquare(3, 1), MakeSquare(3, 3), 0);
        const std::vector<EvaluatedVariation> only = engine.Search(*start, 6, true, 1, &d4);
        ASSERT_EQ(only.size(), 1u);
        EXPECT_EQ(only.front().moves.front(), d4);
    }
    EXPECT_EQ(wrapper.searchSettings, &level);
    EXPECT_EQ(level.Kind, ChessEngine64::kLevelPlies);
    EXPECT_TRUE(wrapper.bookSwitch);
    EXPECT_EQ(wrapper.lineCount, 3);
}

// The window's engine pane follows the analysis: on every run (a second one on the same handle
// too) the lines of each searched position reach it as the engine finds them.
TEST_F(StockfishAnalysis, ThePaneHearsTheLinesOfEveryRunAsTheyCome) {
    struct Pane : ChessEngine64::EngineProgressListener {
        void LinesChanged(EngineWrapper& engine) override {
            EvaluatedVariation line;
            if (engine.GetMainLine(line) && !line.moves.empty())
                firstMoves.push_back(line.moves.front());
        }
        std::vector<Move> firstMoves;
    } pane;
    wrapper.SetLinesLink(&pane);
    std::unique_ptr<Position> start(CreatePosition(Variant::kClassical));
    std::unique_ptr<Position> afterE4(start->Clone());
    const Move e4(MakeSquare(4, 1), MakeSquare(4, 3), 0);
    afterE4->DoMove(e4);
    for (int run = 0; run < 2; ++run) {
        WrapperAnalysisEngine engine(wrapper);
        for (const Position* position : {start.get(), afterE4.get()}) {
            pane.firstMoves.clear();
            ASSERT_FALSE(engine.Search(*position, 8, true, 1, nullptr).empty()) << run;
            ASSERT_FALSE(pane.firstMoves.empty()) << "run " << run << ": the pane heard nothing";
            for (const Move& move : pane.firstMoves)
                EXPECT_TRUE(position->IsLegal(move))
                    << "run " << run << ": a line of another position";
        }
    }
    EXPECT_EQ(wrapper.GetLinesLink(), &pane);
}

} // namespace

namespace {

// 1. g4, a weak first move, gets the engine's better line; the whole run is timed.
TEST_F(StockfishAnalysis, AWeakFirstMoveGetsTheBetterLine) {
    RZGame game;
    GameCursor cursor(&game);
    std::unique_ptr<Position> start(CreatePosition(Variant::kClassical));
    cursor.SetStartPosition(*start);
    MoveLine line;
    MoveParser parser;
    parser.ParseLine("g4 e5", *start, line);
    game.body.mainLine.MoveFrom(line, 0);
    cursor.GotoStart();
    AnalysisRunSettings settings;
    settings.PlyDepth = 1;
    {
        WrapperAnalysisEngine engine(wrapper);
        ASSERT_TRUE(RunFullAnalysis(engine, cursor, settings, SString(), nullptr));
    }
    cursor.GotoStart();
    EXPECT_GE(cursor.GetVariationCount(0), 1) << "the better first move";
    EXPECT_EQ(cursor.GetLineLength(), 2) << "the main line stays";
    EXPECT_NE(game.header.annotator.GetName().Len(), 0u);

    // pgn-extract reads the exported game back without complaint, main line unchanged.
    if (!fs::exists(kPgnExtract))
        return;
    FilePgn file;
    std::string text;
    ASSERT_EQ(file.WriteGameToText(game, text), 0);
    const fs::path exported = root / "analysed.pgn";
    const fs::path reread = root / "reread.pgn";
    const fs::path log = root / "pgn-extract.log";
    std::ofstream(exported) << text;
    const std::string command = std::string(kPgnExtract) + " -s -o " + reread.string() + " -l " +
                                log.string() + " " + exported.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream complaints(log);
    const std::string logged((std::istreambuf_iterator<char>(complaints)),
                             std::istreambuf_iterator<char>());
    EXPECT_EQ(logged.find("rror"), std::string::npos) << logged;
    std::ifstream back(reread);
    const std::string again((std::istreambuf_iterator<char>(back)),
                            std::istreambuf_iterator<char>());
    // The main line g4 e5; the engine's move as a variation. How bad g4 is judged to be (its
    // symbol) depends on how deep the one-second search gets on a loaded machine.
    const std::size_t main = again.find("1. g4");
    const std::size_t better = again.find("(1. ");
    const std::size_t reply = again.find(") 1... e5");
    EXPECT_NE(main, std::string::npos) << again;
    EXPECT_NE(better, std::string::npos) << again;
    EXPECT_NE(reply, std::string::npos) << again;
    EXPECT_LT(main, better) << again;
}

} // namespace
