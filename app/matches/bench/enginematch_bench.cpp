// The engine match against the plainest way of letting two engines play: stockfish against
// stockfish at "go nodes 1000", once through the engine match on the play kernel (engine
// wrappers, game-end rules, storing every game) and once through a bare python3 script that
// speaks UCI to two engine processes. The match ends drawn games by the rules, the script only
// at the ply limit, so the two are compared by their wall time per ply (counter ms_per_ply).
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzgdatabase.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/matches/enginegamerunner.h"
#include "app/matches/enginematch.h"
#include "app/play/playgamekernel.h"
#include "common/testing/testfolders.h"
#include "platform/system/uiservice.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using ChessEngine64::EngineWrapper;

// Both benchmarks check for this path first and skip with an error when it is missing, so a
// machine without the engine reports a reason instead of a time.
constexpr const char* kStockfish = "/usr/games/stockfish";
constexpr int kNodes = 1000;
constexpr int kMaxPlies = 200;

// A scratch folder removed at the end.
struct ScratchFolder {
    ScratchFolder()
        : path(fs::temp_directory_path() / ("ardenix-match-bench-" + std::to_string(std::rand()))) {
        fs::create_directories(path);
    }
    // Takes the databases and engine descriptions with it. Locals declared after the folder are
    // destroyed before it, so they are gone by the time their files are.
    ~ScratchFolder() { fs::remove_all(path); }
    fs::path path;
};

// Loads stockfish into the wrapper through a description file in the folder.
bool LoadStockfish(LoadedEngineManager& engines, const fs::path& folder, const char* name,
                   EngineWrapper& wrapper) {
    const fs::path descriptor = folder / (std::string(name) + ".uci");
    // The stream is a temporary that ends with this statement, so the text is flushed and the file
    // closed before LoadUciEngine reads it. A named stream that is still open could leave the file
    // empty at that point.
    std::ofstream(descriptor) << "[ENGINE]\nName=" << name << "\nFilename=" << kStockfish
                              << "\n[OPTIONS]\nThreads=1\n";
    std::int32_t status = -1;
    const int index =
        engines.LoadUciEngine(SString(), SString(descriptor.c_str()), status, 16 * 1024);
    // Only the index decides: a negative one means no engine, and the wrapper is left as it was.
    if (index < 0)
        return false;
    wrapper.SetEngine(engines.GetEngine(index));
    return true;
}

// Loads the two engines once, plays the whole match in the timed loop and then counts the plies
// from the stored games. The range argument is the number of games.
void EngineMatchGames(benchmark::State& state) {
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
        // The inner block makes the kernel, the engines and the feedback manager end before the
        // message manager and the UI service are taken away below.
        FeedBackManager feedback;
        ScratchFolder scratch;
        LoadedEngineManager::Folders folders;
        // All six search folders point at the scratch folder, so the manager is given none of the
        // machine's own engine folders.
        for (SString* folder : {&folders.userEngine, &folders.commonEngine, &folders.programEngine,
                                &folders.userUci, &folders.commonUci, &folders.programUci})
            *folder = SString(scratch.path.c_str());
        LoadedEngineManager engines(folders);
        engines.uciTimeouts.uciOk = 60000;
        EngineWrapper a;
        EngineWrapper b;
        GameKernelWinLink link;
        ManualClockTickSource ticks;
        GameDocument::PlayGameKernel kernel(new RZGame, true, &link, ticks);
        if (!LoadStockfish(engines, scratch.path, "StockfishA", a) ||
            !LoadStockfish(engines, scratch.path, "StockfishB", b)) {
            // No return here: the wrappers and the installed services still have to be released
            // below.
            state.SkipWithError("stockfish did not load");
        } else {
            for (auto _ : state) {
                RzgDatabase database(SString((scratch.path / "EngMatch.rzh").c_str()), true, false);
                EngineGameRunner runner(kernel);
                EngineMatch match(kernel, runner, a, b);
                match.SetPlayers(SString("Stockfish A"), 0, SString("Stockfish B"), 0);
                match.SetGameCount(static_cast<int>(state.range(0)));
                match.SetMaximumMoves(kMaxPlies);
                match.fixedNodes = true;
                match.nodes[0] = match.nodes[1] = kNodes;
                // The clock starts after the database and the match are set up and stops before
                // the games are read back, so ms_per_ply covers the playing alone. The time the
                // benchmark library reports covers the whole pass.
                const auto start = std::chrono::steady_clock::now();
                match.PlayGames(database);
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                long plies = 0;
                // Games are numbered from 1. A game that fails to load adds no plies but still
                // counts in "games".
                for (int n = 1; n <= database.GetGameCount(); ++n) {
                    RZGame game;
                    if (database.LoadGame(n, &game, 0) == 0)
                        plies += game.body.mainLine.GetCount();
                }
                state.counters["games"] = database.GetGameCount();
                state.counters["plies"] = static_cast<double>(plies);
                // For example, 8000 plies in 40 seconds give 1000 * 40 / 8000 = 5 ms. Without
                // plies the counter is 0 rather than a division by zero.
                state.counters["ms_per_ply"] = plies > 0 ? 1000.0 * seconds / plies : 0.0;
            }
        }
        for (EngineWrapper* wrapper : {&a, &b}) {
            wrapper->Stop();
            wrapper->SetEngine(nullptr);
        }
    }
    plat::SetUiService(previousUi);
    SetProgramMessageManager(nullptr);
}
BENCHMARK(EngineMatchGames)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);

void PythonUciGames(benchmark::State& state) {
    if (!fs::exists(kStockfish)) {
        state.SkipWithError("missing engine /usr/games/stockfish (package stockfish)");
        return;
    }
    ScratchFolder scratch;
    const fs::path result = scratch.path / "plies.txt";
    // The script takes its arguments by position: engine, games, nodes, plies, result file, here
    // "100 1000 200" for the three numbers. The quotes keep paths with spaces in one piece.
    const std::string command = std::string("python3 '") + ARDENIX_UCI_MATCH_SCRIPT + "' " +
                                kStockfish + " " + std::to_string(state.range(0)) + " " +
                                std::to_string(kNodes) + " " + std::to_string(kMaxPlies) + " '" +
                                result.string() + "'";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The measured time includes starting the shell and the interpreter. A non-zero exit ends
        // the benchmark before a result is read.
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the UCI script failed");
            return;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        long plies = 0;
        // If the file is missing or holds no number, plies is 0 and so is ms_per_ply.
        std::ifstream(result) >> plies;
        state.counters["plies"] = static_cast<double>(plies);
        state.counters["ms_per_ply"] = plies > 0 ? 1000.0 * seconds / plies : 0.0;
    }
}
// Same argument and iteration count as EngineMatchGames, so that both ways play the same number of
// games.
BENCHMARK(PythonUciGames)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
