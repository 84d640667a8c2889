// Classifying 100,000 generated games into the supplied openings key: games per second of one
// classification run from the first game (the key loaded, cleared, filled and written back).
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/keyfiles.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kClassifiedGames = 100000;
// Distinct move trees; the games take them in turn.
constexpr int kOpeningBodies = 500;
// Known opening lines (as coordinates) that most generated games begin with, so that the
// games reach the key at several depths; the rest start at random.
constexpr std::array<const char*, 6> kOpeningLines{
    "e2e4 c7c5 g1f3 d7d6 d2d4 c5d4 f3d4 g8f6 b1c3 a7a6",
    "d2d4 g8f6 c2c4 e7e6 b1c3 f8b4",
    "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1",
    "e2e4 c7c6 d2d4 d7d5 e4e5 c8f5",
    "d2d4 d7d5 c2c4 e7e6 b1c3 g8f6 c1g5",
    "c2c4 e7e5 b1c3 g8f6",
};

std::filesystem::path ClassifyBenchDir() {
    return std::filesystem::temp_directory_path() / "ardenix_keyclassify_bench";
}

// Plays the move from-to when it is legal; false otherwise.
bool PlayCoordinates(Position& position, MoveLine& line, int from, int to) {
    std::unique_ptr<MoveList> list(position.NewMoveList(true, true));
    for (int i = 0; list && i < list->GetCount(); ++i) {
        const CompactMove& move = list->At(i);
        if (move.from != from || move.to != to)
            continue;
        MoveNode node;
        node.from = move.from;
        node.to = move.to;
        node.special = move.special;
        node.promotion = move.promotion;
        Position::CompleteMove(position, node);
        position.DoMove(node);
        line.Append(node);
        return true;
    }
    return false;
}

// Plays a random legal move; false when there is none.
bool PlayRandom(Position& position, MoveLine& line, std::mt19937& random) {
    std::unique_ptr<MoveList> list(position.NewMoveList(true, true));
    if (!list || list->GetCount() == 0)
        return false;
    const CompactMove& move = list->At(static_cast<int>(random() % list->GetCount()));
    return PlayCoordinates(position, line, move.from, move.to);
}

RZGame MakeClassifiedBody(int i, std::mt19937& random) {
    RZGame game;
    game.body.ResetToVariant(0);
    std::unique_ptr<Position> position(game.body.setup.position->Clone());
    if (i % 5 != 0) {
        const char* text = kOpeningLines[static_cast<std::size_t>(i) % kOpeningLines.size()];
        // Each body follows its line for a different number of moves.
        const int moves = 1 + i % 10;
        for (int m = 0; m < moves && text[0] != 0; ++m, text += text[4] ? 5 : 4)
            PlayCoordinates(*position, game.body.mainLine, (text[0] - 'a') * 8 + (text[1] - '1'),
                            (text[2] - 'a') * 8 + (text[3] - '1'));
    }
    for (int ply = game.body.mainLine.count; ply < 40; ++ply)
        if (!PlayRandom(*position, game.body.mainLine, random))
            break;
    return game;
}

void ClassifyIntoSuppliedKey100k(benchmark::State& state) {
    std::filesystem::remove_all(ClassifyBenchDir());
    std::filesystem::create_directories(ClassifyBenchDir());
    const SString path((ClassifyBenchDir() / "bench.rzh").string().c_str());
    {
        std::mt19937 random(5);
        std::vector<RZGame> bodies;
        for (int i = 0; i < kOpeningBodies; ++i)
            bodies.push_back(MakeClassifiedBody(i, random));
        RzgDatabase db(path, true, false);
        db.BeginUpdate(nullptr, kClassifiedGames);
        db.SetDeferredWrite(true);
        for (int i = 0; i < kClassifiedGames; ++i) {
            RZGame game = bodies[static_cast<std::size_t>(i % kOpeningBodies)];
            if (db.AppendGame(&game) != 0)
                state.SkipWithError("append failed");
        }
        db.EndUpdate();
    }
    if (!CopyKeyFiles(path, "Small.cko", 4, 0))
        state.SkipWithError("the supplied key is missing");
    for (auto _ : state) {
        RzgDatabase db(path, false, false);
        KeyFiles keys(&db);
        const auto start = std::chrono::steady_clock::now();
        if (!keys.ClassifyFrom(1))
            state.SkipWithError("classification failed");
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["games_per_s"] = kClassifiedGames / seconds;
    }
    std::filesystem::remove_all(ClassifyBenchDir());
}

} // namespace

BENCHMARK(ClassifyIntoSuppliedKey100k)->Iterations(1)->Unit(benchmark::kSecond);
