// Perft speed: leaves per second of move generation with legality, make and take-back, the
// last two plies counted by the two-ply counter (each move played on a small copy of the
// position, the replies counted without being played), single thread. Each benchmark
// lets the peer engine count the same tree in the same run (stockfish for standard chess and
// Chess960, fairy-stockfish for the variants), round by round, and reports the medians of the
// rounds: both rates and their ratio. Both programs share one core: the one the benchmark is
// pinned to (taskset -c N), which the peer, a child process, inherits, or else the core it
// started on, to which it pins itself and its peers.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/chess/tests/chess960perfttable.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/chess/tests/standardperfttable.h"

namespace {

using namespace chesstest;

// The Cambodian start without the kings' first-move leaps, which the peer plays otherwise.
constexpr const char* kCambodianStartFen = "rnsmksnr/8/pppppppp/8/8/PPPPPPPP/8/RNSKMSNR w Ed - 0 1";

// The rounds of every count (the benchmark's iterations): seven for standard chess and
// Chess960, whose medians decide whether we keep ahead of stockfish; three for the variants,
// whose peer takes seconds per tree and whose ratios lie far from one.
constexpr int kRounds = 7;
constexpr int kVariantRounds = 3;

// Pins the process to the core it runs on when it may run on several, so that our counts and
// the peers', which inherit the pin, share one core; answers the core, which the output names.
int PinToOneCore() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return -1;
    if (CPU_COUNT(&allowed) == 1) {
        for (int core = 0; core < CPU_SETSIZE; ++core) {
            if (CPU_ISSET(core, &allowed))
                return core;
        }
    }
    const int core = sched_getcpu();
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    return sched_setaffinity(0, sizeof one, &one) == 0 ? core : -1;
}

// Before any benchmark starts a peer.
const bool kPinned = [] {
    const int core = PinToOneCore();
    benchmark::AddCustomContext("perft_core", core >= 0 ? std::to_string(core) : "not pinned");
    return core >= 0;
}();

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

// The peer's leaf count of a tree and the processor seconds it spent on it; leaves -1 when
// it gave no count.
struct PeerCount {
    long long leaves = -1;
    double seconds = 0;
};

// The median of the values (the mean of the middle two for an even number).
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Counts the tree below the position once with our perft and once with the peer in every
// iteration of the benchmark (a round), taking turns at going first so that neither side
// always meets the core as the other left it. One count of a small tree swings by some 15 %
// on a shared machine, so the figures are the medians of the rounds: "ours_leaves/s",
// "peer_leaves/s", and "ratio", the median of the rounds' own ratios. The benchmark's time
// is ours alone. An error when the peer gives no count or another number of leaves.
template <class CountPeer>
void CompareRounds(benchmark::State& state, Position& position, int depth, CountPeer countPeer) {
    std::vector<std::unique_ptr<MoveList>> lists = PerftLists(position, depth);
    const std::optional<TwoPlyCounter> counter = CounterFor(position, PerftWalk::kTwoPlyCounts);
    std::vector<double> ourRates, peerRates, ratios;
    std::uint64_t leaves = 0;
    for (auto _ : state) {
        double seconds = 0;
        const auto countOurs = [&] {
            seconds = ThreadSecondsOf(
                [&] { leaves = Perft(position, lists, 0, depth, counter ? &*counter : nullptr); });
        };
        PeerCount peer;
        const bool oursFirst = ourRates.size() % 2 == 0;
        if (oursFirst)
            countOurs();
        state.PauseTiming();
        peer = countPeer();
        state.ResumeTiming();
        if (!oursFirst)
            countOurs();
        if (peer.leaves < 0 || peer.seconds <= 0) {
            state.SkipWithError("the peer engine gave no perft count");
            return;
        }
        if (static_cast<std::uint64_t>(peer.leaves) != leaves) {
            state.SkipWithError("the peer engine counted another number of leaves");
            return;
        }
        ourRates.push_back(seconds > 0 ? static_cast<double>(leaves) / seconds : 0);
        peerRates.push_back(static_cast<double>(peer.leaves) / peer.seconds);
        ratios.push_back(ourRates.back() / peerRates.back());
    }
    benchmark::DoNotOptimize(leaves);
    state.counters["leaves"] = static_cast<double>(leaves);
    state.counters["ours_leaves/s"] = Median(ourRates);
    state.counters["peer_leaves/s"] = Median(peerRates);
    state.counters["ratio"] = Median(ratios);
}

