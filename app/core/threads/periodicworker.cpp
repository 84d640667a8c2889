#include "app/core/threads/periodicworker.h"

#include "app/core/feedback/feedbackmanager.h"

PeriodicWorker::PeriodicWorker(std::uint32_t period, int priority) : period_(period) {
    event_.Create(false, true);
    thread_ = std::make_unique<RZThread>(
        Link(this, static_cast<Link::Function>(&PeriodicWorker::WorkerLoop)), nullptr,
        Link(this, static_cast<Link::Function>(&PeriodicWorker::OnCompleted)));
    thread_->Start(priority);
}

PeriodicWorker::~PeriodicWorker() {
    Stop();
    event_.Close();
}

long PeriodicWorker::WorkerLoop(void*) {
    alive_ = 1;
    event_.Wait(EventHandle::Infinite);
    while (running_) {
        if (StillPaused()) {
            // Paused: sleep until Wake or Stop instead of spinning.
            event_.Wait(EventHandle::Infinite);
            continue;
        }
        Work();
        if (running_ && period_ != 0)
            event_.Wait(period_);
    }
    return 0;
}

// Once woken, a signal a Wake left in the event while this loop was not waiting is taken here:
// the run about to start answers that Wake, so the signal must not also cut the period after
// the run short. Under the lock a Wake has either done both of its steps or neither.
bool PeriodicWorker::StillPaused() {
    std::lock_guard<std::mutex> hold(wakeLock_);
    if (paused_)
        return true;
    event_.Reset();
    return false;
}

long PeriodicWorker::OnCompleted(void*) {
    alive_ = 0;
    thread_.reset();
    return 0;
}

void PeriodicWorker::Wake() {
    if (!running_)
        return;
    std::lock_guard<std::mutex> hold(wakeLock_);
    paused_ = 0;
    event_.Set();
}

void PeriodicWorker::Stop() {
    running_ = 0;
    event_.Set();
    // The completion clears the thread pointer on this thread; until then keep the messages
    // flowing, sleeping while none waits.
    while (alive_ || thread_) {
        plat::MsgWaitForMultipleObjects(0, nullptr, 0, plat::INFINITE, plat::QS_ALLINPUT);
        if (FeedBackManager* manager = GetFeedBackManager())
            manager->ProcessPendingMessages();
        else
            PumpThreadMessage();
    }
}
