// Speed of the mate solver beside stockfish in the same run: perft leaves per second over the
// same positions, and for the first problems of each mate fixture the time the plug-in takes
// (through its task call, as the program runs it) to report its first key and to end its
// whole search, beside the time stockfish's "go mate n" takes to answer "bestmove" on the same
// problem. Each problem is timed in three alternating runs; the counters are the medians over
// the problems of each problem's median, and their ratios.
#include "mateplugin/mateplugin.h"
#include "mateplugin/tests/matetesthelpers.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

using namespace matetest;
using Clock = std::chrono::steady_clock;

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
    const char* file;
    int moves;
};

const MateSet kMateSets[] = {
    {"MateInTwo", "pychess_mate_in_2.pgn", 2},
    {"MateInThree", "pychess_mate_in_3.pgn", 3},
    {"MateInFour", "pychess_mate_in_4.pgn", 4},
    {"MateInFive", "pychess_problems_mate_in_5.pgn", 5},
};

constexpr std::size_t kProblemsPerSet = 30;
constexpr int kRuns = 3;

// When the plug-in's first solution report of the running task came.
std::optional<Clock::time_point> firstSolution;
void NoteReport(std::int32_t code, std::uint32_t, std::uint32_t, std::uint8_t*) {
    if (code == mate::kReportReply && !firstSolution) {
        firstSolution = Clock::now();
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

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One problem's times over the runs.
struct ProblemTimes {
    std::vector<double> first;
    std::vector<double> whole;
    std::vector<double> stockfish;
};

// Solves the problem as a direct-mate task of the set's number of moves: the time to the first
// solution (none when there is none) and to the task's end.
std::pair<std::optional<double>, double> TimePlugin(PluginHost& host, const std::string& fen,
                                                    int moves) {
    const std::vector<std::uint8_t> record = TaskRecord(fen, mate::kKindDirectMate, 2 * moves - 1);
    host.Restart();
    firstSolution.reset();
    const Clock::time_point start = Clock::now();
    host.plugin.RunTask(record.data());
    const Clock::time_point end = Clock::now();
    std::optional<double> first;
    if (firstSolution) {
        first = Milliseconds(*firstSolution - start);
    }
    return {first, Milliseconds(end - start)};
}

double TimeStockfish(const std::string& fen, int moves) {
    Stockfish& peer = Peer();
    peer.SetPosition(fen);
    const Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(peer.GoMate(moves));
    return Milliseconds(Clock::now() - start);
}

// The problems of the set that are mates in its number of moves: a problem without one (the
// plug-in proves that none exists) is not timed, since stockfish's "go mate n" searches on
// for seconds to minutes there.
std::vector<std::string> GenuineProblems(PluginHost& host, const MateSet& set) {
    const std::vector<MateProblem> problems = ReadMateProblems(
        (std::filesystem::path(ARDENIX_SOURCE_DIR) / "testdata/pgn" / set.file).string());
    std::vector<std::string> genuine;
    for (std::size_t i = 0; i < problems.size() && i < kProblemsPerSet; ++i) {
        if (TimePlugin(host, problems[i].fen, set.moves).first) {
            genuine.push_back(problems[i].fen);
        }
    }
    return genuine;
}

void BM_MateSetBesideStockfish(benchmark::State& state) {
    const MateSet& set = kMateSets[state.range(0)];
    state.SetLabel(set.name);
    static PluginHost host;
    const std::vector<std::string> problems = GenuineProblems(host, set);
    std::vector<ProblemTimes> times(problems.size());
    int run = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < problems.size(); ++i) {
            // Alternately the plug-in first and stockfish first.
            const bool stockfishFirst = (run + i) % 2 == 1;
            if (stockfishFirst) {
                times[i].stockfish.push_back(TimeStockfish(problems[i], set.moves));
            }
            const auto [first, whole] = TimePlugin(host, problems[i], set.moves);
            times[i].first.push_back(first.value_or(whole));
            times[i].whole.push_back(whole);
            if (!stockfishFirst) {
                times[i].stockfish.push_back(TimeStockfish(problems[i], set.moves));
            }
        }
        ++run;
    }
    std::vector<double> first, whole, stockfish;
    for (const ProblemTimes& problem : times) {
        first.push_back(Median(problem.first));
        whole.push_back(Median(problem.whole));
        stockfish.push_back(Median(problem.stockfish));
    }
    const double stockfishMedian = Median(stockfish);
    state.counters["problems"] = static_cast<double>(problems.size());
    state.counters["first_ms"] = Median(first);
    state.counters["whole_ms"] = Median(whole);
    state.counters["slowest_whole_ms"] =
        whole.empty() ? 0 : *std::max_element(whole.begin(), whole.end());
    state.counters["stockfish_ms"] = stockfishMedian;
    state.counters["first_ratio"] = stockfishMedian > 0 ? Median(first) / stockfishMedian : 0;
    state.counters["whole_ratio"] = stockfishMedian > 0 ? Median(whole) / stockfishMedian : 0;
}
BENCHMARK(BM_MateSetBesideStockfish)
    ->DenseRange(0, 3)
    ->Iterations(kRuns)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
