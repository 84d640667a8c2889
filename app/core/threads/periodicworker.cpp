#include "app/core/threads/periodicworker.h"

#include "app/core/threads/messagepump.h"

#include <chrono>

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
    // flowing, sleeping while none waits. A quit message left for the main loop (the program
    // is ending) wakes every message wait at once, so while only it waits the worker thread
    // itself is waited on instead. A work run that does not end within the time-out is left
    // to end on its own, without its completion.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStopTimeoutMs);
    while (alive_ || thread_) {
        if (std::chrono::steady_clock::now() >= end) {
            Abandon();
            return;
        }
        if (OnlyQuitWaits() && thread_)
            thread_->Wait(kStopStepMs);
        else
            plat::MsgWaitForMultipleObjects(0, nullptr, 0, kStopStepMs, plat::QS_ALLINPUT);
        PumpWaitingMessages();
    }
}

bool PeriodicWorker::OnlyQuitWaits() {
    plat::MSG msg;
    return plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_NOREMOVE) &&
           msg.message == plat::WM_QUIT;
}

void PeriodicWorker::Abandon() {
    if (thread_)
        thread_->Kill(0);
    thread_.reset();
    alive_ = 0;
}
