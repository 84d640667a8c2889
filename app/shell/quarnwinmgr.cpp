#include "app/shell/quarnwinmgr.h"

#include "app/settings/framelayout.h"
#include "app/shell/rzframewnd.h"
#include "app/shell/shellversion.h"
#include "framework/base/direntry.h"
#include "platform/window/window.h"

void QuarnWinMgr::RemoveFrame(RZFrameWnd* frame) {
    const bool listed = FindFrameByHandle(frame ? frame->GetHwnd() : nullptr) == frame;
    RZFrameWnd* main = GetMainFrame();
    RZFrameWinMgr::RemoveFrame(frame);
    if (!listed || frame == main || !main || GetFrames().size() != 1 || !main->GetHwnd())
        return;
    // Editions that restore the main window's placement keep it as the start window.
    const ShellVersion* edition = GetShellVersion();
    if (!edition || edition->RestoresMainFramePlacement()) {
        plat::ShowWindow(main->GetHwnd(), plat::SW_SHOW);
        plat::UpdateWindow(main->GetHwnd());
    } else {
        plat::PostMessage(main->GetHwnd(), plat::WM_CLOSE, 0, 0);
    }
}

void QuarnWinMgr::ResetLayouts() {
    LayoutFiles::DeleteLayoutFile(GetDefaultLayoutPath());
    const ShellVersion* edition = GetShellVersion();
    SetDesign(edition ? edition->GetDefaultDesign() : 0);
}
