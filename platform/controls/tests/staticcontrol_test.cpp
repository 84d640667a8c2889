// Static labels: the lines DrawTextEx breaks a text into, where a label's line stands, what a
// label tells a screen reader, and the parent's background brush, which stays the parent's.
#include "platform/controls/staticcontrol.h"

#include "platform/window/accessibility.h"
#include "platform/window/gdi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace plat {
namespace {

// A memory context with a fixed-pitch font, so that widths of texts are known in letters.
class FixedFontContext {
public:
    FixedFontContext() {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateScreenBitmap(400, 200);
        oldBitmap = SelectObject(dc, bitmap);
        LOGFONT description;
        description.lfHeight = -13;
        std::strcpy(description.lfFaceName, "Courier New");
        font = CreateFontIndirect(&description);
        oldFont = SelectObject(dc, font);
    }
    ~FixedFontContext() {
        SelectObject(dc, oldFont);
        SelectObject(dc, oldBitmap);
        DeleteObject(font);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    int Width(const std::string& text) const {
        SIZE size;
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }
    // The number of lines DrawTextEx draws the text in, at the width.
    int Lines(const std::string& text, int width, UINT format) const {
        TEXTMETRIC metrics;
        GetTextMetrics(dc, &metrics);
        RECT rect{0, 0, width, 200};
        const int height = DrawTextEx(dc, text.c_str(), -1, &rect, format);
        EXPECT_EQ(height % metrics.tmHeight, 0);
        return height / metrics.tmHeight;
    }
    HDC dc;

private:
    HBITMAP bitmap;
    HGDIOBJ oldBitmap;
    HFONT font;
    HGDIOBJ oldFont;
};

// Lines break at spaces where a word does not fit and inside a word longer than the line; a
// text exactly as wide as the line stays whole, one pixel narrower it breaks.
TEST(StaticText, WordBreakingAtTheLineWidth) {
    FixedFontContext context;
    struct Case {
        const char* name;
        const char* text;
        const char* fitting; // the line is as wide as this text
        int less;            // pixels less
        int lines;
    };
    const Case cases[] = {
        {"AsWideAsTheLine", "aa bb cc", "aa bb cc", 0, 1},
        {"OnePixelNarrower", "aa bb cc", "aa bb cc", 1, 2},
        {"TwoWordsFitExactly", "aa bb cc", "aa bb", 0, 2},
        {"TwoWordsOnePixelTooWide", "aa bb cc", "aa bb", 1, 3},
        {"SpacesAtTheBreakAreDropped", "aa    bb", "aa", 0, 2},
        {"AWordCutAtTheLineWidth", "abcdefgh", "abcd", 0, 2},
        {"AWordCutOnePixelNarrower", "abcdefgh", "abcd", 1, 3},
        {"ALetterWiderThanTheLine", "a", "", 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(context.Lines(c.text, context.Width(c.fitting) - c.less, DT_WORDBREAK), c.lines)
            << c.name;
    EXPECT_EQ(context.Lines("aa bb cc", context.Width("aa"), 0), 1)
        << "no breaking without the format";
}

// "\n", "\r" and "\r\n" each end a line; a text ending in one has an empty last line.
TEST(StaticText, LineEnds) {
    FixedFontContext context;
    struct Case {
        const char* name;
        const char* text;
        int lines;
    };
    const Case cases[] = {
        {"OneLine", "ab", 1},
        {"Newline", "a\nb", 2},
        {"CarriageReturn", "a\rb", 2},
        {"Both", "a\r\nb", 2},
        {"TwoOfBoth", "a\r\n\r\nb", 3},
        {"EndingInCarriageReturn", "a\r", 2},
        {"NewlineBeforeReturn", "a\n\rb", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(context.Lines(c.text, 400, 0), c.lines) << c.name;
    RECT rect{0, 0, 10, 10};
    EXPECT_EQ(DrawTextEx(context.dc, nullptr, -1, &rect, 0), 0);
    EXPECT_EQ(DrawTextEx(context.dc, "ab", -1, nullptr, 0), 0);
}

// A label reads its text without its mnemonic mark (with it under SS_NOPREFIX); an etched
// line is a separator, and an owner-drawn static without text a picture.
TEST(StaticText, WhatAScreenReaderIsTold) {
    RegisterStaticClass();
    struct Case {
        const char* name;
        DWORD style;
        const char* text;
        AccessibleRole role;
        const char* told;
    };
    const Case cases[] = {
        {"Label", 0, "&Board", AccessibleRole::StaticText, "Board"},
        {"LabelWithoutMarks", SS_NOPREFIX, "&Board", AccessibleRole::StaticText, "&Board"},
        {"EmptyLabel", 0, "", AccessibleRole::StaticText, ""},
        {"Picture", SS_OWNERDRAW, "", AccessibleRole::Graphic, ""},
        {"OwnerDrawnWithText", SS_OWNERDRAW, "Clock", AccessibleRole::StaticText, "Clock"},
        {"EtchedLine", SS_ETCHEDHORZ, "Line", AccessibleRole::Separator, ""},
    };
    for (const Case& c : cases) {
        const HWND label =
            CreateWindowEx(0, WC_STATIC, c.text, WS_VISIBLE | c.style, 0, 0, 80, 20, nullptr, 0);
        const AccessibleQuery query = QueryAccessible(label);
        EXPECT_EQ(query.role, c.role) << c.name;
        EXPECT_EQ(query.name, c.told) << c.name;
        DestroyWindow(label);
    }
}

// The columns of the label's client area that show ink: anything but the face colour.
std::vector<int> InkColumns(HWND label) {
    InvalidateRect(label, nullptr, 1);
    UpdateWindow(label);
    RECT client;
    GetClientRect(label, &client);
    const HDC dc = GetDC(label);
    std::vector<int> columns;
    for (int x = client.left; x < client.right; ++x)
        for (int y = client.top; y < client.bottom; ++y)
            if (GetPixel(dc, x, y) != GetSysColor(COLOR_BTNFACE)) {
                columns.push_back(x);
                break;
            }
    ReleaseDC(label, dc);
    return columns;
}

// A label's line stands at the left, in the middle or at the right of the label: the same ink,
// moved right by the room the text leaves, or by half of it.
TEST(StaticText, ALabelStandsAtTheLeftInTheMiddleOrAtTheRight) {
    RegisterStaticClass();
    std::vector<std::vector<int>> ink;
    for (const DWORD style : {SS_LEFT, SS_CENTER, SS_RIGHT}) {
        const HWND label =
            CreateWindowEx(0, WC_STATIC, "Mate", WS_VISIBLE | style, 0, 0, 100, 20, nullptr, 0);
        ink.push_back(InkColumns(label));
        DestroyWindow(label);
        ASSERT_FALSE(ink.back().empty()) << style;
    }
    const int room = ink[2].front() - ink[0].front();
    ASSERT_GT(room, 0);
    for (std::size_t i = 0; i < ink[0].size(); ++i) {
        EXPECT_EQ(ink[1].at(i), ink[0][i] + room / 2) << "in the middle, column " << i;
        EXPECT_EQ(ink[2].at(i), ink[0][i] + room) << "at the right, column " << i;
    }
}

HBRUSH& ParentBrush() {
    static HBRUSH brush = nullptr;
    return brush;
}

LRESULT ColouringParent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CTLCOLORSTATIC)
        return reinterpret_cast<LRESULT>(ParentBrush());
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A label fills its background with the brush its parent answers, paint after paint: the
// brush stays the parent's.
TEST(StaticText, TheParentsBrushStaysTheParents) {
    RegisterStaticClass();
    RegisterClass(WNDCLASS{"StaticColouringParent", &ColouringParent});
    ParentBrush() = CreateSolidBrush(0x0000FF);
    const HWND parent = CreateWindowEx(0, "StaticColouringParent", "", WS_OVERLAPPEDWINDOW, 0, 0,
                                       200, 100, nullptr, 0);
    const HWND label =
        CreateWindowEx(0, WC_STATIC, "", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, parent, 1);
    for (int paint = 0; paint < 2; ++paint) {
        InvalidateRect(label, nullptr, 1);
        UpdateWindow(label);
        const HDC dc = GetDC(label);
        EXPECT_EQ(GetPixel(dc, 40, 10), 0x0000FFu) << "paint " << paint;
        ReleaseDC(label, dc);
        LOGBRUSH kept;
        EXPECT_TRUE(GetObject(ParentBrush(), &kept)) << "paint " << paint;
    }
    DestroyWindow(parent);
    DeleteObject(ParentBrush());
    ParentBrush() = nullptr;
}

} // namespace
} // namespace plat
