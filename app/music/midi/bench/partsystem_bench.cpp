// Renders a part system of four voices over 64 bars (eighths, a sustained chord voice and a
// bass) into one sorted MIDI sequence (RenderPartSystem, counter events_per_second). The peer
// (MidoPeer) builds python3-mido messages of the same events and sorts them, timed by python
// in the same run; the goal is at least 10 times the peer's events per second.
#include "app/music/midi/midievent.h"
#include "app/music/midi/partsystem.h"
#include "app/music/midi/tracksystem.h"
#include "app/music/model/note.h"
#include "app/music/model/notevector.h"
#include "app/music/model/performancetiming.h"
#include "platform/system/process.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int kBars = 64;
constexpr int kPeerRuns = 3;
// Ten minutes, the longest wait for the peer's one line of output.
constexpr int kPeerWaitMs = 600000;

const MU::PerformanceTiming kTiming(MU::Timing(), {8, 100});

// Fills kBars bars with perBar notes each. Since 5 and 19 share no factor, 19 notes in a row have
// different keys, from lowKey to lowKey + 18: with lowKey 67, note 3 is 67 + 15 = 82 and note 4 is
// 67 + 20 % 19 = 68. Velocities run from 50 to 109.
MU::Part Voice(std::uint8_t channel, const MU::Duration& length, int perBar, int lowKey) {
    MU::Part part;
    part.channel = channel;
    MU::NoteVector notes;
    for (int i = 0; i < kBars * perBar; ++i) {
        MU::Note note(MU::Pitch(lowKey + (i * 5) % 19), length, 50 + i % 60);
        // Neighbouring notes are shifted in opposite directions, so their times do not all fall on
        // an even grid.
        note.timingRecord.timingOffset = i % 2 == 0 ? 1 : -1;
        if (i % perBar == 0 && channel == 1)
            note.marks = 4; // a pedal change on each bar of the chord voice
        notes.Add(note);
    }
    part.AppendNotes(notes);
    return part;
}

// Length times notes per bar is one whole bar in each voice, so the voices end together. They hold
// 512, 256, 512 and 128 notes, 1408 in all.
MU::PartSystem FourVoices() {
    MU::PartSystem system;
    system.Add(Voice(0, MU::Duration(1, 8), 8, 67));
    system.Add(Voice(1, MU::Duration(1, 4), 4, 55));
    system.Add(Voice(2, MU::Duration(1, 8), 8, 60));
    system.Add(Voice(3, MU::Duration(1, 2), 2, 36));
    return system;
}

void RenderPartSystem(benchmark::State& state) {
    MU::PartSystem system = FourVoices();
    std::size_t events = 0;
    // The part system is built before the loop, so only the two conversions are timed.
    for (auto _ : state) {
        const auto sequence = system.ToTrackSystem(kTiming)->ToMidiSequence();
        events = sequence->events.size();
        benchmark::DoNotOptimize(sequence->events.data());
    }
    state.counters["events"] = static_cast<double>(events);
    // The counter takes the events of one pass; the rate flag multiplies them by the iterations
    // and divides by the time.
    state.counters["events_per_second"] = benchmark::Counter(
        static_cast<double>(events), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(RenderPartSystem)->Unit(benchmark::kMillisecond);

void MidoPeer(benchmark::State& state) {
    MU::PartSystem system = FourVoices();
    const auto sequence = system.ToTrackSystem(kTiming)->ToMidiSequence();
    // The process id keeps runs at the same time from writing to one file.
    const std::string rows = (std::filesystem::temp_directory_path() /
                              ("ardenix_partsystem_bench_" + std::to_string(getpid())))
                                 .string();
    {
        // The stream's scope ends before the loop, so the rows are flushed and closed before
        // python opens them.
        std::ofstream out(rows);
        // One row per short message: time, status and both data bytes. The casts to int print the
        // bytes as numbers instead of characters.
        for (const auto& event : sequence->events)
            if (event->kind == MU::MidiEvent::ShortMessage)
                out << event->time << ' ' << int(event->message.status) << ' '
                    << int(event->message.data1) << ' ' << int(event->message.data2) << '\n';
    }
    for (auto _ : state) {
        plat::ChildProcess python;
        std::string line;
        if (!python.Start("/usr/bin/python3", {std::string(ARDENIX_TEST_DATA) + "/midosort.py",
                                               rows, std::to_string(kPeerRuns)}) ||
            !python.ReadLine(line, kPeerWaitMs)) {
            state.SkipWithError("python3-mido is missing: install the package python3-mido");
            break;
        }
        python.End();
        // The script's line is a time in seconds. It becomes the iteration's time, so starting the
        // process is not measured from here.
        const double seconds = std::stod(line);
        state.SetIterationTime(seconds);
        state.counters["events_per_second"] =
            static_cast<double>(sequence->events.size()) / seconds;
    }
    std::filesystem::remove(rows);
}
BENCHMARK(MidoPeer)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
