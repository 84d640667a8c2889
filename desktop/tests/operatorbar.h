#pragma once
// What the paths through engine matches and tournaments share: the tool bars standing in the
// play frame's menu bar row, and among them the match operator's bar (stop, adjudicate, cross
// table), which stands alone beside the stop button while the games of a match or a
// tournament play.
#include "desktop/tests/desktoptest.h"

#include <vector>

namespace desktoptest {
namespace operatorbar {

// The row of the frame's menu bar right of its titles, where the tool bars stand; empty when
// the titles are not found.
Rect ToolBarRow(const Desktop& desk, WindowId frame, const ScreenImage& image);
// The runs of columns in the row that hold a button's picture, left to right (buttons side by
// side make one run).
std::vector<Rect> Buttons(const Rect& row, const ScreenImage& image);

// The operator's bar among the row's buttons: the stop button alone, then a run three buttons
// wide.
struct OperatorBar {
    bool found = false;
    Rect adjudicate;
    Rect crossTable;
};
OperatorBar FindOperatorBar(const std::vector<Rect>& buttons);

} // namespace operatorbar
} // namespace desktoptest
