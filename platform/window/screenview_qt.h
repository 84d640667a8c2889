#pragma once
// The Qt side of the windows' screen views, shared by the platform's implementation files only
// (window.cpp, accessibility.cpp): which Qt window shows a top-level window, and the way back.
#include "platform/window/window.h"

class QWindow;

namespace plat {

// The Qt window that shows the top-level window on the screen; null while it has none.
QWindow* ScreenViewOf(HWND hwnd);
// The top-level window a Qt window shows; null for another Qt window.
HWND WindowOfScreenView(const QWindow* view);

} // namespace plat
