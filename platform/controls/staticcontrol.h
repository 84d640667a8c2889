#pragma once
// The platform's static control (class "Static"): one line of text at the left (or centred,
// or at the right), vertically centred, with "&" marking the letter to underline (see
// mnemonictext.h), or an etched horizontal line, over the background the
// parent answers to WM_CTLCOLORSTATIC; owner-drawn statics (SS_OWNERDRAW) ask their parent with
// WM_DRAWITEM instead. Also the layer's multi-line text drawing with word breaks and expanded tabs.
#include "platform/window/gdi.h"
#include "platform/window/window.h"

namespace plat {

// The class name of the static control.
inline constexpr const char* WC_STATIC = "Static";

// Static styles.
constexpr DWORD SS_LEFT = 0x0;
constexpr DWORD SS_CENTER = 0x1;
constexpr DWORD SS_RIGHT = 0x2;
constexpr DWORD SS_OWNERDRAW = 0xD;
constexpr DWORD SS_ETCHEDHORZ = 0x10;
// Shows "&" as it is instead of marking the next letter.
constexpr DWORD SS_NOPREFIX = 0x80;
constexpr DWORD SS_TYPEMASK = 0x1F;

// Registers the static class (once; later calls do nothing).
void RegisterStaticClass();

// The class library's static control: a window of the static class.
class CStatic : public CWnd {
public:
    // Creates the static window; false when it could not be made.
    BOOL Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
};

// Formats of DrawTextEx besides those of commoncontrols.h: break lines between words that
// do not fit the rectangle's width, and expand tab characters to every eighth average
// character width.
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_EXPANDTABS = 0x0040;
// Draws Windows-1252 text into the rectangle, line by line from its top: lines end at "\n"
// ("\r\n" counts as one), at word boundaries with DT_WORDBREAK (a word longer than the line
// is cut), and tabs expand with DT_EXPANDTABS. Lines below the rectangle are still drawn
// (clipped by the context). A length below 0 means up to the terminating zero. Answers the
// height of the drawn text.
int DrawTextEx(HDC dc, const char* text, int length, RECT* rect, UINT format);

} // namespace plat
