// A PGN file opened as a database and appended to a new native database through the path of
// the database window's Append Games command (the PGN database's games copied by
// CopyGameRange), then that database exported to PGN and searched for a player of either
// colour; on files that repeat the 5,000 real games of the book fixture (the argument: copies
// of it) followed by 716 real games of the smaller fixtures: 5,716, 145,716 and 1,000,716
// games, made in a temporary folder and removed at the end; where ARDENIX_BOOK_PGN names the real
// file of 145,716 games, that file (argument 0) and the file written seven times (-7). Beside them
// scid's import of the same file, its export and the same player search, timed inside its
// interpreter as a case of their own (tkscid run as a child process; skipped when it is missing),
// and Append Games with Create Text File in rounds that alternate with scid's import and export
// on the same two cores.
// Each case reports its wall and processor seconds and its peak resident memory above the base: the
// high-water mark of this process (reset before the case), or of scid's process. The opening case
// opens the file as a database and reads the rows a list window shows first.
#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/search/gamesearchmask.h"
#include "app/pgn/bench/listwindowsearch.h"
#include "app/pgn/bench/scidimportpeer.h"
#include "app/pgn/pgndatabase.h"
#include "app/pgn/pgnexporter.h"
#include "app/pgn/pgntextencoding.h"
#include "app/pgn/tests/pgngametext.h"
#include "platform/system/programtext.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

// Named: the benchmarks of this folder build as one unit.
namespace pgnappendbench {

namespace fs = std::filesystem;

const fs::path kFixture =
    fs::path(ARDENIX_PGN_BENCH_DATA) / "gnuchess-book_book_1.02_first5000.pgn";
// scid's import of the file named first into a new database at the second path, its export to
// the third and its search of the player named fourth as either colour: prints the games, the
// microseconds and processor ticks of the import (as scidimportpeer.h's script measures them),
// the resident memory of scid's process before the import and at its highest after it, in
// kilobytes; the export's microseconds and ticks; the search's hits, microseconds and ticks;
// and the highest resident memory after all three.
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
set imported [status VmHWM]
sc_base switch $base
set t2 [clock microseconds]
sc_base export filter PGN [lindex $argv 2] -append 0 -comments 1 -variations 1
set t3 [clock microseconds]
set c3 [cputicks]
sc_search header -filter 2 -white [lindex $argv 3]
sc_search header -filter 1 -black [lindex $argv 3]
set t4 [clock microseconds]
set c4 [cputicks]
puts "[sc_base numGames $base] [expr {$t1 - $t0}] [expr {$c1 - $c0}] $before $imported\
 [expr {$t3 - $t2}] [expr {$c3 - $c1}] [sc_filter count] [expr {$t4 - $t3}] [expr {$c4 - $c3}]\
 [status VmHWM]"
exit 0
)tcl";
// The smaller real-game fixtures written after the copies of the book fixture, each as often
// as named: 375 + 166 + 5 x 35 = 716 games.
constexpr std::pair<const char*, int> kTailFixtures[] = {{"pychess_mate_in_3.pgn", 1},
                                                         {"pychess_mate_in_2.pgn", 1},
                                                         {"pgn-extract_test_petrosian.pgn", 5}};
// Rows of the list window filled when a database opens.
constexpr int kShownRows = 40;
// The player the search looks for, as either colour.
constexpr const char* kSearchPlayer = "Adorjan";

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

// The resident memory now, after the memory that cases before freed went back to the system
// and the high-water mark was set back to it: a case's base is taken in the case itself.
double ResetPeak() {
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusMegabytes("VmRSS");
}

// The argument that names the real file of 145,716 games (Debian's gnuchess-book source,
// book_1.02.pgn) where the setting ARDENIX_BOOK_PGN points to it: its names are the distinct
// names of a real file, not the 5,000 games' names again and again.
constexpr int kRealFile = 0;
// The argument that names the real file written seven times in a row (1,020,012 games): a
// million games whose names are a real file's.
constexpr int kRealFileSevenTimes = -7;

