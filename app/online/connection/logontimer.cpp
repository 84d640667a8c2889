/*
 * Runs a one-shot timer on the platform's repeating one. Start enters the object in a map under
 * the platform's id, the callback looks it up there, and Stop or the destructor removes it.
 */
#include "app/online/connection/logontimer.h"

#include "platform/system/messagequeue.h"

#include <map>

namespace {

// The running timers by their platform id; the platform's timer callback carries no context.
std::map<plat::UINT_PTR, void*>& RunningTimers() {
    static std::map<plat::UINT_PTR, void*> timers;
    return timers;
}

} // namespace

LogonTimer::LogonTimer(const Link& handler, std::uint32_t milliseconds)
    : handler_(handler), milliseconds_(milliseconds) {}

LogonTimer::~LogonTimer() {
    Stop();
}

void LogonTimer::Start() {
    Stop();
    const plat::TIMERPROC callback = [](plat::HWND, plat::UINT, plat::UINT_PTR id, plat::DWORD) {
        // A timer message already queued when the timer was stopped can still arrive; its id is
        // then missing here and nothing is called.
        const auto found = RunningTimers().find(id);
        if (found != RunningTimers().end())
            LogonTimer::Expired(found->second);
    };
    // Without a window the platform picks the id itself; 0 means failure and leaves the timer
    // inactive.
    id_ = plat::SetTimer(nullptr, 0, milliseconds_, callback);
    if (id_ != 0)
        RunningTimers()[id_] = this;
}

void LogonTimer::Stop() {
    if (id_ == 0)
        return;
    plat::KillTimer(nullptr, id_);
    RunningTimers().erase(id_);
    id_ = 0;
}

void LogonTimer::Expired(void* timer) {
    auto* self = static_cast<LogonTimer*>(timer);
    // Stopping comes first so that a handler may call Start again without the new period being
    // cancelled here.
    self->Stop();
    self->handler_.Call(self);
}
