#pragma once
// One piece of initialisation work run on a worker thread when triggered and awaited through
// an event.
#include "app/core/threads/eventhandle.h"
#include "app/core/threads/rzthread.h"
#include "framework/window/link.h"

#include <atomic>
#include <cstdint>
#include <memory>

// The worker waits for Trigger, runs Run once and signals the done event. A subclass calls
// StopWorker in its own destructor: Shutdown alone may give up while Run still runs, and
// Run must never outlive the subclass's members.
class InitializerThread : public LinkHdl {
public:
    // Rounds of message pumping that Shutdown waits for a busy worker.
    static constexpr int ShutdownRounds = 50;

    // Makes both events (unsignalled) and starts the worker thread.
    InitializerThread();
    // StopWorker, then closes the events.
    virtual ~InitializerThread();
    InitializerThread(const InitializerThread&) = delete;
    InitializerThread& operator=(const InitializerThread&) = delete;

    // Marks the object closing and waits while the worker is busy, at most ShutdownRounds
    // rounds of pumping messages.
    virtual void Shutdown();
    // The initialisation work, on the worker thread.
    virtual void Run() = 0;

    // Lets the worker run.
    void Trigger();
    // Waits until Run has finished.
    void WaitDone();
    // Whether the worker waits for Trigger or runs Run.
    bool IsBusy() const { return busy_.load() != 0; }

protected:
    // Shutdown, then wakes a worker still waiting for Trigger (it leaves without Run) and
    // waits for the worker to end; nothing of the object is used by the worker afterwards.
    void StopWorker();

private:
    long Worker(void*);
    long OnCompleted(void*);

    EventHandle startEvent_;
    EventHandle doneEvent_;
    std::atomic<bool> closing_{false};
    std::unique_ptr<RZThread> thread_;
    std::atomic<std::int32_t> busy_{0};
};
