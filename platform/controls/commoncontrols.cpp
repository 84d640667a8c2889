/*
 * Draws and measures for the controls with GDI calls, and holds small helpers for copying item
 * texts and notifying a parent. The narrow and wide text calls meet in one template, which
 * measures, optionally shortens, aligns and then draws a line; overloads pick the GDI call by
 * character type. Contexts and bitmaps made along the way are released before returning, while a
 * font goes to the caller or, for the menu, stays shared.
 */
#include "platform/controls/commoncontrols.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace plat {

namespace {

// Text measuring and drawing of one character type.
SIZE Extent(HDC dc, const char* text, int length) {
    SIZE size;
    GetTextExtentPoint32A(dc, text, length, &size);
    return size;
}
SIZE Extent(HDC dc, const char16_t* text, int length) {
    SIZE size;
    GetTextExtentPoint32W(dc, text, length, &size);
    return size;
}
void Out(HDC dc, int x, int y, const std::string& text) {
    TextOutA(dc, x, y, text.data(), static_cast<int>(text.size()));
}
void Out(HDC dc, int x, int y, const std::u16string& text) {
    TextOutW(dc, x, y, text.data(), static_cast<int>(text.size()));
}

// Any negative length, not just -1, means counting up to the terminating zero; otherwise the text
// needs no terminator.
template <typename Char> int Length(const Char* text, int length) {
    if (length >= 0)
        return length;
    int n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

// Cuts the text so that it and "..." fit into `width` pixels.
template <typename Char>
std::basic_string<Char> WithEllipsis(HDC dc, std::basic_string<Char> text, int width) {
    const std::basic_string<Char> dots(3, Char('.'));
    // A character is dropped before the first measurement, so call this only for text already
    // found too wide. When not even one character fits beside the dots, the bare dots come back,
    // even if they exceed the width.
    while (!text.empty()) {
        text.pop_back();
        const std::basic_string<Char> candidate = text + dots;
        if (Extent(dc, candidate.data(), static_cast<int>(candidate.size())).cx <= width)
            return candidate;
    }
    return dots;
}

template <typename Char>
int DrawLine(HDC dc, const Char* text, int length, RECT* rect, UINT format) {
    if (rect == nullptr || text == nullptr)
        return 0;
    std::basic_string<Char> line(text, static_cast<std::size_t>(Length(text, length)));
    SIZE size = Extent(dc, line.data(), static_cast<int>(line.size()));
    // A measured height of 0, as an empty text can give, is replaced by the font's line height, so
    // that callers still get a usable row height.
    if (size.cy == 0) {
        TEXTMETRIC metrics;
        GetTextMetrics(dc, &metrics);
        size.cy = metrics.tmHeight;
    }
    // Measuring returns before the ellipsis step, so the rectangle receives the full text's width.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + size.cx;
        rect->bottom = rect->top + size.cy;
        return size.cy;
    }
    const int width = rect->right - rect->left;
    if ((format & DT_END_ELLIPSIS) && size.cx > width) {
        line = WithEllipsis(dc, line, width);
        // The shortened line is measured again because centring and right alignment below depend
        // on its width.
        size.cx = Extent(dc, line.data(), static_cast<int>(line.size())).cx;
    }
    // Centring wins when both alignment bits are set. A 40-pixel text in a 100-pixel rectangle
    // starts 30 pixels from the left edge.
    int x = rect->left;
    if (format & DT_CENTER)
        x += (width - size.cx) / 2;
    else if (format & DT_RIGHT)
        x = rect->right - size.cx;
    int y = rect->top;
    if (format & DT_VCENTER)
        y += (rect->bottom - rect->top - size.cy) / 2;
    else if (format & DT_BOTTOM)
        y = rect->bottom - size.cy;
    Out(dc, x, y, line);
    return size.cy;
}

// The mask keeps the unused high byte zero: 0x00123456 becomes 0x00EDCBA9, and inverting that
// gives the first colour back. Pixels that cannot be read are left alone.
void InvertPixel(HDC dc, int x, int y) {
    const COLORREF color = GetPixel(dc, x, y);
    if (color != CLR_INVALID)
        SetPixel(dc, x, y, ~color & 0x00FFFFFFu);
}

} // namespace

int DrawTextA(HDC dc, const char* text, int length, RECT* rect, UINT format) {
    return DrawLine(dc, text, length, rect, format);
}

