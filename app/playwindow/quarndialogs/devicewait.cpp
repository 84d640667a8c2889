/*
 * Polls a device list until a device can be used, and later takes the match's devices out of it.
 * WaitForDevices alternates timed rounds of Walk with a question to the user; only a refusal there
 * ends it without success.
 */
#include "app/playwindow/quarndialogs/devicewait.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/engines/devicemanager.h"
#include "app/engines/externaldevice.h"

#include <utility>

DeviceWait::DeviceWait(ChessEngine64::DeviceManager& devices, Hooks hooks)
    : devices(devices), hooks(std::move(hooks)) {}

int DeviceWait::Walk() const {
    for (int index = 0; index < devices.GetDeviceCount(); ++index) {
        const ChessEngine64::ExternalDevice* device = devices.GetDevice(index);
        if (!device)
            continue;
        if (!device->ready)
            return 0;
        // The whole manager is asked, not this device, so with a partner connected the ready
        // devices are passed over.
        if (!devices.IsConnected())
            return 1;
    }
    return -1;
}

bool DeviceWait::WaitForDevices() {
    for (;;) {
        const std::uint32_t start = hooks.now();
        // Unsigned subtraction survives a wrap of the clock: from 0xFFFFFFF0 to 0x10 is 32 ms.
        while (hooks.now() - start < kRoundMs) {
            if (Walk() == 1)
                return true;
            hooks.pause(kPauseMs);
        }
        if (!hooks.askDevices()) {
            if (FeedBackManager* feedback = GetFeedBackManager())
                feedback->ShowError(kMsgNoDevice);
            return false;
        }
        hooks.pause(kPauseMs);
    }
}

int DeviceWait::ReleaseDevices() {
    int released = 0;
    // Going downwards, a removal can shift only entries already visited.
    for (int index = devices.GetDeviceCount() - 1; index >= 0; --index) {
        const ChessEngine64::ExternalDevice* device = devices.GetDevice(index);
        if (!device || !device->ready || !device->unloadAfterAutoplay)
            continue;
        devices.RemoveDevice(index);
        ++released;
        hooks.pause(kPauseMs);
    }
    return released;
}
