#include "app/shell/tuneplayertimer.h"

WindowTunePlayerTimer::WindowTunePlayerTimer() {
    timer.ChangeTimeoutHdl(
        Link(this, static_cast<Link::Function>(&WindowTunePlayerTimer::OnTimeout)));
}

void WindowTunePlayerTimer::Start(std::function<void()> next, unsigned long timeout) {
    handler = std::move(next);
    timer.Start(timeout);
}

void WindowTunePlayerTimer::Restart() {
    timer.Start();
}

void WindowTunePlayerTimer::ChangeTimeout(unsigned long timeout) {
    timer.ChangeTimeout(timeout);
}

void WindowTunePlayerTimer::Stop() {
    timer.Stop();
}

long WindowTunePlayerTimer::OnTimeout(void*) {
    // The handler may start the timer again or stop the player: it runs from a copy.
    const std::function<void()> call = handler;
    if (call)
        call();
    return 0;
}
