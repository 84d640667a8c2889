/*
 * Splits marked text into its shown form and underline position, which measuring and drawing
 * share, so both work on the same characters.
 */
#include "platform/controls/mnemonictext.h"

#include "platform/window/gdiobject.h"

namespace plat {

MnemonicText SplitMnemonic(const std::string& text) {
    MnemonicText result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            result.shown += text[i];
            continue;
        }
        if (i + 1 >= text.size())
            break; // a mark at the end marks nothing
        // The length before the letter is appended is its index: "E&xit" gives "Exit" and 1.
        if (text[i + 1] != '&')
            result.underlined = static_cast<int>(result.shown.size());
        // Consuming the character after the mark keeps the second "&" of a pair from starting a
        // new mark: "A&&B" gives "A&B" with no underline.
        result.shown += text[++i];
    }
    return result;
}

SIZE MnemonicTextSize(HDC dc, const std::string& text) {
    const std::string shown = SplitMnemonic(text).shown;
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
    return size;
}

void DrawMnemonicText(HDC dc, int x, int y, const std::string& text) {
    const MnemonicText split = SplitMnemonic(text);
    TextOutA(dc, x, y, split.shown.c_str(), static_cast<int>(split.shown.size()));
    if (split.underlined < 0)
        return;
    SIZE before{0, 0};
    SIZE through{0, 0};
    // For "Exit" with index 1, the widths of "E" and "Ex" bound the line under the x.
    GetTextExtentPoint32A(dc, split.shown.c_str(), split.underlined, &before);
    GetTextExtentPoint32A(dc, split.shown.c_str(), split.underlined + 1, &through);
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    const int line = y + metrics.tmAscent + 1;
    const HBRUSH brush = CreateSolidBrush(GetTextColor(dc));
    FillRect(dc, RECT{x + before.cx, line, x + through.cx, line + 1}, brush);
    DeleteObject(brush);
}

} // namespace plat
