#pragma once
// Running code later on the user-interface thread: a call run once after a delay and a flag
// that clears itself. The timers run on the framework's timers, which tick while the
// user-interface thread pumps its messages (see pumpingwait.h).
#include "framework/window/link.h"
#include "framework/window/timer.h"

#include <cstdint>

// A call run once after a delay; scheduling again replaces the pending call.
class DeferredCall {
public:
    // No timer, empty call.
    DeferredCall() = default;
    // Stops a pending timer: the call does not run.
    ~DeferredCall() = default;
    DeferredCall(const DeferredCall&) = delete;
    DeferredCall& operator=(const DeferredCall&) = delete;

    // Keeps the call and the id and (re)starts the delay; when it passes the call runs once
    // with the id.
    void Schedule(const Link& call, std::uint32_t id, std::uint32_t delay);
    // Stops a pending timer; the call does not run.
    void Cancel();
    // Whether a call is pending.
    bool IsPending() const { return timer_.IsActive(); }

private:
    class Runner : public LinkHdl {
    public:
        explicit Runner(DeferredCall& owner) : owner_(owner) {}
        long OnTimer(void*);

    private:
        DeferredCall& owner_;
    };

    Runner runner_{*this};
    Timer timer_;
    std::uint32_t id_ = 0;
    Link call_;
};

// A flag that clears itself once its time-out has passed after Start.
class TimeoutFlag : public LinkHdl {
public:
    // A clear flag with the time-out.
    explicit TimeoutFlag(std::uint32_t timeout);

    // Sets the flag and starts the time-out.
    void Start();
    // Whether the flag is set.
    bool IsSet() const { return flag_; }

private:
    long OnTimeout(void*);

    bool flag_ = false;
    Timer timer_;
};
