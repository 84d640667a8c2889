#pragma once
// SyncAnalysis: the synchronous analysis of the play kernel that serves the hint and threat
// searches and the move tutor. The kernel stops it whenever its own engine changes course; the
// searches themselves come with the training item.
class SyncAnalysis {
public:
    // Stops a running analysis; nothing when none runs.
    void Stop() { running = false; }
    void Start() { running = true; }
    bool IsRunning() const { return running; }

private:
    bool running = false;
};
