/*
 * Queues MIDI events with absolute due times and plays them from one worker thread. Enqueue and
 * SendEvent stamp events under `lock`, carrying on from lastTime, where the music queued so far
 * ends, and push them into the ring. WakeWorker then lets Run enter DoWork, which drains the ring,
 * waits for due times on the port's clock and sends. A stop raises stopGeneration and clears the
 * ring; the worker compares that count to drop an event it is already waiting for.
 */
#include "app/music/midi/midischeduler.h"

#include "app/music/midi/midiport.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>

namespace MU {

namespace {

// Asks for real-time scheduling of the calling thread; a refusal leaves it as it is.
void RequestRealTimePriority() {
    sched_param parameters{};
    parameters.sched_priority = sched_get_priority_min(SCHED_FIFO);
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameters);
}

} // namespace

// The thread may start running before this constructor returns. The worker is declared last in the
// class, so every member Run uses is initialised by then.
MidiScheduler::MidiScheduler() : worker([this] { Run(); }) {}

MidiScheduler::~MidiScheduler() {
    Stop();
}

// The port is not owned here. The worker loads the pointer afresh for each round, so a replaced
// port must stay alive until a send or wait in progress on it has ended.
void MidiScheduler::SetPort(MidiPort* value) {
    port.store(value);
}

std::int64_t MidiScheduler::ClockNow() const {
    MidiPort* output = port.load();
    return output ? output->Now() : 0;
}

std::int64_t MidiScheduler::MsUntil(const MidiEvent& event) const {
    MidiPort* output = port.load();
    if (!output)
        return 0;
    // The division drops fractions, so an event less than 1 ms ahead counts as due, and an overdue
    // one gives 0 rather than a negative wait.
    const std::int64_t ms = (event.dueTime - output->Now()) / kUnitsPerMillisecond;
    return ms > 0 ? ms : 0;
}

void MidiScheduler::WakeWorker() {
    {
        std::lock_guard<std::mutex> guard(wakeLock);
        // The flag remembers a wake that comes while the worker is busy in DoWork; a notify alone
        // would be lost then.
        woken = true;
    }
    wakeCondition.notify_one();
}

std::vector<std::shared_ptr<MidiEvent>> MidiScheduler::Schedule(const MidiSequence& sequence,
                                                                std::int64_t startTime,
                                                                std::int64_t& lastTime) {
    std::vector<std::shared_ptr<MidiEvent>> scheduled;
    const std::int64_t base = std::max(startTime, lastTime);
    std::int64_t previous = startTime;
    bool hasLong = false;
    std::int64_t due = base;
    for (const std::shared_ptr<MidiEvent>& event : sequence.events) {
        auto copy = std::make_shared<MidiEvent>(*event);
        due = base + copy->time;
        copy->dueTime = due + static_cast<std::int64_t>(sequence.startDelay) * kUnitsPerMillisecond;
        scheduled.push_back(copy);
        hasLong = hasLong || copy->kind == MidiEvent::LongMessage;
        // Measured from the queuing time at first, then from the last wait point. With both times
        // 0 and events at 0, 60, 120 and 240 ms, wait points follow the events at 120 and 240.
        // Behind music that still has seconds to run, the very first event gets one.
        if ((due - previous) / kUnitsPerMillisecond > 100) {
            scheduled.push_back(std::make_shared<MidiEvent>(copy->dueTime, MidiEvent::WaitPoint));
            previous = due;
        }
    }
    lastTime = due + (hasLong ? 5000001 : 1);
    return scheduled;
}

void MidiScheduler::Enqueue(const MidiSequence& sequence) {
    if (!running.load() || sequence.events.empty())
        return;
    {
        std::lock_guard<std::mutex> guard(lock);
        // Without a port the previous startTime is kept, and the sequence is still queued.
        if (port.load())
            startTime = ClockNow();
        const std::vector<std::shared_ptr<MidiEvent>> scheduled =
            Schedule(sequence, startTime, lastTime);
        for (std::size_t i = 0; i < scheduled.size(); ++i) {
            ring.Push(scheduled[i]);
            // The worker starts on the first events while the rest is still being queued.
            if (i == 49)
                WakeWorker();
            if ((i + 1) % 100 == 0)
                std::this_thread::yield();
        }
    }
    // Woken again at the end: a worker that emptied the ring while the rest was being queued
    // went back to sleep and would otherwise never send it.
    WakeWorker();
}

void MidiScheduler::SendEvent(const std::shared_ptr<MidiEvent>& event, std::int32_t delayMs) {
    {
        std::lock_guard<std::mutex> guard(lock);
        if (port.load())
            startTime = ClockNow();
        event->dueTime = std::max(startTime, lastTime) + event->time;
        // Taken before the delay is added, so a delay moves this event alone and not the start of
        // what is queued next. With lastTime at 4000 and an event time of 0, the event is due at
        // 4000 plus the delay, and lastTime becomes 4001.
        lastTime = event->dueTime + 1;
        event->dueTime += static_cast<std::int64_t>(delayMs) * kUnitsPerMillisecond;
        ring.Push(event);
    }
    WakeWorker();
}

void MidiScheduler::SendMessage(const MidiShortMessage& message, std::int32_t delayMs) {
    if (running.load())
        SendEvent(std::make_shared<MidiEvent>(0, message), delayMs);
}

