#pragma once
// ColourWindow: a window of the test's own on the display, filled with one colour and a block of
// another in its middle, at a place and depth the test chooses: the screen's 24-bit visual or a
// 32-bit visual with an alpha channel (as compositing programs and Qt's translucent windows
// use), managed by the window manager and kept above the other windows, or a pop-up the manager
// leaves alone (as menus are). The picture is the window's background, which the X server
// itself paints wherever the window shows. It stands on the screen while the object lives.
#include "desktop/harness/screenimage.h"

#include <cstdint>
#include <memory>

namespace desktop {

class ColourWindow {
public:
    enum class Depth { kScreen, kAlpha32 };
    enum class Kind { kManagedAbove, kPopup };

    // Maps the window at the place; the fill and the block as 0xAARRGGBB (the alpha byte counts
    // only at 32 bits). Id() is 0 when the display or the visual was not there.
    ColourWindow(Depth depth, Kind kind, const Rect& place, std::uint32_t fill,
                 std::uint32_t block);
    ~ColourWindow();
    ColourWindow(const ColourWindow&) = delete;
    ColourWindow& operator=(const ColourWindow&) = delete;

    unsigned long Id() const { return window_; }

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
    unsigned long window_ = 0;
};

} // namespace desktop
