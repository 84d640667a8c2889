/*
 * Tracks the caret's state and asks the window to repaint its rectangle when what shows changes;
 * nothing is drawn here. Show goes through Create when the caret is not made yet or its size
 * changed, else it just turns visible. Hide leaves it created, Destroy does not.
 */
#include "app/editor/window/editcaret.h"

#include "framework/window/window.h"

void EditCaret::Init(Window* owner) {
    window = owner;
    visible = false;
    sizeChanged = false;
    created = false;
    hold = 0;
}

void EditCaret::Refresh() {
    ++platformCalls;
    if (window != nullptr)
        window->Invalidate(GetRect());
}

void EditCaret::Create() {
    created = true;
    visible = true;
    Refresh();
}

void EditCaret::Destroy() {
    if (!created)
        return;
    created = false;
    // A hidden caret has nothing on screen, so no repaint is needed.
    if (visible) {
        visible = false;
        Refresh();
    }
}

void EditCaret::Show() {
    if (visible || hold != 0)
        return;
    if (!created || sizeChanged) {
        Create();
        sizeChanged = false;
        return;
    }
    visible = true;
    Refresh();
}

void EditCaret::Hide() {
    if (!visible)
        return;
    visible = false;
    Refresh();
}

void EditCaret::SetPos(const Point& point) {
    if (point.X() == x && point.Y() == y)
        return;
    // Repaints the old place before the move and the new one after it, so no image stays behind.
    if (visible)
        Refresh();
    x = point.X();
    y = point.Y();
    if (visible)
        Refresh();
}

void EditCaret::SetSize(const Size& size) {
    if (size.Width() == width && size.Height() == height)
        return;
    width = size.Width();
    height = size.Height();
    sizeChanged = true;
    if (visible)
        Create();
}
