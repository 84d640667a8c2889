// The play window's device steps of a match between two computers: the program's device
// manager with the real clock, a pause with messages flowing and the device dialog over the
// window's frame.
#include "app/core/events/pumpingwait.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/engines/devicemanager.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/playwindow/quarndialogs/devicedialog.h"
#include "app/playwindow/quarndialogs/devicewait.h"
#include "app/playwindow/window/playquarngamewin.h"
#include "app/shell/laterservices.h"
#include "app/shell/quarnapp.h"
#include "app/shell/rzframewnd.h"
#include "platform/system/clock.h"

namespace {

// The application is asked anew on each call and nothing is cached; null means there is no
// application object or no external device manager, so callers test the result.
ChessEngine64::DeviceManager* ProgramDevices() {
    QuarnApp* app = GetQuarnApp();
    ExternalDeviceManager* devices = app ? app->GetExternalDeviceManager() : nullptr;
    return devices ? &devices->GetDeviceManager() : nullptr;
}

} // namespace

// The hooks capture this window and the manager by reference and must not outlive either. Both
// callers give them to a temporary DeviceWait that ends with its statement.
DeviceWait::Hooks PlayQuarnGameWin::DeviceHooks(ChessEngine64::DeviceManager& devices) {
    DeviceWait::Hooks hooks;
    hooks.now = [] { return plat::GetTickCount(); };
    hooks.pause = [](std::uint32_t milliseconds) { WaitPumpingMessages(milliseconds, false); };
    hooks.askDevices = [this, &devices] {
        // The frame is looked up when the dialog is asked for, not when the hooks are built;
        // without one the dialog gets a null parent.
        const RZFrameWnd* frame = GetFrame();
        return RunDeviceDialog(frame ? frame->GetHwnd() : nullptr, devices, GetQuarnKernel());
    };
    return hooks;
}

// Without a manager the answer is false, whether or not the error could be shown.
bool PlayQuarnGameWin::WaitForDevices() {
    ChessEngine64::DeviceManager* devices = ProgramDevices();
    if (!devices) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(DeviceWait::kMsgNoDevice);
        return false;
    }
    return DeviceWait(*devices, DeviceHooks(*devices)).WaitForDevices();
}

void PlayQuarnGameWin::ReleaseDevices() {
    if (ChessEngine64::DeviceManager* devices = ProgramDevices())
        DeviceWait(*devices, DeviceHooks(*devices)).ReleaseDevices();
}
