// Replay pages with their move data for 1,000 games of the gnuchess book fixture, beside the
// HTML text export of the same games in the same run, gathered in memory and, as File › Save as
// HTML leaves it, each game saved as a page file of its own: the goal is under 10 s for the
// pages and within twice the export's time per game.
#include "app/chess/rzgame.h"
#include "app/pgn/filepgn.h"
#include "app/publishing/htmlmanager.h"
#include "app/textexport/htmlfiletxt.h"
#include "common/testing/testfolders.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kBenchGames = 1000;

const std::vector<std::unique_ptr<RZGame>>& BenchGames() {
    static const std::vector<std::unique_ptr<RZGame>> games = [] {
        std::ifstream in(
            ardenix_testing::SourcePath("testdata/pgn/gnuchess-book_book_1.02_first5000.pgn"),
            std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        FilePgn file;
        file.OpenText(text.str());
        std::vector<std::unique_ptr<RZGame>> read;
        for (int n = 1; n <= kBenchGames; ++n) {
            auto game = std::make_unique<RZGame>();
            file.ReadGame(n, *game);
            read.push_back(std::move(game));
        }
        return read;
    }();
    return games;
}

void BM_ReplayPages(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("ardenix-replay-bench-" + std::to_string(::getpid()));
    std::vector<RZGame*> games;
    for (const auto& game : BenchGames())
        games.push_back(game.get());
    for (auto _ : state) {
        // Clearing the folder of the previous round is no part of the publication.
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        state.ResumeTiming();
        HTMLManager generator;
        HtmlPublishOptions options;
        options.folderRoot = SString(folder.string().c_str());
        options.useFrames = false;
        options.embeddedGames = false;
        generator.SetOptions(options);
        generator.PublishGames(games, SString("Book"));
    }
    std::filesystem::remove_all(folder);
    state.SetItemsProcessed(state.iterations() * kBenchGames);
}
BENCHMARK(BM_ReplayPages)->Unit(benchmark::kMillisecond);

void BM_HtmlTextExport(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t size = 0;
        for (const auto& game : BenchGames()) {
            HTMLFileTxt writer;
            writer.WriteGameDocument(*game);
            size += writer.GetText().size();
        }
        benchmark::DoNotOptimize(size);
    }
    state.SetItemsProcessed(state.iterations() * kBenchGames);
}
BENCHMARK(BM_HtmlTextExport)->Unit(benchmark::kMillisecond);

void BM_HtmlTextExportToFiles(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("ardenix-export-bench-" + std::to_string(::getpid()));
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        state.ResumeTiming();
        int number = 0;
        for (const auto& game : BenchGames()) {
            HTMLFileTxt writer;
            writer.WriteGameDocument(*game);
            const std::string page =
                (folder / ("game" + std::to_string(++number) + ".htm")).string();
            benchmark::DoNotOptimize(writer.SaveTo(DirEntry(SString(page.c_str()))));
        }
    }
    std::filesystem::remove_all(folder);
    state.SetItemsProcessed(state.iterations() * kBenchGames);
}
BENCHMARK(BM_HtmlTextExportToFiles)->Unit(benchmark::kMillisecond);

} // namespace
