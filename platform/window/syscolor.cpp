/*
 * Looks up element colours by asking DesktopSysColor anew on each call; the two functions differ
 * only in what they fall back to, a fixed light palette or the caller's colour.
 */
#include "platform/window/syscolor.h"

#include "platform/window/desktoptheme.h"

#include <optional>

namespace plat {

namespace {

constexpr COLORREF Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    // Red takes the lowest byte: Rgb(51, 153, 255) gives 0x00FF9933.
    return COLORREF{red} | (COLORREF{green} << 8) | (COLORREF{blue} << 16);
}

} // namespace

COLORREF GetSysColor(int index) {
    // The optional decides, not the value, so a desktop colour of black (0) still counts.
    if (const std::optional<COLORREF> desktop = DesktopSysColor(index))
        return *desktop;
    switch (index) {
    case COLOR_SCROLLBAR:
        return Rgb(200, 200, 200);
    case COLOR_MENU:
    case COLOR_BTNFACE:
        return Rgb(240, 240, 240);
    case COLOR_WINDOW:
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_BTNHIGHLIGHT:
        return Rgb(255, 255, 255);
    case COLOR_HIGHLIGHT:
        return Rgb(51, 153, 255);
    case COLOR_BTNSHADOW:
        return Rgb(160, 160, 160);
    case COLOR_GRAYTEXT:
        return Rgb(109, 109, 109);
    case COLOR_INFOBK:
        return Rgb(255, 255, 225);
    default: // menu, window, button and tip texts
        return Rgb(0, 0, 0);
    }
}

COLORREF SysColorOr(int index, COLORREF own) {
    return DesktopSysColor(index).value_or(own);
}

} // namespace plat