// Standard chess or Chess960 (by the position the text sets up) against stockfish.
void PerftAgainstStockfish(benchmark::State& state, const char* fen) {
    const int depth = static_cast<int>(state.range(0));
    StockfishPeer& stockfish = SharedStockfish();
    if (!stockfish.IsReady()) {
        state.SkipWithError("stockfish did not start");
        return;
    }
    SetupPosition setup(SString(fen), kFenPieceLetters);
    const bool chess960 = setup.position->GetVariant() == Variant::kChess960;
    CompareRounds(state, *setup.position, depth, [&] {
        Divide divide;
        std::uint64_t total = 0;
        bool answered = false;
        PeerCount count;
        count.seconds = PeerSecondsOf(stockfish.ProcessId(), [&] {
            answered = stockfish.Perft(fen, chess960, depth, divide, total);
        });
        if (answered)
            count.leaves = static_cast<long long>(total);
        return count;
    });
    setup.Free();
}

// A variant against fairy-stockfish.
template <class RightsOf>
void PerftAgainstFairyStockfish(benchmark::State& state, int variant, const char* peerVariant,
                                const char* fen, const char* letters, RightsOf rightsOf) {
    const int depth = static_cast<int>(state.range(0));
    PerftPeer peer(peerVariant);
    if (!peer.IsReady()) {
        state.SkipWithError("fairy-stockfish did not start");
        return;
    }
    std::unique_ptr<ChessPosition> position = PositionFromFen(variant, fen, letters, rightsOf);
    CompareRounds(state, *position, depth, [&] {
        PeerCount count;
        count.seconds =
            PeerSecondsOf(peer.ProcessId(), [&] { count.leaves = peer.Perft(fen, depth); });
        return count;
    });
}

// One benchmark per position of the standard table, named after it, at its benchmark depth.
const bool kStandardRegistered = [] {
    for (const StandardPerftPosition& position : kStandardPerftTable) {
        const char* fen = position.fen;
        benchmark::RegisterBenchmark(
            (std::string("BM_PerftStandard/") + position.name).c_str(),
            [fen](benchmark::State& state) { PerftAgainstStockfish(state, fen); })
            ->Arg(position.benchDepth)
            ->Iterations(kRounds)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

// One benchmark per position of the Chess960 table, named after it.
const bool kChess960Registered = [] {
    for (const Chess960PerftPosition& position : kChess960PerftTable) {
        const char* fen = position.fen;
        benchmark::RegisterBenchmark(
            (std::string("BM_PerftChess960/") + position.name).c_str(),
            [fen](benchmark::State& state) { PerftAgainstStockfish(state, fen); })
            ->Arg(5)
            ->Iterations(kRounds)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

// One benchmark per giveaway position, against fairy-stockfish.
const bool kGiveawayRegistered = [] {
    for (const GiveawayPerftPosition& position : kGiveawayPerftTable) {
        const char* fen = position.fen;
        benchmark::RegisterBenchmark((std::string("BM_PerftGiveaway/") + position.name).c_str(),
                                     [fen](benchmark::State& state) {
                                         PerftAgainstFairyStockfish(
                                             state, Variant::kGiveaway, "giveaway", fen,
                                             " KQNBRP  kqnbrp ", ChessRights);
                                     })
            ->Arg(position.benchDepth)
            ->Iterations(kVariantRounds)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

void BM_PerftCambodian(benchmark::State& state) {
    PerftAgainstFairyStockfish(state, Variant::kOukChatrang, "cambodian", kCambodianStartFen,
                               " KMNSRP  kmnsrp ", CambodianRights);
}

} // namespace

BENCHMARK(BM_PerftCambodian)->Arg(6)->Iterations(kVariantRounds)->Unit(benchmark::kMillisecond);
