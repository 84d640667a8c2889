/*
 * Runs the scheduler against a fake port that records what was sent, when, and how long each wait
 * was. Passages, single messages, markers and baggage are queued, and the tests then wait for a
 * number of sent messages or for the scheduler to go idle before they look at the results. Due
 * times count in units of which kMs make a millisecond. The ring buffer is tested by itself, for
 * order and growth.
 */
#include "app/music/midi/midischeduler.h"

#include "app/music/midi/ringbuffer.h"
#include "app/music/midi/tests/fakemidiport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using midi_testing::FakeMidiPort;
using MU::MidiEvent;
using MU::MidiScheduler;
using MU::MidiSequence;
using MU::MidiShortMessage;

constexpr std::int64_t kMs = MU::kUnitsPerMillisecond;

MidiShortMessage On(std::uint8_t key) {
    MidiShortMessage message;
    message.NoteOn(key, 100, 0);
    return message;
}

// Times are in units from the passage's start. The notes are added as listed and not sorted here,
// so callers give them in ascending time.
MidiSequence Notes(std::initializer_list<std::pair<std::int64_t, std::uint8_t>> notes) {
    MidiSequence sequence;
    for (const auto& [time, key] : notes)
        sequence.AddEvent(MidiEvent(time, On(key)));
    return sequence;
}

TEST(MidiScheduler, PassagesFollowOneAnotherWithoutAGap) {
    // The scheduler keeps the port's address. Declared first, the port is destroyed last and
    // outlives it.
    FakeMidiPort port(false);
    MidiScheduler scheduler;
    scheduler.SetPort(&port);
    const MidiSequence passage = Notes({{0, 60}, {50 * kMs, 62}});
    scheduler.Enqueue(passage);
    scheduler.Enqueue(passage); // the same sequence twice: two passages
    scheduler.Enqueue(Notes({{0, 64}}));
    MidiShortMessage program;
    program.ProgramChange(5, 0);
    scheduler.SendMessage(program, 0);
    scheduler.SendMessage(On(67), 0); // a message sent right after another is due one unit later
    // Two notes, the same two again, one more, the program change and the last note make seven.
    // Stopping here on a shortfall also keeps the loop below from indexing past the end of sent.
    ASSERT_TRUE(port.AwaitSent(7));
    const auto sent = port.Sent();
    // Each passage starts one unit after the last event before it. The first ends at 50 ms, so the
    // second starts at 50 ms + 1 and its other note falls 50 ms later, at 100 ms + 1.
    const std::vector<std::int64_t> due = {
        0, 50 * kMs, 50 * kMs + 1, 100 * kMs + 1, 100 * kMs + 2, 100 * kMs + 3, 100 * kMs + 4};
    const std::vector<std::uint32_t> packed = {On(60).Pack(), On(62).Pack(), On(60).Pack(),
                                               On(62).Pack(), On(64).Pack(), program.Pack(),
                                               On(67).Pack()};
    for (std::size_t i = 0; i < due.size(); ++i) {
        EXPECT_EQ(sent[i].dueTime, due[i]) << i;
        EXPECT_EQ(sent[i].packed, packed[i]) << i;
    }
}

TEST(MidiScheduler, WaitPointsPastAHundredMilliseconds) {
    std::int64_t last = 0;
    const auto scheduled = MidiScheduler::Schedule(
        Notes({{0, 60}, {100 * kMs, 61}, {100 * kMs + 9999, 62}, {201 * kMs, 63}, {250 * kMs, 64}}),
        0, last);
    std::vector<std::uint32_t> kinds;
    for (const auto& event : scheduled)
        kinds.push_back(event->kind);
    // Neither the note at exactly 100 ms nor the one 9999 units later brings a wait point. The
    // note at 201 ms does: the point follows it and is due at the same time.
    const std::vector<std::uint32_t> expected = {0, 0, 0, 0, MidiEvent::WaitPoint, 0};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(scheduled[4]->dueTime, 201 * kMs);
    // last comes back one unit past the final event, ready as the base of the next passage.
    EXPECT_EQ(last, 250 * kMs + 1);
    MidiSequence withLong = Notes({{0, 60}});
    withLong.AddEvent(MidiEvent(10, MidiEvent::LongMessage));
    withLong.startDelay = 7;
    const auto delayed = MidiScheduler::Schedule(withLong, 1000, last);
    EXPECT_EQ(delayed[0]->dueTime, 250 * kMs + 1 + 7 * kMs);
    // The passage is based on last, since 1000 lies before it. The start delay of 7 ms moves the
    // due times but is not counted in last. A closing long message at 10 adds 5000001 units where
    // a short one adds 1, which leaves it 500 ms more.
    EXPECT_EQ(last, 250 * kMs + 1 + 10 + 5000001);
}

TEST(MidiScheduler, CappedWaitIsFollowedByAnother) {
    FakeMidiPort port(true);
    MidiScheduler scheduler;
    scheduler.SetPort(&port);
    scheduler.Enqueue(Notes({{30000 * kMs, 60}}));
    port.Open();
    ASSERT_TRUE(port.AwaitSent(1));
    EXPECT_EQ(port.Sent()[0].time, 30000 * kMs);
    // A single wait is capped at 20000 ms, so 30000 ms takes two. The note must not go out when
    // the first one ends.
    const std::vector<std::int64_t> waits = {20000, 10000};
    EXPECT_EQ(port.Waits(), waits);
}

