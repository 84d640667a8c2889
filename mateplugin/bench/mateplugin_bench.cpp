// Speed of the mate solver beside stockfish in the same run: perft leaves per second over the
// same positions, and for the problems of each mate set the time the plug-in takes (through its
// task call, as the program runs it) to report its first key and to end its whole search (which
// goes on to list every key), beside the time stockfish's "go mate n" takes to answer
// "bestmove" on the same problem. Each problem is timed in three runs, the plug-in and
// stockfish taking turns at going first; each problem's figure is the median of its runs.
// The counters give the sets' medians and tails (95th percentile and worst) of the problems'
// ratios, and how many problems exceed the goals (first key no later than stockfish and never
// five times later, whole search within three times its time and never ten times); "shorter"
// is the time until the last iteration begins, by which the plug-in has proved that no mate is
// shorter than the problem's, the part of the first key's time that the order of the root
// moves cannot shorten ("shorter_late": the problems where that part alone comes later than
// stockfish's answer). Pin the program to one core (taskset -c N); stockfish, its child,
// inherits the pin. The machine may be shared: the times are processor time (the
// plug-in's thread, stockfish's threads), so that time the core gave other programs counts for
// neither side.
//
// The sets: the first 30 of each of the pychess puzzle files, and the mates from real games
// (scripts/make-real-game-mates.py). Before timing, the plug-in solves every problem once: a
// problem whose mate is shorter than its set says moves to the set of its distance, one
// without a mate within the set's number of moves is tried one move deeper and moves to that
// set when it mates there, and is dropped otherwise; the output names each.
#include "mateplugin/mateplugin.h"
#include "mateplugin/matesearch.h"
#include "mateplugin/tests/matetesthelpers.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace matetest;

struct BenchPosition {
    const char* name;
    const char* fen;
    int depth;
};

const BenchPosition kPositions[] = {
    {"Start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5},
    {"Kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 4},
    {"EnPassantRookEndgame", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5},
};

// Stockfish, started once before the first timed loop.
Stockfish& Peer() {
    static Stockfish stockfish;
    static const bool started = stockfish.Start();
    if (!started) {
        std::abort();
    }
    return stockfish;
}

void BM_SolvanePerft(benchmark::State& state) {
    const BenchPosition& position = kPositions[state.range(0)];
    state.SetLabel(position.name);
    static MateBoard board;
    std::uint64_t leaves = 0;
    for (auto _ : state) {
        SetUpFen(board, position.fen);
        leaves += Perft(board, position.depth);
    }
    state.counters["leaves/s"] =
        benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolvanePerft)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StockfishPerft(benchmark::State& state) {
    const BenchPosition& position = kPositions[state.range(0)];
    state.SetLabel(position.name);
    Stockfish& peer = Peer();
    std::uint64_t leaves = 0;
    for (auto _ : state) {
        leaves += peer.Perft(position.fen, position.depth);
    }
    state.counters["leaves/s"] =
        benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StockfishPerft)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- Mate problems beside stockfish ------------------------------------------------------

struct MateSet {
    const char* name;
    const char* family;
    const char* file;
    int moves;
    std::size_t count; // the problems taken from the file's start
};

constexpr std::size_t kWholeFile = SIZE_MAX;
const MateSet kMateSets[] = {
    {"PuzzlesMateInTwo", "Puzzles", "pychess_mate_in_2.pgn", 2, 30},
    {"PuzzlesMateInThree", "Puzzles", "pychess_mate_in_3.pgn", 3, 30},
    {"PuzzlesMateInFour", "Puzzles", "pychess_mate_in_4.pgn", 4, 30},
    {"PuzzlesMateInFive", "Puzzles", "pychess_problems_mate_in_5.pgn", 5, 30},
    {"RealGamesMateInThree", "RealGames", "real_game_mates_in_3.pgn", 3, kWholeFile},
    {"RealGamesMateInFour", "RealGames", "real_game_mates_in_4.pgn", 4, kWholeFile},
    {"RealGamesMateInFive", "RealGames", "real_game_mates_in_5.pgn", 5, kWholeFile},
};
constexpr int kSetCount = static_cast<int>(std::size(kMateSets));

constexpr int kRuns = 3;
// The goals: the first key no later than stockfish's answer (and never five times later), the
// whole search within three times its time (and never ten times).
constexpr double kFirstGoal = 1.0;
constexpr double kFirstLimit = 5.0;
constexpr double kWholeGoal = 3.0;
constexpr double kWholeLimit = 10.0;

// Milliseconds of processor time the calling thread has had so far.
double ThreadMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) * 1e-6;
}

