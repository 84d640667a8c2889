#pragma once
// The platform's tab control (class "SysTabControl32"): a strip of tabs along the top of a
// display area, one of them selected. A click on a tab or the Left and Right keys select
// another: the parent is asked first with TCN_SELCHANGING (a non-zero answer keeps the
// current tab) and told afterwards with TCN_SELCHANGE, both through WM_NOTIFY.
#include "platform/window/window.h"

#include <string>

namespace plat {

// The class name of the tab control.
inline constexpr const char* WC_TABCONTROL = "SysTabControl32";

// Tab control messages.
constexpr UINT TCM_FIRST = 0x1300;
constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
constexpr UINT TCM_GETITEM = TCM_FIRST + 5;
constexpr UINT TCM_SETITEM = TCM_FIRST + 6;
constexpr UINT TCM_INSERTITEM = TCM_FIRST + 7;
constexpr UINT TCM_DELETEITEM = TCM_FIRST + 8;
constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
constexpr UINT TCM_GETITEMRECT = TCM_FIRST + 10;
constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;
constexpr UINT TCM_ADJUSTRECT = TCM_FIRST + 40;
// The focus tab; without button tabs it is the selected tab, and setting it selects as the
// user does (with the notifications).
constexpr UINT TCM_GETCURFOCUS = TCM_FIRST + 47;
constexpr UINT TCM_SETCURFOCUS = TCM_FIRST + 48;
// Style: the control draws each tab's face and edge, and its owner the inside through
// WM_DRAWITEM (control type ODT_TAB, itemID the tab), reflected to the control first as
// OCM_DRAWITEM; the parent sees it when the reflection answers 0.
constexpr DWORD TCS_OWNERDRAWFIXED = 0x2000;
constexpr UINT ODT_TAB = 101;
// Notification codes.
constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);
constexpr UINT TCN_SELCHANGING = static_cast<UINT>(-552);
// Which fields of a TCITEM are used.
constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_PARAM = 0x0008;

// One tab: with TCM_GETITEM the text is copied into pszText, at most cchTextMax characters
// with the terminating zero.
struct TCITEM {
    UINT mask = 0;
    char* pszText = nullptr;
    int cchTextMax = 0;
    LPARAM lParam = 0;
};

// Registers the tab control class (once; later calls do nothing).
void RegisterTabControlClass();

// The class library's tab control: a window of the tab control class. Its background is
// erased through WM_ERASEBKGND (the system button face by default), so a subclass may paint
// it.
class CTabCtrl : public CWnd {
public:
    // Creates the tab control window; false when it could not be made.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Inserts a tab with its text before `index` (at the end when beyond); its index.
    int InsertItem(int index, const std::string& text);
    // The number of tabs.
    int GetItemCount() const;
    // The selected tab; -1 when none.
    int GetCurSel() const;
    // Selects a tab without notifying; the tab selected before, -1 for a bad index.
    int SetCurSel(int index);
    // The rectangle of a tab in client coordinates; false for a bad index.
    BOOL GetItemRect(int index, RECT* rect) const;
    // Turns a window rectangle into its display area (larger false) or back (larger true).
    void AdjustRect(BOOL larger, RECT* rect) const;
};

} // namespace plat
