// The program's own cost of one engine search: the wall time from asking the wrapper to search
// until its search-finished notification arrives, less the time the search took by the
// engine's report (from sending "go" to reading "bestmove"), at depth 12 over a table of
// positions. The benchmark's time is that overhead; the counters give its spread and
// stockfish's own time beside it.
#include "app/chess/setupposition.h"
#include "app/core/events/pumpingwait.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/searchsettings.h"
#include "app/engines/uciengine64.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

using namespace ChessEngine64;

namespace {

constexpr const char* kStockfish = "/usr/games/stockfish";
constexpr std::int32_t kBenchDepth = 12;
constexpr int kSearchTimeoutMs = 60000;
// The longest one step of the wait for the notification (the notification ends it early).
constexpr std::uint32_t kWaitStepMs = 100;

// Opening, middlegame and endgame positions.
const char* const kBenchPositions[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r1bqkbnr/pppp1ppp/2n5/4p3/3PP3/5N2/PPP2PPP/RNBQKB1R b KQkq - 0 3",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "2r3k1/pp3ppp/2n1b3/3p4/3P4/2PB1N2/P4PPP/R5K1 w - - 0 20",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
};

// Notes when the search-finished notification arrives and ends the waiting loop at once, so
// that the loop's own wait step is not counted as the program's.
class FinishedCount : public EngineSearchListener {
public:
    void SearchFinished(EngineWrapper&) override {
        at = std::chrono::steady_clock::now();
        ++finished;
        WakeWaitingLoop();
    }
    int finished = 0;
    std::chrono::steady_clock::time_point at;
};

void WrapperSearchOverhead(benchmark::State& state) {
    if (!std::filesystem::exists(kStockfish)) {
        state.SkipWithError("missing engine /usr/games/stockfish (package stockfish)");
        return;
    }
    ChessEngineUCI::UCIEngine64 engine(SString(kStockfish), SString(""));
    engine.Start(16 * 1024, 0);
    if (!engine.WaitUntilReady(20000)) {
        state.SkipWithError("stockfish did not start");
        return;
    }
    std::vector<std::unique_ptr<SetupPosition>> positions;
    for (const char* fen : kBenchPositions)
        positions.push_back(std::make_unique<SetupPosition>(SString(fen), kFenPieceLetters));
    SearchSettings settings;
    settings.SetPlies(kBenchDepth);
    FinishedCount count;
    {
        EngineWrapper wrapper;
        wrapper.SetEngine(&engine);
        wrapper.SetSearchSettings(&settings);
        wrapper.SetGameContext(&count);
        std::vector<double> overheads;
        std::vector<double> engineTimes;
        std::size_t next = 0;
        for (auto _ : state) {
            const SetupPosition& position = *positions[next++ % positions.size()];
            wrapper.PreparePositionSearch(*position.position);
            const int before = count.finished;
            const auto start = std::chrono::steady_clock::now();
            if (!wrapper.PlayBookOrSearch()) {
                state.SkipWithError("the search did not start");
                break;
            }
            while (count.finished == before && std::chrono::steady_clock::now() - start <
                                                   std::chrono::milliseconds(kSearchTimeoutMs))
                WaitPumpingMessages(kWaitStepMs, false);
            const double wallMs =
                std::chrono::duration<double, std::milli>(count.at - start).count();
            std::int32_t engineMs = 0;
            if (count.finished == before || !wrapper.GetSearchTime(engineMs)) {
                state.SkipWithError("no finished search with a reported time");
                break;
            }
            const double overhead = std::max(0.0, wallMs - engineMs);
            overheads.push_back(overhead);
            engineTimes.push_back(engineMs);
            state.SetIterationTime(overhead / 1000.0);
        }
        if (!overheads.empty()) {
            double sum = 0;
            for (double value : overheads)
                sum += value;
            const double mean = sum / static_cast<double>(overheads.size());
            double squares = 0;
            for (double value : overheads)
                squares += (value - mean) * (value - mean);
            double engineSum = 0;
            for (double value : engineTimes)
                engineSum += value;
            state.counters["overhead_ms"] = mean;
            state.counters["overhead_sd_ms"] =
                std::sqrt(squares / static_cast<double>(overheads.size()));
            std::vector<double> sorted = overheads;
            std::sort(sorted.begin(), sorted.end());
            state.counters["overhead_median_ms"] = sorted[sorted.size() / 2];
            state.counters["overhead_min_ms"] =
                *std::min_element(overheads.begin(), overheads.end());
            state.counters["overhead_max_ms"] =
                *std::max_element(overheads.begin(), overheads.end());
            state.counters["stockfish_ms"] = engineSum / static_cast<double>(engineTimes.size());
        }
        wrapper.Stop();
        wrapper.SetEngine(nullptr);
    }
    for (auto& position : positions)
        position->Free();
}

BENCHMARK(WrapperSearchOverhead)->UseManualTime()->Iterations(25)->Unit(benchmark::kMillisecond);

} // namespace
