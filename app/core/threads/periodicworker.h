#pragma once
// A work function repeated on a worker thread with a pause between runs until stopped.
#include "app/core/threads/eventhandle.h"
#include "app/core/threads/rzthread.h"
#include "framework/base/link.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

// Starts paused; after Wake it calls Work, then waits up to the period (or until woken) and
// calls it again, until Stop. A subclass calls Stop in its own destructor, so that Work never
// runs on a half-destroyed object.
class PeriodicWorker : public LinkHdl {
public:
    // Makes the event (signalled) and starts the worker thread, paused.
    PeriodicWorker(std::uint32_t period, int priority);
    // Stop, then closes the event.
    virtual ~PeriodicWorker();
    PeriodicWorker(const PeriodicWorker&) = delete;
    PeriodicWorker& operator=(const PeriodicWorker&) = delete;

    // The longest Stop waits for a work run to end.
    static constexpr std::uint32_t kStopTimeoutMs = 5000;
    // How long Stop sleeps at most between its looks at the worker.
    static constexpr std::uint32_t kStopStepMs = 50;

    // Ends the loop and pumps this thread's messages until the completion has run here, at most
    // kStopTimeoutMs; a work run still going then is left to end on its own, its completion
    // dropped, and the worker counts as stopped.
    virtual void Stop();
    // One run of the work, on the worker thread.
    virtual void Work() = 0;

    // While running: unpauses and runs Work at once.
    void Wake();
    // Whether the worker loop runs.
    bool IsAlive() const { return alive_.load() != 0; }

private:
    long WorkerLoop(void*);
    long OnCompleted(void*);
    bool StillPaused();
    // Whether the first message waiting on this thread is the quit message.
    static bool OnlyQuitWaits();
    // Gives up on a worker thread that did not end in time: it is told to stop and left to
    // end on its own, without its completion.
    void Abandon();

    EventHandle event_;
    std::atomic<std::int32_t> running_{1};
    std::unique_ptr<RZThread> thread_;
    std::uint32_t period_;
    std::atomic<std::int32_t> paused_{1};
    // Makes a Wake's two steps, unpausing and signalling, one for the worker loop's look.
    std::mutex wakeLock_;
    std::atomic<std::int32_t> alive_{0};
};