// The real file where the setting points to one; empty otherwise.
fs::path RealFile() {
    const char* setting = std::getenv("ARDENIX_BOOK_PGN");
    return setting != nullptr && fs::is_regular_file(setting) ? fs::path(setting) : fs::path();
}

// The fixture written copies times into the file, each copy with an event of its own, then the
// tail fixtures; the path, empty when a fixture cannot be read. For kRealFile the real file.
fs::path RepeatedFile(int copies) {
    if (copies == kRealFile)
        return RealFile();
    if (copies == kRealFileSevenTimes) {
        const fs::path real = RealFile();
        const fs::path path = Folder() / "real7.pgn";
        if (real.empty() || fs::exists(path))
            return real.empty() ? fs::path() : path;
        std::ifstream in(real, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        fs::create_directories(Folder());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (int copy = 0; copy < 7 && out; ++copy)
            out << text << '\n';
        return out ? path : fs::path();
    }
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
    for (const auto& [name, times] : kTailFixtures) {
        std::ifstream tail(fs::path(ARDENIX_PGN_BENCH_DATA) / name, std::ios::binary);
        const std::string games((std::istreambuf_iterator<char>(tail)), {});
        if (games.empty())
            return {};
        for (int time = 0; time < times; ++time)
            out << games << '\n';
    }
    return out ? path : fs::path();
}

// The native database the append case made of the file of the copies; empty before it ran.
fs::path AppendedDatabase(int copies) {
    const fs::path path = Folder() / ("native" + std::to_string(copies)) / "games.rzh";
    return fs::exists(path) ? path : fs::path();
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
BENCHMARK(BM_OpenPgnDatabase)
    ->Arg(kRealFile)
    ->Arg(kRealFileSevenTimes)
    ->Arg(1)
    ->Arg(29)
    ->Arg(200)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The folder emptied for a new database, and the index of the PGN file removed: a file appended
// for the first time has no index of its games yet.
void PrepareAppend(const fs::path& pgn, const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::remove(pgn.string().substr(0, pgn.string().size() - 1) + "i");
}

// New Database in the folder PrepareAppend emptied, then Append Games of the PGN file: the file
// opened as a database (its games found, their index written) and its games copied into the
// native database; the games stored, -1 when the copy failed.
int AppendGames(const fs::path& pgn, const fs::path& folder) {
    RzgDatabase database(SString((folder / "games.rzh").string().c_str()), true, false);
    PgnDatabase source(SString(pgn.string().c_str()), false, false);
    int last = source.GetGameCount();
    ImportParameters parameters;
    if (database.CopyGameRange(&source, 1, &last, &parameters) != 0)
        return -1;
    return database.GetGameCount();
}

// New Database, then Append Games of a PGN file never opened before.
void BM_AppendGamesOfPgn(benchmark::State& state) {
    const fs::path pgn = RepeatedFile(static_cast<int>(state.range(0)));
    if (pgn.empty()) {
        state.SkipWithError("fixture missing");
        return;
    }
    for (auto _ : state) {
        const fs::path target = Folder() / ("native" + std::to_string(state.range(0)));
        PrepareAppend(pgn, target);
        const double base = ResetPeak();
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpu = std::clock();
        const int games = AppendGames(pgn, target);
        if (games < 0)
            state.SkipWithError("append failed");
        state.counters["import_s"] = WallSince(start);
        state.counters["import_cpu_s"] = CpuSince(cpu);
        state.counters["games"] = games;
        ReportMemory(state, base);
    }
}
BENCHMARK(BM_AppendGamesOfPgn)
    ->Arg(kRealFile)
    ->Arg(kRealFileSevenTimes)
    ->Arg(1)
    ->Arg(29)
    ->Arg(200)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The tag pairs of each game of a PGN text, the values in UTF-8 with their escaped backslashes
// and quotes as characters (a backslash before any other character is one itself): a game's
// tags are the tag lines before its move text.
using GameTags = std::vector<std::pair<std::string, std::string>>;
std::vector<GameTags> TagsOfGames(const std::string& text, PgnEncoding encoding) {
    std::vector<GameTags> games;
    bool inMoves = true;
    std::string room;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end;
        std::string_view line(text.data() + at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        if (line[0] != '[') {
            inMoves = true;
            continue;
        }
        const std::size_t quote = line.find('"');
        if (quote == std::string_view::npos || quote < 2)
            continue;
        if (inMoves)
            games.emplace_back();
        inMoves = false;
        std::string value;
        for (std::size_t i = quote + 1; i < line.size() && line[i] != '"'; ++i) {
            if (line[i] == '\\' && i + 1 < line.size() &&
                (line[i + 1] == '\\' || line[i + 1] == '"'))
                ++i;
            value += line[i];
        }
        std::string_view name = line.substr(1, quote - 1);
        while (!name.empty() && name.back() == ' ')
            name.remove_suffix(1);
        games.back().emplace_back(std::string(name),
                                  plat::ProgramTextToUtf8(PgnProgramText(encoding, value, room)));
    }
    return games;
}

// The tag values of the source file that the exported file does not give back, game by game:
// counted by tag and listed in the folder's roundtrip-differences.txt. An empty value of the
// seven tags every game has that comes back as "?" is counted apart, as normalised. Then the move
// texts: the games whose moves, comments, NAGs or variations do not come back where they stood
// ("movetext_games", with the moves they gained or lost, "movetext_moves"), and the games that do
// not come back at all ("movetext_games_missing").
std::map<std::string, int> RoundTripDifferences(const fs::path& source, const fs::path& exported) {
    auto read = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    const std::string sourceText = read(source);
    const std::string exportedText = read(exported);
    const std::vector<GameTags> before = TagsOfGames(sourceText, GuessPgnEncoding(sourceText));
    const std::vector<GameTags> after = TagsOfGames(exportedText, PgnEncoding::kUtf8);
    std::map<std::string, int> counts;
    std::ofstream list(Folder() / "roundtrip-differences.txt", std::ios::trunc);
    for (std::size_t game = 0; game < before.size(); ++game) {
        const GameTags none;
        const GameTags& back = game < after.size() ? after[game] : none;
        for (const auto& [name, value] : before[game]) {
            const auto found = std::find_if(back.begin(), back.end(),
                                            [&](const auto& tag) { return tag.first == name; });
            const std::string written = found == back.end() ? "(none)" : found->second;
            if (written == value)
                continue;
            // The standard writes an unknown value of the seven tags every game has as "?".
            const bool rosterTag = name == "Event" || name == "Site" || name == "Date" ||
                                   name == "Round" || name == "White" || name == "Black" ||
                                   name == "Result";
            ++counts[(rosterTag && value.empty() && written == "?" ? "normalised_" : "") + name];
            list << "game " << game + 1 << " " << name << ": \"" << value << "\" came back as \""
                 << written << "\"\n";
        }
    }
    // The move texts: every move, comment, NAG and variation where it stood.
    const std::vector<pgngametext::GameText> had =
        pgngametext::GamesOfText(sourceText, GuessPgnEncoding(sourceText));
    const std::vector<pgngametext::GameText> back =
        pgngametext::GamesOfText(exportedText, PgnEncoding::kUtf8);
    counts["movetext_games_missing"] +=
        static_cast<int>(had.size() - std::min(had.size(), back.size()));
    for (std::size_t game = 0; game < std::min(had.size(), back.size()); ++game) {
        if (had[game].events == back[game].events)
            continue;
        ++counts["movetext_games"];
        counts["movetext_moves"] += std::abs(had[game].moves - back[game].moves);
        for (const std::string& difference : pgngametext::Differences(had[game], back[game]))
            if (difference.starts_with("move text"))
                list << "game " << game + 1 << " " << difference << "\n";
    }
    return counts;
}

// The largest source file whose round trip the export case compares.
constexpr std::uintmax_t kLargestComparedFile = 200u << 20;

// File > Create Text File of every game of the native database to the PGN file: the games
// written, -1 when the export failed.
int ExportGames(const fs::path& database, const fs::path& pgn) {
    RzgDatabase source(SString(database.string().c_str()), false, false);
    PgnExporter exporter;
    if (exporter.Export(source, pgn.string()) != PgnExporter::kExported)
        return -1;
    return exporter.GetExportedCount();
}

// File > Create Text File of every game of the database the append made.
void BM_ExportAppendedGames(benchmark::State& state) {
    const fs::path database = AppendedDatabase(static_cast<int>(state.range(0)));
    if (database.empty()) {
        state.SkipWithError("no appended database");
        return;
    }
    for (auto _ : state) {
        const double base = ResetPeak();
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpu = std::clock();
        const int games = ExportGames(database, Folder() / "export.pgn");
        if (games < 0)
            state.SkipWithError("export failed");
        state.counters["export_s"] = WallSince(start);
        state.counters["export_cpu_s"] = CpuSince(cpu);
        state.counters["games"] = games;
        ReportMemory(state, base);
    }
    // The tag values of the source that did not come back whole through import and export,
    // for files the comparison holds in memory.
    const fs::path source = RepeatedFile(static_cast<int>(state.range(0)));
    if (fs::file_size(source) > kLargestComparedFile) {
        fs::remove(Folder() / "export.pgn");
        return;
    }
    int differing = 0;
    for (const auto& [name, count] : RoundTripDifferences(source, Folder() / "export.pgn")) {
        const bool normalised = name.starts_with("normalised_");
        const bool moveText = name.starts_with("movetext_");
        state.counters[normalised || moveText ? name : "differing_" + name] = count;
        differing += normalised || moveText ? 0 : count;
    }
    state.counters["differing_tag_values"] = differing;
    fs::remove(Folder() / "export.pgn");
}
BENCHMARK(BM_ExportAppendedGames)
    ->Arg(kRealFile)
    ->Arg(kRealFileSevenTimes)
    ->Arg(1)
    ->Arg(29)
    ->Arg(200)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Tools > Search of the database the append made, the player as either colour, as the database
// window's list runs it on the database it holds open: the first search after the database was
// opened, then the same search again.
void BM_PlayerSearchOfAppendedGames(benchmark::State& state) {
    const fs::path database = AppendedDatabase(static_cast<int>(state.range(0)));
    if (database.empty()) {
        state.SkipWithError("no appended database");
        return;
    }
    for (auto _ : state) {
        RzgDatabase db(SString(database.string().c_str()), false, false);
        GameSearchMask mask;
        mask.gameDataOn = 1;
        mask.players.Set(SString(kSearchPlayer), SString(), SString(), SString(), true, false);
        const double base = ResetPeak();
        auto start = std::chrono::steady_clock::now();
        std::clock_t cpu = std::clock();
        const std::size_t hits = listwindowsearch::SearchAsTheListDoes(db, mask).size();
        state.counters["search_s"] = WallSince(start);
        state.counters["search_cpu_s"] = CpuSince(cpu);
        ReportMemory(state, base);
        start = std::chrono::steady_clock::now();
        cpu = std::clock();
        listwindowsearch::SearchAsTheListDoes(db, mask);
        state.counters["search_again_s"] = WallSince(start);
        state.counters["search_again_cpu_s"] = CpuSince(cpu);
        state.counters["hits"] = static_cast<double>(hits);
        state.counters["games"] = db.GetGameCount();
    }
}
BENCHMARK(BM_PlayerSearchOfAppendedGames)
    ->Arg(kRealFile)
    ->Arg(kRealFileSevenTimes)
    ->Arg(1)
    ->Arg(29)
    ->Arg(200)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// What scid's script reports of its import, export and player search.
struct ScidRun {
    long long games = 0;
    long long importMicros = 0;
    long long importTicks = 0;
    double baseKb = 0;
    double peakKb = 0;
    long long exportMicros = 0;
    long long exportTicks = 0;
    long long hits = 0;
    long long searchMicros = 0;
    long long searchTicks = 0;
    double lastPeakKb = 0;
};

// scid's import of the file into a new scid database, its export and its player search, in a
// child process (tkscid, which inherits the process's cores); false when it fails.
bool RunScid(const fs::path& pgn, ScidRun& run) {
    const fs::path folder = Folder() / "scid";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path script = folder / "import.tcl";
    std::ofstream(script) << kScidImportScript;
    const fs::path output = folder / "figures.txt";
    const std::string program = scidpeer::kScid.string();
    const std::string arguments[] = {script.string(), pgn.string(), (folder / "scidbase").string(),
                                     (folder / "scidout.pgn").string(), kSearchPlayer};
    char* argv[] = {const_cast<char*>(program.c_str()),
                    const_cast<char*>(arguments[0].c_str()),
                    const_cast<char*>(arguments[1].c_str()),
                    const_cast<char*>(arguments[2].c_str()),
                    const_cast<char*>(arguments[3].c_str()),
                    const_cast<char*>(arguments[4].c_str()),
                    nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || ::waitpid(child, &status, 0) != child || status != 0)
        return false;
    std::ifstream figures(output);
    return static_cast<bool>(figures >> run.games >> run.importMicros >> run.importTicks >>
                             run.baseKb >> run.peakKb >> run.exportMicros >> run.exportTicks >>
                             run.hits >> run.searchMicros >> run.searchTicks >> run.lastPeakKb);
}

// scid's import of the same file into a new scid database, its export and its player search,
// in a child process: their wall and processor seconds and the peak resident memory of its
// process, above what the process held before the import and in all after the import and
// after all three, as the script measures them.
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
        ScidRun run;
        if (!RunScid(pgn, run)) {
            state.SkipWithError("scid failed or gave no figures");
            return;
        }
        state.counters["export_s"] = static_cast<double>(run.exportMicros) / 1e6;
        state.counters["export_cpu_s"] =
            static_cast<double>(run.exportTicks) / scidpeer::kScidCpuTicksPerSecond;
        state.counters["search_s"] = static_cast<double>(run.searchMicros) / 1e6;
        state.counters["search_cpu_s"] =
            static_cast<double>(run.searchTicks) / scidpeer::kScidCpuTicksPerSecond;
        state.counters["hits"] = static_cast<double>(run.hits);
        state.counters["peak_after_all_mb"] = run.lastPeakKb / 1024.0;
        state.counters["import_s"] = static_cast<double>(run.importMicros) / 1e6;
        state.counters["import_cpu_s"] =
            static_cast<double>(run.importTicks) / scidpeer::kScidCpuTicksPerSecond;
        state.counters["games"] = static_cast<double>(run.games);
        state.counters["peak_above_base_mb"] = (run.peakKb - run.baseKb) / 1024.0;
        state.counters["peak_process_mb"] = run.peakKb / 1024.0;
    }
    fs::remove_all(Folder() / "scid");
}
BENCHMARK(BM_ScidImportOfPgn)
    ->Arg(kRealFile)
    ->Arg(kRealFileSevenTimes)
    ->Arg(1)
    ->Arg(29)
    ->Arg(200)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Rounds of the paired case: ours and then scid in each.
