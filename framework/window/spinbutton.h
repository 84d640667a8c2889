#pragma once
// SpinButton: a native up-down control that attaches itself to the window made just before
// it (an edit), sits at its right edge and keeps the edit's number within its range.
#include "framework/draw/geometry.h"
#include "framework/draw/texture.h"
#include "framework/window/control.h"
#include "platform/controls/spincontrol.h"

class SpinButton;

// The platform up-down object of a spin button.
class RZSpinButtonCtrl : public plat::CSpinButtonCtrl {
public:
    // An up-down object of the wrapper (not owned).
    explicit RZSpinButtonCtrl(SpinButton* owner) : wrapper(owner) {}
    // Accepts a texture and ignores it.
    void SetBackgroundTexture(const Texture&) {}
    // The wrapper.
    SpinButton* GetWrapper() const { return wrapper; }

private:
    SpinButton* wrapper;
};

class SpinButton : public Control {
public:
    // A wrapper without a platform control.
    SpinButton();
    // An up-down control attached to the window made just before it under the parent.
    SpinButton(Window* parent, int style);
    // The native 32-bit range from the range's minimum to its maximum.
    void SetRange(const Range& range);
    // The native up-down paints itself.
    bool OwnPaintingAllowed() const override { return false; }
    // Keys pass KeyInput first.
    bool OwnKeyInputAllowed() const override { return true; }

protected:
    // The construction steps after the identifier.
    void InitSpinButton(Window* parent, int style, int id);

    RZSpinButtonCtrl* platformSpin = nullptr;
    Font spinFont;

private:
    // The create step.
    void CreateSpinButton(CWnd* parent, int style, int id);
};
