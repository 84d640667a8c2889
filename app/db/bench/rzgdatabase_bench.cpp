// A native database of 100,000 generated games: appends per second, headers read per second in
// order and at random, full games loaded per second; and appends one at a time outside a batch,
// each of which writes its library entries before the header that names them.
#include "app/db/database/rzgdatabase.h"

#include "app/chess/moveannoblock.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/rzplayer.h"
#include "app/chess/rztournament.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kDatabaseGames = 100000;
// Distinct move trees; every game takes one of them with a header of its own.
constexpr int kBodies = 400;
// Fewer than the games in the database, as each load brings in the moves as well as the header.
constexpr int kGameLoads = 20000;
// Appends outside a batch: each one writes through to every member it touches.
constexpr int kSingleAppends = 10000;

std::filesystem::path BenchDir() {
    return std::filesystem::temp_directory_path() / "ardenix_rzgdatabase_bench";
}

SString BenchPath() {
    return SString((BenchDir() / "bench.rzh").string().c_str());
}

// Plays up to `length` random legal moves on `position`, which is left standing after the last
// one, and appends them to `line`. `depth` is the number of variation levels still allowed; each
// recursion passes one less, which ends it.
void FillLine(MoveLine& line, Position& position, std::mt19937& random, int length, int depth) {
    for (int i = 0; i < length; ++i) {
        std::unique_ptr<MoveList> list(position.NewMoveList(true, true));
        if (!list || list->GetCount() == 0)
            return;
        const CompactMove& move = list->At(static_cast<int>(random() % list->GetCount()));
        MoveNode node;
        node.from = move.from;
        node.to = move.to;
        node.special = move.special;
        node.promotion = move.promotion;
        Position::CompleteMove(position, node);
        // Hits i = 4, 13, 22 and so on. The variations below have four moves, i = 0 to 3, so they
        // carry no comments.
        if (i % 9 == 4)
            node.GetAnnotations()->SetText(SString("a comment"), 0, 7);
        if (depth > 0 && i % 11 == 5) {
            // Cloned before DoMove, so the variation starts from the position in which the main
            // move is played and stands as an alternative to it. The clone also keeps the
            // variation's moves from disturbing the main line.
            std::unique_ptr<Position> branch(position.Clone());
            MoveLine variation;
            FillLine(variation, *branch, random, 4, depth - 1);
            if (variation.count > 0)
                node.AddVariation(variation);
        }
        // Comes after everything that needs the position before the move: CompleteMove and the
        // clone for the variation.
        position.DoMove(node);
        line.Append(node);
    }
}

std::vector<RZGame> MakeBodies() {
    std::vector<RZGame> bodies(kBodies);
    // One generator runs through all bodies, so a change to one body's length changes the moves of
    // all that follow. The fixed seed keeps the set the same from run to run.
    std::mt19937 random(7);
    for (int i = 0; i < kBodies; ++i) {
        RZGame& game = bodies[static_cast<std::size_t>(i)];
        game.body.ResetToVariant(0);
        std::unique_ptr<Position> position(game.body.setup.position->Clone());
        // Main lines of at most 30 to 99 moves, with one level of variations.
        FillLine(game.body.mainLine, *position, random, 30 + i % 70, 1);
    }
    return bodies;
}

