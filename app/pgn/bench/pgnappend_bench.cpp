// A PGN file opened as a database and appended to a new native database through the path of
// the database window's Append Games command (the PGN database's games copied by
// CopyGameRange), on the 5,000 real games of the book fixture and on a file that repeats them
// to about 145,000 games and to 1,000,000 games (the argument: copies of the fixture), made in a
// temporary folder and removed at the end; beside scid's import of the same file,
// timed as a case of its own (tkscid run as a child process; skipped when it is missing). Each
// case reports its wall and processor seconds and its peak resident memory above the base: the
// high-water mark of this process (reset before the case), or of scid's process. The opening
// case opens the file as a database and reads the rows a list window shows first.
#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/rzgdatabase.h"
#include "app/pgn/bench/scidimportpeer.h"
#include "app/pgn/pgndatabase.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

// Named: the benchmarks of this folder build as one unit.
namespace pgnappendbench {

namespace fs = std::filesystem;

const fs::path kFixture =
    fs::path(ARDENIX_PGN_BENCH_DATA) / "gnuchess-book_book_1.02_first5000.pgn";
// scid's import of the file named first into a new database at the second path: prints the
// games, the microseconds and processor ticks of the import (as scidimportpeer.h's script
// measures them), and the resident memory of scid's process before the import and at its
// highest, in kilobytes.
constexpr const char* kScidImportScript = R"tcl(proc cputicks {} {
    set f [open /proc/self/stat]
    set text [read $f]
    close $f
    set fields [split [string range $text [expr {[string last ")" $text] + 2}] end] " "]
    return [expr {[lindex $fields 11] + [lindex $fields 12]}]
}
proc status {name} {
    set f [open /proc/self/status]
    set text [read $f]
    close $f
    regexp "$name:\\s+(\\d+)" $text -> kb
    return $kb
}
set base [sc_base create [lindex $argv 1]]
set before [status VmRSS]
set c0 [cputicks]
set t0 [clock microseconds]
sc_base import $base [lindex $argv 0]
set t1 [clock microseconds]
set c1 [cputicks]
puts "[sc_base numGames $base] [expr {$t1 - $t0}] [expr {$c1 - $c0}] $before [status VmHWM]"
exit 0
)tcl";
// Rows of the list window filled when a database opens.
constexpr int kShownRows = 40;

fs::path Folder() {
    return fs::temp_directory_path() / "ardenix_pgnappend_bench";
}

double WallSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double CpuSince(std::clock_t start) {
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// A field of /proc/self/status ("VmRSS", "VmHWM") in megabytes.
double StatusMegabytes(const std::string& name) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(name + ":"))
            return std::stod(line.substr(name.size() + 1)) / 1024.0;
    return 0;
}

// The resident memory now, after the high-water mark was set back to it.
double ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusMegabytes("VmRSS");
}

// The fixture written copies times into the file, each copy with an event of its own; the
// path, empty when the fixture cannot be read.
fs::path RepeatedFile(int copies) {
    const fs::path path = Folder() / ("games" + std::to_string(copies) + ".pgn");
    if (fs::exists(path))
        return path;
    std::ifstream in(kFixture, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    if (text.empty())
        return {};
    fs::create_directories(Folder());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int copy = 1; copy <= copies && out; ++copy) {
        const std::string event = "[Event \"Copy " + std::to_string(copy) + "\"]";
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = text.find('\n', at);
            end = end == std::string::npos ? text.size() : end + 1;
            const std::string_view line(text.data() + at, end - at);
            if (line.starts_with("[Event "))
                out << event << '\n';
            else
                out << line;
            at = end;
        }
        out << '\n';
    }
    return out ? path : fs::path();
}

void ReportMemory(benchmark::State& state, double base) {
    state.counters["peak_above_base_mb"] = StatusMegabytes("VmHWM") - base;
}

// Opens the file as a database and reads the headers of the rows a list shows first.
void BM_OpenPgnDatabase(benchmark::State& state) {
    const fs::path pgn = RepeatedFile(static_cast<int>(state.range(0)));
    if (pgn.empty()) {
        state.SkipWithError("fixture missing");
        return;
    }
    for (auto _ : state) {
        fs::remove(pgn.string().substr(0, pgn.string().size() - 1) + "i");
        const double base = ResetPeak();
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpu = std::clock();
        PgnDatabase database(SString(pgn.string().c_str()), false, false);
        GameHeader header;
        for (int n = 1; n <= kShownRows; ++n)
            database.LoadHeader(n, &header);
        state.counters["open_s"] = WallSince(start);
        state.counters["open_cpu_s"] = CpuSince(cpu);
        state.counters["games"] = database.GetGameCount();
        ReportMemory(state, base);
    }
}
BENCHMARK(BM_OpenPgnDatabase)->Arg(1)->Arg(29)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

