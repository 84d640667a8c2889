#include "app/core/threads/messagepump.h"

#include "platform/system/messagequeue.h"

namespace {

MessagePump* installedPump = nullptr;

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
    if (!plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_NOREMOVE) || msg.message == plat::WM_QUIT)
        return false;
    if (!plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
        return false;
    plat::DispatchMessage(&msg);
    return true;
}
