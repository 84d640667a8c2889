#pragma once
// The platform's rich-text edit control (class "RichEdit20A"): text whose characters carry a
// face, size, colour, bold, italic and underline, read and written as plain text or as the
// RTF the program produces (fonts and colours tables, \f \fs \cf \b \i \ul \plain \par \line
// \tab \'hh \uN and escaped braces; other control words and destinations are skipped). Text
// changes reach the parent as EN_CHANGE only when the event mask holds ENM_CHANGE, selection
// changes as WM_NOTIFY with EN_SELCHANGE only when it holds ENM_SELCHANGE. Bold, italic,
// underline and colour of the selection are read and set with EM_GETCHARFORMAT and
// EM_SETCHARFORMAT; set on an empty selection, they apply to what is typed there next.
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
constexpr UINT EM_GETCHARFORMAT = WM_USER + 58;
constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
constexpr UINT EM_GETSELTEXT = WM_USER + 62;
constexpr UINT EM_SETBKGNDCOLOR = WM_USER + 67;
constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
constexpr UINT EM_SETEVENTMASK = WM_USER + 69;
constexpr UINT EM_STREAMIN = WM_USER + 73;
constexpr UINT EM_STREAMOUT = WM_USER + 74;
constexpr UINT EM_SETOPTIONS = WM_USER + 77;
constexpr UINT EM_GETOPTIONS = WM_USER + 78;
// Event mask bits of text and selection changes.
constexpr DWORD ENM_CHANGE = 0x00000001;
constexpr DWORD ENM_SELCHANGE = 0x00080000;
// The notification code of a selection change (WM_NOTIFY with a SELCHANGE block).
constexpr UINT EN_SELCHANGE = 0x0702;
// EM_GETCHARFORMAT and EM_SETCHARFORMAT work on the selection with this wParam.
constexpr WPARAM SCF_SELECTION = 0x0001;
// The parts of a character format (dwMask) and their effects (dwEffects): bold, italic,
// underline, and the colour, automatic (black) with CFE_AUTOCOLOR, else crTextColor.
constexpr DWORD CFM_BOLD = 0x00000001;
constexpr DWORD CFM_ITALIC = 0x00000002;
constexpr DWORD CFM_UNDERLINE = 0x00000004;
constexpr DWORD CFM_COLOR = 0x40000000;
constexpr DWORD CFE_BOLD = CFM_BOLD;
constexpr DWORD CFE_ITALIC = CFM_ITALIC;
constexpr DWORD CFE_UNDERLINE = CFM_UNDERLINE;
constexpr DWORD CFE_AUTOCOLOR = CFM_COLOR;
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

// A character format. Set: the parts in dwMask change. Read: dwMask holds the parts that are
// the same over the whole selection (for an empty one, those of the next typed character).
struct CHARFORMAT {
    DWORD dwMask = 0;
    DWORD dwEffects = 0;
    COLORREF crTextColor = 0;
};

// The block of EN_SELCHANGE: the new selection.
struct SELCHANGE {
    NMHDR nmhdr;
    CHARRANGE chrg;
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
    // The selection's character format; sets the parts in the format's mask on the selection.
    void GetSelectionCharFormat(CHARFORMAT& format) const;
    BOOL SetSelectionCharFormat(const CHARFORMAT& format);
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
