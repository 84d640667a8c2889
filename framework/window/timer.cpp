/*
 * Runs all timers from one list on a single platform timer. Timer::Start enters the timer in the
 * manager's list, the platform callback calls Tick, and Tick fires what is due, deletes marked
 * entries and re-arms for the shortest remaining time. The spin lock guards the list and the armed
 * interval, but is free while a handler runs, because handlers may start and stop timers. Timer
 * reaches the manager through the library globals and copes with their absence.
 */
#include "framework/window/timer.h"

#include "framework/draw/dcmanager.h"
#include "framework/window/zwdata.h"
#include "platform/system/clock.h"
#include "platform/system/messagequeue.h"
#include "platform/system/perfcounter.h"

#include <algorithm>
#include <thread>

namespace {

// The platform timer's interval stays within 1 to 65533 ms; longer waits take several steps.
constexpr std::uint64_t MaxPlatformInterval = 0xfffd;

// The manager of the library globals; null before the first start or outside the library.
TimerManager* ExistingManager() {
    ZWData* data = GetPZWData();
    return data ? data->timerManager.get() : nullptr;
}

// The platform timer calls this on the user-interface thread.
void OnPlatformTimer(plat::HWND, plat::UINT, plat::UINT_PTR, plat::DWORD) {
    if (TimerManager* manager = ExistingManager())
        manager->Tick();
}

TimerManager::PlatformTimer PlatformThreadTimer() {
    return {[](std::uint32_t interval) {
                return static_cast<std::uintptr_t>(
                    plat::SetTimer(nullptr, 0, interval, &OnPlatformTimer));
            },
            [](std::uintptr_t id) { plat::KillTimer(nullptr, id); }};
}

// Milliseconds of the performance counter, computed in 128 bits so nothing overflows.
TimerManager::Clock CounterClock(std::int64_t frequency) {
    return [frequency] {
        std::int64_t count = 0;
        plat::QueryPerformanceCounter(&count);
        // With a frequency of 10,000,000 a count of 30,000,000 gives 3000 ms.
        return static_cast<std::uint64_t>(static_cast<__int128>(count) * 1000 / frequency);
    };
}

// The 32-bit tick count widened to 64 bits: each time it goes back, it wrapped.
TimerManager::Clock WidenedTickClock() {
    struct State {
        std::uint32_t last = 0;
        std::uint64_t high = 0;
    };
    // std::function copies its target, so the state is shared: copies of the clock then agree on
    // the wraps seen so far.
    auto state = std::make_shared<State>();
    return [state] {
        const std::uint32_t now = plat::GetTickCount();
        // If the last value was 0xFFFFFFF0 and now is 0x10, high grows by 2^32 and the answer is
        // 0x100000010. A wrap is noticed only when the clock is read often enough to see the value
        // drop.
        if (now < state->last)
            state->high += std::uint64_t{1} << 32;
        state->last = now;
        return state->high | now;
    };
}

} // namespace

// ---- Timer ----

Timer::Timer() = default;

Timer::Timer(bool repeating) : repeat(repeating) {}

Timer::Timer(const Timer& other) {
    CopySettings(other);
    if (other.active)
        Start();
}

Timer& Timer::operator=(const Timer& other) {
    // Without this test a running timer assigned to itself would be stopped below and then, no
    // longer active, not started again.
    if (this == &other)
        return *this;
    Stop();
    CopySettings(other);
    if (other.active)
        Start();
    return *this;
}

Timer::~Timer() {
    // The manager's list holds plain pointers, so a running timer must leave it before its memory
    // goes.
    Stop();
}

void Timer::CopySettings(const Timer& other) {
    repeat = other.repeat;
    timeoutHdl = other.timeoutHdl;
    timeout = other.timeout;
}

void Timer::Start() {
    ZWData* data = GetPZWData();
    if (data == nullptr)
        return;
    // Set only after the check above, so a timer started without the library stays inactive.
    active = true;
    data->GetTimerManager().Start(*this);
}

void Timer::Start(unsigned long newTimeout) {
    // For a timer already running, this call is what arms the platform timer sooner: the manager's
    // Start only resets the period of an entry it finds.
    ChangeTimeout(newTimeout);
    Start();
}

