// PGN reading and writing speed over the 5,000 real games of the book fixture, in games per
// second: finding the games in the text, reading every game in full, and writing every game
// back. The fixture is read from a copy in the temporary folder, where its index goes.
#include "app/chess/rzgame.h"
#include "app/pgn/filepgn.h"
#include "app/pgn/pgnwriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string kPgnBenchName = "gnuchess-book_book_1.02_first5000.pgn";

// The path of a copy of the fixture in the temporary folder.
std::string PgnBenchCopy() {
    const std::filesystem::path copy = std::filesystem::temp_directory_path() / kPgnBenchName;
    std::error_code ignored;
    std::filesystem::copy_file(std::string(ARDENIX_PGN_BENCH_DATA) + "/" + kPgnBenchName, copy,
                               std::filesystem::copy_options::overwrite_existing, ignored);
    return copy.string();
}

const std::string kPgnBenchFile = PgnBenchCopy();

void BM_PgnFindGames(benchmark::State& state) {
    FilePgn file;
    if (file.Open(kPgnBenchFile) != FilePgn::kOpened) {
        state.SkipWithError("fixture missing");
        return;
    }
    std::ifstream in(kPgnBenchFile, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::int64_t games = 0;
    for (auto _ : state) {
        FilePgn again;
        again.OpenText(text);
        games += again.GetGameCount();
    }
    state.counters["games/s"] =
        benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PgnFindGames)->Unit(benchmark::kMillisecond);

void BM_PgnReadGames(benchmark::State& state) {
    FilePgn file;
    if (file.Open(kPgnBenchFile) != FilePgn::kOpened) {
        state.SkipWithError("fixture missing");
        return;
    }
    std::int64_t games = 0;
    for (auto _ : state) {
        for (int n = 1; n <= file.GetGameCount(); ++n) {
            RZGame game;
            file.ReadGame(n, game);
            benchmark::DoNotOptimize(game.header.GetLastByte());
        }
        games += file.GetGameCount();
    }
    state.counters["games/s"] =
        benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PgnReadGames)->Unit(benchmark::kMillisecond);

void BM_PgnWriteGames(benchmark::State& state) {
    FilePgn file;
    if (file.Open(kPgnBenchFile) != FilePgn::kOpened) {
        state.SkipWithError("fixture missing");
        return;
    }
    std::vector<RZGame> games(static_cast<std::size_t>(file.GetGameCount()));
    for (int n = 1; n <= file.GetGameCount(); ++n)
        file.ReadGame(n, games[static_cast<std::size_t>(n - 1)]);
    PgnWriter writer;
    std::int64_t written = 0;
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (RZGame& game : games)
            bytes += writer.WriteGame(game).size();
        benchmark::DoNotOptimize(bytes);
        written += static_cast<std::int64_t>(games.size());
    }
    state.counters["games/s"] =
        benchmark::Counter(static_cast<double>(written), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PgnWriteGames)->Unit(benchmark::kMillisecond);

} // namespace
