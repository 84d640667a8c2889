#pragma once
// PaneGrid: what a pane needs of the grid that lays it out. The grid window of the pane grid
// implements it; the panes find it by walking up their parent windows, so that the pane base
// needs no knowledge of the grid's own classes (the grid builds on the panes, not the reverse).
class Window;

class PaneGrid {
public:
    virtual ~PaneGrid() = default;

    // Whether the window is one of the grid's 50 pane slots (false for null).
    virtual bool HasPane(Window* window) = 0;
    // The number of slots that hold a pane, shown or hidden.
    virtual int CountPanes() = 0;
    // Hides the pane a moment later, outside the handler that asked for it.
    virtual void ClosePane(Window* pane) = 0;
};
