// Composes the tune of one name from its parameters to the finished MIDI sequence on one core
// with the program's clock (ComposeName; counter events). The goal is under 2 s; the
// form-and-rhythm plan's BuildPlans gives the plan figure of the same run.
#include "app/core/numbers/randomgenerator.h"
#include "app/music/compose/compositionqueue.h"
#include "app/music/compose/melodyplan.h"
#include "app/music/compose/tuneparameters.h"
#include "app/music/midi/midievent.h"
#include "app/music/search/searchclock.h"

#include <benchmark/benchmark.h>

namespace {

void ComposeName(benchmark::State& state) {
    RandomGenerator generator(4711);
    RandomGenerator::SetGlobal(&generator);
    const MU::TuneParameters params =
        MU::TuneParameters::FromName(SString("Kasparov"), MU::Timing(), 4);
    std::size_t events = 0;
    for (auto _ : state) {
        MU::FormPickCounter counter;
        // The program's budgets apply as with nothing queued for playback.
        const MU::ComposeSetting setting{MU::TickCountClock::Instance(), counter, [] { return 0; }};
        const auto sequence = MU::ComposeSequence(params, setting);
        events = sequence ? sequence->events.size() : 0;
        benchmark::DoNotOptimize(events);
    }
    RandomGenerator::SetGlobal(nullptr);
    state.counters["events"] = static_cast<double>(events);
}
BENCHMARK(ComposeName)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
