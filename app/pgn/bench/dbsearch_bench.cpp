// Header searches of a native database of 1,000,000 games beside scid's on the same games: a
// player of either colour, and a year range with a result; and the mate criterion of the final
// position beside pgn-extract's --checkmate on the PGN file of the same games, with the stalemate
// criterion and the player search beside it. The games are the real games of the PGN fixtures,
// repeated with varied headers (event, round and a year shifted per copy) into one PGN file,
// imported by the bulk import into a native database and by scid into a scid base, once: all
// three stay in a temporary folder named by kCacheVersion for later runs. Our searches run as
// the database window's list runs a search of the search dialog (listwindowsearch.h), on the
// database opened before; the runs are paired (ours, the peer's, ours, the peer's). scid's
// searches are timed inside its interpreter, after its base was opened; pgn-extract's run is
// the whole process reading the file. Each of our searches reports the peak resident memory
// above what the process held before it; pgn-extract's its process's peak. scid's figures are
// missing when /usr/games/tkscid is not there, pgn-extract's when /usr/games/pgn-extract is not.
#include "app/db/database/rzgdatabase.h"
#include "app/db/search/gamesearchmask.h"
#include "app/pgn/bench/listwindowsearch.h"
#include "app/pgn/filepgn.h"
#include "app/pgn/pgnimporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

extern char** environ;

// Named: the benchmarks of this folder build as one unit.
namespace dbsearchbench {

namespace fs = std::filesystem;

constexpr int kSearchGames = 1000000;
// Raised whenever the made files change, so that a cached database of older games is made anew.
constexpr const char* kCacheVersion = "v2";
const fs::path kScidProgram = "/usr/games/tkscid";
const fs::path kPgnExtract = "/usr/games/pgn-extract";
const char* const kSearchFixtures[] = {"gnuchess-book_book_1.02_first5000.pgn",
                                       "pgn-extract_test_fischer.pgn",
                                       "pgn-extract_test_petrosian.pgn"};
// The searches: a player of either colour; the years 1960 to 1969 with White's win.
constexpr const char* kSearchPlayer = "Adorjan";
constexpr int kFirstYear = 1960;
constexpr int kLastYear = 1969;
// Rounds of the paired runs.
constexpr int kSearchRounds = 3;
// Rounds of the mate search beside pgn-extract (seconds each).
constexpr int kMateRounds = 3;

// The scid script: opens the base named first, runs both searches and prints their hits, wall
// microseconds and CPU nanoseconds (the process's run time from /proc/self/schedstat): player
// hits, time and CPU, then year hits, time and CPU. scid stores an unknown month or day as 0,
// so the year range starts at month 0 to take in dates such as "1960.??.??".
constexpr const char* kScidSearchScript = R"tcl(set base [sc_base open [lindex $argv 0]]
sc_base switch $base
proc cpu {} { set f [open /proc/self/schedstat]; set v [lindex [read $f] 0]; close $f; return $v }
set player [lindex $argv 1]
set c0 [cpu]
set t0 [clock microseconds]
sc_search header -filter 2 -white $player
sc_search header -filter 1 -black $player
set t1 [clock microseconds]
set c1 [cpu]
set playerHits [sc_filter count]
set c2 [cpu]
set t2 [clock microseconds]
sc_search header -filter 2 -date [list [lindex $argv 2].00.00 [lindex $argv 3].12.31] -result! =0*
set t3 [clock microseconds]
set c3 [cpu]
puts "$playerHits [expr {$t1 - $t0}] [expr {$c1 - $c0}] [sc_filter count] [expr {$t3 - $t2}] [expr {$c3 - $c2}]"
exit 0
)tcl";
// The scid script that imports the PGN file named first into a new base at the second path.
constexpr const char* kScidImportScript = R"tcl(set base [sc_base create [lindex $argv 1]]
sc_base import $base [lindex $argv 0]
puts [sc_base numGames $base]
exit 0
)tcl";

fs::path SearchBenchFolder() {
    return fs::temp_directory_path() / "ardenix_search_bench" / kCacheVersion;
}

// The fixtures' games, each as its text from its first tag line on.
std::vector<std::string> FixtureGames() {
    std::vector<std::string> games;
    for (const char* fixture : kSearchFixtures) {
        std::ifstream in(std::string(ARDENIX_PGN_BENCH_DATA) + "/" + fixture, std::ios::binary);
        std::string line;
        bool inMoves = false;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.rfind("[Event ", 0) == 0 || games.empty() || (inMoves && line[0] == '[')) {
                games.emplace_back();
                inMoves = false;
            }
            if (!line.empty() && line[0] != '[')
                inMoves = true;
            games.back() += line + "\n";
        }
    }
    return games;
}

