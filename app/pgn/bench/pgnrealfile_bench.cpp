// Import, export and reading on the real games of the book fixture (5,000 games), the file read
// once per round, beside the peers on the same file in the same run: scid's import and export
// (tkscid) and pgn-extract's reading (-s -o /dev/null). The rounds alternate ours and theirs,
// and the ratios of each round (ours over theirs, games per second) are reported as their
// median, lowest and highest, in processor time (one core each) and in wall time. A third
// benchmark imports a large generated file as a stream and reports the memory it took above
// the program's base.
#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/pgn/bench/scidimportpeer.h"
#include "app/pgn/filepgn.h"
#include "app/pgn/pgnexporter.h"
#include "app/pgn/pgngamestream.h"
#include "app/pgn/pgnimporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRealFile =
    fs::path(ARDENIX_PGN_BENCH_DATA) / "gnuchess-book_book_1.02_first5000.pgn";
const fs::path kPgnExtract = "/usr/games/pgn-extract";
// Rounds of each benchmark: ours and the peer's in turn. A round of the 5,000 games takes about
// a tenth of a second per program, so single rounds on a shared machine spread by a third; the
// median of fifteen holds within a few hundredths from run to run.
constexpr int kRounds = 15;
// The size of the generated file of the memory benchmark.
constexpr std::int64_t kLargeFileBytes = std::int64_t{2000} << 20;

fs::path RealFileFolder() {
    return fs::temp_directory_path() / "ardenix_pgn_realfile_bench";
}

double WallSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double CpuSince(std::clock_t start) {
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// The processor seconds of the finished child processes (/proc/self/stat, in USER_HZ ticks).
double ChildrenCpuSeconds() {
    std::ifstream in("/proc/self/stat");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    // Fields 16 and 17 of the line (cutime, cstime) are the 14th and 15th after the name.
    for (int i = 3; i <= 17 && fields >> field; ++i)
        if (i >= 16)
            ticks += std::stod(field);
    return ticks / 100.0;
}

// The median, lowest and highest of the values, as counters named after the figure.
void ReportSpread(benchmark::State& state, const std::string& name, std::vector<double> values) {
    if (values.empty())
        return;
    std::sort(values.begin(), values.end());
    state.counters[name + "_median"] = values[values.size() / 2];
    state.counters[name + "_low"] = values.front();
    state.counters[name + "_high"] = values.back();
}

void ReportLoad(benchmark::State& state) {
    double load[1] = {0};
    if (::getloadavg(load, 1) == 1)
        state.counters["load_average"] = load[0];
}

// Our import of the file (read as a stream) into a new native database and the export of that
// database to PGN: games, and wall and processor seconds of both steps.
struct OurFigures {
    int games = 0;
    double importSeconds = 0;
    double importCpu = 0;
    double exportSeconds = 0;
    double exportCpu = 0;
};

bool RunOurImportExport(const fs::path& folder, const fs::path& pgn, OurFigures& figures) {
    const SString database((folder / "native.rzh").string().c_str());
    auto start = std::chrono::steady_clock::now();
    std::clock_t cpuStart = std::clock();
    {
        RzgDatabase db(database, true, false);
        PgnImporter importer;
        if (importer.Import(pgn.string(), db) != 0)
            return false;
        figures.games = importer.GetImportedCount();
    }
    figures.importSeconds = WallSince(start);
    figures.importCpu = CpuSince(cpuStart);
    start = std::chrono::steady_clock::now();
    cpuStart = std::clock();
    RzgDatabase db(database, false, false);
    PgnExporter exporter;
    if (exporter.Export(db, (folder / "export.pgn").string()) != PgnExporter::kExported)
        return false;
    figures.exportSeconds = WallSince(start);
    figures.exportCpu = CpuSince(cpuStart);
    return exporter.GetExportedCount() == figures.games;
}

// A folder emptied for one round.
fs::path FreshFolder(const std::string& name) {
    const fs::path folder = RealFileFolder() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void BM_PgnRealFileImportExportBesideScid(benchmark::State& state) {
    if (!fs::exists(kRealFile)) {
        state.SkipWithError("fixture missing");
        return;
    }
    for (auto _ : state) {
        std::vector<double> importCpu, exportCpu, importWall, exportWall, ours[4], theirs[4];
        // Processor seconds of the rounds both programs finished, summed (ours counted for scid's
        // number of games): scid's come in clock ticks of a hundredth of a second, which the sum
        // over the rounds evens out.
        double cpuTotals[4] = {0, 0, 0, 0};
        for (int round = 0; round < kRounds; ++round) {
            OurFigures our;
            if (!RunOurImportExport(FreshFolder("ours"), kRealFile, our)) {
                state.SkipWithError("import or export failed");
                return;
            }
            state.counters["games"] = our.games;
            ours[0].push_back(our.games / our.importCpu);
            ours[1].push_back(our.games / our.exportCpu);
            ours[2].push_back(our.games / our.importSeconds);
            ours[3].push_back(our.games / our.exportSeconds);
            scidpeer::ScidFigures scid;
            if (!scidpeer::RunScidImportExport(FreshFolder("scid"), kRealFile, scid) ||
                scid.importCpu <= 0 || scid.exportCpu <= 0)
                continue;
            state.counters["scid_games"] = scid.games;
            cpuTotals[0] += our.importCpu * scid.games / our.games;
            cpuTotals[1] += our.exportCpu * scid.games / our.games;
            cpuTotals[2] += scid.importCpu;
            cpuTotals[3] += scid.exportCpu;
            theirs[0].push_back(scid.games / scid.importCpu);
            theirs[1].push_back(scid.games / scid.exportCpu);
            theirs[2].push_back(scid.games / scid.importSeconds);
            theirs[3].push_back(scid.games / scid.exportSeconds);
            importCpu.push_back((our.games / our.importCpu) / (scid.games / scid.importCpu));
            exportCpu.push_back((our.games / our.exportCpu) / (scid.games / scid.exportCpu));
            importWall.push_back((our.games / our.importSeconds) /
                                 (scid.games / scid.importSeconds));
            exportWall.push_back((our.games / our.exportSeconds) /
                                 (scid.games / scid.exportSeconds));
        }
        ReportSpread(state, "import_cpu_games_per_s", ours[0]);
        ReportSpread(state, "export_cpu_games_per_s", ours[1]);
        ReportSpread(state, "scid_import_cpu_games_per_s", theirs[0]);
        ReportSpread(state, "scid_export_cpu_games_per_s", theirs[1]);
        ReportSpread(state, "import_wall_games_per_s", ours[2]);
        ReportSpread(state, "export_wall_games_per_s", ours[3]);
        ReportSpread(state, "scid_import_wall_games_per_s", theirs[2]);
        ReportSpread(state, "scid_export_wall_games_per_s", theirs[3]);
        ReportSpread(state, "import_ratio_cpu", importCpu);
        ReportSpread(state, "export_ratio_cpu", exportCpu);
        ReportSpread(state, "import_ratio_wall", importWall);
        ReportSpread(state, "export_ratio_wall", exportWall);
        if (cpuTotals[0] > 0 && cpuTotals[1] > 0) {
            state.counters["import_ratio_cpu_all_rounds"] = cpuTotals[2] / cpuTotals[0];
            state.counters["export_ratio_cpu_all_rounds"] = cpuTotals[3] / cpuTotals[1];
        }
        ReportLoad(state);
    }
    fs::remove_all(RealFileFolder());
}
BENCHMARK(BM_PgnRealFileImportExportBesideScid)->Iterations(1)->Unit(benchmark::kSecond);

// Every game of the file read in full (tags, moves, comments and variations) as the import
// reads it, as a stream; the games.
int ReadEveryGame(const fs::path& pgn) {
    PgnGameStream stream;
    if (!stream.Open(pgn.string()))
        return 0;
    RZGame game;
    game.body.makeTexts = false;
    int games = 0;
    while (stream.ReadNext(game))
        ++games;
    return games;
}

void BM_PgnRealFileReadBesidePgnExtract(benchmark::State& state) {
    if (!fs::exists(kRealFile) || !fs::exists(kPgnExtract)) {
        state.SkipWithError("fixture or pgn-extract missing");
        return;
    }
    const std::string command =
        kPgnExtract.string() + " -s -o /dev/null '" + kRealFile.string() + "' 2>/dev/null";
    for (auto _ : state) {
        std::vector<double> cpuRatio, wallRatio, ours, theirs;
        for (int round = 0; round < kRounds; ++round) {
            auto start = std::chrono::steady_clock::now();
            const std::clock_t cpuStart = std::clock();
            const int games = ReadEveryGame(kRealFile);
            const double cpu = CpuSince(cpuStart);
            const double wall = WallSince(start);
            state.counters["games"] = games;
            const double childrenStart = ChildrenCpuSeconds();
            start = std::chrono::steady_clock::now();
            if (std::system(command.c_str()) != 0) {
                state.SkipWithError("pgn-extract failed");
                return;
            }
            const double peerWall = WallSince(start);
            const double peerCpu = ChildrenCpuSeconds() - childrenStart;
            ours.push_back(games / cpu);
            wallRatio.push_back(peerWall / wall);
            // The children's times come in hundredths: a run shorter than a few ticks gives no
            // processor-time ratio.
            if (peerCpu >= 0.05) {
                theirs.push_back(games / peerCpu);
                cpuRatio.push_back(peerCpu / cpu);
            }
        }
        ReportSpread(state, "read_cpu_games_per_s", ours);
        ReportSpread(state, "pgn_extract_cpu_games_per_s", theirs);
        ReportSpread(state, "read_ratio_cpu", cpuRatio);
        ReportSpread(state, "read_ratio_wall", wallRatio);
        ReportLoad(state);
    }
}
BENCHMARK(BM_PgnRealFileReadBesidePgnExtract)->Iterations(1)->Unit(benchmark::kSecond);

// The fixture's games written again and again, each copy with its own event and round, until
// the file reaches the size; false when the fixture cannot be read or the file written.
bool MakeLargeFile(const fs::path& path, std::int64_t bytes) {
    std::ifstream in(kRealFile, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    if (text.empty())
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::int64_t written = 0;
    for (int copy = 1; written < bytes && out; ++copy) {
        const std::string event = "[Event \"Copy " + std::to_string(copy) + "\"]";
        const std::string round = "[Round \"" + std::to_string(copy % 1000) + "\"]";
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find('\n', at);
            end = end == std::string::npos ? text.size() : end + 1;
            const std::string_view line(text.data() + at, end - at);
            if (line.starts_with("[Event "))
                out << event << '\n';
            else if (line.starts_with("[Round "))
                out << round << '\n';
            else
                out << line;
            at = end;
        }
        out << '\n';
        written = static_cast<std::int64_t>(out.tellp());
    }
    return static_cast<bool>(out);
}

// A field of /proc/self/status ("VmRSS", "VmHWM") in megabytes.
double StatusMegabytes(const std::string& name) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(name + ":"))
            return std::stod(line.substr(name.size() + 1)) / 1024.0;
    return 0;
}

