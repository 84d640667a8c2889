// The composition queue on its worker: counts, clearing, repetitions, stopping, and a manager
// let go of while the worker plays through it.
#include "app/music/compose/compositionqueue.h"
#include "app/music/compose/melodyplan.h"
#include "app/music/compose/tests/composetesthelpers.h"
#include "app/music/midi/directmusicsession.h"
#include "app/music/midi/midievent.h"
#include "app/music/midi/midimanager.h"
#include "app/music/midi/tests/fakemidiport.h"
#include "app/music/search/searchclock.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using MU::CompositionQueue;
using MU::TuneParameters;

// The threads of this process.
std::size_t ThreadCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

// Waits for the condition with the generous ceiling of the test suite.
template <typename Condition> bool WaitFor(Condition condition) {
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(ardenix_testing::kGenerousWaitMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The default synthesiser as a fake port.
class QueuePortSystem : public MU::MidiPortSystem {
public:
    std::vector<SString> PortNames() const override { return {SString("Software synthesiser")}; }
    std::unique_ptr<MU::MidiPort> OpenPort(std::size_t) override {
        auto port = std::make_unique<midi_testing::FakeMidiPort>(true);
        port->Open();
        return port;
    }
};

// A manager source whose first calls can be held at a gate, so that a test decides when the
// worker goes on composing.
class GatedManager {
public:
    GatedManager() {
        MU::DirectMusicSession::SetFactory([] { return std::make_unique<QueuePortSystem>(); });
        manager = std::make_shared<MU::MidiManager>(session);
        manager->Open();
    }
    ~GatedManager() {
        Open();
        if (manager)
            manager->Halt();
        MU::DirectMusicSession::SetFactory(nullptr);
    }

    CompositionQueue::ManagerSource Source() {
        return [this] {
            std::unique_lock<std::mutex> hold(mutex);
            ++calls;
            arrived.notify_all();
            opened.wait(hold, [this] { return !closed; });
            return manager;
        };
    }
    void Close() {
        std::lock_guard<std::mutex> hold(mutex);
        closed = true;
    }
    void Open() {
        std::lock_guard<std::mutex> hold(mutex);
        closed = false;
        opened.notify_all();
    }
    int Calls() {
        std::lock_guard<std::mutex> hold(mutex);
        return calls;
    }
    bool AwaitCalls(int count) {
        std::unique_lock<std::mutex> hold(mutex);
        return arrived.wait_for(hold, std::chrono::milliseconds(ardenix_testing::kGenerousWaitMs),
                                [&] { return calls >= count; });
    }

    MU::DirectMusicSession session;
    std::shared_ptr<MU::MidiManager> manager;

private:
    std::mutex mutex;
    std::condition_variable opened;
    std::condition_variable arrived;
    bool closed = false;
    int calls = 0;
};

// Waits until the manager was asked count times in all, or the queue has nothing more to do:
// whether it was asked so often. A queue that ended its work without asking (a tune that could
// not be composed is not played) answers at once, not at the ceiling.
bool AwaitCallsOrIdle(GatedManager& output, CompositionQueue& queue, int count) {
    WaitFor([&] {
        return output.Calls() >= count || (queue.GetPendingCount() == 0 && !queue.IsComposing());
    });
    return output.Calls() >= count;
}

TuneParameters NameTune(const char* name, std::int32_t repetitions = 1) {
    TuneParameters params = TuneParameters::FromName(SString(name), MU::Timing(), 4);
    params.Repetitions = repetitions;
    return params;
}

TEST(CompositionQueue, CountsWaitingRequestsAndServesThemAll) {
    const compose_testing::SeededGenerator seeded(4711);
    const std::size_t threadsBefore = ThreadCount();
    const MU::SteppingClock clock(1);
    std::atomic<int> plays = 0;
    GatedManager output;
    std::vector<std::string> titles;
    {
        output.manager->AddPlayHandler(
            [&plays](const MU::MidiSequence&, std::int32_t) { ++plays; });
        CompositionQueue queue(clock, output.Source(), [&titles](const SString& title) {
            titles.push_back(title.GetStr());
        });
        output.Close();
        queue.Enqueue(NameTune("Anna", 2));
        ASSERT_TRUE(output.AwaitCalls(1));
        queue.Enqueue(NameTune("Boris"));
        queue.Enqueue(NameTune("Carla"));
        EXPECT_EQ(titles, (std::vector<std::string>{"2 in composition queue"}));
        EXPECT_TRUE(queue.IsComposing());
        output.Open();
        // Each request asks for the manager to compose and once more to play.
        EXPECT_TRUE(AwaitCallsOrIdle(output, queue, 6));
        EXPECT_TRUE(WaitFor([&] { return queue.GetPendingCount() == 0 && !queue.IsComposing(); }));
        queue.Stop();
        EXPECT_FALSE(queue.IsInLoop());
        // Anna twice, as her request asks, then Boris and Carla once each.
        EXPECT_EQ(plays, 4);
    }
    output.manager->Halt();
    EXPECT_TRUE(WaitFor([&] { return ThreadCount() <= threadsBefore + 1; }));
}

TEST(CompositionQueue, ClearDuringCompositionPlaysNothing) {
    const compose_testing::SeededGenerator seeded(815);
    const MU::SteppingClock clock(1);
    GatedManager output;
    CompositionQueue queue(clock, output.Source(), {});
    output.Close();
    queue.Enqueue(NameTune("Test"));
    queue.Enqueue(NameTune("Later"));
    ASSERT_TRUE(output.AwaitCalls(1));
    queue.Clear();
    output.Open();
    EXPECT_TRUE(WaitFor([&] { return !queue.IsComposing(); }));
    EXPECT_EQ(queue.GetPendingCount(), 0);
    // The cleared tune was composed but never asked the manager to play it.
    EXPECT_EQ(output.Calls(), 1);
    // A stopped queue starts its worker again for the next request.
    queue.Stop();
    queue.Enqueue(NameTune("Again"));
    EXPECT_TRUE(AwaitCallsOrIdle(output, queue, 3));
    queue.Stop();
}

TEST(CompositionQueue, ManagerLetGoWhileTheWorkerPlaysStaysAlive) {
    const compose_testing::SeededGenerator seeded(99);
    const MU::SteppingClock clock(1);
    GatedManager output;
    std::weak_ptr<MU::MidiManager> watched = output.manager;
    {
        CompositionQueue queue(clock, output.Source(), {});
        output.Close();
        queue.Enqueue(NameTune("Mid tune"));
        ASSERT_TRUE(output.AwaitCalls(1));
        output.Open();
        ASSERT_TRUE(AwaitCallsOrIdle(output, queue, 2));
        // The owner lets go; the worker's reference keeps the manager until its step ends.
        auto held = std::move(output.manager);
        held->Halt();
        held.reset();
        queue.Stop();
    }
    EXPECT_TRUE(watched.expired());
}

// The sequence of a name as text, event by event.
std::string SequenceText(const char* name, std::int32_t seed) {
    const compose_testing::SeededGenerator seeded(seed);
    const MU::SteppingClock clock(1);
    MU::FormPickCounter counter;
    const MU::ComposeSetting setting{clock, counter, [] { return 0; }};
    const auto sequence = MU::ComposeSequence(NameTune(name), setting);
    std::string text;
    if (!sequence)
        return text;
    for (const auto& event : sequence->events)
        text += std::to_string(event->time) + ":" + std::to_string(event->message.status) + "," +
                std::to_string(event->message.data1) + "," + std::to_string(event->message.data2) +
                " ";
    return text;
}

TEST(ComposeSequence, SameNameSeedAndClockSameSequence) {
    const std::string first = SequenceText("Kasparov", 4711);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, SequenceText("Kasparov", 4711));
    EXPECT_NE(first, SequenceText("Kasparov", 815));
    // Names from outside: a tune or a clear refusal, never a fault.
    const std::string longName(10000, 'x');
    for (const char* name : {"", "7of9", "!?#", "\xC9lise", "\xFF\xFE", longName.c_str()})
        SequenceText(name, 99);
}

// The drum channel's note-ons of a name's tune, counted by key, as "key:count".
std::string DrumKit(const char* name, std::int32_t seed) {
    const compose_testing::SeededGenerator seeded(seed);
    const MU::SteppingClock clock(1);
    MU::FormPickCounter counter;
    const MU::ComposeSetting setting{clock, counter, [] { return 0; }};
    const auto sequence = MU::ComposeSequence(NameTune(name), setting);
    std::map<int, int> strokes;
    if (sequence)
        for (const auto& event : sequence->events)
            if (event->message.status == 0x99 && event->message.data2 > 0)
                ++strokes[event->message.data1];
    std::string text;
    for (const auto& [key, count] : strokes)
        text += std::to_string(key) + ":" + std::to_string(count) + " ";
    return text;
}

// Most tunes keep the standard kit (bass drum 36, snare 40, closed hi-hat 42): these seeds
// draw no other drum style, and their grooves' strokes.
TEST(ComposeSequence, FixedSeedsPlayTheStandardKitInTheirGrooves) {
    EXPECT_EQ(DrumKit("Kasparov", 4711), "36:12 40:15 42:16 ");
    EXPECT_EQ(DrumKit("Boris", 4711), "36:8 40:12 42:16 ");
    EXPECT_EQ(DrumKit("Anna", 2), "36:12 40:11 42:16 ");
}

} // namespace
