#pragma once
// MouseMoveHub: the one holder of the message router's mouse-move callback. The router has room
// for one callback; the hub takes it while any listener is entered and hands every mouse move of
// the program's windows to each listener in turn, so that two games' meters both see the mouse.
#include "framework/base/link.h"

#include <vector>

// What hears the mouse moves: the position the move's message carries.
class MouseMoveListener {
public:
    virtual ~MouseMoveListener() = default;
    virtual void OnMouseMove(int x, int y) = 0;
};

class MouseMoveHub : public LinkHdl {
public:
    // The program's hub.
    static MouseMoveHub& Get();

    // Enters the listener once; the first one installs the router's callback.
    void Add(MouseMoveListener* listener);
    // Removes the listener; the last one removes the router's callback.
    void Remove(MouseMoveListener* listener);
    bool Has(const MouseMoveListener* listener) const;
    std::size_t GetCount() const { return listeners_.size(); }

private:
    MouseMoveHub() = default;
    // The router's callback: the argument points at the move's position word (x in the low
    // 16 bits, y in the high 16, both signed).
    long OnRouterMouseMove(void* position);
    void InstallCallback(bool on);

    std::vector<MouseMoveListener*> listeners_;
};