// Milliseconds of processor time all threads of a process have had so far (the first field of
// each thread's schedstat, in nanoseconds).
double ProcessMilliseconds(int pid) {
    double milliseconds = 0;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream stat(task.path() / "schedstat");
        double nanoseconds = 0;
        if (stat >> nanoseconds) {
            milliseconds += nanoseconds * 1e-6;
        }
    }
    return milliseconds;
}

// When (in the thread's processor time) the plug-in's first solution report of the running task
// came, and when it reported the depth of the task's last iteration: by then it has proved that
// no mate is shorter than the problem's.
std::optional<double> firstSolution;
std::optional<double> lastDepthStart;
int lastDepth = 0;
// The plies field of the depth record.
constexpr int kDepthRecordPlies = 20;
void NoteReport(std::int32_t code, std::uint32_t, std::uint32_t, std::uint8_t* record) {
    if (code == mate::kReportReply && !firstSolution) {
        firstSolution = ThreadMilliseconds();
    }
    if (code == mate::kReportDepth && !lastDepthStart &&
        mate::GetI16(record, kDepthRecordPlies) == lastDepth) {
        lastDepthStart = ThreadMilliseconds();
    }
}

// The plug-in as the program loads it, with its host's records.
struct PluginHost {
    PluginHost() : plugin(mate::HostCalls{&NoteReport}) { Restart(); }
    // A fresh start, as a new game is for stockfish: initialisation clears the history table
    // that the plug-in's searches otherwise carry from task to task.
    void Restart() {
        plugin.Shutdown();
        plugin.Initialise(reply.data(), currentMove.data(), depth.data(), 0, status.data());
    }
    mate::MatePlugin plugin;
    std::vector<std::uint8_t> reply = std::vector<std::uint8_t>(mate::kReplyRecordSize, 0);
    std::vector<std::uint8_t> currentMove = std::vector<std::uint8_t>(28, 0);
    std::vector<std::uint8_t> depth = std::vector<std::uint8_t>(24, 0);
    std::vector<std::uint8_t> status = std::vector<std::uint8_t>(32, 0);
};

