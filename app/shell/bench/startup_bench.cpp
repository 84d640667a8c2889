// The program's start and end as a user meets them: the real program is started as a child
// (offscreen, with XDG folders of its own), timed from the start to its message loop, and from
// SIGTERM to its exit, which saves the settings. Goal: under 1 s each on two cores.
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

// One run: the time to the message loop and the time from SIGTERM to the exit.
bool RunOnce(const ProgramFolders& folders, double& toLoop, double& toExit) {
    std::filesystem::remove(folders.Trace());
    const auto start = std::chrono::steady_clock::now();
    ProgramRun run(ARDENIX_PROGRAM, folders.Environment());
    if (!run.Started() || !folders.WaitForTrace("enter MessageLoop", kBenchTimeout))
        return false;
    toLoop = Seconds(std::chrono::steady_clock::now() - start);
    const auto signalled = std::chrono::steady_clock::now();
    run.Signal(SIGTERM);
    if (run.WaitForExit(kBenchTimeout) != 0)
        return false;
    toExit = Seconds(std::chrono::steady_clock::now() - signalled);
    return true;
}

void BM_StartToMessageLoop(benchmark::State& state) {
    ProgramFolders folders;
    for (auto _ : state) {
        double toLoop = 0, toExit = 0;
        if (!RunOnce(folders, toLoop, toExit)) {
            state.SkipWithError("the program did not start and end cleanly");
            return;
        }
        state.SetIterationTime(toLoop);
    }
}
BENCHMARK(BM_StartToMessageLoop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_ShutDownWithSettingsSave(benchmark::State& state) {
    ProgramFolders folders;
    for (auto _ : state) {
        double toLoop = 0, toExit = 0;
        if (!RunOnce(folders, toLoop, toExit)) {
            state.SkipWithError("the program did not start and end cleanly");
            return;
        }
        state.SetIterationTime(toExit);
    }
}
BENCHMARK(BM_ShutDownWithSettingsSave)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

} // namespace