// The streamed import of a generated file of about 2,000 MB: the peak resident memory of the
// process during the import, above what it held before (the high-water mark is reset first).
void BM_PgnStreamImportOfALargeFile(benchmark::State& state) {
    const fs::path folder = FreshFolder("large");
    const fs::path pgn = folder / "large.pgn";
    if (!MakeLargeFile(pgn, kLargeFileBytes)) {
        state.SkipWithError("cannot make the large file");
        return;
    }
    for (auto _ : state) {
        std::ofstream("/proc/self/clear_refs") << "5";
        const double base = StatusMegabytes("VmRSS");
        const auto start = std::chrono::steady_clock::now();
        int games = 0;
        {
            RzgDatabase db(SString((folder / "native.rzh").string().c_str()), true, false);
            PgnImporter importer;
            if (importer.Import(pgn.string(), db) != 0)
                state.SkipWithError("import failed");
            games = importer.GetImportedCount();
        }
        const double seconds = WallSince(start);
        const double peak = StatusMegabytes("VmHWM");
        state.counters["file_mb"] = static_cast<double>(fs::file_size(pgn)) / (1 << 20);
        state.counters["games"] = games;
        state.counters["games_per_s"] = games / seconds;
        state.counters["base_rss_mb"] = base;
        state.counters["peak_rss_mb"] = peak;
        state.counters["peak_above_base_mb"] = peak - base;
        ReportLoad(state);
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_PgnStreamImportOfALargeFile)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
