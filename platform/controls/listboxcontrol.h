#pragma once
// The platform's list box (class "ListBox"): a column of text lines of which one may be
// selected. A click selects the line under the pointer, the arrow, Home and End keys move the
// selection, and a double-click reports the line; with LBS_NOTIFY the parent hears
// LBN_SELCHANGE and LBN_DBLCLK through WM_COMMAND. Lines that do not fit scroll with the
// selection or LB_SETTOPINDEX.
#include "platform/window/window.h"

#include <string>

namespace plat {

// The class name of the list box.
inline constexpr const char* WC_LISTBOX = "ListBox";

// List box styles. An owner-drawn list (LBS_OWNERDRAWFIXED, lines of one height) asks for
// each visible line with WM_DRAWITEM (control type ODT_LISTBOX, itemID the line), reflected
// to the list box first as OCM_DRAWITEM; the parent sees it when the reflection answers 0.
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD LBS_HASSTRINGS = 0x0040;
// Tab characters in the lines move the text after them to the next tab stop.
constexpr DWORD LBS_USETABSTOPS = 0x0080;
constexpr UINT ODT_LISTBOX = 2;

// List box messages. LB_GETTEXT copies the line with its terminating zero into the buffer of
// lParam, which must hold LB_GETTEXTLEN + 1 characters.
constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_INSERTSTRING = 0x0181;
constexpr UINT LB_DELETESTRING = 0x0182;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_GETTOPINDEX = 0x018E;
constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
constexpr UINT LB_SETTOPINDEX = 0x0197;
constexpr UINT LB_GETITEMDATA = 0x0199;
constexpr UINT LB_SETITEMDATA = 0x019A;
constexpr UINT LB_SETITEMHEIGHT = 0x01A0;
constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
// The answer for a bad index or no selection.
constexpr LRESULT LB_ERR = -1;
// Notification codes (high word of WM_COMMAND's wParam).
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;

// Registers the list box class (once; later calls do nothing).
void RegisterListBoxClass();

// The class library's list box: a window of the list box class.
class CListBox : public CWnd {
public:
    // Creates the list box window; false when it could not be made.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Appends a line; its index.
    int AddString(const std::string& text);
    // The number of lines.
    int GetCount() const;
    // The selected line; LB_ERR when none.
    int GetCurSel() const;
    // Selects a line (-1: none); LB_ERR for a bad index.
    int SetCurSel(int index);
    // The text of a line; empty for a bad index.
    std::string GetText(int index) const;
    // Removes every line.
    void ResetContent();
};

} // namespace plat
