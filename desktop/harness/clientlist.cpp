/*
 * Reads windows and their properties from the X server, and asks things of the window manager by
 * sending client messages to the root window. Each public function works inside a single OnDisplay
 * call, whose first argument is the answer when the display cannot be opened. The two searches and
 * the failure description share Collect, which walks the window tree from the root and keeps the
 * ids that pass the test handed to it. Property reads go through PropertyBytes, except in the
 * maximised check, which reads the state atoms itself.
 */
#include "desktop/harness/clientlist.h"

#include "desktop/harness/xconnection.h"

#include <regex>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace desktop {

namespace {

// The property's items (format 8 or 32) as Xlib returns them; empty without the property.
std::vector<unsigned char> PropertyBytes(Display* display, Window window, Atom property, Atom type,
                                         int* format, unsigned long* items) {
    Atom actualType = None;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    *items = 0;
    // The length counts 32-bit units, so at most 65536 of them (262144 bytes) are read. A property
    // stored with another type than the one asked for comes back with no items, so the caller gets
    // an empty answer for it too.
    if (XGetWindowProperty(display, window, property, 0, 1 << 16, False, type, &actualType, format,
                           items, &remaining, &data) != Success ||
        data == nullptr)
        return {};
    // Xlib hands out format 32 items as longs, not as four-byte numbers: where long has 8 bytes,
    // three window ids take 24 bytes, while twelve characters of format 8 take 12.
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
    // An empty _NET_WM_NAME counts as a missing one. WM_NAME is asked for with any type, because
    // programs may store it in encodings other than UTF-8; its bytes are passed on unconverted.
    if (name.empty())
        name = PropertyBytes(display, window, XA_WM_NAME, AnyPropertyType, &format, &items);
    return std::string(name.begin(), name.end());
}

// IsViewable needs the window's ancestors to be mapped as well, so a mapped window inside a hidden
// frame does not count. A failed attribute request counts as not mapped.
bool IsMapped(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

// The process id the window's owner set in _NET_WM_PID; 0 without one.
long OwnerPid(Display* display, Window window) {
    int format = 0;
    unsigned long items = 0;
    const std::vector<unsigned char> pid = PropertyBytes(
        display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, &format, &items);
    // Format 32 items lie in the buffer as longs, hence the cast. The checks come first because
    // the buffer is empty without the property.
    return format == 32 && items > 0 ? *reinterpret_cast<const long*>(pid.data()) : 0;
}

// Appends the windows below `parent` that `matches` takes: first the matching children, then
// each child's own tree (the order xdotool's search reports). A window destroyed while the tree
// is read has no children and no attributes and is left out.
template <typename Match>
void Collect(Display* display, Window parent, const Match& matches,
             std::vector<unsigned long>* found) {
    Window root = 0, parentOfParent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, parent, &root, &parentOfParent, &children, &count) == 0)
        return;
    // The ids are copied so that Xlib's array can be freed before the recursion starts. Without
    // children the array is null and the count 0, which gives an empty copy.
    const std::vector<Window> below(children, children + count);
    if (children != nullptr)
        XFree(children);
    for (const Window child : below)
        if (matches(child))
            found->push_back(child);
    // Children that did not match are entered too, since window managers commonly put a program's
    // window inside a frame of their own. With A and B below the root and A1 inside A, all
    // matching, the order is A, B, A1. The starting window itself is not tested.
    for (const Window child : below)
        Collect(display, child, matches, found);
}

template <typename Match> std::vector<unsigned long> VisibleWindows(const Match& matches) {
    return OnDisplay(std::vector<unsigned long>{}, [&](Display* display) {
        std::vector<unsigned long> found;
        // The map state is tested first, so a hidden window costs no property request.
        Collect(
            display, DefaultRootWindow(display),
            [&](Window window) { return IsMapped(display, window) && matches(display, window); },
            &found);
        return found;
    });
}

// The source a close request names: a pager, which stands for the user's own action.
constexpr long kUserAction = 2;

} // namespace

std::vector<ShownClient> ShownClients() {
    return OnDisplay(std::vector<ShownClient>{}, [](Display* display) {
        int format = 0;
        unsigned long items = 0;
        const std::vector<unsigned char> list = PropertyBytes(
            display, DefaultRootWindow(display), XInternAtom(display, "_NET_CLIENT_LIST", False),
            XA_WINDOW, &format, &items);
        std::vector<ShownClient> shown;
        const auto* windows = reinterpret_cast<const unsigned long*>(list.data());
        // Without the property the count is 0 and the pointer is not read. The ids can be indexed
        // as unsigned long only at format 32.
        for (unsigned long i = 0; format == 32 && i < items; ++i)
            if (IsMapped(display, windows[i]))
                shown.push_back({windows[i], Title(display, windows[i])});
        return shown;
    });
}