void MidiScheduler::SendBaggage(const std::shared_ptr<MidiBaggageData>& baggage, std::uint32_t kind,
                                std::int32_t delayMs) {
    if (!running.load())
        return;
    auto event = std::make_shared<MidiEvent>(0, kind);
    event->baggage = baggage;
    SendEvent(event, delayMs);
}

void MidiScheduler::PostMarker(std::int32_t delayMs) {
    if (!running.load())
        return;
    // Counted before the event is queued, so the worker cannot reach the marker and subtract it
    // first.
    pendingMarkers.fetch_add(1);
    SendEvent(std::make_shared<MidiEvent>(0, MidiEvent::Marker), delayMs);
}

void MidiScheduler::StopNow() {
    {
        std::lock_guard<std::mutex> guard(lock);
        stopGeneration.fetch_add(1);
        ring.Clear();
        // Without this the next music would wait until the dropped music would have ended.
        lastTime = 0;
    }
    // The wake follows the new generation, so a worker leaving its wait sees the change and gives
    // the event up instead of waiting again.
    if (MidiPort* output = port.load())
        output->Wake();
    pendingMarkers.store(0);
}

void MidiScheduler::StopAtEnd() {
    if (pendingMarkers.load() == 0)
        StopNow();
    else
        stopAtEnd.store(true);
}

void MidiScheduler::Stop() {
    // Only the first call does the work, so the destructor may follow an explicit Stop. The worker
    // can be asleep in the port's wait or on the condition, hence both wakes. The join means this
    // must not be called from a handler, which runs on the worker itself.
    if (!running.exchange(false))
        return;
    stopGeneration.fetch_add(1);
    if (MidiPort* output = port.load())
        output->Wake();
    WakeWorker();
    if (worker.joinable())
        worker.join();
    ring.Clear();
}

void MidiScheduler::Run() {
    RequestRealTimePriority();
    while (running.load()) {
        {
            std::unique_lock<std::mutex> guard(wakeLock);
            wakeCondition.wait(guard, [this] { return woken || !running.load(); });
            woken = false;
        }
        DoWork();
    }
}

void MidiScheduler::DoWork() {
    while (running.load() && !ring.IsEmpty()) {
        // Set before an event leaves the ring, so IsIdle stays false while the worker holds one
        // and waits for it.
        sending.store(true);
        MidiPort* output = port.load();
        std::vector<std::shared_ptr<MidiEvent>> batch;
        // A batch port gets a run of short messages ahead of time and times them itself. Wait
        // points inside the run are discarded; a marker, baggage or long message ends it and is
        // handled alone at its due time. If the front event is 200 ms or more away the batch stays
        // empty, and that event is waited for below.
        if (output && !output->IsDls()) {
            while (running.load() && !ring.IsEmpty()) {
                const std::shared_ptr<MidiEvent> next = ring.Peek();
                if (!next || MsUntil(*next) >= kBatchAheadMs)
                    break;
                if (next->kind == MidiEvent::ShortMessage)
                    batch.push_back(ring.Pop());
                else if (next->kind == MidiEvent::WaitPoint)
                    ring.Pop();
                else
                    break;
            }
        }
        if (!batch.empty()) {
            output->SendBatch(batch);
        } else {
            // The event and the stop generation it belongs to are taken together: a stop
            // counts its generation and empties the ring under the same lock, so an event taken
            // between the two would otherwise wait out its time under the new generation and go.
            std::uint64_t generation = 0;
            std::shared_ptr<MidiEvent> current;
            {
                std::lock_guard<std::mutex> guard(lock);
                generation = stopGeneration.load();
                current = ring.Pop();
            }
            // The pop can come back empty when a stop cleared the ring after the check at the top
            // of the loop.
            if (current && WaitUntilDue(*current, generation) && running.load())
                Dispatch(*current);
        }
        sending.store(false);
    }
}

bool MidiScheduler::WaitUntilDue(const MidiEvent& event, std::uint64_t generation) {
    MidiPort* output = port.load();
    while (running.load() && stopGeneration.load() == generation) {
        const std::int64_t ms = MsUntil(event);
        if (ms <= 0 || !output)
            return true;
        // The result is ignored because the loop checks the stop count and the clock again either
        // way. An event 50 s ahead takes waits of 20, 20 and 10 s.
        output->WaitFor(std::min(ms, kLongestWaitMs));
    }
    return false;
}

void MidiScheduler::Dispatch(const MidiEvent& event) {
    MidiPort* output = port.load();
    switch (event.kind) {
    case MidiEvent::ShortMessage:
        if (output)
            output->SendShort(event.message.Pack());
        break;
    case MidiEvent::Marker:
        pendingMarkers.fetch_sub(1);
        if (stopAtEnd.exchange(false)) {
            {
                std::lock_guard<std::mutex> guard(lock);
                stopGeneration.fetch_add(1);
                ring.Clear();
                lastTime = 0;
            }
            pendingMarkers.store(0);
            // Called after the lock is released, so the handler may call back into methods that
            // take it.
            if (silenceHandler)
                silenceHandler();
        }
        break;
    case MidiEvent::Baggage:
        if (event.baggage && baggageHandler)
            baggageHandler(event.baggage);
        break;
    case MidiEvent::LongMessage:
        if (output)
            output->SendLong(event.bytes);
        break;
    // Wait points end here: they cost the worker their waiting time and send nothing.
    default:
        break;
    }
}

} // namespace MU
