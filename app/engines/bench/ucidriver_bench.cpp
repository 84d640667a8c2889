// The overhead of the UCI driver: the round trip of "go nodes 1" (search line written, engine
// output read and parsed, best move delivered) with the fake engine and with stockfish, and a
// flood of distinct info lines that must all arrive, and the handshake of an engine declaring
// 10,000 options.
#include "app/engines/ucidriver.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>

using namespace ChessEngine64;
using namespace ChessEngineUCI;

namespace {

// How long one search may take before the benchmark gives up.
constexpr auto kBenchSearchTimeout = std::chrono::seconds(20);

// Counts finished searches and main lines from the driver's reading thread.
struct BenchCounter {
    std::mutex lock;
    std::condition_variable changed;
    long finished = 0;
    long mainLines = 0;

    UCIEvents Events() {
        UCIEvents events;
        events.onRecord = [this](const EngInfo& record) {
            if (record.Kind() != kInfoMainlineEx)
                return;
            std::lock_guard<std::mutex> hold(lock);
            ++mainLines;
        };
        events.onSearchFinished = [this] {
            std::lock_guard<std::mutex> hold(lock);
            ++finished;
            changed.notify_all();
        };
        return events;
    }
    bool WaitFinished(long count) {
        std::unique_lock<std::mutex> hold(lock);
        return changed.wait_for(hold, kBenchSearchTimeout, [&] { return finished >= count; });
    }
};

void RoundTrip(benchmark::State& state, const std::string& engine, const std::string& parameters) {
    if (!std::filesystem::exists(engine)) {
        state.SkipWithError(("missing engine " + engine).c_str());
        return;
    }
    BenchCounter counter;
    UCIDriver driver(engine, parameters, counter.Events());
    if (driver.Load() != kDriverRunning || driver.Init(16 * 1024, InitTB()) != kDriverRunning ||
        !driver.WaitUntilReady(20000)) {
        state.SkipWithError("engine did not start");
        return;
    }
    EngineAnalyse request;
    request.options.mode = kSearchNodes;
    request.options.nodes = 1;
    long searches = 0;
    for (auto _ : state) {
        driver.Analyse(request);
        if (!counter.WaitFinished(++searches)) {
            state.SkipWithError("search did not finish");
            return;
        }
    }
}

void BM_GoNodes1FakeEngine(benchmark::State& state) {
    RoundTrip(state, ARDENIX_FAKE_UCI_ENGINE, "normal");
}

void BM_GoNodes1Stockfish(benchmark::State& state) {
    RoundTrip(state, "/usr/games/stockfish", "");
}

// One search of the fake engine prints 10,000 distinct info lines with a main line each;
// every one must arrive, except the shallow ones held back below depth 6.
void BM_InfoFlood10000(benchmark::State& state) {
    constexpr long kLines = 10000;
    BenchCounter counter;
    UCIDriver driver(ARDENIX_FAKE_UCI_ENGINE, "flood " + std::to_string(kLines), counter.Events());
    if (driver.Load() != kDriverRunning || driver.Init(16 * 1024, InitTB()) != kDriverRunning ||
        !driver.WaitUntilReady(20000)) {
        state.SkipWithError("engine did not start");
        return;
    }
    EngineAnalyse request;
    request.options.mode = kSearchNodes;
    request.options.nodes = 1;
    long searches = 0;
    for (auto _ : state) {
        driver.Analyse(request);
        if (!counter.WaitFinished(++searches)) {
            state.SkipWithError("search did not finish");
            return;
        }
    }
    std::lock_guard<std::mutex> hold(counter.lock);
    // Of the lines at depths 1 to 5 only the last is delivered (when depth 6 comes); each
    // search also prints one closing line of its own.
    constexpr long kHeldBack = 4;
    const long expected = searches * (kLines - kHeldBack + 1);
    state.counters["lost"] = static_cast<double>(expected - counter.mainLines);
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(counter.mainLines), benchmark::Counter::kIsRate);
}

// The start handshake of an engine that declares 10,000 options (of which the driver keeps
// the first ones up to its limit): process start, "uci", every option line, "uciok".
void BM_Handshake10000Options(benchmark::State& state) {
    for (auto _ : state) {
        UCIDriver driver(ARDENIX_FAKE_UCI_ENGINE, "options 10000", UCIEvents());
        if (driver.Load() != kDriverRunning) {
            state.SkipWithError("handshake failed");
            return;
        }
        state.PauseTiming();
        driver.Quit();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_GoNodes1FakeEngine)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_GoNodes1Stockfish)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_InfoFlood10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Handshake10000Options)->Unit(benchmark::kMillisecond)->UseRealTime();