void Timer::Start(const Link& handler, unsigned long newTimeout) {
    ChangeTimeout(newTimeout);
    timeoutHdl = handler;
    Start();
}

void Timer::Stop() {
    // A single-shot timer is already inactive while its handler runs, so stopping or destroying it
    // there ends here; its marked entry is deleted at the end of the tick.
    if (!active)
        return;
    if (TimerManager* manager = ExistingManager())
        manager->Remove(*this);
    active = false;
}

unsigned long Timer::ChangeTimeout(unsigned long newTimeout) {
    const unsigned long previous = timeout;
    timeout = newTimeout;
    if (active)
        if (TimerManager* manager = ExistingManager())
            manager->TimeoutChanged(*this);
    return previous;
}

Link Timer::ChangeTimeoutHdl(const Link& handler) {
    Link previous = timeoutHdl;
    timeoutHdl = handler;
    return previous;
}

void Timer::Timeout() {
    try {
        timeoutHdl.Call(this);
    } catch (...) {
        // A handler's failure must not stop the other timers of the tick.
    }
}

AutoTimer::AutoTimer() : Timer(true) {}

AutoTimer::AutoTimer(const AutoTimer& other) : Timer(other) {}

AutoTimer& AutoTimer::operator=(const AutoTimer& other) {
    Timer::operator=(other);
    return *this;
}

// ---- TimerManager ----

// Atomic exchange of the lock word with 1; while it was already 1, give up the time slice.
class TimerManager::SpinLock {
public:
    explicit SpinLock(std::atomic<int>& word) : word(word) {
        // The lock is not recursive: a thread that takes it twice waits for itself. Rearm and
        // StopPlatformTimer therefore take no lock and expect the caller to hold it.
        while (word.exchange(1, std::memory_order_acquire) == 1)
            std::this_thread::yield();
    }
    ~SpinLock() { word.store(0, std::memory_order_release); }
    SpinLock(const SpinLock&) = delete;
    SpinLock& operator=(const SpinLock&) = delete;

private:
    std::atomic<int>& word;
};

TimerManager::TimerManager(bool hiResTimer) : platform(PlatformThreadTimer()) {
    std::int64_t frequency = 0;
    // The frequency becomes a divisor in CounterClock, so zero must fall back to the tick count.
    if (hiResTimer && plat::QueryPerformanceFrequency(&frequency) && frequency > 0)
        clock = CounterClock(frequency);
    else
        clock = WidenedTickClock();
}

TimerManager::~TimerManager() {
    SpinLock lock(lockWord);
    entries.clear();
    StopPlatformTimer();
}

void TimerManager::SetClock(Clock newClock) {
    clock = std::move(newClock);
}

void TimerManager::SetPlatformTimer(PlatformTimer platformTimer) {
    platform = std::move(platformTimer);
}

std::size_t TimerManager::GetEntryCount() const {
    SpinLock lock(lockWord);
    return entries.size();
}

void TimerManager::Start(Timer& timer) {
    const std::uint64_t now = clock();
    SpinLock lock(lockWord);
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&](const Entry& e) { return e.timer == &timer; });
    // A single-shot timer restarted by its own handler is found here, marked as removed. Clearing
    // the mark keeps the entry, and addedDuringTick stops it from firing again in the same tick.
    if (found != entries.end()) {
        found->startTime = now;
        found->addedDuringTick = inTick;
        found->removed = false;
        return;
    }
    entries.push_back({&timer, now, inTick, false});
    // With 50 ms armed, a new 20 ms timer re-arms at 20, while a 200 ms timer changes nothing and
    // is taken into account at the next tick.
    if (currentInterval == 0 || timer.timeout < currentInterval)
        Rearm(timer.timeout);
}

void TimerManager::Remove(Timer& timer) {
    SpinLock lock(lockWord);
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&](const Entry& e) { return e.timer == &timer; });
    if (found == entries.end())
        return;
    // Tick may hold an iterator to this very entry, so erasing it now would leave that iterator
    // invalid.
    if (inTick)
        found->removed = true;
    else
        entries.erase(found);
    if (entries.empty())
        StopPlatformTimer();
}

