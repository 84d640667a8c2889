/*
 * Builds an event from a mutex, a condition variable and a flag, kept together in a State behind a
 * shared pointer. Create and Close swap that pointer atomically, while Set, Reset and Wait take
 * their own reference first and then use that State's mutex. A call under way therefore stays with
 * the State it loaded, even if the handle gets another.
 */
#include "app/core/threads/eventhandle.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

struct EventHandle::State {
    std::mutex mutex;
    std::condition_variable changed;
    bool manualReset = true;
    bool signalled = false;
};

EventHandle::EventHandle() {
    Create(true, false);
}

EventHandle::~EventHandle() {
    Close();
}

void EventHandle::Create(bool manualReset, bool initialState) {
    auto state = std::make_shared<State>();
    state->manualReset = manualReset;
    state->signalled = initialState;
    std::atomic_store(&state_, state);
}

void EventHandle::Set() {
    auto state = std::atomic_load(&state_);
    if (!state)
        return;
    {
        std::lock_guard<std::mutex> hold(state->mutex);
        state->signalled = true;
    }
    // Read without the mutex: manualReset is written only before Create publishes the State.
    if (state->manualReset)
        state->changed.notify_all();
    else
        state->changed.notify_one();
}

void EventHandle::Reset() {
    auto state = std::atomic_load(&state_);
    if (!state)
        return;
    std::lock_guard<std::mutex> hold(state->mutex);
    state->signalled = false;
}

std::uint32_t EventHandle::Wait(std::uint32_t milliseconds) {
    // The state is held by the waiter, so a Close on another thread cannot pull it away.
    auto state = std::atomic_load(&state_);
    if (!state)
        return WaitFailed;
    std::unique_lock<std::mutex> hold(state->mutex);
    auto isSignalled = [&] { return state->signalled; };
    if (milliseconds == Infinite)
        state->changed.wait(hold, isSignalled);
    else if (!state->changed.wait_for(hold, std::chrono::milliseconds(milliseconds), isSignalled))
        return WaitTimeout;
    // The mutex is still held here, so one auto-reset signal releases one waiter; two Sets before
    // a wait also release just one, as the flag does not count.
    if (!state->manualReset)
        state->signalled = false;
    return WaitObject0;
}

void EventHandle::Close() {
    std::atomic_store(&state_, std::shared_ptr<State>());
}
