#include "framework/window/rzoledroptarget.h"

#include "framework/window/dragdrop.h"
#include "framework/window/rzoledatasource.h"
#include "framework/window/window.h"
#include "platform/window/window.h"

namespace {

Point ClientPoint(const Window& window, plat::POINT screen) {
    return window.ScreenToOutputPixel(Point(screen.x, screen.y));
}

} // namespace

RZOleDropTarget::RZOleDropTarget(Window* window) : window(window) {}

RZOleDropTarget::~RZOleDropTarget() {
    Revoke();
}

bool RZOleDropTarget::Register() {
    if (!registered)
        registered = plat::RegisterDragDrop(window->GetHWND(), this);
    return registered;
}

void RZOleDropTarget::Revoke() {
    if (registered)
        plat::RevokeDragDrop(window->GetHWND());
    registered = false;
}

unsigned long RZOleDropTarget::Query(plat::POINT screen) {
    if (!registered)
        return 0;
    return window->QueryDrop(DropEvent(ClientPoint(*window, screen), data));
}

plat::DWORD RZOleDropTarget::DragEnter(plat::DataObject& dragData, plat::DWORD, plat::POINT screen,
                                       plat::DWORD) {
    data = &dragData;
    if (registered && Window::pDragImageList != nullptr)
        plat::ImageList_DragEnter(nullptr, screen.x, screen.y);
    return Query(screen);
}

plat::DWORD RZOleDropTarget::DragOver(plat::DWORD, plat::POINT screen, plat::DWORD) {
    if (Window::pDragImageList != nullptr)
        plat::ImageList_DragMove(screen.x, screen.y);
    return Query(screen);
}

void RZOleDropTarget::DragLeave() {
    if (Window::pDragImageList != nullptr)
        plat::ImageList_DragShowNolock(false);
    window->OnDragLeavesWindow();
    data = nullptr;
}

plat::DWORD RZOleDropTarget::Drop(plat::DataObject& dragData, plat::DWORD, plat::POINT screen,
                                  plat::DWORD effect) {
    DropEvent event(ClientPoint(*window, screen), &dragData);
    event.SetDropEffect(effect);
    if (window->Drop(event))
        Window::pCWndFocusAfterDrag = window->GetPCWnd();
    data = nullptr;
    return plat::DROPEFFECT_NONE;
}

void SwitchWindowDrop(Window& window, RZOleDropTarget*& target, bool& enabled, bool on) {
    if (target == nullptr)
        target = new RZOleDropTarget(&window);
    if (on && !enabled)
        target->Register();
    else if (!on && enabled)
        target->Revoke();
    enabled = on;
}

unsigned long RunWindowDrag(Window& window, DragDataSource& source, unsigned long effects) {
    Window::pCWndFocusAfterDrag = nullptr;
    Window::pCWndBeginDrag = window.GetPCWnd();
    plat::DWORD effect = plat::DROPEFFECT_NONE;
    plat::DoDragDrop(source.GetSource().GetDataObject(), effects, &effect);
    if (Window::pDragImageList != nullptr) {
        plat::ImageList_DragShowNolock(false);
        plat::ImageList_EndDrag();
    }
    if (Window::pCWndFocusAfterDrag != nullptr)
        plat::SetFocus(Window::pCWndFocusAfterDrag->GetSafeHwnd());
    return effect;
}
