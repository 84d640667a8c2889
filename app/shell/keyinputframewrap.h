#pragma once
// KeyInputFrameWrap: a frame's own window seen as a framework Window. It is the parent of the
// frame's client-area window and hands the keys it gets to that window (the key target), so
// that keys reach the frame's shortcuts from the client area.
#include "framework/base/link.h"
#include "framework/window/window.h"

class KeyInputFrameWrap : public Window {
public:
    // Wraps the frame's platform window (not owned).
    explicit KeyInputFrameWrap(CWnd* frameWindow);

    // The key link is asked first (unset: 0). The key then goes to the target while the
    // program's window is up and either the program is ready or the link took the key; the
    // target's answer. False otherwise.
    bool KeyInput(const KeyEvent& event) override;

    // The window that gets the keys (not owned); null for none.
    void SetKeyTarget(Window* target) { keyTarget = target; }
    Window* GetKeyTarget() const { return keyTarget; }
    // Called with the key event (a KeyEvent*) before the target.
    void SetKeyLink(const Link& link) { keyLink = link; }

private:
    Link keyLink;
    Window* keyTarget = nullptr;
};
