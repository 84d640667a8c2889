#pragma once
// The window manager's frame around a view, asked of the manager before the view first maps
// (window.cpp), so that a place the program gives lies right the moment the view shows.
#include <QMargins>

class QWindow;

namespace plat {

// The frame (title bar, borders, the handle along the foot) the window manager will put around
// the view: asked of it (_NET_REQUEST_FRAME_EXTENTS) and read from its answer on the view's
// window (_NET_FRAME_EXTENTS). Null off an X display, where the manager does not offer the
// request, or when its answer does not come within half a second.
QMargins AskManagerFrame(QWindow& view);

} // namespace plat
