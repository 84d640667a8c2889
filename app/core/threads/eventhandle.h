#pragma once
// An event object: manual- or auto-reset, waited on with a time-out.
#include <cstdint>
#include <memory>

// One event; which thread waits and which one sets it is the user's choice.
class EventHandle {
public:
    // Wait result: the event was signalled.
    static constexpr std::uint32_t WaitObject0 = 0;
    // Wait result: the time-out passed first.
    static constexpr std::uint32_t WaitTimeout = 258;
    // Wait result: there is no event (never created or closed).
    static constexpr std::uint32_t WaitFailed = 0xFFFFFFFFu;
    // Time-out that never passes.
    static constexpr std::uint32_t Infinite = 0xFFFFFFFFu;

    // A manual-reset, unsignalled event.
    EventHandle();
    // Closes the event.
    ~EventHandle();
    EventHandle(const EventHandle&) = delete;
    EventHandle& operator=(const EventHandle&) = delete;

    // Replaces the event by a new one; a manual-reset event stays signalled until Reset,
    // an auto-reset one lets one waiter through and unsignals.
    void Create(bool manualReset, bool initialState);
    // Signals the event.
    void Set();
    // Unsignals the event.
    void Reset();
    // Waits up to milliseconds (Infinite: for ever); WaitObject0, WaitTimeout or WaitFailed.
    std::uint32_t Wait(std::uint32_t milliseconds);
    // Closes the event; waits then fail.
    void Close();

private:
    struct State;
    std::shared_ptr<State> state_;
};
