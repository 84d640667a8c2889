#pragma once
// The track-bar control ("msctls_trackbar32", the slider): a thumb on a channel between a
// minimum and a maximum, with optional tick marks. Keys and the mouse move the thumb and
// report each step to the parent as WM_HSCROLL (horizontal) or WM_VSCROLL (vertical) with the
// code in the low word, the position in the high word and the bar as lParam. Painting raises
// a reflected custom-draw notification with the items ticks, thumb and channel.
#include "platform/controls/controlwnd.h"

namespace plat {

// The class name of the track-bar control.
inline constexpr const char* TRACKBAR_CLASS = "msctls_trackbar32";

// Track-bar styles.
constexpr DWORD TBS_AUTOTICKS = 0x0001;
constexpr DWORD TBS_VERT = 0x0002;
constexpr DWORD TBS_BOTH = 0x0008;
constexpr DWORD TBS_NOTICKS = 0x0010;

// Track-bar requests.
constexpr UINT TBM_GETPOS = WM_USER;
constexpr UINT TBM_GETRANGEMIN = WM_USER + 1;
constexpr UINT TBM_GETRANGEMAX = WM_USER + 2;
constexpr UINT TBM_SETPOS = WM_USER + 5;
constexpr UINT TBM_SETRANGE = WM_USER + 6;
constexpr UINT TBM_SETRANGEMIN = WM_USER + 7;
constexpr UINT TBM_SETRANGEMAX = WM_USER + 8;
constexpr UINT TBM_SETTICFREQ = WM_USER + 20;
constexpr UINT TBM_SETPAGESIZE = WM_USER + 21;
constexpr UINT TBM_SETLINESIZE = WM_USER + 23;
constexpr UINT TBM_GETTHUMBRECT = WM_USER + 25;
constexpr UINT TBM_GETCHANNELRECT = WM_USER + 26;

// Codes of the track bar's scroll messages.
constexpr int TB_LINEUP = 0;
constexpr int TB_LINEDOWN = 1;
constexpr int TB_PAGEUP = 2;
constexpr int TB_PAGEDOWN = 3;
constexpr int TB_THUMBPOSITION = 4;
constexpr int TB_THUMBTRACK = 5;
constexpr int TB_TOP = 6;
constexpr int TB_BOTTOM = 7;
constexpr int TB_ENDTRACK = 8;

// Items of the track bar's custom drawing (dwItemSpec).
constexpr std::uintptr_t TBCD_TICS = 1;
constexpr std::uintptr_t TBCD_THUMB = 2;
constexpr std::uintptr_t TBCD_CHANNEL = 3;

// Registers the track-bar class; repeated calls do nothing.
void RegisterTrackBarClass();

// The class library's track-bar object.
class CSliderCtrl : public CControlWnd {
public:
    // Creates the bar; false on failure.
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // The position, minimum and maximum.
    int GetPos() const;
    int GetRangeMin() const;
    int GetRangeMax() const;
    // Sets the position (clamped to the range) and redraws.
    void SetPos(int position);
    // Sets the range; redraws when asked.
    void SetRange(int minimum, int maximum, bool redraw);
    // Sets the distance of the automatic ticks.
    void SetTicFreq(int frequency);
    // The thumb's and the channel's rectangles (the channel of a vertical bar as if it were
    // horizontal: left and right are the top and bottom of the track).
    void GetThumbRect(RECT* rect) const;
    void GetChannelRect(RECT* rect) const;
};

} // namespace plat
