#pragma once
// The window manager's client list read straight from the X server, and its close asked of it
// the same way: one connection, a few requests, no child process. A desktop test polls the list
// for a window that shows only while the program works (a progress display): a poll made of
// child processes for each window is slow on a loaded machine, and a short-lived window could
// come and go between two of its polls.
#include <string>
#include <vector>

namespace desktop {

// A managed top-level window that is mapped now, with its title.
struct ShownClient {
    unsigned long window = 0;
    std::string title;
};

// The mapped windows of _NET_CLIENT_LIST with their _NET_WM_NAME (WM_NAME without one), in the
// list's order; empty when the display cannot be opened. A window destroyed during the reading
// is left out.
std::vector<ShownClient> ShownClients();

// The mapped windows at any depth whose _NET_WM_PID is `pid`, or whose title matches the
// extended regular expression `pattern` ignoring case: the answers of xdotool's
// "search --onlyvisible", read without a child process. xdotool ends with an X error when a
// window closes during its walk of the tree and reports nothing; these leave such a window out.
std::vector<unsigned long> VisibleWindowsOfProcess(long pid);
std::vector<unsigned long> VisibleWindowsNamed(const std::string& pattern);

// What a failing test says of the process's windows: each top-level window of any depth whose
// _NET_WM_PID is `pid`, mapped or not, with its title and map state, and whether a window
// manager announces itself on the root window.
std::string DescribeWindowsOfProcess(long pid);

// Asks the window manager to close the window (_NET_CLOSE_WINDOW with the window's id), as the
// window's title bar button asks it; the manager then sends that window its WM_DELETE_WINDOW. A
// close key would go to whichever window holds the keyboard when it lands, which may already be
// the window under one that has just closed.
void AskWindowManagerToClose(unsigned long window);

// Whether the window manager keeps the window maximised (_NET_WM_STATE holds both maximised
// states).
bool IsMaximizedByWindowManager(unsigned long window);
// Asks the window manager to restore the maximised window (_NET_WM_STATE, both maximised states
// removed), as the window's title bar button asks it.
void AskWindowManagerToRestore(unsigned long window);

} // namespace desktop
