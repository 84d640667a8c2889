// Perft speed: leaves per second of move generation with legality, make and take-back.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/setupposition.h"

#include "app/chess/tests/chesstesthelpers.h"

namespace {

using chesstest::Perft;

void RunPerft(benchmark::State& state, const char* fen, int depth) {
    SetupPosition setup(SString(fen), kFenPieceLetters);
    auto& position = dynamic_cast<ChessPosition&>(*setup.position);
    std::vector<std::unique_ptr<MoveList>> lists;
    for (int i = 0; i < depth; ++i)
        lists.emplace_back(position.NewMoveList(false, true));
    std::uint64_t leaves = 0;
    for (auto _ : state) {
        leaves += Perft(position, lists, 0, depth);
    }
    benchmark::DoNotOptimize(leaves);
    state.counters["leaves/s"] =
        benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsRate);
    setup.Free();
}

void BM_PerftStartPosition(benchmark::State& state) {
    RunPerft(state, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
             static_cast<int>(state.range(0)));
}

void BM_PerftMiddlegame(benchmark::State& state) {
    RunPerft(state, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
             static_cast<int>(state.range(0)));
}

} // namespace

BENCHMARK(BM_PerftStartPosition)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftMiddlegame)->Arg(4)->Unit(benchmark::kMillisecond);
