/*
 * Runs one-shot timers on the installed clock, or on a system clock built at first use. Starting a
 * timer stops it, notes the current clock and has that clock arm it; when the period ends, the
 * clock drops its own record and calls Fire, which calls the link. The system clock finds the
 * timer again through a map keyed by platform timer id and needs a running message loop, while the
 * stepped clock walks a list of due times.
 */
#include "app/online/lobbybase/lobbyclock.h"

#include "platform/system/clock.h"
#include "platform/system/messagequeue.h"

#include <algorithm>
#include <map>

namespace {

LobbyClock* installed = nullptr;

std::function<std::int32_t()>& UserIdleSource() {
    static std::function<std::int32_t()> source;
    return source;
}

// The armed platform timers by id; a timer that is stopped leaves the map, so a WM_TIMER
// already queued for it finds nothing.
std::map<std::uintptr_t, LobbyTimer*>& ArmedTimers() {
    static std::map<std::uintptr_t, LobbyTimer*> timers;
    return timers;
}

void OnPlatformTimer(plat::HWND, plat::UINT, plat::UINT_PTR id, plat::DWORD) {
    // Platform timers repeat until they are killed; this makes them one-shot.
    plat::KillTimer(nullptr, id);
    const auto found = ArmedTimers().find(id);
    if (found == ArmedTimers().end())
        return;
    LobbyTimer* timer = found->second;
    // The record goes before the handler runs, so a handler that restarts the timer keeps its new
    // id.
    ArmedTimers().erase(found);
    timer->clockWord = 0;
    timer->Fire();
}

} // namespace

LobbyClock& LobbyClock::Get() {
    static SystemLobbyClock system;
    return installed ? *installed : system;
}

LobbyClock* LobbyClock::Install(LobbyClock* clock) {
    LobbyClock* previous = installed;
    installed = clock;
    return previous;
}

void LobbyTimer::Start(const Link& handler, std::uint32_t milliseconds) {
    handler_ = handler;
    period_ = milliseconds;
    Start();
}

void LobbyTimer::Start() {
    Stop();
    // Stop must reach the clock that armed the timer, even if another has been installed since.
    clock_ = &LobbyClock::Get();
    active_ = true;
    clock_->Arm(*this);
}

void LobbyTimer::Stop() {
    if (!active_)
        return;
    active_ = false;
    if (clock_)
        clock_->Disarm(*this);
}

void LobbyTimer::Fire() {
    if (!active_)
        return;
    active_ = false;
    handler_.Call(this);
}

std::uint32_t SystemLobbyClock::Now() const {
    return plat::GetTickCount();
}

void SystemLobbyClock::SetUserIdleSource(std::function<std::int32_t()> source) {
    UserIdleSource() = std::move(source);
}

std::int32_t SystemLobbyClock::UserIdleSeconds() const {
    return UserIdleSource() ? UserIdleSource()() : 0;
}

void SystemLobbyClock::Arm(LobbyTimer& timer) {
    const plat::UINT_PTR id = plat::SetTimer(nullptr, 0, timer.GetPeriod(), &OnPlatformTimer);
    timer.clockWord = id;
    if (id != 0)
        ArmedTimers()[id] = &timer;
}

void SystemLobbyClock::Disarm(LobbyTimer& timer) {
    if (timer.clockWord == 0)
        return;
    plat::KillTimer(nullptr, timer.clockWord);
    ArmedTimers().erase(timer.clockWord);
    timer.clockWord = 0;
}

void SteppedLobbyClock::Arm(LobbyTimer& timer) {
    Disarm(timer);
    due_.push_back({&timer, now_ + timer.GetPeriod()});
}

void SteppedLobbyClock::Disarm(LobbyTimer& timer) {
    std::erase_if(due_, [&](const Due& entry) { return entry.timer == &timer; });
}

void SteppedLobbyClock::Advance(std::uint32_t milliseconds) {
    const std::uint32_t end = now_ + milliseconds;
    for (;;) {
        // Among equal due times min_element takes the first, so timers fire in the order they were
        // armed.
        const auto next = std::min_element(due_.begin(), due_.end(),
                                           [](const Due& a, const Due& b) { return a.at < b.at; });
        if (next == due_.end() || next->at > end)
            break;
        // The handler sees the due time as now: a timer of 100 that restarts itself fires three
        // times within Advance(300).
        now_ = next->at;
        LobbyTimer* timer = next->timer;
        // Erased before firing, because the handler may change the list and invalidate the
        // iterator.
        due_.erase(next);
        timer->Fire();
    }
    now_ = end;
}