// Gives game i a header that depends on i alone, with names that repeat, so the database meets
// both new and known players and tournaments.
void GiveHeader(RZGame& game, int i) {
    GameHeader& header = game.header;
    // The endings "A" and "B" keep the two sides apart: 5000 names each, 10000 together. Game 0 is
    // "Player0, A" against "Player3, B". As 7 and 5000 share no factor, black also runs through
    // all 5000 numbers.
    header.whitePlayer = RZPlayer(SString(("Player" + std::to_string(i % 5000) + ", A").c_str()));
    header.blackPlayer =
        RZPlayer(SString(("Player" + std::to_string((i * 7 + 3) % 5000) + ", B").c_str()));
    // 800 names and the years 1950 to 2019 turn at different lengths, so a pair of name and year
    // repeats only after 5600 games.
    header.tournament =
        RZTournament(SString(("Event " + std::to_string(i % 800)).c_str()), 1950 + i % 70);
    header.SetResult(i % 3);
    header.SetWhiteElo(static_cast<std::uint16_t>(1800 + i % 900));
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void NativeDatabase100k(benchmark::State& state) {
    // Made once, outside the measured loop; the benchmarks copy from it and leave it unchanged.
    const std::vector<RZGame> bodies = MakeBodies();
    for (auto _ : state) {
        std::filesystem::remove_all(BenchDir());
        std::filesystem::create_directories(BenchDir());
        auto start = std::chrono::steady_clock::now();
        {
            // The block ends before the rate is taken, so the time for closing the database counts
            // as part of the appends.
            RzgDatabase db(BenchPath(), true, false);
            db.BeginUpdate(nullptr, kDatabaseGames);
            db.SetDeferredWrite(true);
            for (int i = 0; i < kDatabaseGames; ++i) {
                // A copy, because GiveHeader changes the game and the body serves again 400 games
                // later. The cost of copying is part of the append rate.
                RZGame game = bodies[static_cast<std::size_t>(i % kBodies)];
                GiveHeader(game, i);
                if (db.AppendGame(&game) != 0)
                    state.SkipWithError("append failed");
            }
            db.EndUpdate();
        }
        state.counters["appends_per_s"] = kDatabaseGames / SecondsSince(start);

        // Opened again from the files just written, so the reads start with a new database object
        // and not the one that did the appending.
        RzgDatabase db(BenchPath(), false, false);
        GameHeader header;
        start = std::chrono::steady_clock::now();
        for (int n = 1; n <= kDatabaseGames; ++n)
            benchmark::DoNotOptimize(db.ReadHeader(n, &header));
        state.counters["headers_in_order_per_s"] = kDatabaseGames / SecondsSince(start);

        // Shared by the random header reads and the game loads, so the loads go on in the sequence
        // where the header reads stopped. The fixed seed repeats both.
        std::mt19937 random(11);
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kDatabaseGames; ++i)
            benchmark::DoNotOptimize(
                db.ReadHeader(1 + static_cast<int>(random() % kDatabaseGames), &header));
        state.counters["headers_random_per_s"] = kDatabaseGames / SecondsSince(start);

        start = std::chrono::steady_clock::now();
        // The same walk as the ReadHeader loop above, so the two rates compare the two calls
        // directly.
        for (int n = 1; n <= kDatabaseGames; ++n)
            benchmark::DoNotOptimize(db.LoadHeader(n, &header));
        state.counters["loadheaders_in_order_per_s"] = kDatabaseGames / SecondsSince(start);

        RZGame game;
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kGameLoads; ++i)
            benchmark::DoNotOptimize(
                db.LoadGame(1 + static_cast<int>(random() % kDatabaseGames), &game, 0));
        state.counters["games_loaded_random_per_s"] = kGameLoads / SecondsSince(start);
    }
    // The reading database was destroyed at the end of its iteration, so none of its files is
    // still open here.
    std::filesystem::remove_all(BenchDir());
}

void NativeDatabaseSingleAppends(benchmark::State& state) {
    const std::vector<RZGame> bodies = MakeBodies();
    for (auto _ : state) {
        std::filesystem::remove_all(BenchDir());
        std::filesystem::create_directories(BenchDir());
        const auto start = std::chrono::steady_clock::now();
        {
            // No BeginUpdate or SetDeferredWrite here: that is the difference from the batch in
            // the benchmark above. Closing the database counts in the time here too, which keeps
            // the two append rates comparable.
            RzgDatabase db(BenchPath(), true, false);
            for (int i = 0; i < kSingleAppends; ++i) {
                RZGame game = bodies[static_cast<std::size_t>(i % kBodies)];
                GiveHeader(game, i);
                if (db.AppendGame(&game) != 0)
                    state.SkipWithError("append failed");
            }
        }
        state.counters["appends_per_s"] = kSingleAppends / SecondsSince(start);
    }
    std::filesystem::remove_all(BenchDir());
}

} // namespace

// A single iteration builds and reads the whole database, and the counters keep the values of the
// last iteration only.
BENCHMARK(NativeDatabase100k)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(NativeDatabaseSingleAppends)->Iterations(1)->Unit(benchmark::kSecond);
