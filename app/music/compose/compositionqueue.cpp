/*
 * Composes and plays queued tune requests on a worker thread. Enqueue stores a request under the
 * lock and signals the worker, which takes requests out one by one, composes each without holding
 * the lock and passes the result through PlayLink to PlayComposition. Two flags steer it: clearing
 * Running drops the work in hand, while StopRequested ends the thread. Each flag is set before the
 * event that wakes the worker, so the worker sees the new state when it wakes.
 */
#include "app/music/compose/compositionqueue.h"

#include "app/core/numbers/randomgenerator.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/threads/rzthread.h"
#include "app/music/compose/chordprogressionfactory.h"
#include "app/music/compose/composer.h"
#include "app/music/compose/drumgroove.h"
#include "app/music/compose/melodyplan.h"
#include "app/music/midi/midievent.h"
#include "app/music/midi/midimanager.h"
#include "app/music/midi/partsystem.h"
#include "app/music/midi/tracksystem.h"
#include "app/music/model/performancetiming.h"

#include <thread>

namespace MU {

namespace {

// The voices the instruments are set up for: melody, the next channels, bass, drums.
constexpr std::uint32_t kTuneVoices = 0x01010303;
// The worker's priority: below normal (the thread kit runs every thread at the same one).
constexpr int kBelowNormalPriority = -1;
// The catalog text put before the quoted name while a tune plays.
constexpr std::int32_t kPlayingMessage = 182;

// Without a global generator the draw is 0, which picks drum style, form and pattern 0.
std::uint32_t DrawQueue(std::uint32_t n) {
    RandomGenerator* generator = RandomGenerator::GetGlobal();
    return generator ? generator->GetRandom(n) : 0;
}

} // namespace

CompositionQueue::CompositionQueue(const SearchClock& clock, ManagerSource managerSource,
                                   TitleSink titleSink)
    : Current(4, MU::Timing(125, Meter()), 0, 0, 1, 0, 0, 0, 0, 1), clock(clock),
      managerSource(std::move(managerSource)), titleSink(std::move(titleSink)),
      formCounter(FormPickCounter::Program()),
      PlayLink(this, static_cast<Link::Function>(&CompositionQueue::PlayLinked)) {
    WorkEvent.Create(false, false);
    IdleEvent.Create(true, false);
    // IdleEvent stands for a worker outside its loop, so it starts set: there is no worker yet.
    IdleEvent.Set();
    WorkEvent.Reset();
}

CompositionQueue::~CompositionQueue() {
    // The worker uses this object's members, so it must have ended before they are destroyed.
    Stop();
}

// A worker that still runs is kept; one that has finished is replaced by a new thread.
void CompositionQueue::StartWorker() {
    if (Worker && !Worker->IsFinished())
        return;
    // This must be cleared before the thread starts, or a queue used again after Stop would leave
    // its loop at once.
    StopRequested = false;
    IdleEvent.Reset();
    Worker = std::make_unique<RZThread>(
        Link(this, static_cast<Link::Function>(&CompositionQueue::WorkerLoop)), nullptr, Link());
    Worker->Start(kBelowNormalPriority);
}

void CompositionQueue::Enqueue(const TuneParameters& params) {
    StartWorker();
    Lock.Enter();
    Pending.push_back(params);
    // The count is taken under the lock but shown after it, so the sink cannot hold up the worker.
    // It covers waiting requests only, not the piece in hand.
    const auto count = static_cast<std::int32_t>(Pending.size());
    Lock.Leave();
    if (count > 1 && titleSink) {
        SString title(static_cast<int>(count), 0);
        title += " in composition queue";
        titleSink(title);
    }
    // Clear leaves this false, so it has to be true again before the wake-up; otherwise ServeQueue
    // would return with the request still waiting.
    Running = true;
    WorkEvent.Set();
}

void CompositionQueue::Clear() {
    // Cleared before the deque, so the worker takes no further request while the lock is awaited,
    // and repetitions still to come are skipped.
    Running = false;
    Lock.Enter();
    Pending.clear();
    Lock.Leave();
}

// Blocks until the piece in hand is composed. It must not be called on the worker thread, which
// would then wait for its own end.
void CompositionQueue::Stop() {
    Clear();
    if (!Worker)
        return;
    StopRequested = true;
    // An idle worker waits without a time limit, so only this signal lets it notice the stop.
    WorkEvent.Set();
    Worker->Wait(EventHandle::Infinite);
    IdleEvent.Wait(EventHandle::Infinite);
    Worker.reset();
}

std::int32_t CompositionQueue::GetPendingCount() {
    Lock.Enter();
    const auto count = static_cast<std::int32_t>(Pending.size());
    Lock.Leave();
    return count;
}

long CompositionQueue::WorkerLoop(void*) {
    IdleEvent.Reset();
    InLoop = true;
    while (!StopRequested) {
        Composing = false;
        WorkEvent.Wait(EventHandle::Infinite);
        // The wake-up may come from Stop rather than from a new request, so the flag is checked
        // again before serving.
        if (StopRequested)
            break;
        Composing = true;
        ServeQueue();
    }
    Composing = false;
    InLoop = false;
    IdleEvent.Set();
    return 0;
}

// A wake-up that finds the queue empty does no harm: the function returns and the loop waits
// again.
void CompositionQueue::ServeQueue() {
    while (!StopRequested && Running) {
        Lock.Enter();
        const bool empty = Pending.empty();
        if (!empty) {
            // The request is copied out under the lock, and composing starts after the lock is
            // released, so Enqueue and Clear need not wait for a whole composition. Current is
            // assigned only here, on the worker, and PlayComposition reads it later for the same
            // piece.
            Current = Pending.front();
            Pending.pop_front();
        }
        Lock.Leave();
        if (empty)
            return;
        ComposeNext(Current);
    }
}

std::unique_ptr<MidiSequence> ComposeSequence(const TuneParameters& params,
                                              const ComposeSetting& setting) {
    const auto chords = ChordProgressionFactory::CreateProgression(
        params.Timing.meter, params.BarCount, params.ChordTemplate);
    // Progressions exist for four bars only, so a request of another length ends here.
    if (!chords)
        return nullptr;
    const MelodyPlan plan(params.BarCount, params.Timing, *chords, params.ContourType,
                          params.RangeKind, params.RhythmVariant, params.BassRhythm,
                          params.CompingPattern, setting);
    auto tracks = MelodyComposer(plan, setting.clock)
                      .Compose()
                      ->ToTrackSystem(PerformanceTiming(params.Timing, {8, 0}));
    // Checked before the drums are added, so that it judges the composed voices alone.
    if (!tracks->AllTracksHaveNotes())
        return nullptr;
    std::int32_t drumStyle = 0;
    // The style stays 0 unless the first draw is 0; only then does a second draw choose one, which
    // may again be 0.
    if (DrawQueue(4) == 0)
        drumStyle = static_cast<std::int32_t>(DrawQueue(6));
    const auto formIndex = static_cast<std::int32_t>(DrawQueue(10));
    const auto patternIndex = static_cast<std::int32_t>(DrawQueue(2));
    const DrumGroove groove(params.Timing, 55, 60, 0, patternIndex, formIndex, drumStyle,
                            params.BarCount);
    tracks->Append(*BuildTrackSystem(groove));
    return tracks->ToMidiSequence();
}

void CompositionQueue::ComposeNext(const TuneParameters& params) {
    const auto manager = managerSource ? managerSource() : nullptr;
    ComposeSetting setting{clock, formCounter, {}};
    // The lambda holds its own shared reference, so the manager stays alive while the searches may
    // still ask it. Without a manager the function stays empty.
    if (manager)
        setting.queuedPassages = [manager] { return manager->PendingPassages(); };
    // The sequence is still owned here and freed when this statement ends, so PlayLinked only
    // borrows the pointer.
    if (const auto sequence = ComposeSequence(params, setting))
        PlayLink.Call(sequence.get());
}

long CompositionQueue::PlayLinked(void* sequence) {
    PlayComposition(*static_cast<const MidiSequence*>(sequence));
    return 0;
}

void CompositionQueue::PlayComposition(const MidiSequence& sequence) {
    // Clear or Stop may have come while the piece was being composed; it is then dropped unplayed.
    if (!Running)
        return;
    // Held for the whole step: the player may let go of the manager meanwhile.
    const std::shared_ptr<MidiManager> manager = managerSource ? managerSource() : nullptr;
    if (!manager)
        return;
    manager->SetupInstruments(kTuneVoices, Current.InstrumentStyle);
    // Running is read again before each repetition, so Clear also cuts short a piece that repeats.
    for (std::int32_t i = 0; i < Current.Repetitions && Running; ++i) {
        const char* name = Current.Name.GetStr();
        // A request without a name leaves the status text as it was.
        if (name && *name) {
            SString status = GetPlainMessageText(kPlayingMessage);
            status += ": '";
            status += Current.Name;
            status += "'";
            manager->SetStatusText(status);
        }
        manager->Play(sequence);
        manager->PostMarker(0);
    }
}

} // namespace MU
