#pragma once
// Running code later on the user-interface thread and waiting without freezing it: a timer
// that calls a link once, a call run once after a delay, the pumping wait and its wake flag,
// and a wait that dispatches nothing.
#include "framework/window/link.h"
#include "platform/messagequeue.h"

#include <cstdint>

class HdlChain;

// A one-shot timer on the creating thread's message queue: when the time-out passes it stops
// and calls its link with a pointer to itself. It runs only while that thread pumps messages.
class CallTimer {
public:
    // A stopped timer; its message window is made on the creating thread.
    CallTimer();
    // Stops the timer.
    ~CallTimer();
    CallTimer(const CallTimer&) = delete;
    CallTimer& operator=(const CallTimer&) = delete;

    // Starts (or restarts) the timer: the link is called once after the time-out.
    void Start(const Link& link, std::uint32_t milliseconds);
    // Stops the timer; the link is not called.
    void Stop();
    // Whether the timer runs.
    bool IsRunning() const { return running_; }

private:
    static plat::LRESULT WindowProc(plat::HWND window, plat::UINT message, plat::WPARAM wParam,
                                    plat::LPARAM lParam);
    void Fire();

    plat::HWND window_ = nullptr;
    Link link_;
    bool running_ = false;
};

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
    bool IsPending() const { return timer_.IsRunning(); }

private:
    class Runner : public LinkHdl {
    public:
        explicit Runner(DeferredCall& owner) : owner_(owner) {}
        long OnTimer(void*);

    private:
        DeferredCall& owner_;
    };

    Runner runner_{*this};
    CallTimer timer_;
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
    std::uint32_t timeout_;
    CallTimer timer_;
};

// Waits the time while messages keep flowing: dispatches messages (through the feedback
// manager's pump when it exists) and, when asked, runs the application's idle handlers, until
// the time has passed or WakeWaitingLoop was called. Clears the wake flag and answers the
// elapsed milliseconds.
std::uint32_t WaitPumpingMessages(std::uint32_t milliseconds, bool runIdle);
// Ends a running WaitPumpingMessages early (from any thread).
void WakeWaitingLoop();
// Waits the time without dispatching messages.
void SleepOnEvent(std::uint32_t milliseconds);

// The application's idle handlers that WaitPumpingMessages and the pump's idle step run (not
// owned; null for none).
void SetApplicationIdleHandlers(HdlChain* handlers);
// The installed idle handlers, or null.
HdlChain* GetApplicationIdleHandlers();
