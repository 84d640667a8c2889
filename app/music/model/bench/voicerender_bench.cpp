// Renders a voice of 10,000 notes to MIDI notes: swing on the eighths at odd subdivisions, two
// tempo changes, articulation and start offsets (RenderVoice, counter notes_per_second). The
// peer (FractionsPeer) does the same fraction sums in python3's fractions module, timed by
// python itself in the same run; the goal is at least 20 times the peer's notes per second.
#include "app/core/numbers/randomgenerator.h"
#include "app/music/model/durationvector.h"
#include "app/music/model/note.h"
#include "app/music/model/notevector.h"
#include "app/music/model/performancetiming.h"
#include "app/music/model/tests/musictesthelpers.h"
#include "platform/system/process.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using MU::BeatIndex;
using MU::Duration;
using MU::Note;
using MU::PerformanceTiming;
using MU::Pitch;

// Both benchmarks use this count, so their notes_per_second figures describe voices of equal size.
constexpr int kNotes = 10000;
constexpr int kPeerRuns = 3;
constexpr int kPeerWaitMs = 600000;

// One pass of the ten lengths adds up to 11/8, so each new pass starts 3/8 further on against a
// grid of whole notes, and the lengths keep meeting new positions.
const Duration kLengths[] = {{1, 8},  {1, 8}, {1, 4}, {1, 12}, {1, 12},
                             {1, 12}, {3, 8}, {1, 8}, {1, 16}, {1, 16}};

PerformanceTiming TuneTiming() {
    PerformanceTiming timing(MU::Timing(), {8, 100});
    timing.AddTempoChange(
        MU::TempoChange(BeatIndex(8, {0, 1}), BeatIndex(16, {0, 1}), BeatIndex(8, {0, 1}), {1, 5}));
    timing.AddTempoChange(MU::TempoChange(BeatIndex(100, {0, 1}), BeatIndex(120, {0, 1}),
                                          BeatIndex(100, {0, 1}), {1, 2}));
    return timing;
}

// The voice is the same on every run. Pitch, length, velocity and articulation cycle with periods
// 17, 10, 60 and 4, so the full combination repeats only after 1020 notes.
MU::NoteVector Voice() {
    MU::NoteVector voice;
    for (int i = 0; i < kNotes; ++i) {
        Note note(Pitch(55 + i % 17), kLengths[i % std::size(kLengths)], 40 + i % 60);
        note.articulation = i % 4 == 0 ? 8 : 3;
        voice.Add(note);
    }
    return voice;
}

void RenderVoice(benchmark::State& state) {
    // Seeded once, outside the timed loop: a later iteration continues the random sequence and
    // does not restart it.
    RandomGenerator generator(4711);
    RandomGenerator::SetGlobal(&generator);
    const PerformanceTiming timing = TuneTiming();
    const MU::Meter& meter = timing.timing.meter;
    const MU::NoteVector voice = Voice();
    music_testing::RecordingTrack track;
    track.notes.reserve(kNotes);
    MU::DurationVector played;
    for (auto _ : state) {
        // Swing works on these entries in place, so each iteration must start again from the
        // voice's own lengths, or the swing would pile up from one iteration to the next.
        played.Clear();
        for (const Note& note : voice)
            played.Add(note.playedLength);
        BeatIndex position;
        for (int i = 0; i + 1 < kNotes; ++i) {
            BeatIndex boundary = position;
            // Boundaries advance by written lengths, so swinging a pair does not move the
            // positions tested for later pairs.
            boundary.Advance(voice[i].writtenLength, meter);
            if (timing.IsSwungBoundary(boundary, played[i], played[i + 1]))
                timing.ApplySwing(played[i], played[i + 1]);
            position = boundary;
        }
        track.notes.clear();
        track.SetCursor(0);
        position = BeatIndex();
        Note note;
        for (int i = 0; i < kNotes; ++i) {
            note = voice[i];
            // The swung length goes into a copy, which leaves the voice unchanged for the next
            // iteration.
            note.playedLength = played[i];
            note.AddToTrack(track, i + 1 < kNotes ? &voice[i + 1] : nullptr, timing, position);
            position.Advance(note.writtenLength, meter);
        }
        benchmark::DoNotOptimize(track.notes.data());
    }
    // The generator is a local object, so the global pointer must be cleared before this function
    // returns.
    RandomGenerator::SetGlobal(nullptr);
    // The rate is notes times iterations over elapsed time: 100 iterations in 0.5 s give
    // 2,000,000.
    state.counters["notes_per_second"] = benchmark::Counter(
        static_cast<double>(kNotes), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(RenderVoice)->Unit(benchmark::kMillisecond);

void FractionsPeer(benchmark::State& state) {
    for (auto _ : state) {
        plat::ChildProcess python;
        std::string line;
        if (!python.Start("/usr/bin/python3",
                          {std::string(ARDENIX_TEST_DATA) + "/fractionvoice.py",
                           std::to_string(kNotes), std::to_string(kPeerRuns)}) ||
            !python.ReadLine(line, kPeerWaitMs)) {
            state.SkipWithError("python3 is missing: install the package python3");
            return;
        }
        python.End();
        // The line has to hold the seconds for one pass over kNotes, not a sum over the runs: 0.5
        // gives 20,000 notes per second.
        const double seconds = std::stod(line);
        state.SetIterationTime(seconds);
        state.counters["notes_per_second"] = static_cast<double>(kNotes) / seconds;
    }
}
// Manual time keeps the start of the interpreter out of the result, and one iteration is enough
// because the script repeats the work itself.
BENCHMARK(FractionsPeer)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
