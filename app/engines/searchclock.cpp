/*
 * Gives searches their time through one replaceable clock. GetSearchClock answers the pointer last
 * installed, or a single system clock built on first use. That clock keeps its timer callbacks in
 * a locked map under the platform's timer id; OnTimer takes the callback out and runs it on the
 * thread whose message loop delivers the expiry.
 */
#include "app/engines/searchclock.h"

#include "app/core/events/pumpingwait.h"
#include "platform/system/clock.h"
#include "platform/system/messagequeue.h"
#include "platform/system/perfcounter.h"

#include <atomic>
#include <map>
#include <mutex>
#include <utility>

namespace ChessEngine64 {

namespace {

// The system's clock: the platform's tick count and performance counter, and thread timers of
// the platform's message queue, stopped after their first expiry.
class SystemSearchClock : public SearchClock {
public:
    std::uint32_t GetTickCount() override { return plat::GetTickCount(); }

    std::uint32_t PreciseMilliseconds() override {
        std::int64_t frequency = 0;
        std::int64_t count = 0;
        if (!plat::QueryPerformanceFrequency(&frequency) || frequency <= 0 ||
            !plat::QueryPerformanceCounter(&count) || count == 0)
            return plat::GetTickCount();
        // Whole seconds and the remainder are scaled separately, so the large count itself is not
        // multiplied by 1000. With frequency 10,000,000 and count 25,000,000 this gives 2 * 1000 +
        // 500 = 2500.
        return static_cast<std::uint32_t>(count / frequency * 1000 +
                                          count % frequency * 1000 / frequency);
    }

    std::uint64_t StartTimer(std::uint32_t ms, std::function<void()> fire) override {
        const plat::UINT_PTR id = plat::SetTimer(nullptr, 0, ms, &SystemSearchClock::OnTimer);
        if (id == 0)
            return 0;
        std::lock_guard<std::mutex> hold(lock);
        timers[id] = std::move(fire);
        return id;
    }

    void StopTimer(std::uint64_t id) override {
        if (id == 0)
            return;
        plat::KillTimer(nullptr, static_cast<plat::UINT_PTR>(id));
        std::lock_guard<std::mutex> hold(lock);
        timers.erase(id);
    }

    void WaitPumping(std::uint32_t ms) override { WaitPumpingMessages(ms, false); }

private:
    static void OnTimer(plat::HWND, plat::UINT, plat::UINT_PTR id, plat::DWORD);

    std::mutex lock;
    std::map<std::uint64_t, std::function<void()>> timers;
};

SystemSearchClock& SystemClock() {
    static SystemSearchClock clock;
    return clock;
}

std::atomic<SearchClock*> installedClock{nullptr};

void SystemSearchClock::OnTimer(plat::HWND, plat::UINT, plat::UINT_PTR id, plat::DWORD) {
    SystemSearchClock& clock = SystemClock();
    // Platform timers repeat, so this one is killed before its callback runs and pumps any
    // messages.
    plat::KillTimer(nullptr, id);
    std::function<void()> fire;
    {
        std::lock_guard<std::mutex> hold(clock.lock);
        const auto found = clock.timers.find(id);
        // An expiry already queued when StopTimer ran finds no entry here and is dropped.
        if (found == clock.timers.end())
            return;
        fire = std::move(found->second);
        clock.timers.erase(found);
    }
    // Runs outside the lock, because the callback may call StartTimer or StopTimer, which take the
    // same mutex.
    fire();
}

} // namespace

SearchClock& GetSearchClock() {
    SearchClock* clock = installedClock.load();
    return clock ? *clock : SystemClock();
}

void SetSearchClock(SearchClock* clock) {
    installedClock = clock;
}

} // namespace ChessEngine64
