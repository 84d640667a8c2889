// Monte Carlo play with stockfish at depth 5 on one and on two workers, each worker a thread
// with an engine process of its own: the same number of games from the start lines of the
// start position, reported as games per minute (counter games_per_minute) and as the engines'
// moves per minute (counter moves_per_minute, each side's move counted, the start lines not).
// On two cores two workers should reach at least 1.8 times the figures of one. Both runs build
// the start-line tree first and play by the same rules; one worker plays on the loaded engine,
// two start engine processes of their own (side by side), which on a busy machine takes
// seconds. Every engine that plays has the same settings: one thread and the same modest hash
// (the window's engine is loaded with the workers' count times it, which the run shares out
// among its engine processes). The same figures from the first finished game to the last
// (counters playing_games_per_minute and playing_moves_per_minute) leave that start out: a run
// plays for minutes or hours after it.
#include "app/autoplay/montecarlo.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzgdatabase.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/play/playgamekernel.h"
#include "common/testing/testfolders.h"
#include "platform/system/uiservice.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ChessEngine64::EngineWrapper;

constexpr const char* kStockfish = "/usr/games/stockfish";
constexpr int kDepth = 5;
constexpr int kGames = 240;
// Moves of each side: at most 40 plies a game.
constexpr int kMoveLimit = 20;
// The hash of each engine that plays.
constexpr std::int64_t kHashPerEngineKB = 8 * 1024;

// Notes when each finished game reaches the run's book (user-interface thread).
class FinishedGames : public GameKernelWinLink {
public:
    void UpdateBookPane(const Move* /*move*/) override {
        times.push_back(std::chrono::steady_clock::now());
    }
    std::vector<std::chrono::steady_clock::time_point> times;
};

struct ScratchFolder {
    ScratchFolder()
        : path(fs::temp_directory_path() /
               ("ardenix-montecarlo-bench-" + std::to_string(std::rand()))) {
        fs::create_directories(path);
    }
    ~ScratchFolder() { fs::remove_all(path); }
    fs::path path;
};

void MonteCarloGames(benchmark::State& state) {
    if (!fs::exists(kStockfish)) {
        state.SkipWithError("missing engine /usr/games/stockfish (package stockfish)");
        return;
    }
    setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
    ProgramMessageManager messages{0};
    SetProgramMessageManager(&messages);
    plat::RecordingUiService ui;
    plat::UiService* previousUi = plat::SetUiService(&ui);
    {
        FeedBackManager feedback;
        ScratchFolder scratch;
        LoadedEngineManager::Folders folders;
        for (SString* folder : {&folders.userEngine, &folders.commonEngine, &folders.programEngine,
                                &folders.userUci, &folders.commonUci, &folders.programUci})
            *folder = SString(scratch.path.c_str());
        LoadedEngineManager engines(folders);
        engines.uciTimeouts.uciOk = 60000;
        const fs::path descriptor = scratch.path / "Stockfish.uci";
        std::ofstream(descriptor) << "[ENGINE]\nName=Stockfish\nFilename=" << kStockfish
                                  << "\n[OPTIONS]\nThreads=1\n";
        EngineWrapper wrapper;
        std::int32_t status = -1;
        const int index = engines.LoadUciEngine(SString(), SString(descriptor.c_str()), status,
                                                kHashPerEngineKB * state.range(0));
        FinishedGames link;
        ManualClockTickSource ticks;
        GameDocument::PlayGameKernel kernel(new RZGame, true, &link, ticks);
        if (index < 0) {
            state.SkipWithError("stockfish did not load");
        } else {
            wrapper.SetEngine(engines.GetEngine(index));
            for (auto _ : state) {
                RzgDatabase database(SString((scratch.path / "MonteCarlo.rzh").c_str()), true,
                                     false);
                link.times.clear();
                MonteCarlo run(kernel, &wrapper);
                run.GetSettings().parallel = static_cast<std::int32_t>(state.range(0));
                run.GetSettings().depth = kDepth;
                run.GetSettings().moves = kMoveLimit;
                run.SetGameLimit(kGames);
                const auto start = std::chrono::steady_clock::now();
                run.Run(&database);
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                const int games = run.GetWhiteWins() + run.GetDraws() + run.GetBlackWins();
                const double moves = static_cast<double>(run.GetPliesPlayed());
                state.counters["games"] = games;
                state.counters["moves"] = moves;
                state.counters["moves_per_minute"] = seconds > 0 ? 60.0 * moves / seconds : 0.0;
                state.counters["games_per_minute"] = seconds > 0 ? 60.0 * games / seconds : 0.0;
                if (link.times.size() >= 2 && games > 0) {
                    const double playing =
                        std::chrono::duration<double>(link.times.back() - link.times.front())
                            .count();
                    const double after = static_cast<double>(link.times.size() - 1);
                    state.counters["playing_games_per_minute"] = 60.0 * after / playing;
                    state.counters["playing_moves_per_minute"] =
                        60.0 * after * (moves / games) / playing;
                }
            }
        }
        wrapper.Stop();
        wrapper.SetEngine(nullptr);
    }
    plat::SetUiService(previousUi);
    SetProgramMessageManager(nullptr);
}
BENCHMARK(MonteCarloGames)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
