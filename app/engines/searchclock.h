#pragma once
// The time source of engine searches: the millisecond tick count, a finer millisecond counter,
// one-shot timers and the pumping wait. Thinking times, the minimum thinking time and every
// wait of the search controllers read it, so tests install a clock they move by hand.
#include <cstdint>
#include <functional>

namespace ChessEngine64 {

class SearchClock {
public:
    virtual ~SearchClock() = default;
    // Milliseconds since a fixed point; wraps like the 32-bit tick count.
    virtual std::uint32_t GetTickCount() = 0;
    // Milliseconds of the finest counter there is (the performance counter when there is
    // one); wraps like the tick count.
    virtual std::uint32_t PreciseMilliseconds() = 0;
    // Calls fire once, on the calling thread's message loop, after ms milliseconds; answers
    // the timer's id (never 0), or 0 when no timer could be made.
    virtual std::uint64_t StartTimer(std::uint32_t ms, std::function<void()> fire) = 0;
    // Forgets a timer that has not fired; nothing for an unknown id.
    virtual void StopTimer(std::uint64_t id) = 0;
    // Waits ms milliseconds while the calling thread's messages keep flowing.
    virtual void WaitPumping(std::uint32_t ms) = 0;
};

// The installed clock: the system's unless a test installed its own.
SearchClock& GetSearchClock();
// Installs a clock (not owned); null puts the system's clock back.
void SetSearchClock(SearchClock* clock);

} // namespace ChessEngine64
