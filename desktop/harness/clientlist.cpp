#include "desktop/harness/clientlist.h"
#include <cstdio>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace desktop {

namespace {

// A window may close between two requests; its errors answer "not there" instead of ending the
// test as Xlib's default handler would.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

// The property's items (format 8 or 32) as Xlib returns them; empty without the property.
std::vector<unsigned char> PropertyBytes(Display* display, Window window, Atom property, Atom type,
                                         int* format, unsigned long* items) {
    Atom actualType = None;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    *items = 0;
    if (XGetWindowProperty(display, window, property, 0, 1 << 16, False, type, &actualType, format,
                           items, &remaining, &data) != Success ||
        data == nullptr)
        return {};
    const std::size_t size = *format == 32 ? *items * sizeof(long) : *items * (*format / 8);
    std::vector<unsigned char> bytes(data, data + size);
    XFree(data);
    return bytes;
}

std::string Title(Display* display, Window window) {
    int format = 0;
    unsigned long items = 0;
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    std::vector<unsigned char> name = PropertyBytes(
        display, window, XInternAtom(display, "_NET_WM_NAME", False), utf8, &format, &items);
    if (name.empty())
        name = PropertyBytes(display, window, XA_WM_NAME, AnyPropertyType, &format, &items);
    return std::string(name.begin(), name.end());
}

bool IsMapped(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

} // namespace

std::vector<ShownClient> ShownClients() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return {};
    XErrorHandler previous = XSetErrorHandler(IgnoreError);
    int format = 0;
    unsigned long items = 0;
    const std::vector<unsigned char> list =
        PropertyBytes(display, DefaultRootWindow(display),
                      XInternAtom(display, "_NET_CLIENT_LIST", False), XA_WINDOW, &format, &items);
    std::vector<ShownClient> shown;
    const auto* windows = reinterpret_cast<const unsigned long*>(list.data());
    {
        FILE* f_ = fopen("/tmp/clients.log", "a");
        for (unsigned long i = 0; format == 32 && i < items; ++i) {
            XWindowAttributes a{};
            XGetWindowAttributes(display, windows[i], &a);
            int fm = 0;
            unsigned long it = 0;
            auto st = PropertyBytes(display, windows[i], XInternAtom(display, "WM_STATE", False),
                                    AnyPropertyType, &fm, &it);
            auto ns =
                PropertyBytes(display, windows[i], XInternAtom(display, "_NET_WM_STATE", False),
                              XA_ATOM, &fm, &it);
            std::string names;
            for (unsigned long k = 0; k < it; ++k) {
                char* n =
                    XGetAtomName(display, reinterpret_cast<const unsigned long*>(ns.data())[k]);
                if (n) {
                    names += n;
                    names += ",";
                    XFree(n);
                }
            }
            fprintf(f_, "%d %lx map %d wmstate %ld net %s title %s\n", (int)getpid(), windows[i],
                    a.map_state, st.empty() ? -1L : *reinterpret_cast<const long*>(st.data()),
                    names.c_str(), Title(display, windows[i]).c_str());
        }
        fprintf(f_, "--\n");
        fclose(f_);
    }
    for (unsigned long i = 0; format == 32 && i < items; ++i)
        if (IsMapped(display, windows[i]))
            shown.push_back({windows[i], Title(display, windows[i])});
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return shown;
}

} // namespace desktop
