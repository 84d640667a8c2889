#pragma once
// DialogHost: what the dialogs ask of the program around them: the frame window they open
// over and where small popups go, the note that a dialog opened or closed over a window,
// help pages, a restart, and whether the window design's layout settings are loaded. The
// shell answers these, but it sits above the dialogs, so it installs a host here; while none
// is installed the plain host answers as a program without frames or an application object.
#include "platform/system/messagequeue.h"

class DialogHost {
public:
    virtual ~DialogHost() = default;
    // The active frame window, null when no frame is active.
    virtual plat::HWND ActiveFrame() const { return nullptr; }
    // The screen point at which small dialogs over the active frame open.
    virtual plat::POINT PopupPosition() const { return {}; }
    // Notes that a dialog opened (true) or closed (false) over the parent (may be null).
    virtual void DialogOpened(plat::HWND parent, bool opened) {}
    // Opens the help page of the context.
    virtual void ShowHelpContext(int context) {}
    // Whether the window design's layout settings are loaded.
    virtual bool HasLayoutSettings() const { return false; }
    // Ends the program and starts it again.
    virtual void Restart() {}
};

// The installed host, or the plain one while none is installed.
DialogHost& GetDialogHost();
// Installs the host (borrowed; null goes back to the plain host) and returns the one
// installed before, null for the plain host.
DialogHost* SetDialogHost(DialogHost* host);
