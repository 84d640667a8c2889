#pragma once
// Timer calls a Link once after a timeout; AutoTimer calls it again and again at that interval
// until stopped. All timers of the process share one platform timer driven by the timer
// manager of the library globals, which wakes at the earliest due time of all running timers.
#include "framework/base/link.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>

class Timer {
public:
    // Inactive, timeout 1 ms, unset handler.
    Timer();
    // Takes the other's timeout, handler and repeat flag; started when the other is active.
    Timer(const Timer& other);
    // Stops this timer when active, takes the other's timeout, handler and repeat flag, and
    // starts when the other is active.
    Timer& operator=(const Timer& other);
    // Stops the timer when active.
    virtual ~Timer();

    // Starts (or restarts) the period; does nothing before library start.
    void Start();
    // Sets the timeout (see ChangeTimeout), then starts.
    void Start(unsigned long timeout);
    // Sets the timeout and the handler, then starts.
    void Start(const Link& handler, unsigned long timeout);
    // Stops the timer when active.
    void Stop();
    // Whether the timer runs.
    bool IsActive() const { return active; }

    // Stores the timeout in milliseconds, arming the shared platform timer sooner when needed;
    // the running period is not restarted. Answers the previous timeout.
    unsigned long ChangeTimeout(unsigned long timeout);
    // The timeout in milliseconds.
    unsigned long GetTimeout() const { return timeout; }
    // The handler called at each timeout.
    const Link& GetTimeoutHdl() const { return timeoutHdl; }
    // Replaces the handler; answers the previous one.
    Link ChangeTimeoutHdl(const Link& handler);

protected:
    // A repeating timer (AutoTimer).
    explicit Timer(bool repeating);
    // Calls the handler with the timer itself; whatever the handler throws is dropped.
    virtual void Timeout();

private:
    friend class TimerManager;
    void CopySettings(const Timer& other);

    bool repeat = false;
    Link timeoutHdl;
    unsigned long timeout = 1;
    bool active = false;
};

// A timer that fires at every interval until it is stopped.
class AutoTimer : public Timer {
public:
    // Inactive, timeout 1 ms, unset handler, repeating.
    AutoTimer();
    // As Timer's copy.
    AutoTimer(const AutoTimer& other);
    // As Timer's assignment.
    AutoTimer& operator=(const AutoTimer& other);
};

// The scheduler behind every Timer: one platform timer whose interval is the shortest
// remaining time of all running timers (1 to 65533 ms). Times are 64-bit milliseconds, so
// the schedule never wraps.
class TimerManager {
public:
    // A source of the current time in milliseconds.
    using Clock = std::function<std::uint64_t()>;
    // Starts and stops the platform timer: arm(interval) answers the new timer number,
    // disarm(number) stops it.
    struct PlatformTimer {
        std::function<std::uintptr_t(std::uint32_t)> arm;
        std::function<void(std::uintptr_t)> disarm;
    };

    // No entries, no platform timer; the clock is the performance counter when hiResTimer
    // and it has a frequency, otherwise the tick count widened to 64 bits.
    explicit TimerManager(bool hiResTimer);
    // Deletes every entry and stops the platform timer.
    ~TimerManager();
    TimerManager(const TimerManager&) = delete;
    TimerManager& operator=(const TimerManager&) = delete;

    // Replaces the clock (tests drive time by hand).
    void SetClock(Clock clock);
    // Replaces how the platform timer is started and stopped (tests watch the intervals).
    void SetPlatformTimer(PlatformTimer platformTimer);

    // Enters the timer or restarts its period.
    void Start(Timer& timer);
    // Takes the timer out; during a tick its entry is only marked and deleted at the tick's end.
    void Remove(Timer& timer);
    // Lets the shared timer wake sooner when the timeout is below its interval.
    void TimeoutChanged(const Timer& timer);
    // Fires every due timer and re-arms the platform timer with the shortest remaining time.
    void Tick();

    // The interval the platform timer runs with; 0 when none runs.
    std::uint32_t GetPlatformInterval() const { return currentInterval; }
    // The number of entries (marked ones included).
    std::size_t GetEntryCount() const;
    // The current time of the manager's clock in milliseconds.
    std::uint64_t Now() const { return clock(); }

private:
    struct Entry {
        Timer* timer = nullptr;
        std::uint64_t startTime = 0;
        bool addedDuringTick = false;
        bool removed = false;
    };
    class SpinLock;

    void Rearm(std::uint64_t interval);
    void StopPlatformTimer();
    Timer* TakeIfDue(Entry& entry, std::uint64_t now);
    std::uint64_t SweepAndFindNext(std::uint64_t now);

    std::list<Entry> entries;
    std::uint32_t currentInterval = 0; // 0: no platform timer runs
    std::uintptr_t platformTimerId = 0;
    bool inTick = false;
    Clock clock;
    PlatformTimer platform;
    mutable std::atomic<int> lockWord{0};
};
