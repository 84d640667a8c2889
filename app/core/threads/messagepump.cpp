/*
 * Keeps messages flowing on a thread that waits and lets other threads cut that wait short. The
 * wake flag and the waiting thread's id are atomics shared between WakeWaitingLoop and the
 * WakeableWait scope.
 */
#include "app/core/threads/messagepump.h"

#include "platform/system/messagequeue.h"

#include <atomic>

namespace {

MessagePump* installedPump = nullptr;
HdlChain* idleHandlers = nullptr;
std::atomic<bool> wakeFlag{false};
std::atomic<plat::DWORD> waitingThread{0};

} // namespace

void SetMessagePump(MessagePump* pump) {
    installedPump = pump;
}

void PumpWaitingMessages() {
    if (installedPump != nullptr)
        installedPump->ProcessPendingMessages();
    else
        PumpThreadMessage();
}

bool PumpThreadMessage() {
    plat::MSG msg;
    // Looks without removing first, because a quit taken out here would be lost to the main loop.
    if (!plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_NOREMOVE) || msg.message == plat::WM_QUIT)
        return false;
    if (!plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
        return false;
    plat::DispatchMessage(&msg);
    return true;
}

void SetApplicationIdleHandlers(HdlChain* handlers) {
    idleHandlers = handlers;
}

HdlChain* GetApplicationIdleHandlers() {
    return idleHandlers;
}

void WakeWaitingLoop() {
    // Set before the post, so the thread woken by the message already finds IsWoken true.
    wakeFlag.store(true);
    if (const plat::DWORD waiter = waitingThread.load())
        plat::PostThreadMessage(waiter, plat::WM_NULL, 0, 0);
}

// The exchange hands back the outer waiter's id, or 0 for none, which the destructor restores.
WakeableWait::WakeableWait() : outerWaiter_(waitingThread.exchange(plat::GetCurrentThreadId())) {}

WakeableWait::~WakeableWait() {
    waitingThread.store(outerWaiter_);
    wakeFlag.store(false);
}

bool WakeableWait::IsWoken() const {
    return wakeFlag.load();
}
