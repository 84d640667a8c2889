#pragma once
// The system's colours of user-interface elements.
#include <cstdint>

namespace plat {

// A colour as 0x00BBGGRR.
using COLORREF = std::uint32_t;

// Indices of GetSysColor, with the values callers know.
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;

// The colour of a user-interface element: the desktop's where its theme sets a palette (light
// or dark, see desktoptheme.h), else the light palette the program was designed for (white
// windows, light grey faces, blue highlight, grey disabled texts, pale yellow tips); black for
// other indices.
COLORREF GetSysColor(int index);

// The desktop's colour of the element where its theme sets a palette, else the program's own
// colour: for the surfaces and texts the program draws in its own classic shades (a grey of
// 192 behind panes, black texts), which keep them exactly without a desktop palette and take
// the desktop's light or dark look with one.
COLORREF SysColorOr(int index, COLORREF own);

// The colour of the red, green and blue parts (each 0 to 255).
constexpr COLORREF RGB(int red, int green, int blue) {
    return static_cast<COLORREF>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}
// The red, green and blue bytes of a colour.
constexpr std::uint8_t GetRValue(COLORREF color) {
    return color & 0xFF;
}
constexpr std::uint8_t GetGValue(COLORREF color) {
    return (color >> 8) & 0xFF;
}
constexpr std::uint8_t GetBValue(COLORREF color) {
    return (color >> 16) & 0xFF;
}

} // namespace plat
