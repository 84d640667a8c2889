#pragma once
// Waiting in window tests for something that timers or other messages bring about.
#include "common/testing/generouswait.h"
#include "platform/system/clock.h"
#include "platform/window/window.h"

// Dispatches messages (timers included) until done answers true, checking it after each
// message, or until a long time has passed that only a loaded machine needs; answers done().
template <typename Done>
bool PumpUntil(Done done, unsigned milliseconds = ardenix_testing::kGenerousWaitMs) {
    const auto end = plat::GetTickCount() + milliseconds;
    while (!done()) {
        if (static_cast<int>(end - plat::GetTickCount()) <= 0)
            return done();
        plat::MsgWaitForMultipleObjects(0, nullptr, 0, 5, plat::QS_ALLINPUT);
        plat::MSG msg;
        while (!done() && plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
    }
    return true;
}
