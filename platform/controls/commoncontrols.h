#pragma once
// What the layer's common controls (list view, header, tree view, ...) share beyond
// window.h: the notification codes they send with WM_NOTIFY, further custom-draw stages, row
// measuring, scroll requests, keys, image-list drawing and single-line text drawing. Numbers are
// the documented ones callers rely on.
#include "platform/window/gdi.h"
#include "platform/window/imagelist.h"
#include "platform/window/window.h"

#include <string_view>

namespace plat {

// Messages of every window that the common controls use.
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_CAPTURECHANGED = 0x0215;

// Notification codes shared by the controls.
constexpr UINT NM_CLICK = static_cast<UINT>(-2);
constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
constexpr UINT NM_RETURN = static_cast<UINT>(-4);
constexpr UINT NM_RCLICK = static_cast<UINT>(-5);
constexpr UINT NM_SETFOCUS = static_cast<UINT>(-7);
constexpr UINT NM_KILLFOCUS = static_cast<UINT>(-8);

// Custom-draw stages and answers beyond those of window.h.
constexpr DWORD CDDS_SUBITEM = 0x00020000;
constexpr DWORD CDDS_ITEMPREPAINT = 0x00010001;
constexpr DWORD CDDS_ITEMPOSTPAINT = 0x00010002;
constexpr LRESULT CDRF_NOTIFYPOSTPAINT = 0x10;
constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x20;

// Owner-draw control types of the list view and the header (WM_DRAWITEM).
constexpr UINT ODT_HEADER = 100;
constexpr UINT ODT_LISTVIEW = 102;

// Measuring an owner-drawn item (lParam of WM_MEASUREITEM); the receiver fills itemHeight.
constexpr UINT WM_MEASUREITEM = 0x002C;
struct MEASUREITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    std::uintptr_t itemData = 0;
};

// A window's new place and size (lParam of WM_WINDOWPOSCHANGED).
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
struct WINDOWPOS {
    HWND hwnd = nullptr;
    HWND hwndInsertAfter = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};

// Scroll requests of WM_HSCROLL and WM_VSCROLL (low word; the high word carries the position).
constexpr int SB_LINEUP = 0;
constexpr int SB_LINELEFT = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_LINERIGHT = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_BOTTOM = 7;
constexpr int SB_ENDSCROLL = 8;
// Which scroll position a window reports.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;

// Virtual keys the controls handle.
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_PRIOR = 0x21;
constexpr WPARAM VK_NEXT = 0x22;
constexpr WPARAM VK_END = 0x23;
constexpr WPARAM VK_HOME = 0x24;
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DOWN = 0x28;
constexpr WPARAM VK_BACK = 0x08;
constexpr WPARAM VK_F4 = 0x73;

// The distance a pressed mouse must move before a drag starts.
constexpr int DragDistance = 4;

// Formats of DrawTextA / DrawTextW (single-line texts only).
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;
constexpr UINT DT_END_ELLIPSIS = 0x8000;
// Draws one line of Windows-1252 text in the rectangle by the format: aligned, vertically
// centred or at the bottom, cut with "..." at the end when it does not fit and
// DT_END_ELLIPSIS is given; with DT_CALCRECT only measures (the rectangle's right and bottom
// become the text's). A length below 0 means up to the terminating zero. Answers the height.
int DrawTextA(HDC dc, const char* text, int length, RECT* rect, UINT format);
// The same for 16-bit text.
int DrawTextW(HDC dc, const char16_t* text, int length, RECT* rect, UINT format);
// Inverts a dotted one-pixel frame just inside the rectangle; drawing it twice removes it.
bool DrawFocusRect(HDC dc, const RECT& rect);
// A new font of the look the list, header and tree controls have until given another one
// (8-point "MS Sans Serif"); the caller deletes it.
HFONT CreateControlFont();
// The font of menus and of the texts of the menu bar and tool bars: the system font's height in
// the interface face, so that they take the desktop's interface font where it sets one and the
// system font's look where it does not. Made once and never freed.
HFONT GetMenuFont();
// The height of the font's text lines; `fallback` when the font cannot be measured.
int FontTextHeight(HFONT font, int fallback);

// Styles of ImageList_Draw.
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;
constexpr UINT ILD_BLEND50 = 0x0004;
// Draws image `index` of the list with its top-left at (x, y): its transparent pixels leave
// the context alone, and ILD_BLEND50 mixes it half with what is below. False for no list or
// a bad index.
bool ImageList_Draw(const CImageList* list, int index, HDC dc, int x, int y, UINT style);

// Copies the text into an item's text buffer of `size` characters: whole when it fits, else
// cut to size - 1, always ended by a zero. Nothing for no buffer or a size below 1.
void CopyItemText(std::string_view text, char* buffer, int size);
// Tells the control's parent of a change: WM_COMMAND with the control's id and the code.
void NotifyParentCommand(HWND control, UINT code);

// A point with a low word x and high word y, as mouse messages carry it.
inline LPARAM MakePointParam(int x, int y) {
    return static_cast<LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                               static_cast<std::uint32_t>(x & 0xFFFF));
}
// The signed x and y of a mouse message's point word.
inline int PointParamX(LPARAM value) {
    return static_cast<std::int16_t>(value & 0xFFFF);
}
inline int PointParamY(LPARAM value) {
    return static_cast<std::int16_t>((value >> 16) & 0xFFFF);
}

} // namespace plat
