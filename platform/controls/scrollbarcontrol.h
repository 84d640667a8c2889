#pragma once
// The scroll-bar control ("ScrollBar"): two arrows, a track and a thumb between a minimum and
// a maximum. Clicks on the arrows and the track report line and page steps (repeated while
// the button is held), a thumb drag reports tracking positions and the final position, and
// every action ends with SB_ENDSCROLL: all as WM_HSCROLL or WM_VSCROLL to the parent with the
// code in the low word, the position in the high word and the bar as lParam. The bar asks
// for its background brush with a reflected colour request (controlwnd.h).
#include "platform/controls/controlwnd.h"

namespace plat {

// The class name of the scroll-bar control.
inline constexpr const char* SCROLLBAR_CLASS = "ScrollBar";

// Scroll-bar styles: a vertical bar; a bar of the system's thickness at the top (horizontal)
// or the left (vertical) of the creation rectangle.
constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;
constexpr DWORD SBS_TOPALIGN = 0x0002;
constexpr DWORD SBS_LEFTALIGN = 0x0002;

// The system's thickness of scroll bars in pixels.
constexpr int ScrollBarThickness = 17;

// Scroll-bar requests.
constexpr UINT SBM_SETPOS = 0x00E0;
constexpr UINT SBM_GETPOS = 0x00E1;
constexpr UINT SBM_SETRANGE = 0x00E2;
constexpr UINT SBM_GETRANGE = 0x00E3;
constexpr UINT SBM_SETRANGEREDRAW = 0x00E6;

// Registers the scroll-bar class; repeated calls do nothing.
void RegisterScrollBarClass();

// The class library's scroll-bar object.
class CScrollBar : public CControlWnd {
public:
    // Creates the bar; false on failure.
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // The thumb position.
    int GetScrollPos() const;
    // Sets the thumb position (clamped), redrawing when asked; the previous position.
    int SetScrollPos(int position, bool redraw);
    // Sets the range, redrawing when asked.
    void SetScrollRange(int minimum, int maximum, bool redraw);
    // The range.
    void GetScrollRange(int* minimum, int* maximum) const;
};

} // namespace plat