// The game's text for copy c: the event names the copy, the round is the copy, and the year
// moves by c modulo 30 (years stay four digits and in 1850 to 2029).
std::string VariedGame(const std::string& game, int copy) {
    std::istringstream in(game);
    std::string out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("[Event ", 0) == 0) {
            line = "[Event \"Copy " + std::to_string(copy) + "\"]";
        } else if (line.rfind("[Round ", 0) == 0) {
            line = "[Round \"" + std::to_string(copy) + "\"]";
        } else if (line.rfind("[Date \"", 0) == 0 && line.size() >= 11 &&
                   std::all_of(line.begin() + 7, line.begin() + 11, ::isdigit)) {
            const int year = std::stoi(line.substr(7, 4));
            const int moved = 1850 + (year - 1850 + copy % 30) % 180;
            line.replace(7, 4, std::to_string(moved));
        }
        out += line + "\n";
    }
    return out + "\n";
}

bool WriteSearchPgn(const fs::path& path) {
    const std::vector<std::string> games = FixtureGames();
    if (games.empty())
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int n = 0; n < kSearchGames; ++n)
        out << VariedGame(games[std::size_t(n) % games.size()], n / int(games.size()));
    return static_cast<bool>(out);
}

// Runs tkscid on the script with the arguments; its first output line.
std::string RunScidScript(const fs::path& script, const std::vector<std::string>& arguments) {
    std::string command = kScidProgram.string() + " '" + script.string() + "'";
    for (const std::string& argument : arguments)
        command += " '" + argument + "'";
    command += " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return {};
    char line[256] = {};
    return std::fgets(line, sizeof line, pipe.get()) ? line : "";
}

// Makes the native database and the scid base once; false when that fails.
bool PrepareSearchBases(const fs::path& folder, std::string& error) {
    const fs::path ready = folder / "ready";
    if (fs::exists(ready))
        return true;
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path pgn = folder / "games.pgn";
    if (!WriteSearchPgn(pgn)) {
        error = "fixtures missing";
        return false;
    }
    {
        FilePgn file;
        if (file.Open(pgn.string()) != FilePgn::kOpened) {
            error = "cannot open the made file";
            return false;
        }
        RzgDatabase db(SString((folder / "native.rzh").string().c_str()), true, false);
        PgnImporter importer;
        if (importer.Import(file, db) != 0 || importer.GetImportedCount() != kSearchGames) {
            error = "import failed";
            return false;
        }
    }
    if (fs::exists(kScidProgram)) {
        const fs::path script = folder / "import.tcl";
        std::ofstream(script) << kScidImportScript;
        RunScidScript(script, {pgn.string(), (folder / "scidbase").string()});
    }
    // The PGN file stays for pgn-extract; its index is the import's own.
    fs::remove(folder / "games.pgi");
    std::ofstream(ready) << kSearchGames << "\n";
    return true;
}

// The calling thread's CPU time in seconds.
double ThreadCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// A field of /proc/self/status ("VmRSS", "VmHWM") in megabytes.
double StatusMegabytes(const std::string& name) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(name + ":"))
            return std::stod(line.substr(name.size() + 1)) / 1024.0;
    return 0;
}

// The resident memory now, the memory freed before given back and the high-water mark set
// back to it.
double ResetPeak() {
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusMegabytes("VmRSS");
}

// One timed search: hits, wall seconds, CPU seconds and the peak memory above the base.
struct SearchTiming {
    int hits = 0;
    double seconds = 0;
    double cpuSeconds = 0;
    double peakAboveBaseMb = 0;
};

// Runs the search of the mask over the database as the list window runs it.
SearchTiming TimedSearch(RzgDatabase& db, const std::function<void(GameSearchMask&)>& set) {
    GameSearchMask mask;
    mask.gameDataOn = 1;
    set(mask);
    const double base = ResetPeak();
    const double cpuStart = ThreadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    SearchTiming timing;
    timing.hits = static_cast<int>(listwindowsearch::SearchAsTheListDoes(db, mask).size());
    timing.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    timing.cpuSeconds = ThreadCpuSeconds() - cpuStart;
    timing.peakAboveBaseMb = StatusMegabytes("VmHWM") - base;
    return timing;
}