void TimerManager::TimeoutChanged(const Timer& timer) {
    SpinLock lock(lockWord);
    if (currentInterval == 0 || timer.timeout < currentInterval)
        Rearm(timer.timeout);
}

void TimerManager::Rearm(std::uint64_t interval) {
    // A wait of 0 becomes 1. A wait of 100000 is armed as 65533, and the tick at that point finds
    // 34467 ms left.
    const auto bounded =
        static_cast<std::uint32_t>(std::clamp<std::uint64_t>(interval, 1, MaxPlatformInterval));
    // Platform timers repeat until they are killed, so the running one already serves an unchanged
    // interval.
    if (bounded == currentInterval)
        return;
    // The old timer must go before its number is overwritten, or it would tick on with nothing
    // able to stop it.
    if (platformTimerId != 0)
        platform.disarm(platformTimerId);
    platformTimerId = platform.arm(bounded);
    currentInterval = bounded;
}

void TimerManager::StopPlatformTimer() {
    if (platformTimerId != 0)
        platform.disarm(platformTimerId);
    platformTimerId = 0;
    currentInterval = 0;
}

Timer* TimerManager::TakeIfDue(Entry& entry, std::uint64_t now) {
    SpinLock lock(lockWord);
    Timer* timer = entry.timer;
    // The removed mark is tested before the timeout is read, because the timer of a marked entry
    // may already be destroyed. Started at 1000 with a timeout of 50, an entry is due from 1050
    // on.
    if (entry.addedDuringTick || entry.removed || timer == nullptr ||
        now < entry.startTime + timer->timeout)
        return nullptr;
    // The next period counts from this tick, not from the due time: due at 1050 but fired at 1060,
    // a 50 ms timer is next due at 1110.
    entry.startTime = now;
    // Done before the handler is called, so that the handler sees an inactive timer and may start
    // it again.
    if (!timer->repeat && timer->active) {
        entry.removed = true; // deleted at the end of the tick
        timer->active = false;
    }
    return timer;
}

std::uint64_t TimerManager::SweepAndFindNext(std::uint64_t now) {
    SpinLock lock(lockWord);
    std::uint64_t next = UINT64_MAX;
    for (auto it = entries.begin(); it != entries.end();) {
        // A marked entry is erased without touching its timer, which may no longer exist.
        if (it->removed) {
            it = entries.erase(it);
            continue;
        }
        it->addedDuringTick = false;
        const std::uint64_t due = it->startTime + it->timer->timeout;
        // Due at 1050 and now 1030 leaves 20. An overdue timer gives 0, which Rearm raises to 1.
        next = std::min(next, due > now ? due - now : 0);
        ++it;
    }
    return next;
}

void TimerManager::Tick() {
    // One reading serves the whole tick, so the time spent in handlers counts only from the next
    // tick on.
    const std::uint64_t now = clock();
    auto it = entries.end();
    {
        SpinLock lock(lockWord);
        if (inTick)
            return; // a handler runs a message loop; the outer tick goes on afterwards
        inTick = true;
        it = entries.begin();
    }
    // Other threads only append or mark entries during the tick, so the iterator stays valid;
    // stepping it takes the lock because an append changes the last entry's link.
    for (;;) {
        {
            SpinLock lock(lockWord);
            if (it == entries.end())
                break;
        }
        // TakeIfDue releases the lock before Timeout runs, so a handler can call Start or Stop
        // without waiting for itself.
        if (Timer* due = TakeIfDue(*it, now))
            due->Timeout();
        SpinLock lock(lockWord);
        ++it;
    }
    const std::uint64_t next = SweepAndFindNext(now);
    {
        SpinLock lock(lockWord);
        if (entries.empty())
            StopPlatformTimer();
        else
            Rearm(next);
        inTick = false;
    }
    // A nested tick returns earlier, so this runs once per completed outer tick, whether or not a
    // timer fired.
    if (DCManager* manager = GetPDCManager())
        manager->DeleteDC();
}
