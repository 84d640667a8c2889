// Building the per-ply tables of a time control, and the work of one clock switch: recording
// the time of the finished ply and reading the budget of the next one.
#include "app/game/clock/timecontrolset.h"

#include <benchmark/benchmark.h>

namespace {

void BM_TimeControlSetBuildTimeTables(benchmark::State& state) {
    TimeControlSet set;
    for (auto _ : state) {
        set.BuildTimeTables();
        benchmark::DoNotOptimize(set.RawLimitAt(601));
    }
}
BENCHMARK(BM_TimeControlSetBuildTimeTables);

void BM_TimeControlSetSwitch(benchmark::State& state) {
    TimeControlSet set;
    int ply = 0;
    for (auto _ : state) {
        set.RecordUsed(150, ply);
        benchmark::DoNotOptimize(set.TimeLeftAt(ply + 1));
        ply = (ply + 1) % TimeControlSet::kPlyCount;
        if (ply == 0)
            set.ClearUsed();
    }
}
BENCHMARK(BM_TimeControlSetSwitch);

} // namespace
