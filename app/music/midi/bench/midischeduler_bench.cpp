// How close to its due time the scheduler sends each event: a passage of 10,000 note events
// 0.3 ms apart played on a port with the real clock (SendOnTime; counters worst_ms and p99_ms,
// the distance from the due time, worst and 99th percentile). The goal is within 2 ms.
#include "app/music/midi/midischeduler.h"
#include "app/music/midi/tests/fakemidiport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::int64_t kEvents = 10000;
constexpr std::int64_t kSpacing = 3000; // 0.3 ms

void SendOnTime(benchmark::State& state) {
    std::vector<std::int64_t> distances;
    for (auto _ : state) {
        midi_testing::FakeMidiPort port(true, true);
        MU::MidiScheduler scheduler;
        scheduler.SetPort(&port);
        MU::MidiSequence sequence;
        for (std::int64_t i = 0; i < kEvents; ++i) {
            MU::MidiShortMessage on;
            on.NoteOn(static_cast<std::uint8_t>(i % 100), 100, 0);
            sequence.AddEvent(MU::MidiEvent(i * kSpacing, on));
        }
        const std::int64_t start = port.Now();
        scheduler.Enqueue(sequence);
        if (!port.AwaitSent(kEvents)) {
            state.SkipWithError("the passage did not play");
            return;
        }
        const auto sent = port.Sent();
        distances.clear();
        for (std::size_t i = 0; i < sent.size(); ++i)
            distances.push_back(
                std::abs(sent[i].time - (start + static_cast<std::int64_t>(i) * kSpacing)));
    }
    std::sort(distances.begin(), distances.end());
    state.counters["worst_ms"] = distances.back() / 10000.0;
    state.counters["p99_ms"] = distances[distances.size() * 99 / 100] / 10000.0;
}
BENCHMARK(SendOnTime)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
