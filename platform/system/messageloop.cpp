/*
 * Pumps the thread's queue until WM_QUIT, which ends the loop without passing any stage.
 */
#include "platform/system/messageloop.h"

namespace plat {

void MessageLoop::Deliver(MSG& msg) {
    if (retrieval_ && retrieval_(msg))
        return;
    if (filter_ && filter_(msg))
        return;
    DispatchMessage(&msg);
}

int MessageLoop::Run() {
    MSG msg;
    for (;;) {
        if (idle_) {
            long count = 0;
            // The peek leaves the message queued for GetMessage; an arrival ends idling even when
            // more was wanted.
            while (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && idle_(count++)) {
            }
        }
        if (!GetMessage(&msg, nullptr, 0, 0))
            return static_cast<int>(msg.wParam);
        Deliver(msg);
        if (after_)
            after_();
    }
}

} // namespace plat