constexpr int kPairedRounds = 3;

// Pins the process to two cores of those it may use (allowed, which the caller sets back once
// done), so that ours and scid (a child, which inherits the pin) run their two threads each on
// the same two: those it was started on when it was given two (taskset -c A,B), else the core it
// runs on and the next one it may use. Answers the cores for the output.
std::string PinToTwoCores(cpu_set_t& allowed) {
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return "not pinned";
    const int first = CPU_COUNT(&allowed) == 2 ? -1 : sched_getcpu();
    cpu_set_t two;
    CPU_ZERO(&two);
    std::string cores;
    for (int core = 0; core < CPU_SETSIZE && CPU_COUNT(&two) < 2; ++core) {
        const int candidate = first < 0 ? core : (first + core) % CPU_SETSIZE;
        if (CPU_ISSET(candidate, &allowed)) {
            CPU_SET(candidate, &two);
            cores += (cores.empty() ? "" : ",") + std::to_string(candidate);
        }
    }
    return sched_setaffinity(0, sizeof two, &two) == 0 ? cores : "not pinned";
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Append Games of the PGN file into a new native database and Create Text File of its games,
// beside scid's import and export of the same file, in rounds that alternate ours and scid on
// the same two cores: the medians of the wall seconds of both and of the rounds' ratios
// (scid's seconds over ours), our highest memory above the base in each step, and the load
// average of the machine at the end.
void BM_AppendAndExportBesideScid(benchmark::State& state) {
    const fs::path pgn = RepeatedFile(static_cast<int>(state.range(0)));
    if (pgn.empty() || !fs::exists(scidpeer::kScid)) {
        state.SkipWithError("fixture or scid (/usr/games/tkscid) missing");
        return;
    }
    cpu_set_t allowed;
    const std::string cores = PinToTwoCores(allowed);
    const fs::path target = Folder() / "paired";
    for (auto _ : state) {
        std::vector<double> figures[6]; // ours and scid's import, export, and the two ratios
        double appendPeak = 0;
        double exportPeak = 0;
        int games = 0;
        for (int round = 0; round < kPairedRounds; ++round) {
            PrepareAppend(pgn, target);
            double base = ResetPeak();
            auto start = std::chrono::steady_clock::now();
            games = AppendGames(pgn, target);
            const double appended = WallSince(start);
            appendPeak = std::max(appendPeak, StatusMegabytes("VmHWM") - base);
            base = ResetPeak();
            start = std::chrono::steady_clock::now();
            const int exported = ExportGames(target / "games.rzh", target / "export.pgn");
            const double written = WallSince(start);
            exportPeak = std::max(exportPeak, StatusMegabytes("VmHWM") - base);
            ScidRun scid;
            if (games < 0 || exported != games || !RunScid(pgn, scid)) {
                state.SkipWithError("append, export or scid failed");
                return;
            }
            const double scidImport = static_cast<double>(scid.importMicros) / 1e6;
            const double scidExport = static_cast<double>(scid.exportMicros) / 1e6;
            figures[0].push_back(appended);
            figures[1].push_back(written);
            figures[2].push_back(scidImport);
            figures[3].push_back(scidExport);
            figures[4].push_back(scidImport / appended);
            figures[5].push_back(scidExport / written);
        }
        state.SetLabel("cores " + cores);
        state.counters["games"] = games;
        state.counters["import_s"] = Median(figures[0]);
        state.counters["export_s"] = Median(figures[1]);
        state.counters["scid_import_s"] = Median(figures[2]);
        state.counters["scid_export_s"] = Median(figures[3]);
        state.counters["import_ratio"] = Median(figures[4]);
        state.counters["export_ratio"] = Median(figures[5]);
        state.counters["import_peak_above_base_mb"] = appendPeak;
        state.counters["export_peak_above_base_mb"] = exportPeak;
        double load[1] = {0};
        if (::getloadavg(load, 1) == 1)
            state.counters["load_average"] = load[0];
    }
    sched_setaffinity(0, sizeof allowed, &allowed);
    fs::remove_all(target);
    fs::remove_all(Folder() / "scid");
}
BENCHMARK(BM_AppendAndExportBesideScid)
    ->Arg(kRealFile)
    ->Arg(kRealFileSevenTimes)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The generated files go once every case has run.
void BM_RemoveGeneratedFiles(benchmark::State& state) {
    for (auto _ : state)
        fs::remove_all(Folder());
}
BENCHMARK(BM_RemoveGeneratedFiles)->Iterations(1);

} // namespace pgnappendbench
