#pragma once
// A screen surface of a test's own on Qt's offscreen platform that counts the pictures it
// paints, for the tests of when a surface paints.
#include <memory>

namespace screenview {

class CountedSurface {
public:
    // Makes the surface and shows it; the window system exposes it soon after.
    CountedSurface();
    ~CountedSurface();
    CountedSurface(const CountedSurface&) = delete;
    CountedSurface& operator=(const CountedSurface&) = delete;

    // Takes in the window system's events waiting for the surface (a surface of no window of
    // the program's own is not served by the program's message queue).
    void TakeEvents();
    // Whether the window system shows the surface.
    bool Exposed() const;
    // The pictures the surface has painted.
    int Paints() const;
    // Asks for the picture to be painted again, as a change of what it shows does.
    void AskForUpdate();
    // Exposes the shown surface again, as the window system does when the window manager
    // frames a window it has exposed already.
    void ExposeAgain();

private:
    class Surface;
    std::unique_ptr<Surface> surface_;
};

} // namespace screenview
