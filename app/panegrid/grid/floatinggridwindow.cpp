/*
 * Hosts one pane on loan from its home bag. Docking is never done directly: closing or
 * double-clicking posts a call to the bag with this window as its argument, and ReleasePane hands
 * the pane back.
 */
#include "app/panegrid/grid/floatinggridwindow.h"

#include "app/core/window/asynccaller.h"
#include "app/panegrid/grid/gridbag.h"

FloatingGridWindow::FloatingGridWindow(GridBag* home, Window* pane, const GridLayoutRecipe& recipe)
    : Window(static_cast<CWnd*>(nullptr), Style, Kind), home_(home), recipe_(recipe), pane_(pane) {
    pane_->ChangeParent(this);
    SetText(pane_->GetText());
}

void FloatingGridWindow::Resize() {
    pane_->SetPosSizePixel(Point(0, 0), GetOutputSizePixel());
}

bool FloatingGridWindow::Close() {
    PostDock();
    // The window must outlive the posted call that names it.
    return false;
}

void FloatingGridWindow::CaptionDClick() {
    PostDock();
}

Window* FloatingGridWindow::ReleasePane(bool hide) {
    // Hidden before the parent changes, so the pane does not show up in the bag.
    if (hide)
        pane_->Hide();
    pane_->ChangeParent(home_);
    return pane_;
}

void FloatingGridWindow::PostDock() {
    if (AsyncCaller* caller = GetAsyncCaller())
        caller->PostMemberCall(home_, static_cast<Link::Function>(&GridBag::OnDockPane), this);
}
