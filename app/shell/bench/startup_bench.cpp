// The program's start and end as a user meets them: the real program is started as a child
// (offscreen, with XDG folders of its own), timed from the start to its message loop and to the
// first paint of its start portal, and from SIGTERM to its exit, which saves the settings.
// Goal: under 1 s each on two cores.
#include "app/shell/tests/programrun.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using shelltest::ProgramFolders;
using shelltest::ProgramRun;

constexpr auto kBenchTimeout = 30s;

double Seconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// One run: the time to the message loop, to the portal's first paint, and from SIGTERM to
// the exit.
struct RunTimes {
    double toLoop = 0;
    double toPortal = 0;
    double toExit = 0;
};

bool RunOnce(const ProgramFolders& folders, RunTimes& times) {
    std::filesystem::remove(folders.Trace());
    const auto start = std::chrono::steady_clock::now();
    ProgramRun run(ARDENIX_PROGRAM, folders.Environment());
    if (!run.Started() || !folders.WaitForTrace("enter MessageLoop", kBenchTimeout))
        return false;
    times.toLoop = Seconds(std::chrono::steady_clock::now() - start);
    if (!folders.WaitForTrace("paint Portal", kBenchTimeout))
        return false;
    times.toPortal = Seconds(std::chrono::steady_clock::now() - start);
    const auto signalled = std::chrono::steady_clock::now();
    run.Signal(SIGTERM);
    if (run.WaitForExit(kBenchTimeout) != 0)
        return false;
    times.toExit = Seconds(std::chrono::steady_clock::now() - signalled);
    return true;
}

// Runs the program once per iteration and reports the chosen time of each run.
void MeasureRuns(benchmark::State& state, double RunTimes::*measure) {
    ProgramFolders folders;
    for (auto _ : state) {
        RunTimes times;
        if (!RunOnce(folders, times)) {
            state.SkipWithError("the program did not start and end cleanly");
            return;
        }
        state.SetIterationTime(times.*measure);
    }
}

void BM_StartToMessageLoop(benchmark::State& state) {
    MeasureRuns(state, &RunTimes::toLoop);
}
BENCHMARK(BM_StartToMessageLoop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_StartToPortalPaint(benchmark::State& state) {
    MeasureRuns(state, &RunTimes::toPortal);
}
BENCHMARK(BM_StartToPortalPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_ShutDownWithSettingsSave(benchmark::State& state) {
    MeasureRuns(state, &RunTimes::toExit);
}
BENCHMARK(BM_ShutDownWithSettingsSave)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

} // namespace