void PlayerMask(GameSearchMask& mask) {
    mask.players.Set(SString(kSearchPlayer), SString(), SString(), SString(), true, false);
}

void YearsAndResultMask(GameSearchMask& mask) {
    mask.yearOn = 1;
    mask.yearMin = kFirstYear;
    mask.yearMax = kLastYear;
    mask.resultFlags = GameSearchMask::kResultWhiteWins;
}

void BM_HeaderSearchBesideScid(benchmark::State& state) {
    const fs::path folder = SearchBenchFolder();
    std::string error;
    if (!PrepareSearchBases(folder, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const bool withScid = fs::exists(kScidProgram) && fs::exists(folder / "scidbase.si4");
    const fs::path script = folder / "search.tcl";
    std::ofstream(script) << kScidSearchScript;
    RzgDatabase db(SString((folder / "native.rzh").string().c_str()), false, false);
    for (auto _ : state) {
        // The best of the rounds of each figure: wall and CPU milliseconds.
        double player = 1e9, years = 1e9, playerCpu = 1e9, yearsCpu = 1e9;
        double scidPlayer = 1e9, scidYears = 1e9, scidPlayerCpu = 1e9, scidYearsCpu = 1e9;
        for (int round = 0; round < kSearchRounds; ++round) {
            const SearchTiming playerRun = TimedSearch(db, PlayerMask);
            // The first search after opening maps the header file's pages: shown apart.
            if (round == 0) {
                state.counters["first_player_ms"] = playerRun.seconds * 1e3;
                state.counters["first_player_cpu_ms"] = playerRun.cpuSeconds * 1e3;
                state.counters["first_player_peak_above_base_mb"] = playerRun.peakAboveBaseMb;
            }
            const SearchTiming yearRun = TimedSearch(db, YearsAndResultMask);
            player = std::min(player, playerRun.seconds * 1e3);
            years = std::min(years, yearRun.seconds * 1e3);
            playerCpu = std::min(playerCpu, playerRun.cpuSeconds * 1e3);
            yearsCpu = std::min(yearsCpu, yearRun.cpuSeconds * 1e3);
            state.counters["games"] = db.GetGameCount();
            state.counters["player_hits"] = playerRun.hits;
            state.counters["year_result_hits"] = yearRun.hits;
            if (!withScid)
                continue;
            long long hitsA = 0, microsA = 0, cpuA = 0, hitsB = 0, microsB = 0, cpuB = 0;
            const std::string line =
                RunScidScript(script, {(folder / "scidbase").string(), kSearchPlayer,
                                       std::to_string(kFirstYear), std::to_string(kLastYear)});
            if (std::sscanf(line.c_str(), "%lld %lld %lld %lld %lld %lld", &hitsA, &microsA, &cpuA,
                            &hitsB, &microsB, &cpuB) != 6)
                continue;
            scidPlayer = std::min(scidPlayer, double(microsA) / 1e3);
            scidYears = std::min(scidYears, double(microsB) / 1e3);
            scidPlayerCpu = std::min(scidPlayerCpu, double(cpuA) / 1e6);
            scidYearsCpu = std::min(scidYearsCpu, double(cpuB) / 1e6);
            state.counters["scid_player_hits"] = double(hitsA);
            state.counters["scid_year_result_hits"] = double(hitsB);
        }
        state.counters["player_ms"] = player;
        state.counters["player_cpu_ms"] = playerCpu;
        state.counters["year_result_ms"] = years;
        state.counters["year_result_cpu_ms"] = yearsCpu;
        if (scidPlayer < 1e9) {
            state.counters["scid_player_ms"] = scidPlayer;
            state.counters["scid_player_cpu_ms"] = scidPlayerCpu;
            state.counters["scid_year_result_ms"] = scidYears;
            state.counters["scid_year_result_cpu_ms"] = scidYearsCpu;
        }
        double load[1] = {0};
        if (::getloadavg(load, 1) == 1)
            state.counters["load_average"] = load[0];
    }
}
BENCHMARK(BM_HeaderSearchBesideScid)->Iterations(1)->Unit(benchmark::kSecond);

void MateMask(GameSearchMask& mask) {
    mask.mateOn = 1;
}

void StalemateMask(GameSearchMask& mask) {
    mask.stalemateOn = 1;
}

// What pgn-extract's run reports: the games it selected, its wall and processor seconds and
// its peak resident memory.
struct PeerRun {
    bool ran = false;
    int games = 0;
    double seconds = 0;
    double cpuSeconds = 0;
    double peakMb = 0;
};

// pgn-extract --checkmate over the PGN file of the games, its selected games written to out.
PeerRun RunPgnExtractCheckmate(const fs::path& pgn, const fs::path& out) {
    PeerRun run;
    const std::string program = kPgnExtract.string();
    const std::string arguments[] = {"--checkmate", "-s", "-o", out.string(), pgn.string()};
    char* argv[] = {const_cast<char*>(program.c_str()),
                    const_cast<char*>(arguments[0].c_str()),
                    const_cast<char*>(arguments[1].c_str()),
                    const_cast<char*>(arguments[2].c_str()),
                    const_cast<char*>(arguments[3].c_str()),
                    const_cast<char*>(arguments[4].c_str()),
                    nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (spawned != 0 || ::wait4(child, &status, 0, &usage) != child || status != 0)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.peakMb = double(usage.ru_maxrss) / 1024.0;
    std::ifstream selected(out);
    for (std::string line; std::getline(selected, line);)
        run.games += line.rfind("[Event ", 0) == 0 ? 1 : 0;
    run.ran = true;
    return run;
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

// The mate criterion (each game's final position: mate, or a mate within two plies for either
// side) over the same database, as the list window runs it, beside pgn-extract's --checkmate
// over the PGN file of the same games, round after round: the medians and spreads of both, of
// their ratio (pgn-extract's seconds over ours) and of the peak memory. Then the stalemate
// criterion and the header search of a player over the same database once each: the body
// searches decode every game's moves, the header search reads the header records alone.
void BM_MateSearchBesidePgnExtract(benchmark::State& state) {
    const fs::path folder = SearchBenchFolder();
    std::string error;
    if (!PrepareSearchBases(folder, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const bool withPeer = fs::exists(kPgnExtract) && fs::exists(folder / "games.pgn");
    RzgDatabase db(SString((folder / "native.rzh").string().c_str()), false, false);
    for (auto _ : state) {
        std::vector<double> mate, mateCpu, mateMemory, peer, peerCpu, peerMemory, ratio, cpuRatio;
        for (int round = 0; round < kMateRounds; ++round) {
            const SearchTiming mateRun = TimedSearch(db, MateMask);
            mate.push_back(mateRun.seconds);
            mateCpu.push_back(mateRun.cpuSeconds);
            mateMemory.push_back(mateRun.peakAboveBaseMb);
            state.counters["mate_hits"] = mateRun.hits;
            if (!withPeer)
                continue;
            const PeerRun peerRun =
                RunPgnExtractCheckmate(folder / "games.pgn", folder / "checkmates.pgn");
            if (!peerRun.ran)
                continue;
            peer.push_back(peerRun.seconds);
            peerCpu.push_back(peerRun.cpuSeconds);
            peerMemory.push_back(peerRun.peakMb);
            ratio.push_back(peerRun.seconds / mateRun.seconds);
            cpuRatio.push_back(peerRun.cpuSeconds / mateRun.cpuSeconds);
            state.counters["pgn_extract_checkmate_games"] = peerRun.games;
        }
        fs::remove(folder / "checkmates.pgn");
        ReportSpread(state, "mate_s", mate);
        ReportSpread(state, "mate_cpu_s", mateCpu);
        ReportSpread(state, "mate_peak_above_base_mb", mateMemory);
        ReportSpread(state, "pgn_extract_s", peer);
        ReportSpread(state, "pgn_extract_cpu_s", peerCpu);
        ReportSpread(state, "pgn_extract_peak_mb", peerMemory);
        ReportSpread(state, "mate_ratio_wall", ratio);
        ReportSpread(state, "mate_ratio_cpu", cpuRatio);
        const SearchTiming stalemateRun = TimedSearch(db, StalemateMask);
        state.counters["stalemate_s"] = stalemateRun.seconds;
        state.counters["stalemate_hits"] = stalemateRun.hits;
        state.counters["player_header_s"] = TimedSearch(db, PlayerMask).seconds;
        state.counters["games"] = db.GetGameCount();
        double load[1] = {0};
        if (::getloadavg(load, 1) == 1)
            state.counters["load_average"] = load[0];
    }
}
BENCHMARK(BM_MateSearchBesidePgnExtract)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace dbsearchbench
