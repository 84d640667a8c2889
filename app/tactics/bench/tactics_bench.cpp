// Speed of the embedded engine: perft leaves per second of its board beside the chess core's
// and stockfish's, search nodes per second, and the time per mate puzzle over both pychess
// files (median, slowest, share of the mate-in-2 puzzles solved in under a second).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/tactics/engineboard.h"
#include "app/tactics/tacticssearch.h"
#include "app/tactics/tests/tacticstesthelpers.h"

namespace {

// All three perft benchmarks start from this one position, so their leaves/s figures compare like
// with like. Both sides may still castle, and captures abound.
constexpr const char* kKiwipete =
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

// Only the range loop is timed; the board is set up once before it. Leaves add up over every
// iteration, and the rate counter divides the total by the measured time, so the figure does not
// depend on how many iterations the framework picks.
void BM_EngineBoardPerft(benchmark::State& state) {
    engine::EngineBoard board;
    board.SetUpFen(kKiwipete);
    std::uint64_t leaves = 0;
    for (auto _ : state)
        leaves += board.Perft(static_cast<int>(state.range(0)));
    state.counters["leaves/s"] =
        benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineBoardPerft)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_ChessCorePerft(benchmark::State& state) {
    auto position = tacticstest::FromFen(kKiwipete);
    // The lists are built once, ahead of the loop, and handed to each Perft call, so making them
    // is not part of the measured speed.
    auto lists = chesstest::PerftLists(*position, static_cast<int>(state.range(0)));
    std::uint64_t leaves = 0;
    for (auto _ : state)
        leaves += chesstest::Perft(*position, lists, 0, static_cast<int>(state.range(0)));
    state.counters["leaves/s"] =
        benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ChessCorePerft)->Arg(4)->Unit(benchmark::kMillisecond);

// stockfish's perft through its pipe (one thread); the wall time includes the pipe round trip.
void BM_StockfishPerft(benchmark::State& state) {
    chesstest::StockfishPeer& peer = chesstest::SharedStockfish();
    // Without the engine the benchmark reports an error instead of a rate of zero leaves.
    if (!peer.IsReady()) {
        state.SkipWithError("stockfish is not installed");
        return;
    }
    long long leaves = 0;
    for (auto _ : state)
        leaves += peer.Perft(kKiwipete, static_cast<int>(state.range(0)));
    state.counters["leaves/s"] =
        benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsRate);
}
// The counting happens in another process, whose CPU time is not charged to this one, so the rate
// must rest on wall time. Depth 5 against 4 elsewhere makes the time per iteration incomparable;
// compare leaves/s.
BENCHMARK(BM_StockfishPerft)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchNodesPerSecond(benchmark::State& state) {
    TacticsSearch search;
    auto position = tacticstest::FromFen(
        "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P3/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10");
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        search.Search(*position, static_cast<int>(state.range(0)), 0);
        // The node counter belongs to the shared engine instance, not to the search object, so it
        // is read under the engine's lock once Search has returned.
        TacticsEngineLock();
        nodes += TacticsEngineInstance()->board.nodes;
        TacticsEngineUnlock();
    }
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchNodesPerSecond)->Arg(7)->Unit(benchmark::kMillisecond);

void BM_MatePuzzles(benchmark::State& state) {
    struct Puzzle {
        int nominal;
        std::string fen;
    };
    std::vector<Puzzle> puzzles;
    std::ifstream in(std::string(ARDENIX_TACTICS_FIXTURES) + "/mate_fixture.txt");
    std::string line;
    while (std::getline(in, line)) {
        // A line holds a file name, two numbers and then the FEN. The FEN contains blanks, so it
        // is taken as the whole rest of the line after std::ws has skipped the gap.
        std::istringstream fields(line);
        std::string file;
        int index = 0, mate = 0;
        fields >> file >> index >> mate;
        Puzzle p;
        std::getline(fields >> std::ws, p.fen);
        p.nominal = file.find("_2") != std::string::npos ? 2 : 3;
        puzzles.push_back(p);
    }
    TacticsSearch search;
    std::vector<double> all, mateInTwo;
    for (auto _ : state) {
        // Cleared per pass, so the statistics describe a single pass over the puzzles.
        all.clear();
        mateInTwo.clear();
        for (const Puzzle& p : puzzles) {
            auto position = tacticstest::FromFen(p.fen);
            const auto start = std::chrono::steady_clock::now();
            // A mate in n takes 2n - 1 plies; the depth adds four more. Mate in 2 (3 plies) is
            // searched to depth 7, mate in 3 (5 plies) to depth 9.
            search.Search(*position, 2 * p.nominal + 3, 0);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            all.push_back(ms);
            if (p.nominal == 2)
                mateInTwo.push_back(ms);
        }
    }
    // With no puzzles read, the median and the slowest time below would index an empty vector.
    if (all.empty())
        return;
    std::sort(all.begin(), all.end());
    state.counters["puzzles"] = static_cast<double>(all.size());
    // For an even count this is the upper of the two middle times: with 4 puzzles, index 2.
    state.counters["median_ms"] = all[all.size() / 2];
    state.counters["slowest_ms"] = all.back();
    const auto fast =
        std::count_if(mateInTwo.begin(), mateInTwo.end(), [](double ms) { return ms < 1000; });
    state.counters["mate2_under_1s_%"] =
        mateInTwo.empty()
            ? 0.0
            : 100.0 * static_cast<double>(fast) / static_cast<double>(mateInTwo.size());
}
// One pass already times each puzzle on its own, so the framework must not repeat the whole set.
BENCHMARK(BM_MatePuzzles)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
