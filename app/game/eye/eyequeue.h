#pragma once
// EyeQueue: the watching eye's movements waiting for its command worker. The user-interface
// thread pushes commands; the worker, started with the queue, takes the oldest one under the
// queue's lock, turns it into a key-frame pose without holding it and appends the pose to the
// key frames under theirs. The worker sleeps on an auto-reset "work" event; the queue's end
// stops it and waits for its manual-reset "done" event, so no worker outlives the queue.
#include "app/core/threads/critseclock.h"
#include "app/core/threads/eventhandle.h"
#include "app/core/threads/rzthread.h"
#include "app/game/eye/eyecommand.h"
#include "framework/base/link.h"

#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>

class EyeKeyframes;

class EyeQueue : public LinkHdl {
public:
    // The worker's priority: below normal.
    static constexpr int kWorkerPriority = -1;
    // The worker thread's name, as the system's thread lists show it.
    static constexpr const char* kWorkerName = "ardenix-eye";

    // Starts the worker, which appends its poses to the key frames.
    explicit EyeQueue(EyeKeyframes& keyframes);
    // Stops the worker and waits until it has left.
    ~EyeQueue();
    EyeQueue(const EyeQueue&) = delete;
    EyeQueue& operator=(const EyeQueue&) = delete;

    // Copies the command to the front (the newest) and wakes the worker.
    void Push(const EyeCommand& command);
    // The commands not yet taken by the worker.
    std::size_t GetCount() const;
    bool IsRunning() const { return running; }
    // Whether the worker's thread has finished.
    bool IsWorkerFinished() const { return worker->IsFinished(); }

private:
    long WorkerLoop(void*);

    EyeKeyframes& keyframes;
    std::deque<EyeCommand> commands;
    mutable CritSecLock lock;
    EventHandle work;
    EventHandle done;
    std::unique_ptr<RZThread> worker;
    std::atomic<bool> enabled{true};
    std::atomic<bool> stopping{false};
    std::atomic<bool> running{false};
    std::atomic<bool> hasWork{false};
};
