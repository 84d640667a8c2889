#pragma once
// The status bar control ("msctls_statusbar32"): a strip along the bottom of its parent,
// divided into panes by their right edges (-1: to the right edge of the bar). Each pane shows
// a text in a sunken box, or is drawn by the parent (owner-drawn panes), or holds a child
// window placed over it. In simple mode the bar shows one pane with its own text across the
// whole width. With SBARS_SIZEGRIP a grip in the bottom-right corner resizes the top-level
// window it belongs to. The bar aligns itself to its parent's bottom whenever it is sized,
// unless CCS_NOPARENTALIGN is given.
#include "platform/controls/controlwnd.h"

#include <string>

namespace plat {

// The class name of the status bar control.
inline constexpr const char* STATUSCLASSNAME = "msctls_statusbar32";

// Status bar styles.
constexpr DWORD SBARS_SIZEGRIP = 0x0100;

// Drawing types of a pane's text (high byte of SB_SETTEXT's wParam).
constexpr UINT SBT_OWNERDRAW = 0x1000;
constexpr UINT SBT_NOBORDERS = 0x0100;
constexpr UINT SBT_POPOUT = 0x0200;
// The pane number of the simple-mode text.
constexpr UINT SB_SIMPLEID = 0x00FF;
// Most panes of one bar.
constexpr int SB_MAXPARTS = 256;

// The background-colour request every common control answers; the default colour.
constexpr UINT CCM_SETBKCOLOR = 0x2001;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

// Status bar requests.
constexpr UINT SB_SETTEXTA = WM_USER + 1;       // wParam pane | type, lParam text: whether set
constexpr UINT SB_GETTEXTA = WM_USER + 2;       // wParam pane, lParam buffer: length | type << 16
constexpr UINT SB_GETTEXTLENGTHA = WM_USER + 3; // wParam pane: length | type << 16
constexpr UINT SB_SETPARTS = WM_USER + 4;       // wParam count, lParam right edges: whether set
constexpr UINT SB_GETPARTS = WM_USER + 6;       // wParam room, lParam edges or null: count
constexpr UINT SB_GETBORDERS = WM_USER + 7;     // lParam int[3]: horizontal, vertical, gap
constexpr UINT SB_SETMINHEIGHT = WM_USER + 8;   // wParam least height of the panes
constexpr UINT SB_SIMPLE = WM_USER + 9;         // wParam on: simple mode
constexpr UINT SB_GETRECT = WM_USER + 10;       // wParam pane, lParam RECT*: whether it exists
constexpr UINT SB_ISSIMPLE = WM_USER + 14;      // whether the bar is in simple mode
constexpr UINT SB_SETBKCOLOR = CCM_SETBKCOLOR;  // lParam colour: the previous one
// The layer's own request: wParam pane, lParam child window (null: none). The child is placed
// over the pane and follows it whenever the panes or the bar change.
constexpr UINT SB_SETPANEWINDOW = WM_USER + 0x40;

// What an owner-drawn pane's parent receives (WM_DRAWITEM): CtlType ODT_STATUSBAR, itemID the
// pane, rcItem the pane's inside, itemData the value given to SB_SETTEXT.
constexpr UINT ODT_STATUSBAR = 0;

// Registers the status bar class; repeated calls do nothing.
void RegisterStatusBarClass();

// The class library's status bar object.
class CStatusBarCtrl : public CControlWnd {
public:
    // Creates the bar over the parent; the rectangle is ignored unless CCS_NOPARENTALIGN is
    // given. False on failure.
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Sets the panes by their right edges (-1: to the right edge); false for more than 256 or
    // a null list.
    bool SetParts(int count, const int* rightEdges);
    // The number of panes; fills up to `room` right edges when given.
    int GetParts(int room, int* rightEdges) const;
    // Sets the text and drawing type of a pane (SB_SIMPLEID: the simple-mode text). For an
    // owner-drawn pane the text pointer is only handed back to the owner as its item data.
    bool SetText(const char* text, int pane, UINT type);
    // The text of a pane; the drawing type when asked. Empty for an owner-drawn pane.
    std::string GetText(int pane, UINT* type = nullptr) const;
    // The pane's inside in the bar's client coordinates; false for a pane that does not exist.
    bool GetRect(int pane, RECT* rect) const;
    // Switches simple mode.
    void SetSimple(bool simple);
    bool IsSimple() const;
    // Sets the least height of the bar's panes.
    void SetMinHeight(int height);
    // Sets the background colour (CLR_DEFAULT: the button face); the previous one.
    COLORREF SetBkColor(COLORREF color);
    // Places the child window over the pane (null: frees the pane).
    void SetPaneWindow(int pane, HWND child);
};

} // namespace plat
