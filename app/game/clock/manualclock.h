#pragma once
// A plain countdown of two remaining times, set by hand and run on a timer, for games whose
// main clock is detached (the times come from the user or another source).
#include <cstdint>
#include <memory>

#include "app/game/clock/clockticksource.h"
#include "app/game/clock/clocktimer.h"
#include "framework/base/link.h"

class ClockDisplay;
class GameKernelWinLink;
class Time;

class ManualClock : public LinkHdl {
public:
    // Idle; link may be null; the tick source must outlive the clock.
    ManualClock(GameKernelWinLink* link, const ClockTickSource& ticks,
                std::unique_ptr<ClockTimer> timer);
    ~ManualClock();

    // Shows the non-negative times given (a negative one keeps that side's value) and runs
    // the countdown of side (0 White, 1 Black).
    void SetAndRun(std::int32_t whiteLeft, std::int32_t blackLeft, int side);
    // The live values: the running side's value less the time since the last tick.
    std::int32_t WhiteLeft() const;
    std::int32_t BlackLeft() const;
    void Stop();
    // Stops on a game result (codes 0, 1 and 2); other codes leave the clock running.
    void StopOnResult(int code);
    // The timer's callback.
    void Tick();

    bool IsRunning() const { return timer->IsActive(); }
    ClockTimer& GetTimer() { return *timer; }

    // Called with a pointer to a ClockEvent for every value shown.
    Link eventListener;

private:
    std::int32_t Live(int forSide, std::int32_t value) const;
    void Run();
    void Show(ClockDisplay& display, std::int32_t code, const Time& time, bool outOfTime);

    GameKernelWinLink* link;
    const ClockTickSource& ticks;
    std::unique_ptr<ClockTimer> timer;
    std::int32_t whiteLeft = 0;
    std::int32_t blackLeft = 0;
    std::int64_t lastTick = 0;
    std::int64_t turnStart = 0;
    int side = 0;
    bool inTick = false;
};
