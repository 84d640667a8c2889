#pragma once
// Where the window manager's frames lie from the moment they show, read from a connection of
// the harness's own that the X server tells of every change below the root window: a place a
// frame held only for a moment (the program moving its window just after it mapped) is seen
// however short it was, where a poll of the window's place would miss it.
#include <map>
#include <memory>
#include <vector>

namespace desktop {

// A frame's top-left corner on the screen.
struct FramePlace {
    int x = 0;
    int y = 0;
    bool operator==(const FramePlace&) const = default;
};

class FrameWatch {
public:
    // Starts to watch; the frames of windows that show from now on are seen from their start.
    FrameWatch();
    ~FrameWatch();
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    // The places the manager's frame around the client window held from when it was first
    // mapped until now, in order, each once; empty while it never showed.
    std::vector<FramePlace> PlacesSinceShown(unsigned long client);

private:
    struct Connection;
    // Takes the changes the server reported since the last look.
    void Read();

    std::unique_ptr<Connection> connection_;
    std::map<unsigned long, unsigned long> frameOf_;
    std::map<unsigned long, FramePlace> placeOf_;
    std::map<unsigned long, std::vector<FramePlace>> shownPlacesOf_;
};

} // namespace desktop
