/*
 * Runs the static control's window procedure and also draws multi-line text on request. StaticProc
 * keeps a font handle per window and, on WM_PAINT, selects it and either asks the parent to draw
 * or draws background and text itself. DrawTextEx works apart from the control's state: it cuts
 * text into paragraphs, expands their tabs, breaks them into lines and prints these downwards. The
 * measuring helpers use the font selected in the context, so the caller must select it beforehand.
 */
#include "platform/controls/staticcontrol.h"

#include "platform/controls/menu.h"
#include "platform/controls/mnemonictext.h"
#include "platform/window/accessibility.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace plat {

namespace {

constexpr int TabCharacters = 8;

// The font handles are borrowed: WM_SETFONT stores what the sender gave, and WM_DESTROY drops the
// entry without deleting the font.
std::map<HWND, HFONT>& Fonts() {
    static std::map<HWND, HFONT> fonts;
    return fonts;
}

void OwnerDraw(HWND hwnd, HDC dc, const RECT& client) {
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_STATIC;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED;
    item.hwndItem = hwnd;
    item.hDC = dc;
    item.rcItem = client;
    // The item lives in this stack frame, which is long enough because SendMessage returns after
    // the parent has handled it.
    SendMessage(GetParent(hwnd), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

// A shadow line with a highlight below it across the top of the rectangle.
void DrawEtchedLine(HDC dc, const RECT& client) {
    const COLORREF colours[2] = {GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT)};
    for (int row = 0; row < 2; ++row) {
        const HBRUSH brush = CreateSolidBrush(colours[row]);
        // FillRect leaves out the bottom row of its rectangle, so a height of 1 fills exactly one
        // pixel line.
        FillRect(dc, RECT{client.left, client.top + row, client.right, client.top + row + 1},
                 brush);
        DeleteObject(brush);
    }
}

void DrawPlain(HWND hwnd, HDC dc, const RECT& client) {
    // These defaults go in before the parent is asked, so its WM_CTLCOLORSTATIC handler can
    // replace them in the same context.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const LRESULT answer =
        SendMessage(GetParent(hwnd), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                    reinterpret_cast<LPARAM>(hwnd));
    // A brush the parent answers stays the parent's. The one made here for a zero answer is
    // deleted after the fill.
    const HBRUSH brush =
        answer ? reinterpret_cast<HBRUSH>(answer) : CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, client, brush);
    if (!answer)
        DeleteObject(brush);
    // A disabled text is grey whatever colour the parent chose.
    if (!IsWindowEnabled(hwnd))
        SetTextColor(dc, GetMenuSysColor(COLOR_GRAYTEXT));
    // The type is a number in the low bits, not a set of flags: SS_OWNERDRAW (0xD) contains the
    // bit of SS_CENTER (0x1), so the masked value has to be compared as a whole.
    const DWORD type = GetWindowStyle(hwnd) & SS_TYPEMASK;
    if (type == SS_ETCHEDHORZ) {
        DrawEtchedLine(dc, client);
        return;
    }
    const std::string text = GetWindowText(hwnd);
    // SS_NOPREFIX shows every "&" as it is; otherwise "&" marks the letter to underline.
    const bool marks = (GetWindowStyle(hwnd) & SS_NOPREFIX) == 0;
    // The measuring call must match the drawing call below, or centred and right-aligned text
    // would sit in the wrong place.
    SIZE size;
    if (marks)
        size = MnemonicTextSize(dc, text);
    else
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    int x = client.left;
    if (type == SS_CENTER)
        x = client.left + (client.right - client.left - size.cx) / 2;
    else if (type == SS_RIGHT)
        x = client.right - size.cx;
    // In a client 100 wide and 20 high, a text of 40 by 13 starts at x 30 when centred or 60 when
    // right-aligned, and at y 10 - 6 = 4.
    const int y = (client.bottom - client.top) / 2 + client.top - size.cy / 2;
    if (marks)
        DrawMnemonicText(dc, x, y, text);
    else
        TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// A label reads its text, as its mnemonic marks show it; an etched line is a separator and a
// picture (owner-drawn) a graphic.
void DescribeStatic(HWND hwnd, AccessibleQuery& query) {
    const DWORD style = GetWindowStyle(hwnd);
    const DWORD type = style & SS_TYPEMASK;
    const std::string text = GetWindowText(hwnd);
    if (type == SS_ETCHEDHORZ) {
        query.role = AccessibleRole::Separator;
        query.name.clear();
        return;
    }
    // An owner-drawn static that has a window text still reads as text; without one it counts as a
    // picture.
    query.role =
        type == SS_OWNERDRAW && text.empty() ? AccessibleRole::Graphic : AccessibleRole::StaticText;
    query.name = (style & SS_NOPREFIX) ? text : WithoutMnemonics(text);
}

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETOBJECT:
        if (lParam)
            DescribeStatic(hwnd, *reinterpret_cast<AccessibleQuery*>(lParam));
        return 1;
    case WM_CREATE:
        Fonts()[hwnd] = nullptr;
        return 0;
    case WM_DESTROY:
        Fonts().erase(hwnd);
        return 0;
    case WM_SETFONT:
        Fonts()[hwnd] = reinterpret_cast<HFONT>(wParam);
        if (lParam)
            InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(Fonts()[hwnd]);
    // Erasing is left out because WM_PAINT covers the background, by DrawPlain's fill or by the
    // parent's own drawing.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(hwnd, &paint);
        const HFONT font = Fonts()[hwnd];
        const HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
        RECT client;
        GetClientRect(hwnd, &client);
        if ((GetWindowStyle(hwnd) & SS_TYPEMASK) == SS_OWNERDRAW)
            OwnerDraw(hwnd, dc, client);
        else
            DrawPlain(hwnd, dc, client);
        // The borrowed font is taken out of the context again before painting ends.
        if (oldFont)
            SelectObject(dc, oldFont);
        EndPaint(hwnd, &paint);
        return 0;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

int TextWidth(HDC dc, const std::string& text) {
    SIZE size;
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

std::string ExpandTabs(HDC dc, const std::string& line) {
    std::string result;
    // A space measured as 0 wide counts as 1, which keeps the division below from dividing by
    // zero.
    const int stop = std::max(1, TextWidth(dc, " ")) * TabCharacters;
    for (char c : line) {
        if (c != '\t') {
            result += c;
            continue;
        }
        const int width = TextWidth(dc, result);
        // With spaces 4 pixels wide the stops lie 32 apart: text 12 wide is filled up to 32, and
        // text exactly 32 wide goes on to 64. The loop therefore adds at least one space for a
        // tab.
        const int target = (width / stop + 1) * stop;
        do
            result += ' ';
        while (TextWidth(dc, result) < target);
    }
    return result;
}

// Breaks one paragraph into lines that fit the width, at spaces where possible.
std::vector<std::string> BreakWords(HDC dc, const std::string& paragraph, int width) {
    std::vector<std::string> lines;
    std::string rest = paragraph;
    while (TextWidth(dc, rest) > width && rest.size() > 1) {
        // The first character is taken even when it is wider than the line. Together with the test
        // for space > 0 this makes the cut at least 1, so every pass shortens the rest and the
        // loop ends.
        std::size_t fit = 1;
        while (fit < rest.size() && TextWidth(dc, rest.substr(0, fit + 1)) <= width)
            ++fit;
        // The search includes the character just after the fitting part: if two characters of "ab
        // cd" fit, the space at index 2 is found and the line is "ab". Without a space the word is
        // cut at the fitting length.
        const std::size_t space = rest.rfind(' ', fit);
        const std::size_t cut = (space != std::string::npos && space > 0) ? space : fit;
        lines.push_back(rest.substr(0, cut));
        std::size_t next = cut;
        // Spaces at the break belong to neither line, so the next one starts with a word.
        while (next < rest.size() && rest[next] == ' ')
            ++next;
        rest = rest.substr(next);
    }
    lines.push_back(rest);
    return lines;
}

std::vector<std::string> Paragraphs(const std::string& text) {
    // Starting with one paragraph means that empty text still yields one empty line, and a final
    // line break adds an empty one at the end.
    std::vector<std::string> paragraphs(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The "\r" of a pair is skipped and its "\n" makes the break, so "a\r\nb" gives two
        // paragraphs, not three. A "\r" alone breaks too.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (text[i] == '\n' || text[i] == '\r')
            paragraphs.emplace_back();
        else
            paragraphs.back() += text[i];
    }
    return paragraphs;
}

} // namespace

void RegisterStaticClass() {
    if (!IsClassRegistered(WC_STATIC))
        RegisterClass(WNDCLASS{WC_STATIC, &StaticProc});
}

BOOL CStatic::Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent,
                     UINT id) {
    RegisterStaticClass();
    m_hWnd = CreateWindowEx(0, WC_STATIC, text, style, rect.left, rect.top, rect.right - rect.left,
                            rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr, id);
    return m_hWnd ? 1 : 0;
}

int DrawTextEx(HDC dc, const char* text, int length, RECT* rect, UINT format) {
    if (!text || !rect)
        return 0;
    const std::string all(text, length < 0 ? std::strlen(text) : static_cast<std::size_t>(length));
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    // A height of at least 1 makes y advance with every line.
    const int lineHeight = std::max<LONG>(1, metrics.tmHeight);
    const int width = rect->right - rect->left;
    int y = rect->top;
    for (const std::string& paragraph : Paragraphs(all)) {
        const std::string expanded =
            (format & DT_EXPANDTABS) ? ExpandTabs(dc, paragraph) : paragraph;
        const std::vector<std::string> lines = (format & DT_WORDBREAK)
                                                   ? BreakWords(dc, expanded, width)
                                                   : std::vector<std::string>{expanded};
        for (const std::string& line : lines) {
            TextOutA(dc, rect->left, y, line.c_str(), static_cast<int>(line.size()));
            y += lineHeight;
        }
    }
    // Empty lines count as well: "a\n\nb" at a line height of 16 answers 48.
    return y - rect->top;
}

} // namespace plat
