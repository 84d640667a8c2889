#include "app/core/events/pumpingwait.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/threads/eventhandle.h"
#include "framework/window/link.h"
#include "platform/clock.h"
#include "platform/messagequeue.h"

#include <atomic>

namespace {

std::atomic<bool> wakeFlag{false};
std::atomic<plat::DWORD> waitingThread{0};
HdlChain* idleHandlers = nullptr;

} // namespace

std::uint32_t WaitPumpingMessages(std::uint32_t milliseconds, bool runIdle) {
    const std::uint32_t start = plat::GetTickCount();
    const plat::DWORD outerWaiter = waitingThread.exchange(plat::GetCurrentThreadId());
    std::uint32_t elapsed = 0;
    while (elapsed < milliseconds && !wakeFlag.load()) {
        // Sleeps until a message arrives instead of spinning, at most for the rest of the time.
        plat::MsgWaitForMultipleObjects(0, nullptr, 0, milliseconds - elapsed, plat::QS_ALLINPUT);
        if (FeedBackManager* manager = GetFeedBackManager())
            manager->PumpMessage();
        else
            PumpThreadMessage();
        if (runIdle && idleHandlers)
            idleHandlers->Call(nullptr);
        elapsed = plat::GetTickCount() - start;
    }
    waitingThread.store(outerWaiter);
    wakeFlag.store(false);
    return elapsed;
}

void WakeWaitingLoop() {
    wakeFlag.store(true);
    if (const plat::DWORD waiter = waitingThread.load())
        plat::PostThreadMessage(waiter, plat::WM_NULL, 0, 0);
}

void SleepOnEvent(std::uint32_t milliseconds) {
    EventHandle never;
    never.Wait(milliseconds);
}

void SetApplicationIdleHandlers(HdlChain* handlers) {
    idleHandlers = handlers;
}

HdlChain* GetApplicationIdleHandlers() {
    return idleHandlers;
}
