/*
 * Runs one piece of work on an RZThread that blocks on the start event until Trigger, calls Run
 * unless closing_ is set, and then sets the done event. Stopping sets closing_ before waking the
 * worker, so a worker that was never triggered skips Run.
 */
#include "app/core/threads/initializerthread.h"

#include "app/core/threads/messagepump.h"

#include <thread>

InitializerThread::InitializerThread() {
    startEvent_.Create(false, false);
    // Manual reset: once the worker has set it, later WaitDone calls return at once.
    doneEvent_.Create(true, false);
    thread_ = std::make_unique<RZThread>(
        Link(this, static_cast<Link::Function>(&InitializerThread::Worker)), nullptr,
        Link(this, static_cast<Link::Function>(&InitializerThread::OnCompleted)));
    thread_->Start(0);
}

InitializerThread::~InitializerThread() {
    StopWorker();
    doneEvent_.Close();
    startEvent_.Close();
}

void InitializerThread::StopWorker() {
    Shutdown();
    if (thread_) {
        startEvent_.Set(); // a worker still waiting leaves without Run
        thread_->Wait(plat::INFINITE);
        thread_.reset(); // drops the completion that has not run
    }
}

long InitializerThread::Worker(void*) {
    busy_ = 1;
    startEvent_.Wait(EventHandle::Infinite);
    if (!closing_)
        Run();
    busy_ = 0;
    doneEvent_.Set();
    return 0;
}

long InitializerThread::OnCompleted(void*) {
    busy_ = 0;
    // RunCompletion copied the link before calling it, so the record may go with the thread object
    // here.
    thread_.reset();
    return 0;
}

void InitializerThread::Trigger() {
    startEvent_.Set();
}

void InitializerThread::WaitDone() {
    doneEvent_.Wait(EventHandle::Infinite);
}

void InitializerThread::Shutdown() {
    closing_ = true;
    // An untriggered worker counts as busy too, so it uses up the rounds.
    for (int round = 0; round < ShutdownRounds && busy_; ++round) {
        PumpWaitingMessages();
        std::this_thread::yield();
    }
}
