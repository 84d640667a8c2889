#pragma once
// MidiScheduler: gives the events of sequences absolute due times on the port's clock, queues
// them back to back and sends each when it falls due, on a thread of its own.
#include "app/music/midi/midievent.h"
#include "app/music/midi/ringbuffer.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace MU {

class MidiPort;

class MidiScheduler {
public:
    // Capacity the ring starts with.
    static constexpr std::int32_t kInitialCapacity = 10000;
    // The longest single wait, in ms.
    static constexpr std::int64_t kLongestWaitMs = 20000;
    // Events due within this many ms go to a batch port together.
    static constexpr std::int64_t kBatchAheadMs = 200;

    // Called on the scheduler thread with the baggage of each baggage event sent.
    using BaggageHandler = std::function<void(const std::shared_ptr<MidiBaggageData>&)>;
    // Called on the scheduler thread when a marker stops the music.
    using SilenceHandler = std::function<void()>;

    // Starts the thread, which waits for the first event; real-time priority is asked for and
    // dropped quietly when refused.
    MidiScheduler();
    // Stop.
    ~MidiScheduler();
    MidiScheduler(const MidiScheduler&) = delete;
    MidiScheduler& operator=(const MidiScheduler&) = delete;

    // The port the events go to (none: nothing is sent and the clock stands at 0).
    void SetPort(MidiPort* port);
    void SetBaggageHandler(BaggageHandler handler) { baggageHandler = std::move(handler); }
    void SetSilenceHandler(SilenceHandler handler) { silenceHandler = std::move(handler); }

    // Queues copies of the sequence's events after everything queued, with wait points about
    // every 100 ms of music.
    void Enqueue(const MidiSequence& sequence);
    // The copies of the sequence's events with their due times counted from the later of the
    // two times, and a wait point after each event more than 100 ms beyond the queuing time or
    // the previous wait point; lastTime becomes one unit after the last due time (half a second
    // more after a long message).
    static std::vector<std::shared_ptr<MidiEvent>>
    Schedule(const MidiSequence& sequence, std::int64_t startTime, std::int64_t& lastTime);
    // Queues a message, baggage or a marker after everything queued (plus the delay).
    void SendMessage(const MidiShortMessage& message, std::int32_t delayMs);
    void SendBaggage(const std::shared_ptr<MidiBaggageData>& baggage, std::uint32_t kind,
                     std::int32_t delayMs);
    void PostMarker(std::int32_t delayMs);
    // Drops everything queued; an event being waited for is not sent.
    void StopNow();
    // Stops at the next marker, or at once without one.
    void StopAtEnd();
    std::int32_t PendingMarkers() const { return pendingMarkers.load(); }
    // Ends the thread and drops everything queued.
    void Stop();
    // Whether nothing is queued.
    bool IsIdle() const { return ring.IsEmpty() && !sending.load(); }

private:
    void SendEvent(const std::shared_ptr<MidiEvent>& event, std::int32_t delayMs);
    void WakeWorker();
    void Run();
    void DoWork();
    // Waits until the event is due (in waits of at most 20 s); false when a stop came between.
    bool WaitUntilDue(const MidiEvent& event, std::uint64_t generation);
    void Dispatch(const MidiEvent& event);
    std::int64_t MsUntil(const MidiEvent& event) const;
    std::int64_t ClockNow() const;

    RingBuffer<std::shared_ptr<MidiEvent>> ring{kInitialCapacity};
    std::mutex lock;
    std::int64_t startTime = 0;
    std::int64_t lastTime = 0;
    std::atomic<bool> stopAtEnd{false};
    std::atomic<std::int32_t> pendingMarkers{0};
    // Counts the stops; an event waited for under an older count is not sent.
    std::atomic<std::uint64_t> stopGeneration{0};
    std::atomic<bool> running{true};
    std::atomic<bool> sending{false};
    std::atomic<MidiPort*> port{nullptr};
    BaggageHandler baggageHandler;
    SilenceHandler silenceHandler;

    std::mutex wakeLock;
    std::condition_variable wakeCondition;
    bool woken = false;
    std::thread worker;
};

} // namespace MU
