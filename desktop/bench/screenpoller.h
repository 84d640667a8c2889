#pragma once
// ScreenPoller: the start-up benchmark's look at the X display, through one Xlib connection
// of its own: the visible top-level window of a title (from the window manager's client list,
// a few requests) and a picture of its area on the screen, together in about 2 ms for a
// window of 800 x 560, where the harness's tools (xdotool, xwininfo, import) take some 100 ms
// a look. The benchmark polls every program it times with it, so that the figures of both
// sides are exact to the same few milliseconds.
#include "desktop/harness/screenimage.h"

#include <optional>
#include <string>

struct _XDisplay;

namespace desktop {

class ScreenPoller {
public:
    // Connects to the display of $DISPLAY; Ready() is false when that failed.
    ScreenPoller();
    ~ScreenPoller();
    ScreenPoller(const ScreenPoller&) = delete;
    ScreenPoller& operator=(const ScreenPoller&) = delete;

    bool Ready() const { return display_ != nullptr; }
    // The screen area of a viewable window whose name is exactly the title; empty when there is
    // none (yet).
    Rect FindWindow(const std::string& title) const;
    // The screen's pixels of the area; an empty image when they could not be read.
    ScreenImage Capture(const Rect& area) const;

private:
    // Whether the window is viewable and its name is exactly the title.
    bool IsViewableNamed(unsigned long window, const std::string& title) const;
    // Among the window manager's clients (_NET_CLIENT_LIST, a few requests in all): the
    // viewable window of the title, 0 when none is; nothing when the manager keeps no list.
    std::optional<unsigned long> FindManaged(const std::string& title) const;
    // The walk of the window tree down to the depth (a request or two for every window).
    unsigned long FindNamed(unsigned long window, const std::string& title, int depth) const;

    _XDisplay* display_ = nullptr;
};

} // namespace desktop
