#pragma once
// CoachMonitor, as far as the engine road needs it: while suspended, the coach ignores the
// engine's evaluations (the sparring chooser's own searches are no evaluations of the game).
// Watching the engine manager's output for the coach comes with the play mode.
class CoachMonitor {
public:
    // The coach ignores engine evaluations until resumed.
    void Suspend() { suspended = true; }
    void Resume() { suspended = false; }
    bool IsSuspended() const { return suspended; }

private:
    bool suspended = false;
};