TEST(MidiScheduler, AnEventWhoseWaitAStopCutShortIsNotSent) {
    FakeMidiPort port(true);
    MidiScheduler scheduler;
    scheduler.SetPort(&port);
    // The stop arrives during the wait for the first note. The scheduler has to notice it once the
    // wait returns, or the note at 500 ms would still be sent.
    port.onWait = [&scheduler] { scheduler.StopNow(); };
    scheduler.Enqueue(Notes({{500 * kMs, 60}, {600 * kMs, 62}}));
    port.Open();
    ASSERT_TRUE(midi_testing::AwaitIdle(scheduler));
    EXPECT_TRUE(port.Sent().empty());
}

TEST(MidiScheduler, StopAtEndWaitsForTheNextMarker) {
    FakeMidiPort port(true);
    MidiScheduler scheduler;
    scheduler.SetPort(&port);
    bool silenced = false;
    scheduler.SetSilenceHandler([&silenced] { silenced = true; });
    scheduler.Enqueue(Notes({{0, 60}, {10 * kMs, 61}}));
    scheduler.PostMarker(0);
    scheduler.Enqueue(Notes({{0, 70}}));
    scheduler.PostMarker(0);
    EXPECT_EQ(scheduler.PendingMarkers(), 2);
    // Two markers are pending, and the first one ends the playing. The second passage and its
    // marker are discarded, yet the count of pending markers must still fall to 0 and the silence
    // handler must run.
    scheduler.StopAtEnd();
    port.Open();
    ASSERT_TRUE(midi_testing::AwaitIdle(scheduler));
    ASSERT_EQ(port.Sent().size(), 2u); // the passage after the marker is dropped
    EXPECT_EQ(scheduler.PendingMarkers(), 0);
    EXPECT_TRUE(silenced);
}

TEST(MidiScheduler, StopAtEndWithoutMarkersStopsAtOnce) {
    FakeMidiPort port(true);
    MidiScheduler scheduler;
    scheduler.SetPort(&port);
    scheduler.Enqueue(Notes({{100 * kMs, 60}}));
    // With no marker pending there is nothing to play up to, so the queued note is dropped.
    scheduler.StopAtEnd();
    port.Open();
    ASSERT_TRUE(midi_testing::AwaitIdle(scheduler));
    EXPECT_TRUE(port.Sent().empty());
}

TEST(MidiScheduler, BaggageReachesTheHandler) {
    FakeMidiPort port(true);
    MidiScheduler scheduler;
    scheduler.SetPort(&port);
    std::mutex lock;
    std::vector<std::string> texts;
    scheduler.SetBaggageHandler([&](const std::shared_ptr<MU::MidiBaggageData>& baggage) {
        std::lock_guard<std::mutex> guard(lock);
        texts.push_back(baggage->ToText().GetStr());
    });
    // Null baggage must not reach the handler, which dereferences what it is given.
    scheduler.SendBaggage(nullptr, MidiEvent::Baggage, 0);
    scheduler.SendBaggage(std::make_shared<MU::StatusTextBaggage>(SString("Tune")),
                          MidiEvent::Baggage, 0);
    port.Open();
    ASSERT_TRUE(midi_testing::AwaitIdle(scheduler));
    std::lock_guard<std::mutex> guard(lock);
    EXPECT_EQ(texts, std::vector<std::string>{"Tune"});
}

TEST(RingBuffer, AFullRingGrowsByHalfInOrder) {
    MU::RingBuffer<int> ring(4);
    EXPECT_EQ(ring.GetCapacity(), 16);
    for (int i = 0; i < 7; ++i)
        ring.Push(i);
    for (int i = 0; i < 7; ++i)
        ring.Pop(); // the indices wrap before the ring fills
    // Fifteen values fill a ring of 16, as one slot stays free. They start at slot 7 and wrap
    // round to slot 5, so the sixteenth push has to grow the ring to 16 + 8 = 24 and join both
    // stretches in order.
    for (int i = 0; i < 15; ++i)
        ring.Push(100 + i);
    EXPECT_EQ(ring.GetCapacity(), 16);
    ring.Push(115);
    EXPECT_EQ(ring.GetCapacity(), 24);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(ring.Pop(), 100 + i);
    EXPECT_TRUE(ring.IsEmpty());
    // Popping an empty ring yields a default value, 0 for int, and Clear keeps the grown capacity.
    EXPECT_EQ(ring.Pop(), 0);
    ring.Clear();
    EXPECT_EQ(ring.GetCapacity(), 24);
}

// A long passage on the real clock: every event goes out, in order, none before its time
// less the millisecond the waits are counted in. How close to its time each one goes out is
// the scheduler benchmark's figure.
TEST(MidiScheduler, SendsTenThousandEventsInOrder) {
    FakeMidiPort port(true, true);
    MidiScheduler scheduler;
    scheduler.SetPort(&port);
    MidiSequence sequence;
    for (std::int64_t i = 0; i < 10000; ++i)
        sequence.AddEvent(MidiEvent(i * 1000, On(static_cast<std::uint8_t>(i % 100))));
    // Read before Enqueue, so the passage cannot begin earlier than start and the lower bound on
    // each send time holds. The events lie 1000 units, a tenth of a millisecond, apart, which
    // makes the passage about a second long.
    const std::int64_t start = port.Now();
    scheduler.Enqueue(sequence);
    ASSERT_TRUE(port.AwaitSent(10000)) << port.SentCount() << " sent";
    const auto sent = port.Sent();
    for (std::size_t i = 0; i < sent.size(); ++i) {
        ASSERT_EQ(sent[i].packed, On(static_cast<std::uint8_t>(i % 100)).Pack()) << i;
        ASSERT_GE(sent[i].time, start + static_cast<std::int64_t>(i) * 1000 - kMs) << i;
    }
}

} // namespace
