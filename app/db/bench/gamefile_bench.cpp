// Appending 100,000 generated games (header record, game record, annotation block for every
// fourth game) and reading them back, header and game, in random order.
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/db/members/filerza.h"
#include "app/db/members/filerzg.h"
#include "app/db/members/filerzh.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr std::uint32_t kGames = 100000;
// Being a multiple of four, this keeps the share of annotated games exact: game i takes template i
// % 64, which is annotated when i % 4 is 0, so 25000 of the 100000 games carry annotations.
constexpr std::uint32_t kTemplates = 64;

// Deletes the whole directory first, so it must run before any of the files is opened; each pass
// then starts with empty files.
SString BenchBase() {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "ardenix_gamefile_bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return SString((dir / "bench.rzh").string().c_str());
}

// A game of up to 80 plies of pseudo-random legal moves; annotated games get a comment on
// every fifth move and a symbol on every seventh.
RZGame Generated(std::uint32_t seed, bool annotated) {
    RZGame game;
    game.header.record.InitGame();
    std::mt19937 random(seed);
    std::unique_ptr<Position> position(game.body.setup.position->Clone());
    // Gives 40 to 80 plies; a game ends earlier when no legal move is left.
    const int plies = 40 + static_cast<int>(random() % 41);
    for (int i = 0; i < plies; ++i) {
        std::unique_ptr<MoveList> list(position->NewMoveList(true, true));
        if (!list || list->GetCount() == 0)
            break;
        // The reference points into `list`, which lives until the end of this round.
        const CompactMove& move = list->At(static_cast<int>(random() % list->GetCount()));
        MoveNode node;
        node.from = move.from;
        node.to = move.to;
        node.special = move.special;
        node.promotion = move.promotion;
        // Needs the position as it stands before the move, so it must come before DoMove.
        Position::CompleteMove(*position, node);
        if (annotated && i % 5 == 0)
            node.GetAnnotations()->SetText(SString("a short comment on the move"), 0, 7);
        if (annotated && i % 7 == 0)
            node.GetAnnotations()->SetSymbols(1);
        position->DoMove(node);
        game.body.mainLine.Append(node);
    }
    return game;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void AppendAndReadGames(benchmark::State& state) {
    std::vector<RZGame> templates;
    // Built ahead of the measured loop, so that move generation does not count in the rates. The
    // index is also the seed, which gives the same games in each run.
    for (std::uint32_t t = 0; t < kTemplates; ++t)
        templates.push_back(Generated(t, t % 4 == 0));
    for (auto _ : state) {
        const SString base = BenchBase();
        FileRzh headers(base, "rzh", true);
        FileRzg games(base, "rzg", true);
        FileRza annotations(base, "rza", true);
        auto start = std::chrono::steady_clock::now();
        for (std::uint32_t i = 0; i < kGames; ++i) {
            RZGame& game = templates[i % kTemplates];
            // The same template comes round again every 64 games, so positions left in its header
            // from the previous write must go first.
            game.header.ClearPositions();
            game.header.gameNumber = static_cast<std::int32_t>(i + 1);
            // The game is written before its header record because the header is all that the read
            // loop has to find the game by. In the other order the stored record would lack the
            // positions of this write.
            benchmark::DoNotOptimize(games.WriteGame(game, &annotations));
            benchmark::DoNotOptimize(headers.AppendRecord(game.header));
        }
        const double appendSeconds = Seconds(start);
        std::vector<std::uint32_t> order(kGames);
        // Record numbers start at 1, matching the i + 1 given while appending.
        std::iota(order.begin(), order.end(), 1u);
        // The fixed seed repeats the same order in each run. The shuffle lies between the two
        // timings and counts in neither.
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        start = std::chrono::steady_clock::now();
        RZGame read;
        for (std::uint32_t n : order) {
            benchmark::DoNotOptimize(headers.ReadRecord(n, read.header));
            // Set by hand before ReadGame, as it was before WriteGame.
            read.header.gameNumber = static_cast<std::int32_t>(n);
            benchmark::DoNotOptimize(games.ReadGame(read, &annotations));
        }
        const double readSeconds = Seconds(start);
        state.counters["append_games_per_s"] = kGames / appendSeconds;
        state.counters["read_games_per_s"] = kGames / readSeconds;
        state.counters["game_file_bytes_per_game"] =
            static_cast<double>(games.GetEndOfData() - 26) / kGames;
        // Averaged over all games, although only every fourth one has annotations; an annotated
        // game takes about four times this figure.
        state.counters["annotation_bytes_per_game"] =
            static_cast<double>(annotations.GetEndOfData() - 26) / kGames;
        state.counters["header_bytes_per_game"] = static_cast<double>(headers.GetRecordLength());
    }
    // Each game is appended once and read once.
    state.SetItemsProcessed(state.iterations() * kGames * 2);
}
// One iteration is already 100000 appends and reads. The counters are assigned, not summed, so
// with more iterations they would show the last one.
BENCHMARK(AppendAndReadGames)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
