#include "desktop/bench/screenpoller.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace desktop {

namespace {

// A window may close between two requests; its errors answer "not there" instead of ending the
// benchmark as Xlib's default handler would.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

// The 8-bit channel of the mask in a pixel.
std::uint32_t Channel(unsigned long pixel, unsigned long mask) {
    return static_cast<std::uint32_t>(((pixel & mask) >> std::countr_zero(mask)) & 0xFF);
}

// A picture whose pixels are 32-bit words 0x??RRGGBB in this machine's byte order.
bool IsPackedRgb(const XImage& image) {
    const int ownOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    return image.bits_per_pixel == 32 && image.byte_order == ownOrder &&
           image.red_mask == 0xFF0000 && image.green_mask == 0xFF00 && image.blue_mask == 0xFF;
}

// The window manager puts each program window into a frame, so top-level windows lie two to
// three levels below the root.
constexpr int kSearchDepth = 3;

} // namespace

ScreenPoller::ScreenPoller() : display_(XOpenDisplay(nullptr)) {
    if (display_ != nullptr)
        XSetErrorHandler(IgnoreError);
}

ScreenPoller::~ScreenPoller() {
    if (display_ != nullptr)
        XCloseDisplay(display_);
}

unsigned long ScreenPoller::FindNamed(unsigned long window, const std::string& title,
                                      int depth) const {
    if (IsViewableNamed(window, title))
        return window;
    if (depth == 0)
        return 0;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, window, &root, &parent, &children, &count) == 0)
        return 0;
    unsigned long found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
        found = FindNamed(children[i], title, depth - 1);
    if (children != nullptr)
        XFree(children);
    return found;
}

bool ScreenPoller::IsViewableNamed(unsigned long window, const std::string& title) const {
    char* name = nullptr;
    if (XFetchName(display_, window, &name) == 0 || name == nullptr)
        return false;
    const bool match = title == name;
    XFree(name);
    XWindowAttributes attributes{};
    return match && XGetWindowAttributes(display_, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

std::optional<unsigned long> ScreenPoller::FindManaged(const std::string& title) const {
    const Atom list = XInternAtom(display_, "_NET_CLIENT_LIST", True);
    if (list == None)
        return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, DefaultRootWindow(display_), list, 0, 4096, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) != Success ||
        data == nullptr)
        return std::nullopt;
    unsigned long found = 0;
    if (type == XA_WINDOW && format == 32) {
        const auto* clients = reinterpret_cast<const Window*>(data);
        for (unsigned long i = 0; i < count && found == 0; ++i)
            if (IsViewableNamed(clients[i], title))
                found = clients[i];
    }
    XFree(data);
    return found;
}

Rect ScreenPoller::FindWindow(const std::string& title) const {
    if (display_ == nullptr)
        return {};
    const Window root = DefaultRootWindow(display_);
    // The window manager's list names the few managed windows; walking the tree asks for the
    // name of every window on the display (some 70 under openbox, 4 ms a look), during which
    // a paint that has reached the screen waits for its reading.
    const std::optional<unsigned long> managed = FindManaged(title);
    const Window window = managed ? *managed : FindNamed(root, title, kSearchDepth);
    XWindowAttributes attributes{};
    if (window == 0 || XGetWindowAttributes(display_, window, &attributes) == 0)
        return {};
    int x = 0;
    int y = 0;
    Window child = 0;
    if (XTranslateCoordinates(display_, window, root, 0, 0, &x, &y, &child) == 0)
        return {};
    // Only the part on the screen can be read.
    const int right = std::min(x + attributes.width, DisplayWidth(display_, 0));
    const int bottom = std::min(y + attributes.height, DisplayHeight(display_, 0));
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    return {left, top, right - left, bottom - top};
}

ScreenImage ScreenPoller::Capture(const Rect& area) const {
    if (display_ == nullptr || area.Empty())
        return {};
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), area.x, area.y,
                              static_cast<unsigned int>(area.width),
                              static_cast<unsigned int>(area.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};
    // A picture of the area alone: its pixel (0, 0) is the area's corner. The screen's usual
    // format (32 bits a pixel, 8 bits a channel, in this machine's byte order) is read row by
    // row; any other goes through Xlib pixel by pixel. A picture of a large window is then
    // read in about the time the server takes to send it, so that a look at a large window
    // lasts little longer than one at a small one.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(area.width) * area.height);
    if (IsPackedRgb(*image)) {
        for (int y = 0; y < area.height; ++y)
            std::memcpy(&pixels[static_cast<std::size_t>(y) * area.width],
                        image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line,
                        static_cast<std::size_t>(area.width) * sizeof(std::uint32_t));
        for (std::uint32_t& pixel : pixels)
            pixel &= 0xFFFFFF;
    } else {
        std::size_t at = 0;
        for (int y = 0; y < area.height; ++y)
            for (int x = 0; x < area.width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                pixels[at++] = Channel(pixel, image->red_mask) << 16 |
                               Channel(pixel, image->green_mask) << 8 |
                               Channel(pixel, image->blue_mask);
            }
    }
    XDestroyImage(image);
    return ScreenImage::FromPixels(area.width, area.height, std::move(pixels));
}

} // namespace desktop
