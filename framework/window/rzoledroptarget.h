#pragma once
// RZOleDropTarget: the drop target of one Window. It forwards the drags the platform reports
// over the window's platform window to the window's QueryDrop, Drop and OnDragLeavesWindow,
// and shows the drag image of Window's drag image list at the pointer.
#include "platform/window/dragdrop.h"

class Window;

class RZOleDropTarget : public plat::IDropTarget {
public:
    // Bound to the window (not owned); not yet registered.
    explicit RZOleDropTarget(Window* window);
    // Revokes the registration when it is in force.
    ~RZOleDropTarget() override;
    RZOleDropTarget(const RZOleDropTarget&) = delete;
    RZOleDropTarget& operator=(const RZOleDropTarget&) = delete;

    // Receives drags over the window's platform window; false when that fails.
    bool Register();
    // Stops receiving drags.
    void Revoke();
    // Whether the registration is in force (the window's drop is on).
    bool IsRegistered() const { return registered; }

    // The pointer entered the window: the window's answer to QueryDrop, 0 with drop off.
    plat::DWORD DragEnter(plat::DataObject& data, plat::DWORD keyState, plat::POINT screen,
                          plat::DWORD allowed) override;
    // The pointer moved over the window: as DragEnter.
    plat::DWORD DragOver(plat::DWORD keyState, plat::POINT screen, plat::DWORD allowed) override;
    // The pointer left: hides the drag image and tells the window.
    void DragLeave() override;
    // The data was dropped: the window's Drop; a window that took it gets the focus after the
    // drag. The platform is always told that nothing was performed.
    plat::DWORD Drop(plat::DataObject& data, plat::DWORD keyState, plat::POINT screen,
                     plat::DWORD effect) override;

private:
    unsigned long Query(plat::POINT screen);

    Window* window;
    plat::DataObject* data = nullptr; // the data of the drag in progress
    bool registered = false;
};

class DragDataSource;

// Switches drops on the window on or off: the target is made on first use; switching on
// registers it (only when drop was off), switching off revokes it (only when it was on). The
// window keeps the target and the flag; the target is deleted with the window.
void SwitchWindowDrop(Window& window, RZOleDropTarget*& target, bool& enabled, bool on);
// Runs the drag of the source from the window with the allowed effects: records the window as
// the one that began it, runs the platform's drag loop, ends the drag image and gives the
// focus to the window that took the drop. Answers the effect the platform reports.
unsigned long RunWindowDrag(Window& window, DragDataSource& source, unsigned long effects);
