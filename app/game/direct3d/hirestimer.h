#pragma once
// HiResTimer: the program-wide frame timer of the 3-D windows, on the system's monotonic clock
// (which every processor reads alike, so no reading needs pinning to one).
#include <cstdint>

class HiResTimer {
public:
    // The program's timer, made on first use.
    static HiResTimer& GetGlobalTimer();
    // Starts (or continues after a stop) the timer.
    void Start();
    // Seconds since the last call (or Start); -1 when no counter exists.
    double GetElapsedTime();
    bool IsStopped() const { return stopped; }

private:
    HiResTimer() = default;
    std::int64_t Now() const;

    bool available = true;
    bool stopped = true;
    std::int64_t stopTime = 0;
    std::int64_t lastElapsedTime = 0;
    std::int64_t baseTime = 0;
};
