#pragma once
// Laying out and drawing windows in tests as they stand: what is queued is dispatched, then
// every window marked for painting paints, without waiting any time.
#include "common/testing/pumpmessages.h"
#include "platform/system/messagequeue.h"
#include "platform/window/window.h"

namespace ardenix_testing {

inline void PumpAndPaint() {
    plat::MSG message;
    while (plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_REMOVE))
        plat::DispatchMessage(&message);
    plat::UpdateThreadWindows();
}

// Dispatches and paints until the condition holds (a timer's layout or frame drawn), under the
// shared ceiling; answers the condition.
inline bool PaintUntil(const std::function<bool()>& condition, int timeoutMs = kGenerousWaitMs) {
    return PumpUntil(
        [&] {
            plat::UpdateThreadWindows();
            return condition();
        },
        timeoutMs);
}

} // namespace ardenix_testing
