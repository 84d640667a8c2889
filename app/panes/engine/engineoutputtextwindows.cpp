/*
 * Hands the clicks made on the pane's child text windows back to the pane. InPane rebuilds an
 * event by way of screen coordinates, since a child's pixels count from its own corner. A box
 * whose link is set keeps its clicks other than right ones, and the node box takes left clicks for
 * itself.
 */
#include "app/panes/engine/engineoutputtextwindows.h"

#include "app/panes/engine/engineoutputwindow.h"

namespace {

// The event as the pane sees it: the same buttons at the same screen place.
MouseEvent InPane(EngineOutputWindow& pane, const Window& from, const MouseEvent& event) {
    MouseEvent moved(&pane,
                     pane.ScreenToOutputPixel(from.OutputToScreenPixel(event.GetPosPixel())));
    moved.SetButtonsAndKeys(event.GetButtonsAndKeys());
    return moved;
}

} // namespace

EngineOutputFixedText::EngineOutputFixedText(EngineOutputWindow* pane)
    : FigurineFixedText(pane, 0), owner(pane) {
    SetStyles(kBlockStyle);
}

void EngineOutputFixedText::MouseButtonDown(const MouseEvent& event) {
    const MouseEvent moved = InPane(*owner, *this, event);
    if (event.IsRight()) {
        // The pane's coordinates are stored, not the child's, because the pane looks up its rows
        // with them.
        lastClick = moved.GetPosPixel();
        owner->ShowContextMenu(lastClick);
        return;
    }
    owner->MouseButtonDown(moved);
}

EngineOutputCenteredText::EngineOutputCenteredText(EngineOutputWindow* pane)
    : FigurineCenteredText(pane, true), owner(pane) {}

void EngineOutputCenteredText::MouseButtonDown(const MouseEvent& event) {
    clickPosition = event.GetPosPixel();
    if (textClick.IsSet() && !event.IsRight()) {
        textClick.Call(this);
        return;
    }
    PassToPane(event);
}

void EngineOutputCenteredText::PassToPane(const MouseEvent& event) {
    owner->MouseButtonDown(InPane(*owner, *this, event));
}

void NodeText::MouseButtonDown(const MouseEvent& event) {
    if (event.IsLeft()) {
        // This branch skips the base method, so the position has to be stored here too.
        clickPosition = event.GetPosPixel();
        owner->ChooseNodeDisplay();
        return;
    }
    EngineOutputCenteredText::MouseButtonDown(event);
}
