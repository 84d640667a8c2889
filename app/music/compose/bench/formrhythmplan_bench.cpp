// Builds the whole form-and-rhythm plan of a tune (the form chosen, every section's motive
// found by search, the ending) for 100 generator seeds on one core, with a clock that never
// expires a budget (BuildPlans; counter ms_per_plan). The goal is under 200 ms a plan; the
// MIDI layer's RenderPartSystem benchmark gives the sequence-render figure of the same run.
#include "app/core/numbers/randomgenerator.h"
#include "app/music/compose/formrhythmplan.h"
#include "app/music/search/searchclock.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr std::int32_t kSeeds = 100;

void BuildPlans(benchmark::State& state) {
    const MU::ManualClock clock;
    const MU::RhythmCriteria criteria(MU::Timing(), 0);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (std::int32_t seed = 2; seed < kSeeds + 2; ++seed) {
            RandomGenerator generator(seed);
            RandomGenerator::SetGlobal(&generator);
            MU::FormPickCounter counter;
            for (std::int32_t i = 0; i < seed % 3; ++i)
                counter.Take();
            const MU::FormRhythmPlan plan(4, criteria, seed % MU::RhythmCriteria::kVariants, clock,
                                          counter);
            benchmark::DoNotOptimize(plan.GetSectionRhythmCount());
            RandomGenerator::SetGlobal(nullptr);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms_per_plan"] =
        seconds * 1000.0 / (static_cast<double>(state.iterations()) * kSeeds);
}
BENCHMARK(BuildPlans)->Unit(benchmark::kMillisecond);

} // namespace