// OwnerPid answers 0 for a window without the property, so `pid` has to be a real process id,
// above 0.
std::vector<unsigned long> VisibleWindowsOfProcess(long pid) {
    return VisibleWindows(
        [pid](Display* display, Window window) { return OwnerPid(display, window) == pid; });
}

std::vector<unsigned long> VisibleWindowsNamed(const std::string& pattern) {
    // The pattern is compiled once, before the display is opened; a malformed one throws
    // std::regex_error to the caller. The search accepts a match anywhere in the title: "edit"
    // finds "Text Editor", and only ^ and $ tie it to the whole title.
    const std::regex name(pattern, std::regex::extended | std::regex::icase);
    return VisibleWindows([&name](Display* display, Window window) {
        return std::regex_search(Title(display, window), name);
    });
}

std::string DescribeWindowsOfProcess(long pid) {
    return OnDisplay(std::string("the display cannot be opened"), [pid](Display* display) {
        std::vector<unsigned long> owned;
        // This walk leaves out the IsMapped test that VisibleWindows adds, so windows that exist
        // but do not show are listed too.
        Collect(
            display, DefaultRootWindow(display),
            [&](Window window) { return OwnerPid(display, window) == pid; }, &owned);
        std::string said;
        for (const Window window : owned) {
            // Zeroed first, so that a window that has gone is printed as 0x0+0+0.
            XWindowAttributes attributes{};
            const bool known = XGetWindowAttributes(display, window, &attributes) != 0;
            const char* state = !known                                 ? "gone"
                                : attributes.map_state == IsViewable   ? "viewable"
                                : attributes.map_state == IsUnviewable ? "mapped, unviewable"
                                                                       : "unmapped";
            // The position is relative to the parent window, so a window inside a manager's frame
            // shows its offset in that frame, not its place on the screen.
            said += "\n  window " + std::to_string(window) + " \"" + Title(display, window) +
                    "\" " + state + " " + std::to_string(attributes.width) + "x" +
                    std::to_string(attributes.height) + "+" + std::to_string(attributes.x) + "+" +
                    std::to_string(attributes.y);
        }
        if (said.empty())
            said = " none";
        int format = 0;
        unsigned long items = 0;
        // Only the presence of the property on the root window is tested; the window it names is
        // not looked up.
        const bool manager = !PropertyBytes(display, DefaultRootWindow(display),
                                            XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False),
                                            XA_WINDOW, &format, &items)
                                  .empty();
        return "its windows on " + std::string(DisplayString(display)) + ":" + said +
               (manager ? "\na window manager runs" : "\nno window manager announces itself");
    });
}

void AskWindowManagerToClose(unsigned long window) {
    OnDisplay(false, [window](Display* display) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        // This names the window to close, while the event itself goes to the root window.
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = CurrentTime;
        event.xclient.data.l[1] = kUserAction;
        // The substructure masks deliver the event to the client that manages the root's children,
        // which is the window manager. The result says only that the request was sent, and it is
        // dropped here: a caller learns of the closing by looking at the windows again.
        return XSendEvent(display, DefaultRootWindow(display), False,
                          SubstructureRedirectMask | SubstructureNotifyMask, &event) != 0;
    });
}

bool IsMaximizedByWindowManager(unsigned long window) {
    return OnDisplay(false, [window](Display* display) {
        const Atom vertical = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
        const Atom horizontal = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        bool high = false;
        bool wide = false;
        // Up to 64 state atoms are read. A window without the property leaves both flags false.
        if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), 0, 64,
                               False, XA_ATOM, &type, &format, &count, &after, &data) == Success &&
            data != nullptr && format == 32)
            for (unsigned long i = 0; i < count; ++i) {
                const Atom state = reinterpret_cast<const Atom*>(data)[i];
                high = high || state == vertical;
                wide = wide || state == horizontal;
            }
        // Freed outside the condition above, so that data of an unexpected format is released as
        // well.
        if (data != nullptr)
            XFree(data);
        // A window stretched in one direction only, with just the vertical state set, is not
        // maximised.
        return high && wide;
    });
}

void AskWindowManagerToRestore(unsigned long window) {
    OnDisplay(false, [window](Display* display) {
        constexpr long kRemove = 0;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = kRemove;
        // One message can carry two states, so both directions are removed by a single request.
        event.xclient.data.l[1] = long(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
        event.xclient.data.l[2] = long(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
        event.xclient.data.l[3] = kUserAction;
        return XSendEvent(display, DefaultRootWindow(display), False,
                          SubstructureRedirectMask | SubstructureNotifyMask, &event) != 0;
    });
}

} // namespace desktop
