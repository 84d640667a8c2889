#pragma once
// ScreenPoller: the start-up benchmark's look at the X display, through one Xlib connection
// of its own: the visible top-level window of a title and a picture of its area on the screen,
// each in a few milliseconds, where the harness's tools (xdotool, xwininfo, import) take some
// 100 ms a look. The benchmark polls every program it times with it, so that the figures of
// both sides are exact to the same few milliseconds.
#include "desktop/harness/screenimage.h"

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
    unsigned long FindNamed(unsigned long window, const std::string& title, int depth) const;

    _XDisplay* display_ = nullptr;
};

} // namespace desktop
