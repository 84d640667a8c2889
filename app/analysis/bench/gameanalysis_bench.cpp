// The program's own cost of a full game analysis with stockfish at one second per move: the
// wall time of the run beside the search time the run asked of the engine (the seconds of
// every search it started). The benchmark's time is the wall time; the counters give the asked
// search time and the overhead as a share of it (goal: at most 5 %). The game is kept short,
// for the analysis's fixed minimum times (its quick searches of three seconds and more) make a
// long game take many minutes at one second per move.
#include "app/analysis/analysisengine.h"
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
#include "platform/system/uiservice.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr const char* kStockfish = "/usr/games/stockfish";
// The analysed game: a weak first move and its answer.
constexpr const char* kGame = "g4 e5";

// Counts the seconds of every timed search passed on to the engine.
class AskedTime : public AnalysisEngine {
public:
    explicit AskedTime(AnalysisEngine& engine) : engine_(engine) {}
    std::vector<EvaluatedVariation> Search(const Position& position, int value, bool depth,
                                           int lines, const Move* only) override {
        if (!depth)
            askedSeconds += value;
        return engine_.Search(position, value, depth, lines, only);
    }
    void Stop() override { engine_.Stop(); }
    int GetSearchDepth() const override { return engine_.GetSearchDepth(); }
    SString GetName() const override { return engine_.GetName(); }
    bool IsBookPosition(const Position& position) override {
        return engine_.IsBookPosition(position);
    }
    long askedSeconds = 0;

private:
    AnalysisEngine& engine_;
};

void BM_FullAnalysisOverhead(benchmark::State& state) {
    if (!fs::exists(kStockfish)) {
        state.SkipWithError("stockfish is not installed");
        return;
    }
    const fs::path root = fs::temp_directory_path() / ("ardenix-bench-" + std::to_string(getpid()));
    fs::create_directories(root);
    FeedBackManager feedback;
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    LoadedEngineManager::Folders folders;
    for (SString* folder : {&folders.userEngine, &folders.commonEngine, &folders.programEngine,
                            &folders.userUci, &folders.commonUci, &folders.programUci})
        *folder = SString((root / "folders").c_str());
    LoadedEngineManager manager(folders);
    manager.uciTimeouts.uciOk = 60000;
    const fs::path descriptor = root / "Stockfish.uci";
    std::ofstream(descriptor) << "[ENGINE]\nName=Stockfish\nFilename=" << kStockfish
                              << "\n[OPTIONS]\nThreads=1\n";
    std::int32_t status = -1;
    const int index = manager.LoadUciEngine(SString(), SString(descriptor.c_str()), status, 16384);
    {
        ChessEngine64::SearchSettings level;
        ChessEngine64::EngineWrapper wrapper;
        wrapper.SetEngine(index >= 0 ? manager.GetEngine(index) : nullptr);
        wrapper.SetSearchSettings(&level);
        double asked = 0;
        double wall = 0;
        for (auto _ : state) {
            RZGame game;
            GameCursor cursor(&game);
            std::unique_ptr<Position> start(CreatePosition(Variant::kClassical));
            cursor.SetStartPosition(*start);
            MoveLine line;
            MoveParser parser;
            parser.ParseLine(kGame, *start, line);
            game.body.mainLine.MoveFrom(line, 0);
            AnalysisRunSettings settings;
            settings.PlyDepth = 1;
            WrapperAnalysisEngine engine(wrapper);
            AskedTime counted(engine);
            const auto began = std::chrono::steady_clock::now();
            RunFullAnalysis(counted, cursor, settings, SString(), nullptr);
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            asked += static_cast<double>(counted.askedSeconds);
        }
        state.counters["asked_s"] = asked / static_cast<double>(state.iterations());
        state.counters["wall_s"] = wall / static_cast<double>(state.iterations());
        state.counters["overhead_pct"] = asked > 0 ? 100.0 * (wall - asked) / asked : 0;
    }
    plat::SetUiService(previous);
    fs::remove_all(root);
}

BENCHMARK(BM_FullAnalysisOverhead)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
