#pragma once
// What the tests of the display widgets, the touch screen and the progress window share: the
// shared window-test fixture with its host window, pixel and screenshot helpers, and a link
// target that counts its calls.
#include "framework/base/link.h"
#include "framework/window/tests/controlfixture.h"

#include <memory>

// A colour from 8-bit channels.
inline Color WidgetRgb(unsigned red, unsigned green, unsigned blue) {
    return Color(static_cast<unsigned long>(red | green << 8 | blue << 16));
}

// Counts the calls of the links made from it.
class WidgetCallCounter : public LinkHdl {
public:
    long OnCall(void*) {
        ++calls;
        return 0;
    }
    Link MakeLink() { return Link(this, static_cast<Link::Function>(&WidgetCallCounter::OnCall)); }
    int calls = 0;
};

class DisplayWidgetTest : public HostWindowTest {
protected:
    DisplayWidgetTest() : HostWindowTest(Size(420, 320), true) {}
    // The colour of a pixel of the window's backing image.
    static Color PixelOf(Window& window, int x, int y) {
        return Color(static_cast<unsigned long>(Pixel(window, x, y)));
    }
    // Places the window, shows it and lets it paint.
    template <typename T>
    std::unique_ptr<T> Place(std::unique_ptr<T> window, int x, int y, int w, int h) {
        window->SetPosSizePixel(Point(x, y), Size(w, h));
        window->Show();
        Pump();
        return window;
    }
};
