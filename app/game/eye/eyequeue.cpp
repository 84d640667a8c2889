/*
 * Hands eye commands to one worker thread in the order they were pushed: new ones enter at the
 * front, the worker reads from the back. A command stays in the deque until it has been executed,
 * so a count of zero means finished, not merely taken. Ending sets the stop flag before the wake;
 * commands still waiting then are dropped.
 */
#include "app/game/eye/eyequeue.h"

#include <pthread.h>
#include <thread>

namespace {

// How often the queue's end gives the worker the processor before it waits for "done".
constexpr int kEyeQueueYields = 100;

} // namespace

EyeQueue::EyeQueue(EyeKeyframes& keyframes) : keyframes(keyframes) {
    work.Create(false, false);
    done.Create(true, true);
    worker = std::make_unique<RZThread>(
        Link(this, static_cast<Link::Function>(&EyeQueue::WorkerLoop)), nullptr, Link());
    worker->Start(kWorkerPriority);
}

EyeQueue::~EyeQueue() {
    stopping = true;
    work.Set();
    for (int i = 0; i < kEyeQueueYields && running; ++i)
        std::this_thread::yield();
    done.Wait(EventHandle::Infinite);
    worker->Wait(EventHandle::Infinite);
}

void EyeQueue::Push(const EyeCommand& command) {
    {
        const CritSecGuard guard(lock);
        commands.push_front(command);
        hasWork = true;
    }
    work.Set();
}

std::size_t EyeQueue::GetCount() const {
    const CritSecGuard guard(lock);
    return commands.size();
}

long EyeQueue::WorkerLoop(void*) {
    pthread_setname_np(pthread_self(), kWorkerName);
    done.Reset();
    running = true;
    while (!stopping) {
        // The auto-reset event does not count pushes, so one wake may stand for several; the inner
        // loop drains them all.
        work.Wait(EventHandle::Infinite);
        while (enabled && !stopping) {
            EyeCommand command;
            {
                const CritSecGuard guard(lock);
                if (commands.empty()) {
                    hasWork = false;
                    break;
                }
                command = commands.back();
            }
            EyeCommandProcessor::Execute(command, keyframes);
            const CritSecGuard guard(lock);
            // Pushes during Execute touch only the front, so the back is still the command just
            // executed.
            commands.pop_back();
        }
    }
    running = false;
    done.Set();
    return 0;
}
