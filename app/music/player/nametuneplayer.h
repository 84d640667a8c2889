#pragma once
// NameTunePlayer: the one front through which the program reaches the composer. It owns the
// composition queue, opens and closes the shared MIDI manager, turns a name into a composition
// request, plays a name's drum groove at once, and runs the background mode in which a new
// random tune is queued every few seconds. Every operation runs on the user-interface thread
// (directly, or from the player's two timers); composing runs on the queue's worker, and
// preparing the MIDI output on a worker of its own: the synthesiser reads its sound font (well
// over a hundred megabytes) when its port opens, which the window thread must not wait for.
// What needs the output meanwhile waits for it off the window thread: the queue's worker, and
// the grooves played at once, which play when the output is ready.
#include "framework/base/sstring.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace MU {
class CompositionQueue;
class DirectMusicSession;
struct DrumGroove;
class MidiManager;
class SearchClock;
} // namespace MU

// A one-shot timer of the user-interface thread: it calls its handler once when its period
// has passed and must be started again for the next call. The shell gives the window
// toolkit's timers; tests give timers they fire by hand.
class TunePlayerTimer {
public:
    virtual ~TunePlayerTimer() = default;
    // Sets the handler and the period, then starts.
    virtual void Start(std::function<void()> handler, unsigned long timeout) = 0;
    // Starts the period again with the handler and period set before.
    virtual void Restart() = 0;
    // The next periods last this long; the running one is not restarted.
    virtual void ChangeTimeout(unsigned long timeout) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
};

class NameTunePlayer {
public:
    // The voices the instruments are set up for: melody, the next channels, bass, drums.
    static constexpr std::uint32_t kTuneVoices = 0x01010303;
    // The background mode's first tick, and the period of the later ones (ms).
    static constexpr unsigned long kFirstTickMs = 500;
    static constexpr unsigned long kTickMs = 6000;
    // The MIDI output is closed after this long without a request (ms).
    static constexpr unsigned long kIdleCloseMs = 300000;

    // What the player works with; everything outlives the player.
    struct Services {
        // The program's MIDI session (null: no output, every request does nothing further).
        MU::DirectMusicSession* session = nullptr;
        // The clock of the searches and of the generator's warm-up (null: the tick count).
        const MU::SearchClock* clock = nullptr;
        // Makes the player's two timers (null: timers that never fire).
        std::function<std::unique_ptr<TunePlayerTimer>()> makeTimer;
        // Shows a text in the main window's title (null: nowhere).
        std::function<void(const SString&)> setTitle;
        // Called with each manager the player creates, before it is opened.
        std::function<void(MU::MidiManager&)> prepareManager;
    };

    // No output: requests are recorded and do nothing further.
    NameTunePlayer();
    // Nothing of the audio is touched until the first request.
    explicit NameTunePlayer(Services services);
    // Shutdown.
    ~NameTunePlayer();
    NameTunePlayer(const NameTunePlayer&) = delete;
    NameTunePlayer& operator=(const NameTunePlayer&) = delete;

    // Starts preparing the MIDI output (port, instruments) on a worker and starts the idle
    // timer; safe to call again, also while the output is being prepared.
    void Open();
    // Queues the tune of the name (ignored while a request is being made). The member rank
    // and the caller's mode are kept for the caller's record only: the tune is the name's.
    void ComposeAndPlay(const SString& name, int rank = 0, int mode = 0);
    // Plays the name's drum groove of that many bars at once, bypassing the queue.
    void PlayTune(const SString& name, std::int32_t bars, std::int32_t tempo);
    // Plays the standard drum groove at once.
    void PlayDrumLeadIn(std::int32_t bars, std::int32_t tempo);
    // Starts the background mode: a random tune at the first tick, then one at every tick.
    void StartPlayback();
    // One background step (the timer's tick calls it).
    void PlayNextRandomTune();
    // Stops the background mode and the music, and ends the queue's worker (a later request
    // starts it again); with close the MIDI output is closed too, otherwise the music ends at
    // its next marker and the idle timer closes the output later.
    void Stop(bool close);
    // As Stop, for callers that stop the music only.
    void StopPlayback(bool close);
    // Deletes the MIDI manager.
    void Close();
    // Stops everything before the program closes: the music, the output and the worker.
    void Halt();
    // Releases everything; StartPlayback and ComposeAndPlay do nothing afterwards.
    void Shutdown();

