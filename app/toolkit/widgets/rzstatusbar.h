#pragma once
// RZStatusBar: the status bar of a frame window. Its panes are indicators by command number:
// the message pane (number 0) takes what the indicators leave, each other indicator a width
// of its own at the right. One pane may carry a framework window (a game window's clock), which
// the bar keeps over that pane. The frame lays the bar out at its bottom and gives it the
// frame's width.
#include "platform/controls/statusbarcontrol.h"

#include <string>
#include <vector>

class Window;

class RZStatusBar : public plat::CStatusBarCtrl {
public:
    // The status bar's control identifier.
    static constexpr unsigned kControlId = 59393;
    // Width of an indicator pane other than the message pane, until it is given another.
    static constexpr int kIndicatorWidth = 90;
    // Pane styles: no border around the pane; the pane stretches (the message pane).
    static constexpr unsigned kPaneNoBorders = 0x0100;
    static constexpr unsigned kPaneStretch = 0x0800;

    // Creates the bar at the parent's bottom with a size grip; false on failure.
    bool Create(plat::CWnd* parent, unsigned id = kControlId);
    // One pane per command number, in order; false for none or more than the bar takes.
    bool SetIndicators(const unsigned* ids, int count);
    // The pane of the command number; -1 when no pane has it.
    int CommandToIndex(unsigned id) const;
    // The command number of the pane; 0 outside.
    unsigned GetItemID(int index) const;
    // Sets the text of a pane; false outside.
    bool SetPaneText(int index, const std::string& text);
    // The text of a pane; empty outside.
    std::string GetPaneText(int index) const { return GetText(index); }
    // Spreads the panes over the bar's current width and keeps the embedded window over its
    // pane.
    void UpdatePanes();

    // The command number, style and width of a pane; all 0 outside.
    void GetPaneInfo(int index, unsigned& id, unsigned& style, int& width) const;
    // Sets them; nothing outside.
    void SetPaneInfo(int index, unsigned id, unsigned style, int width);
    // Gives the pane the width, keeping its command number and style.
    void SetPaneWidth(int pane, int width);
    // The bar's borders: horizontal, vertical and the spacing between panes.
    void GetBorders(int& horizontal, int& vertical, int& spacing) const;
    // Shows the window (not owned) over the pane, which gets the width.
    void EmbedWindow(int pane, Window* window, int width);

    // Re-spreads the panes when the bar is sized.
    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                        plat::LRESULT* result) override;

    // The pane that carries a window; -1 when none.
    int embeddedPane = -1;
    // That pane's width.
    int embeddedWidth = 0;
    // The window over that pane (not owned); null when none.
    Window* embeddedWindow = nullptr;

private:
    // Places the embedded window over its pane, inside the pane's borders.
    void PlaceEmbeddedWindow();

    struct Pane {
        unsigned id = 0;
        unsigned style = 0;
        int width = kIndicatorWidth;
    };
    std::vector<Pane> panes;
};
