/*
 * Puts a dock window on the X display and then polls the root window until the announced work area
 * has shrunk by exactly the panel's rows. The constructor does all the work in order: connect,
 * create the window, set its properties, map it, wait. The connection owns the window, so closing
 * it is the whole teardown. When no display opens, the object stays not ready with a default work
 * area.
 */
#include "desktop/harness/desktoppanel.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <thread>

namespace desktop {

// The panel's own connection to the display (the window goes with it).
struct DesktopPanel::Connection {
    ::Display* display = nullptr;

    // Closing the connection makes the server destroy the window made on it, so no separate
    // destroy call is needed. The null check covers a display that never opened.
    ~Connection() {
        if (display != nullptr)
            XCloseDisplay(display);
    }
};

namespace {

using namespace std::chrono_literals;

// Marks the window as a dock that reserves the rows at the bottom of the screen, across its
// whole width (the partial strut's twelve numbers: left, right, top, bottom, then the spans).
void ReserveBottomRows(::Display* display, Window window, int screenWidth, int rows) {
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, window, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dock), 1);
    // Xlib takes format 32 data as an array of C long, even where long has 64 bits, so the element
    // type must stay long. The last entry is an inclusive end column: a 1920 pixel wide screen
    // gives 1919.
    const long strut[12] = {0, 0, 0, rows, 0, 0, 0, 0, 0, 0, 0, screenWidth - 1};
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False),
                    XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(strut),
                    12);
    // The older property holds just the four widths, which are the first four entries of the same
    // array.
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 4);
}

// The first desktop's work area as the window manager announces it on the root window; empty
// without one.
Rect AnnouncedWorkArea(::Display* display) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Rect area;
    // Offset 0 and length 4 count 32-bit units, so this reads x, y, width and height of the first
    // desktop alone.
    if (XGetWindowProperty(display, DefaultRootWindow(display),
                           XInternAtom(display, "_NET_WORKAREA", False), 0, 4, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32 && count >= 4) {
        const long* numbers = reinterpret_cast<const long*>(data);
        area = Rect{int(numbers[0]), int(numbers[1]), int(numbers[2]), int(numbers[3])};
    }
    // Stands outside the check above because a reply with the wrong format or too few items can
    // still bring a buffer to free.
    if (data != nullptr)
        XFree(data);
    return area;
}

} // namespace

DesktopPanel::DesktopPanel(int screenWidth, int screenHeight, int height,
                           std::chrono::milliseconds wait)
    : connection_(std::make_unique<Connection>()) {
    ::Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    connection_->display = display;
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = 0x303030;
    const Window window =
        XCreateWindow(display, DefaultRootWindow(display), 0, screenHeight - height,
                      unsigned(screenWidth), unsigned(height), 0, DefaultDepth(display, screen),
                      InputOutput, DefaultVisual(display, screen), CWBackPixel, &attributes);
    // The type and strut are set before the window is mapped, so they are already there when the
    // window manager first handles it.
    ReserveBottomRows(display, window, screenWidth, height);
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = 0;
    hints.y = screenHeight - height;
    hints.width = screenWidth;
    hints.height = height;
    XSetWMNormalHints(display, window, &hints);
    XMapWindow(display, window);
    XSync(display, False);
    const Rect wanted{0, 0, screenWidth, screenHeight - height};
    const auto end = std::chrono::steady_clock::now() + wait;
    // The match must be exact: a 1920x1080 screen with a 40 row panel waits for 0, 0, 1920, 1040.
    // On a time-out the last area read stays in workArea_, and a wait of zero never polls.
    while (!ready_ && std::chrono::steady_clock::now() < end) {
        workArea_ = AnnouncedWorkArea(display);
        ready_ = workArea_ == wanted;
        if (!ready_)
            std::this_thread::sleep_for(20ms);
    }
}

// Defined here, where Connection is complete, as the unique_ptr needs to delete it.
DesktopPanel::~DesktopPanel() = default;

} // namespace desktop
