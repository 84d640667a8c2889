#pragma once
// ActivityMonitor: what a server game measures of the user's input while he is to move. The
// game starts it after every move, its own or the opponent's, stops it at the next and resets
// it with each new game; the count of the intervals that counted goes into the game's
// fair-play report. The program installs the maker of the meter that hears the mouse; without
// one (a program without windows) a game gets this base, which hears nothing and counts 0.
#include <cstdint>
#include <memory>

class ActivityMonitor {
public:
    using Maker = std::unique_ptr<ActivityMonitor> (*)();
    // The maker of the monitors of the games from now on (none: the counting-nothing base).
    static void SetMaker(Maker maker);
    // A new monitor of the installed maker.
    static std::unique_ptr<ActivityMonitor> Create();

    ActivityMonitor() = default;
    virtual ~ActivityMonitor() = default;
    ActivityMonitor(const ActivityMonitor&) = delete;
    ActivityMonitor& operator=(const ActivityMonitor&) = delete;

    // The count goes back to 0 (a new game).
    virtual void Reset();
    // A new interval begins: the monitor hears the input from now on.
    virtual void Start();
    // The interval ends: the monitor stops hearing and judges it.
    virtual void Stop();
    // The intervals of this game that counted.
    virtual std::int32_t GetCount() const;
};
