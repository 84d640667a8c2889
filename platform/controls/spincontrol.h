#pragma once
// The platform's up-down control (class "msctls_updown32"): two arrow buttons that move a
// number within a range. With UDS_AUTOBUDDY it takes the window made just before it as its
// buddy, with UDS_ALIGNRIGHT it sits at the buddy's right edge, and with UDS_SETBUDDYINT it
// keeps the buddy's text equal to the position. A held arrow repeats; the parent hears each
// step as WM_VSCROLL with SB_THUMBPOSITION and the position.
#include "platform/window/window.h"

namespace plat {

// The class name of the up-down control.
inline constexpr const char* UPDOWN_CLASS = "msctls_updown32";

// Up-down styles.
constexpr DWORD UDS_SETBUDDYINT = 0x02;
constexpr DWORD UDS_ALIGNRIGHT = 0x04;
constexpr DWORD UDS_AUTOBUDDY = 0x10;
constexpr DWORD UDS_ARROWKEYS = 0x20;
constexpr DWORD UDS_NOTHOUSANDS = 0x80;

// Up-down messages.
constexpr UINT UDM_SETBUDDY = WM_USER + 105;
constexpr UINT UDM_GETBUDDY = WM_USER + 106;
constexpr UINT UDM_SETRANGE32 = WM_USER + 111;
constexpr UINT UDM_GETRANGE32 = WM_USER + 112;
constexpr UINT UDM_SETPOS32 = WM_USER + 113;
constexpr UINT UDM_GETPOS32 = WM_USER + 114;

// Registers the up-down class (once; later calls do nothing).
void RegisterSpinClass();

// The class library's up-down control.
class CSpinButtonCtrl : public CWnd {
public:
    // Creates the up-down window; false when it could not be made.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Sets the 32-bit range.
    void SetRange32(int lower, int upper);
    // The 32-bit range.
    void GetRange32(int& lower, int& upper) const;
    // Sets the position (kept within the range); the one before.
    int SetPos32(int position);
    // The position.
    int GetPos32() const;
    // The buddy window; null when none.
    HWND GetBuddy() const;
};

} // namespace plat
