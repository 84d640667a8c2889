#pragma once
// Moves the mouse over a shown top-level window as the window system reports it to Qt, for the
// meter's tests on Qt's offscreen platform. A window is found by its title, which a test keeps
// unique among the shown windows.
#include "platform/window/window.h"

namespace activitytest {

// A mouse move to the point of the window's client area; false without a shown view.
bool ReportMouseMove(plat::HWND hwnd, int x, int y);

} // namespace activitytest
