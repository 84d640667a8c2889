#pragma once
// The keyboard's way through the panes and controls of a frame, which has no dialog to move
// the focus: Tab and Shift+Tab go to the next and previous window that takes the keyboard.
#include "platform/window/window.h"

#include <vector>

// The windows of the top-level window that take the keyboard (accessibility.h's rule), in
// the order of the window tree: a parent before its children, children in their order.
std::vector<plat::HWND> FocusableWindowsOf(plat::HWND topLevel);
// Moves the focus to the window after (or before) the one that has it among the top-level
// window's, round the ends; the first (last) when the focus lies elsewhere. False when the
// window has none to move to.
bool MoveFocusInFrame(plat::HWND topLevel, bool backwards);
