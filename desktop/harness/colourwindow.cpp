/*
 * Puts a two-coloured window on the display over a connection of its own and removes it again when
 * the object goes. The constructor chooses visual, depth and colormap, draws the picture into a
 * pixmap of that depth, creates the window with it as background and maps it. If the display or
 * the 32-bit visual is lacking it returns early with the id still 0, and the destructors release
 * just what was made until then.
 */
#include "desktop/harness/colourwindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace desktop {

// The window's own connection to the display (the window and its resources go with it).
struct ColourWindow::Connection {
    ::Display* display = nullptr;
    // Zero and false mean "not made yet"; the destructor relies on this after a constructor that
    // returned early.
    Colormap colormap = 0;
    bool ownColormap = false;
    Pixmap background = 0;

    ~Connection() {
        if (display == nullptr)
            return;
        if (background != 0)
            XFreePixmap(display, background);
        // The screen's default colormap is shared with other programs and is not this object's to
        // free; only one created for the 32-bit visual is.
        if (ownColormap)
            XFreeColormap(display, colormap);
        XCloseDisplay(display);
    }
};

namespace {

// Asks the window manager, before the window maps, to keep it above the other windows.
void KeepAbove(::Display* display, Window window) {
    // A manager reads this property when the window maps, so it has to be set before XMapRaised.
    // Replacing the whole property leaves "above" as the only state.
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom above = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);
    XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&above), 1);
}

// Tells the window manager that the user chose the window's place and size, which it keeps.
void KeepPlace(::Display* display, Window window, const Rect& place) {
    XSizeHints hints{};
    // The US flags mark place and size as the user's choice; without them a manager may place a
    // new window by its own rules.
    hints.flags = USPosition | USSize;
    hints.x = place.x;
    hints.y = place.y;
    hints.width = place.width;
    hints.height = place.height;
    XSetWMNormalHints(display, window, &hints);
}

// A picture of the depth: the fill with the block in its middle (half its width and height).
Pixmap Picture(::Display* display, int bits, const Rect& place, unsigned long fill,
               unsigned long block) {
    // The pixmap must have the window's depth, or the server refuses it as a background, and its
    // width and height must be above 0.
    const Pixmap picture = XCreatePixmap(display, DefaultRootWindow(display), unsigned(place.width),
                                         unsigned(place.height), unsigned(bits));
    GC context = XCreateGC(display, picture, 0, nullptr);
    XSetForeground(display, context, fill);
    XFillRectangle(display, picture, context, 0, 0, unsigned(place.width), unsigned(place.height));
    XSetForeground(display, context, block);
    // A place of 200x100 gets a block of 100x50 at 50,25. The divisions round down, so a width of
    // 7 gives a block 3 wide at 1.
    XFillRectangle(display, picture, context, place.width / 4, place.height / 4,
                   unsigned(place.width / 2), unsigned(place.height / 2));
    XFreeGC(display, context);
    return picture;
}

} // namespace

ColourWindow::ColourWindow(Depth depth, Kind kind, const Rect& place, std::uint32_t fill,
                           std::uint32_t block)
    : connection_(std::make_unique<Connection>()) {
    ::Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    connection_->display = display;
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    int bits = DefaultDepth(display, screen);
    connection_->colormap = DefaultColormap(display, screen);
    // The screen's visual has no alpha byte.
    std::uint32_t channels = 0xFFFFFF;
    if (depth == Depth::kAlpha32) {
        XVisualInfo found{};
        // Returning here leaves the connection open until the object is destroyed.
        if (XMatchVisualInfo(display, screen, 32, TrueColor, &found) == 0)
            return;
        visual = found.visual;
        bits = 32;
        channels = 0xFFFFFFFF;
        // A window whose visual differs from its parent's cannot take over the parent's colormap,
        // so it needs one made for its visual.
        connection_->colormap =
            XCreateColormap(display, DefaultRootWindow(display), visual, AllocNone);
        connection_->ownColormap = true;
    }
    // At the screen's depth 0x80FF0000 becomes 0x00FF0000; at 32 bits it stays whole.
    connection_->background = Picture(display, bits, place, fill & channels, block & channels);
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = connection_->background;
    // Set explicitly although the border has no width: the default copies the parent's border,
    // which fails with BadMatch when the depths differ.
    attributes.border_pixel = 0;
    attributes.colormap = connection_->colormap;
    attributes.override_redirect = kind == Kind::kPopup;
    const Window window =
        XCreateWindow(display, DefaultRootWindow(display), place.x, place.y, unsigned(place.width),
                      unsigned(place.height), 0, bits, InputOutput, visual,
                      CWBackPixmap | CWBorderPixel | CWColormap | CWOverrideRedirect, &attributes);
    if (kind == Kind::kManagedAbove) {
        KeepAbove(display, window);
        KeepPlace(display, window, place);
    }
    XMapRaised(display, window);
    // Waits until the server has handled the requests. A managed window's mapping goes through the
    // window manager, so it may still appear a little later.
    XSync(display, False);
    window_ = window;
}

ColourWindow::~ColourWindow() {
    // This body runs before connection_ is destroyed, so the window goes while its display is
    // still open.
    if (connection_->display != nullptr && window_ != 0)
        XDestroyWindow(connection_->display, window_);
}

} // namespace desktop
