#pragma once
// Test helpers that keep the test thread's messages flowing.
#include "common/testing/generouswait.h"
#include "platform/system/messagequeue.h"

#include <algorithm>
#include <chrono>
#include <functional>

namespace coretest {

// Dispatches the test thread's messages until done answers true or the time has passed;
// answers done(). The condition is checked at least every few milliseconds, since it may
// change on another thread without a message, and after each dispatched message, so that no
// later message (a timer falling due meanwhile) runs once it holds. The default time is long
// so that a loaded machine still gets there; a test that passes returns as soon as it holds.
inline bool PumpUntil(const std::function<bool()>& done,
                      int milliseconds = ardenix_testing::kGenerousWaitMs) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return done();
        constexpr long slice = 5;
        plat::MsgWaitForMultipleObjects(
            0, nullptr, 0, static_cast<plat::DWORD>(std::min<long>(left.count(), slice)),
            plat::QS_ALLINPUT);
        plat::MSG msg;
        while (!done() && plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE)) {
            if (msg.message != plat::WM_QUIT)
                plat::DispatchMessage(&msg);
        }
    }
    return true;
}

// Dispatches the test thread's messages for the time.
inline void PumpFor(int milliseconds) {
    PumpUntil([] { return false; }, milliseconds);
}

// Takes every waiting message of the test thread without dispatching it.
inline void DrainQueue() {
    plat::MSG msg;
    while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE)) {
    }
}

} // namespace coretest
