#pragma once
// CoachMonitor, as far as the engine road needs it: while suspended, the coach ignores the
// engine's evaluations (the sparring chooser's own searches are no evaluations of the game).
// The play kernel's evaluation feed (EvalFeed) is the monitor that watches the engine manager's
// output for the coach; it suspends its watcher with these operations as well.
class CoachMonitor {
public:
    virtual ~CoachMonitor() = default;
    // The coach ignores engine evaluations until resumed.
    virtual void Suspend() { suspended = true; }
    virtual void Resume() { suspended = false; }
    virtual bool IsSuspended() const { return suspended; }

private:
    bool suspended = false;
};
