#pragma once
// The window manager's close of one window, asked of the manager by the window's id
// (_NET_CLOSE_WINDOW), as its title bar's close button asks it: the manager then sends that
// window its WM_DELETE_WINDOW. A close key goes to whichever window holds the keyboard when it
// lands, which may already be the window under one that has just closed.

namespace desktop {

// Asks the window manager to close the window; false when the display cannot be opened.
bool AskWindowManagerToClose(unsigned long window);

} // namespace desktop
