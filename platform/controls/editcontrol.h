#pragma once
// The platform's edit control (class "Edit"): single-line or multi-line text that the user
// types, selects, cuts, copies and pastes. The text is the window text ("\r\n" between the
// lines of a multi-line edit). Every change of the text, typed or set with WM_SETTEXT, is
// reported to the parent as EN_CHANGE through WM_COMMAND. Before it paints, the edit asks
// its parent for its colours with WM_CTLCOLOREDIT (WM_CTLCOLORSTATIC when read-only).
#include "platform/window/window.h"

#include <string>

namespace plat {

// The class name of the edit control.
inline constexpr const char* WC_EDIT = "Edit";

// Edit styles.
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
// Shows every character as '*' and refuses to copy or cut the text.
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD ES_NUMBER = 0x2000;

// Edit messages.
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_LINESCROLL = 0x00B6;
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_GETLINECOUNT = 0x00BA;
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_SETTABSTOPS = 0x00CB;
constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;
constexpr UINT EM_SETCUEBANNER = 0x1501;
constexpr UINT EM_GETCUEBANNER = 0x1502;
// Clipboard messages of edits.
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;
// Notification code of a text change.
constexpr UINT EN_CHANGE = 0x0300;

// Virtual keys the edit handles.
constexpr WPARAM VK_DELETE = 0x2E;

// Registers the edit class (once; later calls do nothing).
void RegisterEditClass();
// The edit class's window procedure, for controls that are edits underneath.
LRESULT EditWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The class library's edit: a window of the edit class.
class CEdit : public CWnd {
public:
    // Creates the edit window; false when it could not be made.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Selects from start to end (character positions; end -1: to the end of the text).
    void SetSel(int start, int end, BOOL noScroll = 0);
    // The selection's start and end.
    void GetSel(int& start, int& end) const;
    // Scrolls the caret into view.
    void ScrollCaret();
    // Limits the text to the number of characters (0: the largest limit).
    void SetLimitText(UINT limit);
    // The number of lines.
    int GetLineCount() const;
    // The first line shown.
    int GetFirstVisibleLine() const;
    // Tab stops of a multi-line edit, in dialog units.
    BOOL SetTabStops(int count, const int* stops);
    // The text shown while the edit is empty (16-bit text).
    BOOL SetCueBanner(const std::u16string& text);
};

} // namespace plat