// New Database, then Append Games of the PGN file: the file opened as a database and its
// games copied into the native database.
void BM_AppendGamesOfPgn(benchmark::State& state) {
    const fs::path pgn = RepeatedFile(static_cast<int>(state.range(0)));
    if (pgn.empty()) {
        state.SkipWithError("fixture missing");
        return;
    }
    for (auto _ : state) {
        const fs::path target = Folder() / "native";
        fs::remove_all(target);
        fs::create_directories(target);
        const double base = ResetPeak();
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpu = std::clock();
        int games = 0;
        {
            RzgDatabase database(SString((target / "games.rzh").string().c_str()), true, false);
            PgnDatabase source(SString(pgn.string().c_str()), false, false);
            int last = source.GetGameCount();
            ImportParameters parameters;
            if (database.CopyGameRange(&source, 1, &last, &parameters) != 0)
                state.SkipWithError("append failed");
            games = database.GetGameCount();
        }
        state.counters["import_s"] = WallSince(start);
        state.counters["import_cpu_s"] = CpuSince(cpu);
        state.counters["games"] = games;
        ReportMemory(state, base);
    }
}
BENCHMARK(BM_AppendGamesOfPgn)->Arg(1)->Arg(29)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

// scid's import of the same file into a new scid database, in a child process: its wall and
// processor seconds and the peak resident memory of its process, above what the process held
// before the import and in all, as the script measures them.
void BM_ScidImportOfPgn(benchmark::State& state) {
    if (!fs::exists(scidpeer::kScid)) {
        state.SkipWithError("scid (/usr/games/tkscid) is not installed");
        return;
    }
    const fs::path pgn = RepeatedFile(static_cast<int>(state.range(0)));
    if (pgn.empty()) {
        state.SkipWithError("fixture missing");
        return;
    }
    for (auto _ : state) {
        const fs::path folder = Folder() / "scid";
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path script = folder / "import.tcl";
        std::ofstream(script) << kScidImportScript;
        const fs::path output = folder / "figures.txt";
        const std::string program = scidpeer::kScid.string();
        const std::string arguments[] = {script.string(), pgn.string(),
                                         (folder / "scidbase").string(),
                                         (folder / "scidout.pgn").string()};
        char* argv[] = {
            const_cast<char*>(program.c_str()),      const_cast<char*>(arguments[0].c_str()),
            const_cast<char*>(arguments[1].c_str()), const_cast<char*>(arguments[2].c_str()),
            const_cast<char*>(arguments[3].c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (spawned != 0 || ::waitpid(child, &status, 0) != child || status != 0) {
            state.SkipWithError("scid failed");
            return;
        }
        std::ifstream figures(output);
        long long games = 0;
        long long importMicros = 0;
        long long importTicks = 0;
        double baseKb = 0;
        double peakKb = 0;
        if (!(figures >> games >> importMicros >> importTicks >> baseKb >> peakKb)) {
            state.SkipWithError("scid gave no figures");
            return;
        }
        state.counters["import_s"] = static_cast<double>(importMicros) / 1e6;
        state.counters["import_cpu_s"] =
            static_cast<double>(importTicks) / scidpeer::kScidCpuTicksPerSecond;
        state.counters["games"] = static_cast<double>(games);
        state.counters["peak_above_base_mb"] = (peakKb - baseKb) / 1024.0;
        state.counters["peak_process_mb"] = peakKb / 1024.0;
    }
    fs::remove_all(Folder() / "scid");
}
BENCHMARK(BM_ScidImportOfPgn)->Arg(1)->Arg(29)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

// The generated files go once every case has run.
void BM_RemoveGeneratedFiles(benchmark::State& state) {
    for (auto _ : state)
        fs::remove_all(Folder());
}
BENCHMARK(BM_RemoveGeneratedFiles)->Iterations(1);

} // namespace pgnappendbench
