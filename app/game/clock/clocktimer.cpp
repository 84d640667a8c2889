/*
 * Keeps the timer's state and interval and calls the hooks after updating them; a Fire that
 * arrives after Stop does nothing.
 */
#include "app/game/clock/clocktimer.h"

void ClockTimer::Start() {
    active = true;
    Armed(timeout);
}

void ClockTimer::Stop() {
    if (!active)
        return;
    active = false;
    Disarmed();
}

void ClockTimer::ChangeTimeout(unsigned milliseconds) {
    timeout = milliseconds;
    TimeoutChanged(milliseconds);
}

void ClockTimer::Fire() {
    if (active && callback)
        callback();
}
