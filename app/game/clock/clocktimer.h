#pragma once
// The repeating timer of a running clock. This base only keeps the callback, the interval and
// whether it runs, and calls the callback when Fire is called: tests fire it by hand, and the
// window library's timer fires it from the program's message loop.
#include <functional>

class ClockTimer {
public:
    ClockTimer() = default;
    ClockTimer(const ClockTimer&) = delete;
    ClockTimer& operator=(const ClockTimer&) = delete;
    virtual ~ClockTimer() = default;

    // Installs the callback; an empty one removes it.
    void SetCallback(std::function<void()> value) { callback = std::move(value); }
    bool HasCallback() const { return static_cast<bool>(callback); }

    // Starts (or restarts) the period with the current interval.
    void Start();
    void Stop();
    bool IsActive() const { return active; }
    // Changes the interval in milliseconds; a running period is not restarted.
    void ChangeTimeout(unsigned milliseconds);
    unsigned GetTimeout() const { return timeout; }

    // One period ended: calls the callback when the timer runs and has one.
    void Fire();

protected:
    // Hooks of a timer that a real clock drives.
    virtual void Armed(unsigned milliseconds) { (void)milliseconds; }
    virtual void Disarmed() {}
    virtual void TimeoutChanged(unsigned milliseconds) { (void)milliseconds; }

private:
    std::function<void()> callback;
    unsigned timeout = 1000;
    bool active = false;
};
