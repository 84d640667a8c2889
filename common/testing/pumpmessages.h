#pragma once
// Waiting in tests for what other threads post to the calling thread: the thread's messages are
// dispatched until a condition holds or the time is up.
#include "common/testing/generouswait.h"
#include "platform/system/messagequeue.h"

#include <chrono>
#include <functional>

namespace ardenix_testing {

// Dispatches the calling thread's messages until the condition holds or timeoutMs passed;
// answers the condition.
inline bool PumpUntil(const std::function<bool()>& condition, int timeoutMs = kGenerousWaitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        plat::MSG message;
        while (plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&message);
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        plat::MsgWaitForMultipleObjects(0, nullptr, 0, 5, plat::QS_ALLINPUT);
    }
}

} // namespace ardenix_testing
