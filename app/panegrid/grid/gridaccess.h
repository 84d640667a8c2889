#pragma once
// GridAccess: a small forwarding handle to a pane grid, for code outside the toolkit (the
// engine panes of game windows, the server game code) that needs a grid's slots and layout.
#include "app/panegrid/grid/gridparentwindow.h"

class GridAccess {
public:
    // A handle to the grid (not owned).
    explicit GridAccess(GridParentWindow* grid) : grid(grid) {}

    // The frame that holds the grid; null when none.
    RZFrameWnd* GetFrame() const { return GridParentWindow::FindParentFrameWnd(grid); }
    // The pane, recipe and visible flag of slot index (below 50).
    Window*& GetPaneSlot(int index) const { return grid->panes[index]; }
    GridLayoutRecipe& GetRecipe(int index) const { return grid->recipes[index]; }
    bool& GetVisibleFlag(int index) const { return grid->visible[index]; }
    // The work area less the active frame's border.
    Size GetWorkAreaClientSize() const { return grid->GetWorkAreaClientSize(); }
    // The grid's bag (owned by the grid).
    GridBag* GetBag() const { return grid->GetBag(); }
    // Lays the grid out again.
    void Resize() const { grid->Resize(); }
    // Hides or shows the pane of slot index.
    void HidePane(int index, bool relayout, bool capture) const {
        grid->HidePane(index, relayout, capture);
    }
    bool ShowPane(int index, bool refresh) const { return grid->ShowPane(index, refresh); }
    // The grid's free-space size in thousandths.
    Size& GetFreeSpaceSize() const { return grid->freeSpaceSize; }

    GridParentWindow* grid;
};