int DrawTextW(HDC dc, const char16_t* text, int length, RECT* rect, UINT format) {
    return DrawLine(dc, text, length, rect, format);
}

bool DrawFocusRect(HDC dc, const RECT& rect) {
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return false;
    // No pixel may be inverted twice in one call, since the second time would undo the first.
    // Hence the checks for a frame one pixel high or wide, and the side loop below that leaves out
    // the top and bottom rows.
    for (int x = rect.left; x < rect.right; x += 2) {
        InvertPixel(dc, x, rect.top);
        if (rect.bottom - 1 > rect.top)
            InvertPixel(dc, x, rect.bottom - 1);
    }
    for (int y = rect.top + 2; y < rect.bottom - 1; y += 2) {
        InvertPixel(dc, rect.left, y);
        if (rect.right - 1 > rect.left)
            InvertPixel(dc, rect.right - 1, y);
    }
    return true;
}

HFONT CreateControlFont() {
    LOGFONT description;
    // A negative height asks for the character height without internal leading; 8 points at 96
    // dots per inch are 8 * 96 / 72, rounded to 11.
    description.lfHeight = -11;
    description.lfWeight = FW_NORMAL;
    std::strcpy(description.lfFaceName, "MS Sans Serif");
    return CreateFontIndirect(&description);
}

HFONT GetMenuFont() {
    // The initialiser runs at the first call only, and every caller shares the handle, so none may
    // delete it.
    static const HFONT font = [] {
        LOGFONT description;
        description.lfHeight = -16;
        std::strcpy(description.lfFaceName, "MS Sans Serif");
        return CreateFontIndirect(&description);
    }();
    return font;
}

int FontTextHeight(HFONT font, int fallback) {
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC metrics;
    const int height = GetTextMetrics(dc, &metrics) ? metrics.tmHeight : fallback;
    // The font is taken out of the context before the context goes, leaving the caller free to use
    // or delete it.
    SelectObject(dc, old);
    DeleteDC(dc);
    return height;
}

bool ImageList_Draw(const CImageList* list, int index, HDC dc, int x, int y, UINT style) {
    constexpr COLORREF key = 0x00FF00FF; // magenta marks the transparent pixels
    int cx = 0;
    int cy = 0;
    if (list == nullptr || dc == nullptr || !list->GetImageSize(&cx, &cy))
        return false;
    if (!(style & ILD_BLEND50))
        return list->Draw(dc, index, x, y); // blends by each pixel's alpha
    const HBITMAP image = list->GetImageBitmap(index, key);
    if (image == nullptr)
        return false;
    const HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ oldImage = SelectObject(source, image);
    // Image over a copy of the background, then that copy mixed half into the context.
    const HBITMAP below = CreateCompatibleBitmap(dc, cx, cy);
    const HDC mix = CreateCompatibleDC(dc);
    const HGDIOBJ oldBelow = SelectObject(mix, below);
    // The background must be copied before the image is laid over it: where the image is
    // transparent, the final blend then mixes the background with itself and changes nothing
    // visible.
    BitBlt(mix, 0, 0, cx, cy, dc, x, y, SRCCOPY);
    TransparentBlt(mix, 0, 0, cx, cy, source, 0, 0, cx, cy, key);
    BLENDFUNCTION half;
    // 128 of 255 is about half: a channel of 200 over 100 ends near 150.
    half.SourceConstantAlpha = 128;
    AlphaBlend(dc, x, y, cx, cy, mix, 0, 0, cx, cy, half);
    // Each bitmap is deselected before it is deleted, because GDI does not delete a bitmap still
    // selected into a context.
    SelectObject(mix, oldBelow);
    DeleteDC(mix);
    DeleteObject(below);
    SelectObject(source, oldImage);
    DeleteDC(source);
    DeleteObject(image);
    return true;
}

void CopyItemText(std::string_view text, char* buffer, int size) {
    if (buffer == nullptr || size <= 0)
        return;
    // One place is kept for the zero: with a size of 5, "Header" is stored as "Head".
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
}

void NotifyParentCommand(HWND control, UINT code) {
    // The id travels in the low word and the code in the high word. The send is synchronous, so
    // the parent has reacted before this returns.
    SendMessage(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                reinterpret_cast<LPARAM>(control));
}

} // namespace plat
