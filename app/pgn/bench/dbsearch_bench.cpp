// Header searches of a native database of 1,000,000 games beside scid's on the same games: a
// player of either colour, and a year range with a result; and the mate and stalemate criteria
// of the final position beside the player search. The games are the real games of the
// PGN fixtures, repeated with varied headers (event, round and a year shifted per copy) into
// one PGN file, imported by the bulk import into a native database and by scid into a scid
// base, once: both stay in a temporary folder named by kCacheVersion for later runs. The runs
// are paired (ours, scid's, ours, scid's); scid's searches are timed inside its interpreter,
// after its base was opened, as ours are after the database was opened. scid's figures are
// missing when /usr/games/tkscid is not there.
#include "app/db/database/rzgdatabase.h"
#include "app/db/search/gamesearchmask.h"
#include "app/db/search/searchjob.h"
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

#include <time.h>

namespace {

namespace fs = std::filesystem;

constexpr int kSearchGames = 1000000;
// Raised whenever the made games change, so that a cached database of older games is made anew.
constexpr const char* kCacheVersion = "v1";
const fs::path kScidProgram = "/usr/games/tkscid";
const char* const kSearchFixtures[] = {"gnuchess-book_book_1.02_first5000.pgn",
                                       "pgn-extract_test_fischer.pgn",
                                       "pgn-extract_test_petrosian.pgn"};
// The searches: a player of either colour; the years 1960 to 1969 with White's win.
constexpr const char* kSearchPlayer = "Adorjan";
constexpr int kFirstYear = 1960;
constexpr int kLastYear = 1969;
// Rounds of the paired runs.
constexpr int kSearchRounds = 3;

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
    fs::remove(pgn);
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

// One timed search: hits, wall seconds and CPU seconds.
struct SearchTiming {
    int hits = 0;
    double seconds = 0;
    double cpuSeconds = 0;
};

// Runs the search of the mask over the database.
SearchTiming TimedSearch(RzgDatabase& db, const std::function<void(GameSearchMask&)>& set) {
    GameSearchMask mask;
    mask.gameDataOn = 1;
    set(mask);
    const double cpuStart = ThreadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    SearchJob job(mask);
    db.Search(&job);
    SearchTiming timing;
    timing.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    timing.cpuSeconds = ThreadCpuSeconds() - cpuStart;
    timing.hits = job.GetHitCount();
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

// The mate and stalemate criteria (each game's final position: mate, a mate within two plies
// for either side, stalemate) over the same database, beside the header search of a player:
// the body search decodes every game's moves, the header search reads the header file alone.
// Best wall and CPU seconds of the rounds.
void BM_MateSearchBesideHeaderSearch(benchmark::State& state) {
    const fs::path folder = SearchBenchFolder();
    std::string error;
    if (!PrepareSearchBases(folder, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    RzgDatabase db(SString((folder / "native.rzh").string().c_str()), false, false);
    for (auto _ : state) {
        double mate = 1e9, mateCpu = 1e9, stalemate = 1e9, stalemateCpu = 1e9, player = 1e9;
        for (int round = 0; round < kSearchRounds; ++round) {
            const SearchTiming mateRun = TimedSearch(db, MateMask);
            const SearchTiming stalemateRun = TimedSearch(db, StalemateMask);
            const SearchTiming playerRun = TimedSearch(db, PlayerMask);
            mate = std::min(mate, mateRun.seconds);
            mateCpu = std::min(mateCpu, mateRun.cpuSeconds);
            stalemate = std::min(stalemate, stalemateRun.seconds);
            stalemateCpu = std::min(stalemateCpu, stalemateRun.cpuSeconds);
            player = std::min(player, playerRun.seconds);
            state.counters["mate_hits"] = mateRun.hits;
            state.counters["stalemate_hits"] = stalemateRun.hits;
        }
        state.counters["games"] = db.GetGameCount();
        state.counters["mate_s"] = mate;
        state.counters["mate_cpu_s"] = mateCpu;
        state.counters["stalemate_s"] = stalemate;
        state.counters["stalemate_cpu_s"] = stalemateCpu;
        state.counters["player_header_s"] = player;
        // A real file of 145,716 games at the measured rate per game.
        state.counters["mate_s_per_145716_games"] = mate * 145716.0 / db.GetGameCount();
        double load[1] = {0};
        if (::getloadavg(load, 1) == 1)
            state.counters["load_average"] = load[0];
    }
}
BENCHMARK(BM_MateSearchBesideHeaderSearch)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
