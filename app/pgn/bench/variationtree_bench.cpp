// Games whose variations nest deep or branch wide, each read from a PGN file, imported into a
// new native database, exported to PGN again and closed, at three sizes: the time of a round
// grows linearly with the nesting written in the file and with the number of variations of one
// move (the reader keeps variations as deep as a game holds and passes deeper ones over).
#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/pgn/filepgn.h"
#include "app/pgn/pgnexporter.h"
#include "app/pgn/pgnimporter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path TreeBenchFolder() {
    return std::filesystem::temp_directory_path() / "ardenix_variationtree_bench";
}

// 1. e4 (1. d4 (1. e4 (1. d4 ...))) e5 *: variations nested `depth` levels deep.
std::string NestedGameText(std::int64_t depth) {
    std::string text = "[Event \"Deep\"]\n\n1. e4 ";
    for (std::int64_t level = 1; level <= depth; ++level)
        text += level % 2 == 1 ? "(1. d4 " : "(1. e4 ";
    text.append(static_cast<std::size_t>(depth), ')');
    return text + " e5 *\n";
}

// 1. e4 (1. d4) (1. d4) ... e5 *: `siblings` variations of the first move.
std::string WideGameText(std::int64_t siblings) {
    std::string text = "[Event \"Wide\"]\n\n1. e4 ";
    for (std::int64_t v = 0; v < siblings; ++v)
        text += "(1. d4) ";
    return text + "e5 *\n";
}

// Rounds over the game of the text: the file opened and its game read, the file imported into
// a new native database, the database closed, opened again and exported, and everything closed.
void ReadImportExportClose(benchmark::State& state, const std::string& text) {
    const std::filesystem::path folder = TreeBenchFolder();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string source = (folder / "tree.pgn").string();
    std::ofstream(source, std::ios::binary) << text;
    const std::filesystem::path store = folder / "store";
    const SString database((store / "tree.rzh").string().c_str());
    const std::string exported = (folder / "export.pgn").string();
    for (auto _ : state) {
        std::filesystem::remove_all(store);
        std::filesystem::create_directories(store);
        FilePgn file;
        if (file.Open(source) != FilePgn::kOpened) {
            state.SkipWithError("cannot open the made file");
            break;
        }
        RZGame game;
        file.ReadGame(1, game);
        benchmark::DoNotOptimize(game.body.mainLine.count);
        {
            RzgDatabase db(database, true, false);
            PgnImporter importer;
            if (importer.Import(file, db) != 0 || importer.GetImportedCount() != 1) {
                state.SkipWithError("import failed");
                break;
            }
        }
        RzgDatabase db(database, false, false);
        PgnExporter exporter;
        if (exporter.Export(db, exported) != PgnExporter::kExported) {
            state.SkipWithError("export failed");
            break;
        }
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    std::filesystem::remove_all(folder);
}

void BM_DeepVariationsReadImportExportClose(benchmark::State& state) {
    ReadImportExportClose(state, NestedGameText(state.range(0)));
}
BENCHMARK(BM_DeepVariationsReadImportExportClose)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_WideVariationsReadImportExportClose(benchmark::State& state) {
    ReadImportExportClose(state, WideGameText(state.range(0)));
}
BENCHMARK(BM_WideVariationsReadImportExportClose)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
