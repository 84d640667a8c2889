#include "app/shell/shelldialoghost.h"

#include "app/core/window/dialoghost.h"
#include "app/shell/rzapp.h"
#include "app/shell/rzframewinmgr.h"

namespace {

// Holds no state of its own: every answer comes from the manager or the application of the
// moment, and without them it answers as the plain host does.
class ShellDialogHost : public DialogHost {
public:
    plat::HWND ActiveFrame() const override {
        const RZFrameWinMgr* manager = GetFrameWinMgr();
        return manager ? manager->GetActiveFrameHandle() : nullptr;
    }
    plat::POINT PopupPosition() const override {
        const RZFrameWinMgr* manager = GetFrameWinMgr();
        return manager ? manager->GetPopupPosition() : plat::POINT{};
    }
    void DialogOpened(plat::HWND parent, bool opened) override {
        if (RZFrameWinMgr* manager = GetFrameWinMgr())
            manager->DialogOpened(parent, opened);
    }
    void ShowHelpContext(int context) override {
        if (RZApp* app = GetRZApp())
            app->ShowHelpContext(context);
    }
    bool HasLayoutSettings() const override {
        const RZApp* app = GetRZApp();
        return app && app->GetLayoutParams();
    }
    void Restart() override {
        if (RZApp* app = GetRZApp())
            app->Restart();
    }
};

ShellDialogHost shellHost;

} // namespace

void InstallShellDialogHost() {
    SetDialogHost(&shellHost);
}

void ReleaseShellDialogHost() {
    if (!GetRZApp() && !GetFrameWinMgr() && &GetDialogHost() == &shellHost)
        SetDialogHost(nullptr);
}
