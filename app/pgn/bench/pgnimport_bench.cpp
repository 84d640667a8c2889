// Bulk import and export beside scid's on a repeated file, a second figure beside the real-file
// one of pgnrealfile_bench.cpp: a PGN file of 200,000 games (the 5,000 real games of the book
// fixture forty times) made in a temporary folder, imported into a new native database and
// exported from it to PGN, single-threaded, in games per second; then scid's own import of the
// same file into a new scid database and its export to PGN, timed inside scid's interpreter so
// that its start-up is left out. A file that repeats itself overstates the speed (the same
// players, events and caches again and again). scid's figures are missing when
// /usr/games/tkscid is not there.
#include "app/chess/rzgame.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/files/sortedlongarr.h"
#include "app/pgn/bench/scidimportpeer.h"
#include "app/pgn/filepgn.h"
#include "app/pgn/pgndatabase.h"
#include "app/pgn/pgnexporter.h"
#include "app/pgn/pgnimporter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using scidpeer::RunScidImportExport;
using scidpeer::ScidFigures;

constexpr int kCopies = 40;
const std::string kImportSource =
    std::string(ARDENIX_PGN_BENCH_DATA) + "/gnuchess-book_book_1.02_first5000.pgn";

std::filesystem::path BenchFolder() {
    return std::filesystem::temp_directory_path() / "ardenix_pgnimport_bench";
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Processor seconds of this process since the start value of std::clock.
double CpuSecondsSince(std::clock_t start) {
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// Writes the fixture kCopies times into one file; false when the fixture cannot be read.
bool MakeBigFile(const std::filesystem::path& path) {
    std::ifstream in(kImportSource, std::ios::binary);
    if (!in)
        return false;
    std::stringstream text;
    text << in.rdbuf();
    std::string games = text.str();
    if (!games.empty() && games.back() != '\n')
        games += "\n";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < kCopies; ++i)
        out << games << "\n";
    return static_cast<bool>(out);
}

void BM_PgnImportExportBesideScidRepeatedFile(benchmark::State& state) {
    const std::filesystem::path folder = BenchFolder();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path pgn = folder / "games.pgn";
    if (!MakeBigFile(pgn)) {
        state.SkipWithError("fixture missing");
        return;
    }
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::clock_t cpuStart = std::clock();
        int imported = 0;
        {
            RzgDatabase db(SString((folder / "native.rzh").string().c_str()), true, false);
            PgnImporter importer;
            if (importer.Import(pgn.string(), db) != 0)
                state.SkipWithError("import failed");
            imported = importer.GetImportedCount();
        }
        state.counters["games"] = imported;
        state.counters["import_games_per_s"] = imported / SecondsSince(start);
        state.counters["import_cpu_games_per_s"] = imported / CpuSecondsSince(cpuStart);

        start = std::chrono::steady_clock::now();
        cpuStart = std::clock();
        RzgDatabase db(SString((folder / "native.rzh").string().c_str()), false, false);
        PgnExporter exporter;
        if (exporter.Export(db, (folder / "export.pgn").string()) != PgnExporter::kExported)
            state.SkipWithError("export failed");
        state.counters["export_games_per_s"] = exporter.GetExportedCount() / SecondsSince(start);
        state.counters["export_cpu_games_per_s"] =
            exporter.GetExportedCount() / CpuSecondsSince(cpuStart);

        // Wall-clock figures of both programs depend on the load of a shared machine; the
        // processor-time figures beside them compare the work done.
        ScidFigures scid;
        if (RunScidImportExport(folder, pgn, scid) && scid.importSeconds > 0 &&
            scid.exportSeconds > 0) {
            state.counters["scid_games"] = scid.games;
            state.counters["scid_import_games_per_s"] = scid.games / scid.importSeconds;
            state.counters["scid_export_games_per_s"] = scid.games / scid.exportSeconds;
            if (scid.importCpu > 0 && scid.exportCpu > 0) {
                state.counters["scid_import_cpu_games_per_s"] = scid.games / scid.importCpu;
                state.counters["scid_export_cpu_games_per_s"] = scid.games / scid.exportCpu;
            }
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PgnImportExportBesideScidRepeatedFile)->Iterations(1)->Unit(benchmark::kSecond);

// The inner steps of the import and the export over the 5,000 games of the fixture, in games
// per second: appending games already read to a new native database in one append run (its
// commits included), and loading every game of that database as the export does; and the
// copy of 20,000 listed games into a PGN database that the database window's export makes.
class NativeRunFixture {
public:
    NativeRunFixture() : folder(BenchFolder() / "inner") {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // A copy in the temporary folder: opening the fixture itself would leave its offset
        // index beside it.
        const std::filesystem::path copy = folder / "fixture.pgn";
        std::error_code error;
        std::filesystem::copy_file(kImportSource, copy, error);
        FilePgn file;
        if (error || file.Open(copy.string()) != FilePgn::kOpened)
            return;
        games.resize(static_cast<std::size_t>(file.GetGameCount()));
        for (int n = 1; n <= file.GetGameCount(); ++n) {
            games[static_cast<std::size_t>(n - 1)].body.makeTexts = false;
            file.ReadGame(n, games[static_cast<std::size_t>(n - 1)]);
        }
    }
    ~NativeRunFixture() { std::filesystem::remove_all(folder); }

    // Appends every game, copies times over, to a new database at the path; false when an
    // append failed.
    bool AppendAll(const std::filesystem::path& path, int copies = 1) {
        RzgDatabase db(SString(path.string().c_str()), true, false);
        const std::size_t total = games.size() * static_cast<std::size_t>(copies);
        if (db.BeginUpdate(nullptr, static_cast<int>(total)) != 0)
            return false;
        db.SetDeferredWrite(true);
        bool appended = db.SetAppendRun(true) == 0;
        int count = 0;
        for (std::size_t i = 0; i < total && appended; ++i) {
            RZGame game(games[i % games.size()]);
            appended = db.AppendGame(&game) == 0;
            if (appended && ++count % PgnImporter::kCommitGames == 0)
                appended = db.CommitAppends() == 0;
        }
        appended = db.SetAppendRun(false) == 0 && appended;
        db.EndUpdate();
        return appended;
    }

    std::filesystem::path folder;
    std::vector<RZGame> games;
};

void BM_NativeAppendRun(benchmark::State& state) {
    NativeRunFixture fixture;
    if (fixture.games.empty()) {
        state.SkipWithError("fixture missing");
        return;
    }
    std::int64_t appended = 0;
    int round = 0;
    for (auto _ : state) {
        if (!fixture.AppendAll(fixture.folder / ("append" + std::to_string(++round) + ".rzh"))) {
            state.SkipWithError("append failed");
            break;
        }
        appended += static_cast<std::int64_t>(fixture.games.size());
    }
    state.counters["games/s"] =
        benchmark::Counter(static_cast<double>(appended), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NativeAppendRun)->Unit(benchmark::kMillisecond);

void BM_NativeLoadForExport(benchmark::State& state) {
    NativeRunFixture fixture;
    const std::filesystem::path path = fixture.folder / "load.rzh";
    if (fixture.games.empty() || !fixture.AppendAll(path)) {
        state.SkipWithError("fixture missing");
        return;
    }
    RzgDatabase db(SString(path.string().c_str()), false, false);
    std::int64_t loaded = 0;
    for (auto _ : state) {
        for (int n = 1; n <= db.GetGameCount(); ++n) {
            RZGame game;
            game.body.makeTexts = false;
            benchmark::DoNotOptimize(db.LoadGame(n, &game, 0));
        }
        loaded += db.GetGameCount();
    }
    state.counters["games/s"] =
        benchmark::Counter(static_cast<double>(loaded), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NativeLoadForExport)->Unit(benchmark::kMillisecond);

// The whole import of the 5,000 fixture games: the PGN file opened and every game read and
// appended to a new native database, in games per second.
void BM_PgnImport(benchmark::State& state) {
    NativeRunFixture fixture;
    if (fixture.games.empty()) {
        state.SkipWithError("fixture missing");
        return;
    }
    std::int64_t imported = 0;
    int round = 0;
    for (auto _ : state) {
        FilePgn file;
        PgnImporter importer;
        RzgDatabase db(
            SString((fixture.folder / ("import" + std::to_string(++round) + ".rzh")).c_str()), true,
            false);
        if (file.Open((fixture.folder / "fixture.pgn").string()) != FilePgn::kOpened ||
            importer.Import(file, db) != 0) {
            state.SkipWithError("import failed");
            break;
        }
        imported += importer.GetImportedCount();
    }
    state.counters["games/s"] =
        benchmark::Counter(static_cast<double>(imported), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PgnImport)->Unit(benchmark::kMillisecond);

// The whole export over the 5,000 games of the fixture: every game loaded from the native
// database and written as PGN text to a file, in games per second.
void BM_NativeExport(benchmark::State& state) {
    NativeRunFixture fixture;
    const std::filesystem::path path = fixture.folder / "export.rzh";
    if (fixture.games.empty() || !fixture.AppendAll(path)) {
        state.SkipWithError("fixture missing");
        return;
    }
    RzgDatabase db(SString(path.string().c_str()), false, false);
    std::int64_t exported = 0;
    for (auto _ : state) {
        PgnExporter exporter;
        if (exporter.Export(db, (fixture.folder / "export.pgn").string()) !=
            PgnExporter::kExported) {
            state.SkipWithError("export failed");
            break;
        }
        exported += exporter.GetExportedCount();
    }
    state.counters["games/s"] =
        benchmark::Counter(static_cast<double>(exported), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NativeExport)->Unit(benchmark::kMillisecond);

// The copy of listed games into a new PGN database that the database window's PGN export of a
// selection makes: 20,000 games of a native database (the fixture's 5,000 four times), listed
// in an order where each game is a run of its own, as a list sorted by another column hands
// them over. In games per second, with the bytes written per game: the file's and its index's
// bytes, each once (before the append run every game rewrote the whole file and its index).
void BM_ListedGamesIntoPgn(benchmark::State& state) {
    constexpr int kListedCopies = 4;
    NativeRunFixture fixture;
    const std::filesystem::path source = fixture.folder / "listed.rzh";
    if (fixture.games.empty() || !fixture.AppendAll(source, kListedCopies)) {
        state.SkipWithError("fixture missing");
        return;
    }
    RzgDatabase db(SString(source.string().c_str()), false, false);
    const int count = db.GetGameCount();
    SortedLONGArr list(count);
    for (int i = 0; i < count; ++i) // 7919 is prime and no factor of 20,000
        list.Append(1 + static_cast<int>((static_cast<std::int64_t>(i) * 7919) % count));
    std::int64_t copied = 0;
    std::uint64_t written = 0;
    int round = 0;
    for (auto _ : state) {
        const std::filesystem::path target =
            fixture.folder / ("listed" + std::to_string(++round) + ".pgn");
        const std::uint64_t before = PgnBytesWritten();
        {
            PgnDatabase pgn(SString(target.string().c_str()), true, false);
            ImportParameters parameters;
            parameters.listSorted = true;
            if (pgn.CopyListedGames(&db, &list, &parameters) != 0 || pgn.GetGameCount() != count) {
                state.SkipWithError("copy failed");
                break;
            }
        }
        written += PgnBytesWritten() - before;
        copied += count;
        std::filesystem::remove(target);
        std::filesystem::remove(FilePgn::IndexPath(target.string()));
    }
    state.counters["games"] = count;
    state.counters["games/s"] =
        benchmark::Counter(static_cast<double>(copied), benchmark::Counter::kIsRate);
    state.counters["bytes_per_game"] =
        copied > 0 ? static_cast<double>(written) / static_cast<double>(copied) : 0.0;
}
BENCHMARK(BM_ListedGamesIntoPgn)->Unit(benchmark::kMillisecond);

} // namespace
