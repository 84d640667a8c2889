#pragma once
// The platform's rich-text edit control (class "RichEdit20A"): text whose characters carry a
// face, size, colour, bold, italic and underline, read and written as plain text or as the
// RTF the program produces (fonts and colours tables, \f \fs \cf \b \i \ul \plain \par \line
// \tab \'hh \uN and escaped braces; other control words and destinations are skipped). Text
// changes reach the parent as EN_CHANGE only when the event mask holds ENM_CHANGE.
#include "platform/controls/editcontrol.h"
#include "platform/window/window.h"

#include <string>

namespace plat {

// The class name of the rich edit control.
inline constexpr const char* RICHEDIT_CLASS = "RichEdit20A";

// Rich edit messages.
constexpr UINT EM_CANPASTE = WM_USER + 50;
constexpr UINT EM_EXGETSEL = WM_USER + 52;
constexpr UINT EM_EXSETSEL = WM_USER + 55;
constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
constexpr UINT EM_GETSELTEXT = WM_USER + 62;
constexpr UINT EM_SETBKGNDCOLOR = WM_USER + 67;
constexpr UINT EM_SETEVENTMASK = WM_USER + 69;
constexpr UINT EM_STREAMIN = WM_USER + 73;
constexpr UINT EM_STREAMOUT = WM_USER + 74;
constexpr UINT EM_SETOPTIONS = WM_USER + 77;
constexpr UINT EM_GETOPTIONS = WM_USER + 78;
// Event mask bit of text changes.
constexpr DWORD ENM_CHANGE = 0x00000001;
// Operations and options of EM_SETOPTIONS.
constexpr WPARAM ECOOP_SET = 1;
constexpr WPARAM ECOOP_OR = 2;
constexpr WPARAM ECOOP_AND = 3;
constexpr WPARAM ECOOP_XOR = 4;
constexpr DWORD ECO_AUTOVSCROLL = 0x00000040;
constexpr DWORD ECO_NOHIDESEL = 0x00000100;
constexpr DWORD ECO_READONLY = 0x00000800;
constexpr DWORD ECO_SAVESEL = 0x00008000;
// Stream formats of EM_STREAMIN and EM_STREAMOUT; SFF_SELECTION works on the selection only.
constexpr WPARAM SF_TEXT = 0x0001;
constexpr WPARAM SF_RTF = 0x0002;
constexpr WPARAM SFF_SELECTION = 0x8000;

// A character range (EM_EXGETSEL, EM_EXSETSEL); cpMax -1 means to the end.
struct CHARRANGE {
    LONG cpMin = 0;
    LONG cpMax = 0;
};

// Moves bytes between the caller and the control: stream in fills `buffer` with up to `size`
// bytes and tells how many in `done` (0 ends the stream); stream out takes `size` bytes.
// A non-zero answer stops the stream and becomes dwError.
using EDITSTREAMCALLBACK = DWORD (*)(UINT_PTR cookie, BYTE* buffer, LONG size, LONG* done);
// The caller's stream block of EM_STREAMIN and EM_STREAMOUT.
struct EDITSTREAM {
    UINT_PTR dwCookie = 0;
    DWORD dwError = 0;
    EDITSTREAMCALLBACK pfnCallback = nullptr;
};

// Registers the rich edit class (once; later calls do nothing).
void RegisterRichEditClass();

// The class library's rich edit control.
class CRichEditCtrl : public CWnd {
public:
    // Creates the rich edit window; false when it could not be made.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Streams text in (SF_TEXT or SF_RTF); the number of characters read.
    long StreamIn(int format, EDITSTREAM& stream);
    // Streams the text out (SF_TEXT or SF_RTF); the number of characters written.
    long StreamOut(int format, EDITSTREAM& stream);
    // Sets the options by the operation (ECOOP_); the options after.
    DWORD SetOptions(WORD operation, DWORD options);
    // Sets the background colour.
    COLORREF SetBackgroundColor(BOOL useSystemColor, COLORREF color);
    // Whether the clipboard holds data of the format (0: any) that the control can paste.
    BOOL CanPaste(UINT format = 0) const;
    // The selection.
    void GetSel(long& start, long& end) const;
    // Selects from start to end (-1: to the end).
    void SetSel(long start, long end);
    // The selected text.
    std::string GetSelText() const;
    // The number of lines.
    int GetLineCount() const;
    // Scrolls by lines.
    BOOL LineScroll(int lines, int characters = 0);
    // The first line shown.
    int GetFirstVisibleLine() const;
    // Clipboard operations on the selection.
    void Copy();
    void Cut();
    void Paste();
};

} // namespace plat
