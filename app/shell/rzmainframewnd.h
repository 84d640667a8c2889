#pragma once
// The program's main frame: the first frame window, titled with the edition's name, showing the
// name in the middle of its client area. Closing it asks the application whether every frame
// may close (CanCloseAllFrames); when it may, the window goes and the message loop ends. It is
// never tiled.
#include "app/shell/rzframewnd.h"

class RZApp;

class RZMainFrameWnd : public RZFrameWnd {
public:
    // Creates the window (hidden) with the title at the placement stored in the default
    // layout, and makes it the frame-window manager's main frame.
    RZMainFrameWnd(RZApp& app, const SString& title);

    bool CanClose() override;
    // The start window shows no menu bar and no tool bars.
    bool HasMenuBar() const override { return false; }
    bool HasToolBars() const override { return false; }

protected:
    void Paint() override;
    void OnDestroyed() override;

private:
    RZApp& app_;
};
