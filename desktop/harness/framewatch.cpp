/*
 * Follows the root window's substructure events and builds from them, per frame, the list of
 * places it held since it was first mapped. Events queue on the connection and are only taken in
 * when a caller asks for a client's places. The query then goes from client to frame and from
 * frame to its places.
 */
#include "desktop/harness/framewatch.h"

#include <X11/Xlib.h>

namespace desktop {

struct FrameWatch::Connection {
    Display* display = nullptr;
};

FrameWatch::FrameWatch() : connection_(std::make_unique<Connection>()) {
    connection_->display = XOpenDisplay(nullptr);
    if (connection_->display == nullptr)
        return;
    XSelectInput(connection_->display, DefaultRootWindow(connection_->display),
                 SubstructureNotifyMask);
    // Makes sure the server has the event selection before the constructor returns, so windows
    // created afterwards are reported.
    XSync(connection_->display, False);
}

FrameWatch::~FrameWatch() {
    if (connection_->display != nullptr)
        XCloseDisplay(connection_->display);
}

void FrameWatch::Read() {
    Display* display = connection_->display;
    if (display == nullptr)
        return;
    // The round trip brings in the events the server has already sent; False keeps them in the
    // queue for the loop.
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == ReparentNotify) {
            // The manager takes a client window into its frame.
            frameOf_[event.xreparent.window] = event.xreparent.parent;
        } else if (event.type == CreateNotify) {
            // Kept because a frame may be mapped without ever being moved, and its map event
            // carries no position.
            placeOf_[event.xcreatewindow.window] = {event.xcreatewindow.x, event.xcreatewindow.y};
        } else if (event.type == ConfigureNotify) {
            const unsigned long frame = event.xconfigure.window;
            placeOf_[frame] = {event.xconfigure.x, event.xconfigure.y};
            const auto shown = shownPlacesOf_.find(frame);
            // Moves before the first map only update placeOf_. back() is valid since a list gets
            // its first place as soon as it is created. Only consecutive repeats are dropped, so
            // going from A to B and back to A records three places.
            if (shown != shownPlacesOf_.end() && shown->second.back() != placeOf_[frame])
                shown->second.push_back(placeOf_[frame]);
        } else if (event.type == MapNotify) {
            const unsigned long frame = event.xmap.window;
            std::vector<FramePlace>& shown = shownPlacesOf_[frame];
            if (shown.empty() || shown.back() != placeOf_[frame])
                shown.push_back(placeOf_[frame]);
        }
    }
}

std::vector<FramePlace> FrameWatch::PlacesSinceShown(unsigned long client) {
    Read();
    const auto frame = frameOf_.find(client);
    if (frame == frameOf_.end())
        return {};
    const auto shown = shownPlacesOf_.find(frame->second);
    return shown == shownPlacesOf_.end() ? std::vector<FramePlace>{} : shown->second;
}

} // namespace desktop
