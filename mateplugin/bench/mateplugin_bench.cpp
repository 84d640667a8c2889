// Speed of the mate solver beside stockfish in the same run: perft leaves per second over the
// same positions, and the time to solve every mate-in-three puzzle of the fixture file beside
// stockfish's "go mate 3" on the same puzzles.
#include "mateplugin/matesearch.h"
#include "mateplugin/tests/matetesthelpers.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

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

const std::vector<MateProblem>& MateInThreeProblems() {
    static const std::vector<MateProblem> problems = ReadMateProblems(
        (std::filesystem::path(ARDENIX_SOURCE_DIR) / "testdata/pgn/pychess_mate_in_3.pgn")
            .string());
    return problems;
}

void BM_SolvaneMateInThreeFixtures(benchmark::State& state) {
    static MateBoard board;
    std::atomic<bool> stop{false};
    for (auto _ : state) {
        for (const MateProblem& problem : MateInThreeProblems()) {
            RecordingReporter reporter;
            SetUpFen(board, problem.fen);
            board.SetCaptureOrdering(true);
            mate::MateSearch search(board, reporter, stop);
            search.RunDirectMate(6);
            benchmark::DoNotOptimize(reporter.solutions.size());
        }
    }
    state.counters["problems"] = static_cast<double>(MateInThreeProblems().size());
}
BENCHMARK(BM_SolvaneMateInThreeFixtures)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StockfishMateInThreeFixtures(benchmark::State& state) {
    Stockfish& peer = Peer();
    for (auto _ : state) {
        for (const MateProblem& problem : MateInThreeProblems()) {
            benchmark::DoNotOptimize(peer.Mate(problem.fen, 3));
        }
    }
    state.counters["problems"] = static_cast<double>(MateInThreeProblems().size());
}
BENCHMARK(BM_StockfishMateInThreeFixtures)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
