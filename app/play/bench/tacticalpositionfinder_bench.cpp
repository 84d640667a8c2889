// The tactical training's search for its next position, in each of its three modes, over a
// native training database of the 5,000 gnuchess book games and the mate-in-2 and mate-in-3
// puzzles (set up from a position, so never used), beside a bare replay of the same games
// through GameCursor in the same run. The goal: each mode's pass over the database within
// three times the replay's.
#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/db/database/rzgdatabase.h"
#include "app/pgn/filepgn.h"
#include "app/play/tacticalpositionfinder.h"
#include "common/testing/testfolders.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

const char* const kSources[] = {"gnuchess-book_book_1.02_first5000.pgn", "pychess_mate_in_2.pgn",
                                "pychess_mate_in_3.pgn"};

// Made again by every run.
std::filesystem::path BenchFolder() {
    return std::filesystem::temp_directory_path() / "ardenix-tactical-bench";
}

// The training database, made once from the repository's games.
RzgDatabase& TrainingDatabase() {
    static RzgDatabase* database = [] {
        std::filesystem::remove_all(BenchFolder());
        std::filesystem::create_directories(BenchFolder());
        auto* made = new RzgDatabase(SString((BenchFolder() / "Training.rzh").string().c_str()),
                                     true, false);
        for (const char* name : kSources) {
            std::ifstream in(
                ardenix_testing::SourcePath((std::string("testdata/pgn/") + name).c_str()),
                std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            FilePgn file;
            file.OpenText(text.str());
            for (int n = 1; n <= file.GetGameCount(); ++n) {
                RZGame game;
                if (file.ReadGame(n, game) == 0)
                    made->AppendGame(&game);
            }
        }
        return made;
    }();
    return *database;
}

// One pass of the mode over the database: positions are asked for from game 1 until the game
// found comes round to the start again.
void BM_TacticalNextPosition(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    RzgDatabase& database = TrainingDatabase();
    RandomGenerator random(2026);
    TacticalPositionFinder finder(database, &random);
    int found = 0;
    for (auto _ : state) {
        int next = 1;
        int previous = 0;
        TacticalPositionFinder::Result result;
        while (finder.FindNextPosition(mode, next, result) && result.game > previous) {
            previous = result.game;
            ++found;
        }
    }
    state.counters["positions"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * database.GetGameCount());
}
BENCHMARK(BM_TacticalNextPosition)
    ->ArgName("mode")
    ->Arg(TacticalTargets::kAttack)
    ->Arg(TacticalTargets::kCheck)
    ->Arg(TacticalTargets::kDefence)
    ->Unit(benchmark::kMillisecond);

// Every game of the database loaded and played through to its end.
void BM_ReplayTrainingGames(benchmark::State& state) {
    RzgDatabase& database = TrainingDatabase();
    const int count = database.GetGameCount();
    for (auto _ : state) {
        int plies = 0;
        for (int n = 1; n <= count; ++n) {
            RZGame game;
            if (database.LoadGame(n, &game, 0) != 0)
                continue;
            GameCursor cursor(&game);
            const int end = cursor.GetLineLength();
            while (cursor.GetPly() < end)
                cursor.Forward();
            plies += end;
        }
        benchmark::DoNotOptimize(plies);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ReplayTrainingGames)->Unit(benchmark::kMillisecond);

} // namespace
