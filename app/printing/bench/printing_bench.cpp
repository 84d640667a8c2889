// Printing speed: the fixture's Fischer games (repeated to 100) printed to a PDF in two columns
// with diagrams on, reported as pages per second; and a late page of the same selection asked
// for alone, laid out from the first game and from the resume points of the page before it.
#include "app/chess/rzgame.h"
#include "app/db/files/sortedlongarr.h"
#include "app/pgn/filepgn.h"
#include "app/pgn/pgndatabase.h"
#include "app/printing/printmanager.h"
#include "app/settings/printersetupparams.h"
#include "app/settings/printparams.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

constexpr int kGames = 100;

// The selection of 100 games in a PGN database of the build folder, and the fake PDF printer.
struct PrintFixture {
    PrintFixture() {
        plat::PrinterSelection printer;
        printer.name = "PDF";
        // The build folder is the clone's own, so benchmarks of two clones never share a file.
        printer.outputPath =
            (std::filesystem::path(ARDENIX_BUILD_DIR) / "printing" / "bench.pdf").string();
        plat::SetPrinterSelection(printer);
        const std::filesystem::path path =
            std::filesystem::path(ARDENIX_BUILD_DIR) / "printing" / "bench.pgn";
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::remove(path);
        std::filesystem::remove(FilePgn::IndexPath(path.string()));
        database = std::make_unique<PgnDatabase>(SString(path.c_str()), true, false);
        std::ifstream in(std::filesystem::path(ARDENIX_SOURCE_DIR) / "testdata/pgn" /
                             "pgn-extract_test_fischer.pgn",
                         std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        FilePgn file;
        file.OpenText(text);
        for (int n = 1; n <= kGames; ++n) {
            RZGame game;
            if (file.ReadGame((n - 1) % file.GetGameCount() + 1, game) == 0 &&
                database->AppendGame(&game) == 0)
                selection.Append(n);
        }
        settings.NumberOfColumns = 2;
        settings.NotationStatus = 0x04F3; // diagrams on
    }
    std::unique_ptr<PgnDatabase> database;
    SortedLONGArr selection;
    ChessPrintParams settings;
};

PrintFixture& Fixture() {
    static PrintFixture fixture;
    return fixture;
}

void BM_PrintSelectionToPdf(benchmark::State& state) {
    PrintFixture& f = Fixture();
    PrintManager manager(f.settings);
    manager.SetupDefaultPrinter(PrinterSetupParams{});
    int pages = 0;
    for (auto _ : state) {
        manager.PrintSelection(*f.database, f.selection, nullptr, 0);
        pages += manager.PageCount();
    }
    state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
    state.counters["pages"] = manager.PageCount();
}
BENCHMARK(BM_PrintSelectionToPdf)->Unit(benchmark::kMillisecond);

// A late page alone: from the first game (a new manager has no resume points) or from the
// points recorded while the page before it was drawn.
void BM_LatePage(benchmark::State& state) {
    PrintFixture& f = Fixture();
    const bool resume = state.range(0) != 0;
    PrintManager measure(f.settings);
    measure.SetupDefaultPrinter(PrinterSetupParams{});
    measure.PrintSelection(*f.database, f.selection, nullptr, 0);
    const int late = std::max(1, measure.PageCount() - 1);
    for (auto _ : state) {
        PrintManager manager(f.settings);
        manager.SetupDefaultPrinter(PrinterSetupParams{});
        if (resume) {
            state.PauseTiming();
            manager.PrintSelection(*f.database, f.selection, nullptr, late - 1);
            state.ResumeTiming();
        }
        manager.PrintSelection(*f.database, f.selection, nullptr, late);
    }
    state.counters["page"] = late;
}
BENCHMARK(BM_LatePage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
