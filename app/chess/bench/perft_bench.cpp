// Perft speed: leaves per second of move generation with legality, make and take-back, counted
// in bulk at the last ply (the size of the legal move list), single thread. Each benchmark
// also lets the peer engine count the same tree in the same run (stockfish for standard chess
// and Chess960, fairy-stockfish for the variants) and reports both rates and their ratio; run
// it pinned to one core (taskset -c N), which the peer, a child process, inherits.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/chess/tests/chess960perfttable.h"
#include "app/chess/tests/chesstesthelpers.h"

namespace {

using namespace chesstest;

constexpr const char* kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char* kKiwipeteFen =
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
// The Cambodian start without the kings' first-move leaps, which the peer plays otherwise.
constexpr const char* kCambodianStartFen = "rnsmksnr/8/pppppppp/8/8/PPPPPPPP/8/RNSKMSNR w Ed - 0 1";

// The machine may be shared: the rates come from processor time, not from the wall clock, so
// that time the core spent on other programs counts for neither side.

// Seconds of processor time the calling thread spends in a callable.
template <typename Work> double ThreadSecondsOf(Work work) {
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
    };
    const double start = now();
    work();
    return now() - start;
}

// Seconds of processor time all threads of a process have had so far (the first field of each
// thread's schedstat, in nanoseconds).
double ProcessSeconds(int pid) {
    double seconds = 0;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream stat(task.path() / "schedstat");
        double nanoseconds = 0;
        if (stat >> nanoseconds)
            seconds += nanoseconds * 1e-9;
    }
    return seconds;
}

// Seconds of processor time the peer's process spends while a callable runs.
template <typename Work> double PeerSecondsOf(int pid, Work work) {
    const double start = ProcessSeconds(pid);
    work();
    return ProcessSeconds(pid) - start;
}

// Our perft of the position over the benchmark's iterations; reports "leaves" and "our
// leaves/s" and answers the leaves per second.
double RunOurPerft(benchmark::State& state, Position& position, int depth) {
    std::vector<std::unique_ptr<MoveList>> lists = PerftLists(position, depth);
    std::uint64_t leaves = 0;
    double seconds = 0;
    for (auto _ : state)
        seconds += ThreadSecondsOf([&] { leaves += Perft(position, lists, 0, depth); });
    benchmark::DoNotOptimize(leaves);
    const double rate = seconds > 0 ? static_cast<double>(leaves) / seconds : 0;
    state.counters["leaves"] = static_cast<double>(leaves / state.iterations());
    state.counters["ours_leaves/s"] = rate;
    return rate;
}

// Reports the peer's rate and ours divided by it; an error when the peer gave no count or
// counted another number of leaves.
void ReportPeer(benchmark::State& state, double ourRate, long long peerLeaves, double seconds) {
    if (peerLeaves < 0 || seconds <= 0) {
        state.SkipWithError("the peer engine gave no perft count");
        return;
    }
    if (static_cast<double>(peerLeaves) != state.counters["leaves"]) {
        state.SkipWithError("the peer engine counted another number of leaves");
        return;
    }
    const double peerRate = static_cast<double>(peerLeaves) / seconds;
    state.counters["peer_leaves/s"] = peerRate;
    state.counters["ratio"] = ourRate / peerRate;
}

// Standard chess or Chess960 (by the position the text sets up) against stockfish.
void PerftAgainstStockfish(benchmark::State& state, const char* fen) {
    const int depth = static_cast<int>(state.range(0));
    SetupPosition setup(SString(fen), kFenPieceLetters);
    const bool chess960 = setup.position->GetVariant() == Variant::kChess960;
    const double ourRate = RunOurPerft(state, *setup.position, depth);
    setup.Free();
    StockfishPeer& stockfish = SharedStockfish();
    if (!stockfish.IsReady()) {
        state.SkipWithError("stockfish did not start");
        return;
    }
    Divide divide;
    std::uint64_t total = 0;
    bool answered = false;
    const double seconds = PeerSecondsOf(stockfish.ProcessId(), [&] {
        answered = stockfish.Perft(fen, chess960, depth, divide, total);
    });
    ReportPeer(state, ourRate, answered ? static_cast<long long>(total) : -1, seconds);
}

// A variant against fairy-stockfish.
template <class RightsOf>
void PerftAgainstFairyStockfish(benchmark::State& state, int variant, const char* peerVariant,
                                const char* fen, const char* letters, RightsOf rightsOf) {
    const int depth = static_cast<int>(state.range(0));
    std::unique_ptr<ChessPosition> position = PositionFromFen(variant, fen, letters, rightsOf);
    const double ourRate = RunOurPerft(state, *position, depth);
    PerftPeer peer(peerVariant);
    if (!peer.IsReady()) {
        state.SkipWithError("fairy-stockfish did not start");
        return;
    }
    long long leaves = -1;
    const double seconds =
        PeerSecondsOf(peer.ProcessId(), [&] { leaves = peer.Perft(fen, depth); });
    ReportPeer(state, ourRate, leaves, seconds);
}

void BM_PerftStartPosition(benchmark::State& state) {
    PerftAgainstStockfish(state, kStartFen);
}

void BM_PerftKiwipete(benchmark::State& state) {
    PerftAgainstStockfish(state, kKiwipeteFen);
}

// The standard test positions after the start and Kiwipete: a rook endgame with en passant,
// promotions with checks, and a promotion by capture.
void BM_PerftRookEndgame(benchmark::State& state) {
    PerftAgainstStockfish(state, "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1");
}

void BM_PerftPromotionsAndChecks(benchmark::State& state) {
    PerftAgainstStockfish(state,
                          "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1");
}

void BM_PerftPromotionCapture(benchmark::State& state) {
    PerftAgainstStockfish(state, "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8");
}

// One benchmark per position of the Chess960 table, named after it.
const bool kChess960Registered = [] {
    for (const Chess960PerftPosition& position : kChess960PerftTable) {
        const char* fen = position.fen;
        benchmark::RegisterBenchmark(
            (std::string("BM_PerftChess960/") + position.name).c_str(),
            [fen](benchmark::State& state) { PerftAgainstStockfish(state, fen); })
            ->Arg(5)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

void BM_PerftGiveaway(benchmark::State& state) {
    PerftAgainstFairyStockfish(state, Variant::kGiveaway, "giveaway", kStartFen, " KQNBRP  kqnbrp ",
                               ChessRights);
}

void BM_PerftCambodian(benchmark::State& state) {
    PerftAgainstFairyStockfish(state, Variant::kOukChatrang, "cambodian", kCambodianStartFen,
                               " KMNSRP  kmnsrp ", CambodianRights);
}

} // namespace

BENCHMARK(BM_PerftStartPosition)->Arg(6)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftKiwipete)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftRookEndgame)->Arg(7)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftPromotionsAndChecks)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftPromotionCapture)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftGiveaway)->Arg(6)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftCambodian)->Arg(6)->Iterations(1)->Unit(benchmark::kMillisecond);
