#include "app/core/events/pumpingwait.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/threads/eventhandle.h"
#include "framework/base/link.h"
#include "platform/system/clock.h"
#include "platform/system/messagequeue.h"

std::uint32_t WaitPumpingMessages(std::uint32_t milliseconds, bool runIdle) {
    const std::uint32_t start = plat::GetTickCount();
    const WakeableWait wait;
    std::uint32_t elapsed = 0;
    while (elapsed < milliseconds && !wait.IsWoken()) {
        // Sleeps until a message arrives instead of spinning, at most for the rest of the time.
        plat::MsgWaitForMultipleObjects(0, nullptr, 0, milliseconds - elapsed, plat::QS_ALLINPUT);
        if (FeedBackManager* manager = GetFeedBackManager())
            manager->PumpMessage();
        else
            PumpThreadMessage();
        if (HdlChain* idle = GetApplicationIdleHandlers(); runIdle && idle)
            idle->Call(nullptr);
        elapsed = plat::GetTickCount() - start;
    }
    return elapsed;
}

void SleepOnEvent(std::uint32_t milliseconds) {
    EventHandle never;
    never.Wait(milliseconds);
}
