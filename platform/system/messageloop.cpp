#include "platform/system/messageloop.h"

namespace plat {

int MessageLoop::Run() {
    MSG msg;
    for (;;) {
        if (idle_) {
            long count = 0;
            while (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && idle_(count++)) {
            }
        }
        if (!GetMessage(&msg, nullptr, 0, 0))
            return static_cast<int>(msg.wParam);
        if (retrieval_ && retrieval_(msg))
            continue;
        if (filter_ && filter_(msg))
            continue;
        DispatchMessage(&msg);
    }
}

} // namespace plat
