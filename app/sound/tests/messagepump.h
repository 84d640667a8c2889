#pragma once
// The message pump of the sound tests: the sound manager hears of a file's end by a notice the
// sound device posts to its window, which only a pump delivers.
#include "common/testing/generouswait.h"
#include "platform/sound/mci.h"
#include "platform/system/messagequeue.h"

#include <chrono>
#include <thread>

namespace soundpump {

// Dispatches the thread's messages until the condition holds or the time is over.
template <class Condition>
bool PumpUntil(Condition done, int ms = ardenix_testing::kGenerousWaitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Dispatches the thread's messages until the condition holds, which the sound device's notices
// of the outcome (a file played to its end, or stopped) bring about: once `notices` of them are
// dispatched the condition holds at once, or the answer is false without waiting for the
// ceiling. The condition is asked after each such notice.
template <class Condition>
bool PumpUntilNotices(Condition done, plat::WPARAM outcome, int notices) {
    const auto end = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
    int dispatched = 0;
    while (!done()) {
        if (dispatched >= notices || std::chrono::steady_clock::now() > end)
            return false;
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE)) {
            plat::DispatchMessage(&msg);
            if (msg.message == plat::MM_MCINOTIFY && msg.wParam == outcome) {
                ++dispatched;
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace soundpump
