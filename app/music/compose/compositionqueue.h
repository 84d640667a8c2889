#pragma once
// CompositionQueue: waiting name-tune requests served first in, first out on one worker
// thread: each is composed, given drums, turned into one MIDI sequence and handed to the
// shared MIDI manager as often as the request asks.
#include "app/core/threads/critseclock.h"
#include "app/core/threads/eventhandle.h"
#include "app/music/compose/formgenerator.h"
#include "app/music/compose/tuneparameters.h"
#include "framework/base/link.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

class RZThread;

namespace MU {

class MidiManager;
class MidiSequence;
class SearchClock;
struct ComposeSetting;

// The whole tune of a request as one time-ordered MIDI sequence: chords, melody plan, the
// composer's voices and a drum groove; null when the request is dropped (a length without
// chords, or a voice without notes).
std::unique_ptr<MidiSequence> ComposeSequence(const TuneParameters& params,
                                              const ComposeSetting& setting);

class CompositionQueue : public LinkHdl {
public:
    // The shared MIDI manager as the worker finds it for one playing step (null: none). The
    // worker holds the reference across the step, so the manager outlives it even when its
    // owner lets go meanwhile.
    using ManagerSource = std::function<std::shared_ptr<MidiManager>()>;
    // Where the queue shows its count ("2 in composition queue"); nothing when empty.
    using TitleSink = std::function<void(const SString&)>;

    // The searches read the clock (it must outlive the queue).
    CompositionQueue(const SearchClock& clock, ManagerSource managerSource, TitleSink titleSink);
    // Stop, then frees everything.
    ~CompositionQueue();
    CompositionQueue(const CompositionQueue&) = delete;
    CompositionQueue& operator=(const CompositionQueue&) = delete;

    // Starts the worker when none serves (also after Stop), appends a copy, wakes the worker.
    void Enqueue(const TuneParameters& params);
    // Drops the waiting requests; the piece in hand is composed but not played.
    void Clear();
    // Clear, then ends the worker and waits until it has left its loop.
    void Stop();

    // Whether the worker is serving requests (between a wake-up and its next wait).
    bool IsComposing() const { return Composing.load(); }
    // Whether a worker thread exists and is inside its loop.
    bool IsInLoop() const { return InLoop.load(); }
    std::int32_t GetPendingCount();

    // The thread body and its steps (run on the worker).
    long WorkerLoop(void* = nullptr);
    void ComposeNext(const TuneParameters& params);
    void PlayComposition(const MidiSequence& sequence);

private:
    // The link's form of PlayComposition: the argument is the composed MidiSequence.
    long PlayLinked(void* sequence);
    void ServeQueue();
    void StartWorker();

    EventHandle WorkEvent;
    EventHandle IdleEvent;
    std::atomic<bool> InLoop{false};
    std::atomic<bool> StopRequested{false};
    std::atomic<bool> Composing{false};
    CritSecLock Lock;
    std::deque<TuneParameters> Pending;
    TuneParameters Current;
    std::atomic<bool> Running{true};
    std::unique_ptr<RZThread> Worker;
    const SearchClock& clock;
    ManagerSource managerSource;
    TitleSink titleSink;
    FormPickCounter& formCounter;
    // Where a composed piece goes: bound to this queue's PlayComposition.
    Link PlayLink;
};

} // namespace MU