    // Whether the background mode runs, a request waits or is composed, or music is queued.
    bool IsPlaying() const;
    // Whether the MIDI output is prepared (false while it is being prepared).
    bool IsOpened() const;
    // Waits until the MIDI output being prepared is ready or failed (at once when none is);
    // for callers off the window thread and for tests.
    void WaitUntilPrepared() const;
    // The shared manager (null: closed); the queue's worker holds it across a playing step.
    std::shared_ptr<MU::MidiManager> GetManager() const;
    // Random-mode tunes handed to the queue.
    std::int32_t GetTuneCount() const { return TuneCount; }
    // Tunes since the chord template last changed in the background mode.
    std::int32_t GetStepCount() const { return StepCount; }
    // How often the background mode was started.
    int GetStartCount() const { return starts; }
    // The name, rank and mode of the last ComposeAndPlay (empty name: none yet).
    const SString& GetComposedName() const { return composedName; }
    int GetComposedRank() const { return composedRank; }
    int GetComposedMode() const { return composedMode; }

private:
    // The preparing of one manager's output, shared with the worker that does it: its result,
    // and the steps that wait for it.
    struct Preparing {
        std::mutex lock;
        std::condition_variable finished;
        bool done = false;
        bool ready = false;
        // Set when the manager was let go meanwhile: the worker silences it and runs no step.
        bool dropped = false;
        // Counts the stops of the queue meanwhile: each ends the queue's wait for the output.
        int queueStops = 0;
        std::vector<std::function<void(MU::MidiManager&)>> waiting;
    };
    // Opens the manager's port and loads its instruments (the worker's work); whether it did.
    static bool PrepareOutput(MU::MidiManager& manager);
    // Runs the step with the manager once its output is prepared: at once when it is, later on
    // the preparing worker while it is being prepared, never when it failed or was dropped.
    void WhenPrepared(std::function<void(MU::MidiManager&)> step);
    // The manager whose output is prepared; null while none is (also while it is prepared).
    std::shared_ptr<MU::MidiManager> PreparedManager() const;
    // Whether the output is prepared or being prepared.
    bool OutputRequested() const;
    // The manager for the queue's worker: it waits there until the output is prepared; null
    // when it failed or was dropped.
    std::shared_ptr<MU::MidiManager> ManagerForQueue() const;
    // Drops the steps waiting for an output still being prepared.
    void DropWaitingSteps();
    // Ends the queue's wait for an output still being prepared (its piece is not played).
    void ReleaseQueue();
    // Joins the preparing workers that are done (with all, every one, waiting for it).
    void JoinPreparers(bool all);
    void OnPlayTimer();
    void OnIdleTimer();
    void InitialiseRandomMode();
    void ChangeRandomParameters();
    void PlayGrooveNow(const MU::DrumGroove& groove);
    MU::CompositionQueue& GetQueue();
    void SetManager(std::shared_ptr<MU::MidiManager> manager);
    void ShowTitle(const SString& text) const;

    Services services;
    // Whether the output is prepared: set by the preparing worker, cleared by Close.
    std::atomic<bool> Opened{false};
    std::unique_ptr<MU::CompositionQueue> Queue;
    std::int32_t ChordTemplate = 0;
    std::int32_t ContourType = 0;
    std::int32_t RhythmVariant = 0;
    std::int32_t Tempo = 125;
    std::int32_t BassRhythm = 0;
    std::int32_t CompingPattern = 0;
    std::int32_t InstrumentStyle = 0;
    std::int32_t StepCount = 0;
    bool Busy = false;
    std::int32_t TuneCount = 0;
    std::unique_ptr<TunePlayerTimer> PlayTimer;
    std::unique_ptr<TunePlayerTimer> IdleTimer;
    // The worker reads the manager while the user-interface thread may let it go.
    mutable std::mutex managerLock;
    std::shared_ptr<MU::MidiManager> manager;
    // The preparing of the manager's output (null: none asked for), under managerLock too.
    std::shared_ptr<Preparing> preparing;
    // The preparing workers not yet joined, each with what it prepares.
    std::vector<std::pair<std::thread, std::shared_ptr<Preparing>>> preparers;
    bool shutDown = false;
    int starts = 0;
    SString composedName;
    int composedRank = 0;
    int composedMode = 0;
};

// The name-tune player of the process; null when none exists.
NameTunePlayer* GetNameTunePlayer();
// Makes the player the one of the process (null: none); the caller keeps ownership.
void SetNameTunePlayer(NameTunePlayer* player);