PluginHost& Host() {
    static PluginHost host;
    return host;
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The value below which 95 % of the values lie (nearest rank).
double Percentile95(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t rank = (values.size() * 95 + 99) / 100;
    return values[rank - 1];
}

// The plug-in's times on one problem, in milliseconds from the task's start.
struct PluginTimes {
    double shorter = 0; // no mate is shorter: the last iteration begins (0 before mate in 3)
    double first = 0;   // the first solution, or the task's end without one
    double whole = 0;   // the task's end
};

// Solves the problem as a direct-mate task of the number of moves.
PluginTimes TimePlugin(const std::string& fen, int moves) {
    PluginHost& host = Host();
    const std::vector<std::uint8_t> record = TaskRecord(fen, mate::kKindDirectMate, 2 * moves - 1);
    host.Restart();
    firstSolution.reset();
    lastDepthStart.reset();
    lastDepth = 2 * moves - 1;
    const double start = ThreadMilliseconds();
    host.plugin.RunTask(record.data());
    const double end = ThreadMilliseconds();
    PluginTimes times;
    times.whole = end - start;
    times.first = firstSolution ? *firstSolution - start : times.whole;
    times.shorter = lastDepthStart ? *lastDepthStart - start : 0;
    return times;
}

double TimeStockfish(const std::string& fen, int moves) {
    Stockfish& peer = Peer();
    peer.SetPosition(fen);
    const double start = ProcessMilliseconds(peer.ProcessId());
    benchmark::DoNotOptimize(peer.GoMate(moves));
    return ProcessMilliseconds(peer.ProcessId()) - start;
}

// The solver's mate distance in moves within the number of moves; 0 for none.
int MateDistance(const std::string& fen, int moves) {
    MateBoard board;
    RecordingReporter reporter;
    std::atomic<bool> stop{false};
    SetUpFen(board, fen);
    board.SetCaptureOrdering(true);
    mate::MateSearch search(board, reporter, stop);
    search.RunDirectMate(2 * moves);
    int distance = 0;
    for (const std::string& event : reporter.events) {
        if (event.rfind("solution", 0) == 0) {
            distance = std::stoi(event.substr(event.rfind(':') + 1));
        }
    }
    return distance;
}

// A problem to time: its FEN and where it comes from ("pychess_mate_in_4.pgn #29").
struct TimedProblem {
    std::string fen;
    std::string source;
};

// The problems each set times, after those not of their set's distance moved or were dropped;
// what moved and what was dropped is printed once.
const std::vector<std::vector<TimedProblem>>& TimedSets() {
    static const std::vector<std::vector<TimedProblem>> sets = [] {
        std::vector<std::vector<TimedProblem>> timed(kSetCount);
        const auto setOf = [](const char* family, int moves) {
            for (int s = 0; s < kSetCount; ++s) {
                if (std::string(kMateSets[s].family) == family && kMateSets[s].moves == moves) {
                    return s;
                }
            }
            return -1;
        };
        for (int s = 0; s < kSetCount; ++s) {
            const MateSet& set = kMateSets[s];
            const std::vector<MateProblem> problems = ReadMateProblems(
                (std::filesystem::path(ARDENIX_SOURCE_DIR) / "testdata/pgn" / set.file).string());
            if (problems.empty()) {
                std::printf("%s: no problems in %s\n", set.name, set.file);
            }
            for (std::size_t i = 0; i < problems.size() && i < set.count; ++i) {
                const TimedProblem problem{problems[i].fen,
                                           std::string(set.file) + " #" + std::to_string(i + 1)};
                int distance = MateDistance(problem.fen, set.moves);
                if (distance == set.moves) {
                    timed[s].push_back(problem);
                    continue;
                }
                if (distance == 0 && setOf(set.family, set.moves + 1) >= 0) {
                    distance = MateDistance(problem.fen, set.moves + 1);
                }
                const int target = distance > 0 ? setOf(set.family, distance) : -1;
                if (target >= 0) {
                    std::printf("%s: %s is a mate in %d, moved to %s\n", set.name,
                                problem.source.c_str(), distance, kMateSets[target].name);
                    timed[target].push_back(problem);
                } else if (distance > 0) {
                    std::printf("%s: %s is a mate in %d, dropped (no such set)\n", set.name,
                                problem.source.c_str(), distance);
                } else {
                    std::printf("%s: %s has no mate within %d moves, dropped\n", set.name,
                                problem.source.c_str(),
                                setOf(set.family, set.moves + 1) >= 0 ? set.moves + 1 : set.moves);
                }
            }
        }
        std::fflush(stdout);
        return timed;
    }();
    return sets;
}

// One problem's medians over the runs.
struct ProblemFigures {
    double shorter = 0;
    double first = 0;
    double whole = 0;
    double stockfish = 0;
    double ShorterRatio() const { return stockfish > 0 ? shorter / stockfish : 0; }
    double FirstRatio() const { return stockfish > 0 ? first / stockfish : 0; }
    double WholeRatio() const { return stockfish > 0 ? whole / stockfish : 0; }
};

void BM_MateSetBesideStockfish(benchmark::State& state) {
    const MateSet& set = kMateSets[state.range(0)];
    state.SetLabel(set.name);
    const std::vector<TimedProblem>& problems = TimedSets()[state.range(0)];
    std::vector<std::vector<double>> shorter(problems.size()), first(problems.size()),
        whole(problems.size()), stockfish(problems.size());
    int run = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < problems.size(); ++i) {
            const bool stockfishFirst = (run + i) % 2 == 1;
            if (stockfishFirst) {
                stockfish[i].push_back(TimeStockfish(problems[i].fen, set.moves));
            }
            const PluginTimes times = TimePlugin(problems[i].fen, set.moves);
            shorter[i].push_back(times.shorter);
            first[i].push_back(times.first);
            whole[i].push_back(times.whole);
            if (!stockfishFirst) {
                stockfish[i].push_back(TimeStockfish(problems[i].fen, set.moves));
            }
        }
        ++run;
    }
    std::vector<ProblemFigures> figures(problems.size());
    std::vector<double> firstMs, wholeMs, stockfishMs, shorterRatios, firstRatios, wholeRatios;
    int firstLate = 0;
    int firstOverLimit = 0;
    int shorterLate = 0;
    int wholeSlow = 0;
    int wholeOverLimit = 0;
    for (std::size_t i = 0; i < problems.size(); ++i) {
        ProblemFigures& f = figures[i];
        f = {Median(shorter[i]), Median(first[i]), Median(whole[i]), Median(stockfish[i])};
        firstMs.push_back(f.first);
        wholeMs.push_back(f.whole);
        stockfishMs.push_back(f.stockfish);
        shorterRatios.push_back(f.ShorterRatio());
        firstRatios.push_back(f.FirstRatio());
        wholeRatios.push_back(f.WholeRatio());
        firstLate += f.FirstRatio() > kFirstGoal;
        shorterLate += f.ShorterRatio() > kFirstGoal;
        firstOverLimit += f.FirstRatio() > kFirstLimit;
        wholeSlow += f.WholeRatio() > kWholeGoal;
        wholeOverLimit += f.WholeRatio() > kWholeLimit;
    }
    const auto worst = [](const std::vector<double>& values) {
        return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
    };
    state.counters["problems"] = static_cast<double>(problems.size());
    state.counters["stockfish_ms"] = Median(stockfishMs);
    state.counters["first_ms"] = Median(firstMs);
    state.counters["whole_ms"] = Median(wholeMs);
    state.counters["first_ratio"] = Median(firstRatios);
    state.counters["first_p95"] = Percentile95(firstRatios);
    state.counters["first_worst"] = worst(firstRatios);
    state.counters["first_late"] = firstLate;
    state.counters["first_over_5x"] = firstOverLimit;
    state.counters["shorter_late"] = shorterLate;
    state.counters["shorter_p95"] = Percentile95(shorterRatios);
    state.counters["shorter_worst"] = worst(shorterRatios);
    state.counters["whole_ratio"] = Median(wholeRatios);
    state.counters["whole_p95"] = Percentile95(wholeRatios);
    state.counters["whole_worst"] = worst(wholeRatios);
    state.counters["whole_over_3x"] = wholeSlow;
    state.counters["whole_over_10x"] = wholeOverLimit;
    // The problems of the tails, slowest whole search first.
    std::vector<std::size_t> order(problems.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::sort(order.begin(), order.end(), [&figures](std::size_t a, std::size_t b) {
        return figures[a].WholeRatio() > figures[b].WholeRatio();
    });
    for (std::size_t i : order) {
        const ProblemFigures& f = figures[i];
        if (f.FirstRatio() > kFirstGoal || f.WholeRatio() > kWholeGoal) {
            std::printf("%s: %s no shorter mate %.2f ms (%.2fx) first %.2f ms (%.2fx) whole "
                        "%.2f ms (%.2fx) stockfish %.2f ms  %s\n",
                        set.name, problems[i].source.c_str(), f.shorter, f.ShorterRatio(), f.first,
                        f.FirstRatio(), f.whole, f.WholeRatio(), f.stockfish,
                        problems[i].fen.c_str());
        }
    }
    std::fflush(stdout);
}
BENCHMARK(BM_MateSetBesideStockfish)
    ->DenseRange(0, kSetCount - 1)
    ->Iterations(kRuns)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
