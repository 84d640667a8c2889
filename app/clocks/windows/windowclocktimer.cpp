/*
 * Maps the base class's arm, disarm and interval calls onto the framework timer; each timeout
 * reaches OnTimeout through the link set in the constructor and ends in Fire.
 */
#include "app/clocks/windows/windowclocktimer.h"

WindowClockTimer::WindowClockTimer() {
    timer.ChangeTimeoutHdl(Link(this, static_cast<Link::Function>(&WindowClockTimer::OnTimeout)));
}

WindowClockTimer::~WindowClockTimer() {
    timer.Stop();
}

void WindowClockTimer::Armed(unsigned milliseconds) {
    timer.Start(milliseconds);
}

void WindowClockTimer::Disarmed() {
    timer.Stop();
}

void WindowClockTimer::TimeoutChanged(unsigned milliseconds) {
    timer.ChangeTimeout(milliseconds);
}

long WindowClockTimer::OnTimeout(void*) {
    Fire();
    return 0;
}
