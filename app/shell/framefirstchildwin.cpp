/*
 * Forms the client area of a frame and passes size, texture and keys on to one hosted window. A
 * key travels through the holding frame's commands, the full-screen exit, the hosted window and
 * then the active frame's commands, stopping at the first that takes it. The closing and
 * activation hooks have neutral defaults for derived classes to override.
 */
#include "app/shell/framefirstchildwin.h"

#include "app/shell/rzframewinmgr.h"
#include "app/shell/rzframewnd.h"

FrameFirstChildWin::FrameFirstChildWin(Window* parent, RZFrameWnd* frame)
    : Window(parent, kStyle, kKind), frame(frame) {
    SetGrabFocusOnMBDown(true);
}

void FrameFirstChildWin::OnFrameClosing(const DirEntry&) {}

bool FrameFirstChildWin::CanClose() {
    return true;
}

bool FrameFirstChildWin::QueryClose() {
    return true;
}

void FrameFirstChildWin::ShowContent() {
    if (hostedWindow)
        hostedWindow->Show();
    Show();
}

void FrameFirstChildWin::OnFrameActivated() {}

void FrameFirstChildWin::OnFrameDeactivated() {}

void FrameFirstChildWin::Paint(const CRectangle&) {}

void FrameFirstChildWin::Resize() {
    if (!hostedWindow) {
        Invalidate();
        return;
    }
    hostedWindow->SetPosSizePixel(Point(0, 0), GetOutputSizePixel());
}

void FrameFirstChildWin::ChangeBackgroundTexture(const Texture& texture) {
    if (hostedWindow)
        hostedWindow->ChangeBackgroundTexture(texture);
}

bool FrameFirstChildWin::KeyInput(const KeyEvent& event) {
    RZFrameWinMgr* manager = GetFrameWinMgr();
    // A command may feed a key back into this window while it runs; the guard then skips this
    // step, so the command cannot start itself again.
    if (!keyGuard && manager) {
        keyGuard = true;
        bool ran = false;
        try {
            ran = manager->ExecuteShortcutFor(GetHWND(), event);
        } catch (...) {
            // Without this reset a command that throws would leave the guard set, and later keys
            // would skip the frame's commands.
            keyGuard = false;
            throw;
        }
        keyGuard = false;
        if (ran)
            return true;
    }
    // Escape leaves full screen before the hosted window sees it (a play window hands Escape
    // to the database window otherwise).
    RZFrameWnd* holder = GetFrameOfWindow(this);
    if (holder && holder->IsFullScreen() && event.GetKeyCode() == KeyCode(KEY_ESCAPE, 0)) {
        holder->SetFullScreen(false);
        return true;
    }
    if (hostedWindow && hostedWindow->KeyInput(event))
        return true;
    // When this frame is the active one its commands have had their turn, so the key is reported
    // as not taken.
    if (!manager || holder == manager->GetActiveFrame())
        return false;
    return manager->ExecuteShortcut(event);
}
