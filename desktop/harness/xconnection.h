#pragma once
// A short connection of the harness's own to the X display, for the sources that talk to the X
// server through Xlib (whose macros, such as Display, None and Status, must not meet the other
// sources: only those include this header).
#include <X11/Xlib.h>

namespace desktop {

// A window may close between two requests; its errors answer "not there" instead of ending the
// test as Xlib's default handler would.
inline int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// Runs `use` on a connection of its own to the display, with the errors of windows that go
// meanwhile ignored; what `use` answers, or `absent` when the display cannot be opened.
template <typename Result, typename Use> Result OnDisplay(Result absent, const Use& use) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return absent;
    XErrorHandler previous = XSetErrorHandler(IgnoreXError);
    Result result = use(display);
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return result;
}

} // namespace desktop
