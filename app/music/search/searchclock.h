#pragma once
// SearchClock: the only time source of the composer's searches, passed in so that a search's
// budget and with it the tune can be made independent of the machine's speed.
#include <cstdint>

namespace MU {

// A millisecond tick that wraps like the system's 32-bit tick count.
class SearchClock {
public:
    virtual ~SearchClock() = default;
    virtual std::uint32_t GetTickCount() const = 0;
};

// The program's clock: the system millisecond tick count.
class TickCountClock : public SearchClock {
public:
    std::uint32_t GetTickCount() const override;
    // The one instance the program's searches share.
    static const TickCountClock& Instance();
};

// A clock that stands still until it is moved: tests set and advance it by hand, and a
// repeatable composition passes one that never expires a budget.
class ManualClock : public SearchClock {
public:
    explicit ManualClock(std::uint32_t start = 0) : now(start) {}
    std::uint32_t GetTickCount() const override { return now; }
    void Set(std::uint32_t tick) { now = tick; }
    void Advance(std::uint32_t milliseconds) { now += milliseconds; }

private:
    std::uint32_t now;
};

// A clock that moves on by a fixed step at every reading: a search's budget then ends after
// a fixed amount of work, the same on every machine, so a composition is repeatable and
// still finishes.
class SteppingClock : public SearchClock {
public:
    explicit SteppingClock(std::uint32_t step, std::uint32_t start = 0) : step(step), now(start) {}
    std::uint32_t GetTickCount() const override {
        const std::uint32_t tick = now;
        now += step;
        return tick;
    }

private:
    std::uint32_t step;
    mutable std::uint32_t now;
};

} // namespace MU
