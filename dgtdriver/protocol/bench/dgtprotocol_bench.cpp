// Board replies decoded per second: a game's worth of square updates and clock times, framed,
// checked and turned into the driver's events.
#include "dgtdriver/protocol/dgtboardtracker.h"
#include "dgtdriver/protocol/dgtmessagereader.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<std::uint8_t> ScriptedGame() {
    std::vector<std::uint8_t> bytes;
    const auto add = [&bytes](const std::vector<std::uint8_t>& part) {
        bytes.insert(bytes.end(), part.begin(), part.end());
    };
    // Knights hop out and back: every pair of updates is a move.
    for (int round = 0; round < 50; ++round) {
        add(dgt::EncodeFieldUpdate(62, 0));
        add(dgt::EncodeFieldUpdate(45, 3));
        add(dgt::EncodeClockTimes(600 - round, 600));
        add(dgt::EncodeFieldUpdate(45, 0));
        add(dgt::EncodeFieldUpdate(62, 3));
    }
    return bytes;
}

void BM_DgtRepliesDecoded(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = ScriptedGame();
    std::uint8_t start[64];
    dgt::BoardTracker::StartSquares(start);
    std::vector<dgt::Message> messages;
    std::vector<dgt::Event> events;
    std::size_t decoded = 0;
    for (auto _ : state) {
        dgt::MessageReader reader;
        dgt::BoardTracker tracker;
        messages.clear();
        const auto dump = dgt::EncodeBoardDump(start);
        reader.Feed(dump.data(), dump.size(), messages);
        reader.Feed(bytes.data(), bytes.size(), messages);
        events.clear();
        for (const dgt::Message& message : messages)
            tracker.Apply(message, events);
        decoded += messages.size();
        benchmark::DoNotOptimize(events.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(decoded));
}
BENCHMARK(BM_DgtRepliesDecoded);

// The reference beside it: framing and checking alone, without turning replies into events.
void BM_DgtRepliesFramedOnly(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = ScriptedGame();
    std::vector<dgt::Message> messages;
    std::size_t framed = 0;
    for (auto _ : state) {
        dgt::MessageReader reader;
        messages.clear();
        reader.Feed(bytes.data(), bytes.size(), messages);
        framed += messages.size();
        benchmark::DoNotOptimize(messages.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(framed));
}
BENCHMARK(BM_DgtRepliesFramedOnly);

// Line noise dropped per second: a megabyte of bytes without the id bit, fed at once.
void BM_DgtNoiseDropped(benchmark::State& state) {
    std::vector<std::uint8_t> noise(std::size_t(state.range(0)));
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<std::uint8_t>(i * 37 % 128);
    std::vector<dgt::Message> messages;
    for (auto _ : state) {
        dgt::MessageReader reader;
        benchmark::DoNotOptimize(reader.Feed(noise.data(), noise.size(), messages));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_DgtNoiseDropped)->Arg(1 << 16)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

} // namespace
