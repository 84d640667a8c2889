#pragma once
// The rebar control ("ReBarWindow32"): bands side by side in rows, each holding a child
// window (a tool bar) behind a gripper. The bar takes the width of its parent and the height
// of its rows. Painting raises a reflected custom-draw notification.
#include "platform/controls/controlwnd.h"

#include <string>

namespace plat {

// The class name of the rebar control.
inline constexpr const char* REBARCLASSNAME = "ReBarWindow32";

// Band styles.
constexpr UINT RBBS_BREAK = 0x0001;
constexpr UINT RBBS_FIXEDSIZE = 0x0002;
constexpr UINT RBBS_CHILDEDGE = 0x0004;
constexpr UINT RBBS_HIDDEN = 0x0008;
constexpr UINT RBBS_GRIPPERALWAYS = 0x0080;
constexpr UINT RBBS_NOGRIPPER = 0x0100;
// Which fields of a band description count.
constexpr UINT RBBIM_STYLE = 0x0001;
constexpr UINT RBBIM_TEXT = 0x0004;
constexpr UINT RBBIM_CHILD = 0x0010;
constexpr UINT RBBIM_CHILDSIZE = 0x0020;
constexpr UINT RBBIM_SIZE = 0x0040;
constexpr UINT RBBIM_BACKGROUND = 0x0080;
constexpr UINT RBBIM_ID = 0x0100;

// Rebar requests.
constexpr UINT RB_INSERTBANDA = WM_USER + 1;
constexpr UINT RB_DELETEBAND = WM_USER + 2;
constexpr UINT RB_SETBANDINFOA = WM_USER + 6; // wParam band, lParam info: whether it exists
constexpr UINT RB_GETBANDCOUNT = WM_USER + 12;
constexpr UINT RB_GETBARHEIGHT = WM_USER + 27;
constexpr UINT RB_GETBANDINFOA = WM_USER + 29;
constexpr UINT RB_SHOWBAND = WM_USER + 35; // wParam band, lParam show: whether it exists

// One band: its style, text, child window with minimum child size, width, background and id.
struct REBARBANDINFOA {
    UINT cbSize = sizeof(REBARBANDINFOA);
    UINT fMask = 0;
    UINT fStyle = 0;
    COLORREF clrFore = 0;
    COLORREF clrBack = 0;
    char* lpText = nullptr;
    UINT cch = 0;
    int iImage = 0;
    HWND hwndChild = nullptr;
    UINT cxMinChild = 0;
    UINT cyMinChild = 0;
    UINT cx = 0;
    HBITMAP hbmBack = nullptr;
    UINT wID = 0;
};

// Registers the rebar class; repeated calls do nothing.
void RegisterReBarClass();

// The class library's rebar object.
class CReBar : public CControlWnd {
public:
    // Creates the bar over the parent with the rebar styles and window style; false on failure.
    bool Create(CWnd* parent, DWORD controlStyle, DWORD style, UINT id);
    // Adds the window as a new band at the end with the text, background and band style.
    bool AddBar(CWnd* bar, const char* text, HBITMAP background, DWORD bandStyle);
    // The number of bands.
    int GetBandCount() const;
    // The description of the band at the index; false outside.
    bool GetBandInfo(int index, REBARBANDINFOA* info) const;
};

} // namespace plat
