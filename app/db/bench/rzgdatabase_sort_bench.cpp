// The sorted order of a native database of 100,000 games that differ only by their players,
// so that every comparison reaches the players' sort ranks.
#include "app/db/database/rzgdatabase.h"

#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/chess/rzplayer.h"
#include "app/chess/rztournament.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kSortGames = 100000;
// Both multipliers used below are coprime to 2000, so each colour runs through all 2000 names
// before repeating. Games i and i + 2000 therefore get the same pairing, which gives 50 equal
// games per pairing.
constexpr int kPlayers = 2000;

// A database of kSortGames games in one tournament, round and date, made once per run.
RzgDatabase& PlayerDatabase() {
    static const std::filesystem::path folder = [] {
        const auto path = std::filesystem::temp_directory_path() / "ardenix_sort_bench";
        // A folder left by an earlier run is removed first, so the database starts in an empty
        // one.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path;
    }();
    static std::unique_ptr<RzgDatabase> database = [] {
        auto db =
            std::make_unique<RzgDatabase>(SString((folder / "players.rzh").c_str()), true, false);
        for (int i = 0; i < kSortGames; ++i) {
            RZGame game;
            GameHeader& header = game.header;
            const std::string white =
                "Player" + std::to_string((std::int64_t(i) * 7919) % kPlayers) + ", A";
            // The product needs 64 bits: it reaches 99999 * 104729, about 10.5 billion. Game 1
            // gets (104729 + 13) % 2000 = 742 here and 7919 % 2000 = 1919 as white.
            const std::string black =
                "Player" + std::to_string((std::int64_t(i) * 104729 + 13) % kPlayers) + ", B";
            header.whitePlayer = RZPlayer(SString(white.c_str()));
            header.blackPlayer = RZPlayer(SString(black.c_str()));
            header.tournament = RZTournament(SString("Championship"), 2020);
            header.SetDate(2020 << 9);
            header.SetRound(1);
            db->AppendGame(&game);
        }
        return db;
    }();
    return *database;
}

void SortByPlayer(benchmark::State& state) {
    // Fetched before the loop, so building the games on the first call isn't timed.
    RzgDatabase& db = PlayerDatabase();
    for (auto _ : state) {
        int count = 0;
        // Takes ownership of the returned array, so each pass frees its order before the next one
        // sorts.
        std::unique_ptr<std::int32_t[]> order(db.GetSortedOrder(0, &count));
        benchmark::DoNotOptimize(order.get());
        if (count != kSortGames)
            state.SkipWithError("not every game was sorted");
    }
    state.SetItemsProcessed(state.iterations() * kSortGames);
}
BENCHMARK(SortByPlayer)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
