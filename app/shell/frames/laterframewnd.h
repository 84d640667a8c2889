#pragma once
// LaterFrameWnd: the base of the frames the frame managers make and forget: it opens itself
// into the frame-window manager and deletes itself once its window is gone.
#include "app/shell/rzframewnd.h"

#include <utility>

// A frame that deletes itself once its window is gone.
class LaterFrameWnd : public RZFrameWnd {
public:
    using RZFrameWnd::RZFrameWnd;
    // Builds the frame parts with the title and lists the frame in the frame-window manager;
    // false when the window cannot be made.
    bool Open(const SString& title);

protected:
    void OnDestroyed() override { delete this; }
};

// Makes a frame of the kind from the arguments and opens it with the title; null (the frame
// deleted) when its window cannot be made.
template <typename Frame, typename... A>
Frame* OpenNewFrame(const SString& title, A&&... arguments) {
    auto* frame = new Frame(std::forward<A>(arguments)...);
    if (frame->Open(title))
        return frame;
    delete frame;
    return nullptr;
}
