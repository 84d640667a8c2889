#pragma once
// The clock timer of the program: a repeating framework timer that fires the clock's callback
// from the message loop.
#include "app/game/clock/clocktimer.h"
#include "framework/window/timer.h"

class WindowClockTimer : public ClockTimer, public LinkHdl {
public:
    WindowClockTimer();
    ~WindowClockTimer() override;

protected:
    void Armed(unsigned milliseconds) override;
    void Disarmed() override;
    void TimeoutChanged(unsigned milliseconds) override;

private:
    long OnTimeout(void*);

    AutoTimer timer;
};
