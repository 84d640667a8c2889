#include "desktop/harness/windowmanagerclose.h"

#include <X11/Xlib.h>

namespace desktop {

namespace {

// A window that went before the manager read the request is no error of the test's.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

// The source of the request: a pager, which stands for the user's own action.
constexpr long kUserAction = 2;

} // namespace

bool AskWindowManagerToClose(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    const auto previous = XSetErrorHandler(IgnoreError);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = kUserAction;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return true;
}

} // namespace desktop
