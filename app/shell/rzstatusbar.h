#pragma once
// RZStatusBar: the status bar of a frame window. Its panes are indicators by command number:
// the message pane (number 0) takes what the indicators leave, each other indicator a fixed
// width at the right. The frame lays the bar out at its bottom and gives it the frame's width.
#include "platform/controls/statusbarcontrol.h"

#include <string>
#include <vector>

class RZStatusBar : public plat::CStatusBarCtrl {
public:
    // The status bar's control identifier.
    static constexpr unsigned kControlId = 59393;
    // Width of an indicator pane other than the message pane.
    static constexpr int kIndicatorWidth = 90;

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
    // Spreads the panes over the bar's current width.
    void UpdatePanes();

private:
    std::vector<unsigned> indicators;
};
