#include "platform/controls/richeditcontrol.h"

#include "platform/controls/commoncontrols.h"
#include "platform/controls/tests/controltesting.h"

#include "platform/window/clipboard.h"
#include "platform/window/gdi.h"

#include <gtest/gtest.h>

#include <cstring>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace plat;

// A rich edit in a parent that records its notifications.
class RichFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        edit.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 120}, &owner, 7);
        SendMessage(edit.m_hWnd, EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE);
    }
    void Type(const char* text) {
        for (const char* c = text; *c; ++c)
            SendMessage(edit.m_hWnd, WM_CHAR, static_cast<unsigned char>(*c), 1);
    }
    std::string Rtf() {
        std::string out;
        EDITSTREAM stream;
        stream.dwCookie = reinterpret_cast<UINT_PTR>(&out);
        stream.pfnCallback = [](UINT_PTR cookie, BYTE* buffer, LONG size, LONG* done) -> DWORD {
            reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<char*>(buffer),
                                                           static_cast<std::size_t>(size));
            *done = size;
            return 0;
        };
        edit.StreamOut(static_cast<int>(SF_RTF), stream);
        return out;
    }
    // Streams the RTF in, all of it at once; the characters read.
    long StreamRtfIn(const std::string& rtf) {
        struct Source {
            const std::string* text;
            std::size_t at;
        } source{&rtf, 0};
        EDITSTREAM stream;
        stream.dwCookie = reinterpret_cast<UINT_PTR>(&source);
        stream.pfnCallback = [](UINT_PTR cookie, BYTE* buffer, LONG size, LONG* done) -> DWORD {
            auto* from = reinterpret_cast<Source*>(cookie);
            const std::size_t count =
                std::min(static_cast<std::size_t>(size), from->text->size() - from->at);
            std::memcpy(buffer, from->text->data() + from->at, count);
            from->at += count;
            *done = static_cast<LONG>(count);
            return 0;
        };
        return edit.StreamIn(static_cast<int>(SF_RTF), stream);
    }
    static CHARFORMAT Effect(DWORD mask, DWORD effects, COLORREF colour = 0) {
        CHARFORMAT format;
        format.dwMask = mask;
        format.dwEffects = effects;
        format.crTextColor = colour;
        return format;
    }
    int SelectionNotices() const {
        int count = 0;
        for (const ParentNote& note : recorder.notes)
            count += note.message == WM_NOTIFY && note.code == EN_SELCHANGE ? 1 : 0;
        return count;
    }

    RecordingParent recorder{{WM_COMMAND, WM_NOTIFY}, WS_OVERLAPPED, 400, 200};
    CWnd owner{recorder.hwnd};
    CRichEditCtrl edit;
};

TEST_F(RichFormatTest, TheSelectionTakesBoldAndColourAndTellsWhatItHolds) {
    Type("plain green");
    edit.SetSel(6, 11);
    ASSERT_TRUE(edit.SetSelectionCharFormat(Effect(CFM_BOLD | CFM_COLOR, CFE_BOLD, 0x00FF00)));
    CHARFORMAT read;
    edit.GetSelectionCharFormat(read);
    EXPECT_EQ(read.dwMask & (CFM_BOLD | CFM_COLOR | CFM_ITALIC), CFM_BOLD | CFM_COLOR | CFM_ITALIC);
    EXPECT_EQ(read.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_AUTOCOLOR), CFE_BOLD);
    EXPECT_EQ(read.crTextColor, 0x00FF00u);
    const std::string rtf = Rtf();
    EXPECT_NE(rtf.find("\\red0\\green255\\blue0"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\b"), std::string::npos) << rtf;

    // Over plain and green text the colour and bold differ: they leave the mask.
    edit.SetSel(0, 11);
    edit.GetSelectionCharFormat(read);
    EXPECT_EQ(read.dwMask & (CFM_BOLD | CFM_COLOR), 0u);
    EXPECT_NE(read.dwMask & CFM_UNDERLINE, 0u);
    // Automatic colour is black.
    edit.SetSelectionCharFormat(Effect(CFM_COLOR, CFE_AUTOCOLOR, 0x0000FF));
    edit.GetSelectionCharFormat(read);
    EXPECT_NE(read.dwMask & CFM_COLOR, 0u);
    EXPECT_NE(read.dwEffects & CFE_AUTOCOLOR, 0u);
    EXPECT_EQ(read.crTextColor, 0u);
}

TEST_F(RichFormatTest, AFormatOnAnEmptySelectionAppliesToWhatIsTypedNext) {
    Type("ab");
    edit.SetSelectionCharFormat(Effect(CFM_ITALIC | CFM_UNDERLINE, CFE_ITALIC | CFE_UNDERLINE));
    Type("cd");
    CHARFORMAT read;
    edit.SetSel(0, 2);
    edit.GetSelectionCharFormat(read);
    EXPECT_EQ(read.dwEffects & (CFE_ITALIC | CFE_UNDERLINE), 0u) << "the text before stays";
    edit.SetSel(2, 4);
    edit.GetSelectionCharFormat(read);
    EXPECT_EQ(read.dwEffects & (CFE_ITALIC | CFE_UNDERLINE), CFE_ITALIC | CFE_UNDERLINE);

    // Moving away forgets the format set for the old place.
    edit.SetSel(1, 1);
    edit.SetSelectionCharFormat(Effect(CFM_BOLD, CFE_BOLD));
    edit.SetSel(4, 4);
    Type("e");
    edit.SetSel(4, 5);
    edit.GetSelectionCharFormat(read);
    EXPECT_EQ(read.dwEffects & CFE_BOLD, 0u);
}

TEST_F(RichFormatTest, SelectionChangesAreReportedOnlyWhenAskedFor) {
    Type("abc");
    recorder.notes.clear();
    edit.SetSel(0, 2);
    SendMessage(edit.m_hWnd, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(SelectionNotices(), 2);
    long start = 0;
    long end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 1) << "without the shift key the caret moves alone";
    SendMessage(edit.m_hWnd, EM_SETEVENTMASK, 0, ENM_CHANGE);
    recorder.notes.clear();
    edit.SetSel(0, 3);
    EXPECT_EQ(SelectionNotices(), 0);
}

TEST_F(RichFormatTest, TheMouseDragsASelection) {
    Type("wide enough text");
    SendMessage(edit.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(1, 5));
    SendMessage(edit.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MakePointParam(290, 5));
    EXPECT_EQ(GetCapture(), edit.m_hWnd) << "the drag holds the mouse";
    SendMessage(edit.m_hWnd, WM_LBUTTONUP, 0, MakePointParam(290, 5));
    EXPECT_EQ(GetCapture(), nullptr) << "the release gives the mouse back";
    EXPECT_EQ(edit.GetSelText(), "wide enough text");
    SendMessage(edit.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(290, 5));
    SendMessage(edit.m_hWnd, WM_LBUTTONUP, 0, MakePointParam(290, 5));
    EXPECT_EQ(edit.GetSelText(), "") << "a click places the caret";
}

// RTF from outside is read for its text: raw line ends are no text, the font, colour, style
// sheet, information, header, footer and picture groups are none either, \uN keeps a Latin-1
// letter and skips its stand-in, and damaged input ends where it ends.
TEST_F(RichFormatTest, RtfFromOutsideIsReadForItsText) {
    struct Case {
        const char* name;
        const char* rtf;
        const char* text;
    };
    const Case cases[] = {
        {"RawLineEndsAreNoText", "{\\rtf1 a\r\nb\rc\nd}", "abcd"},
        {"ParagraphsAndLines", "{\\rtf1 a\\par b\\line c}", "a\r\nb\r\nc"},
        {"Tables", "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}x}", "x"},
        {"SkippedGroups",
         "{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}{\\header H}{\\footer F}"
         "{\\pict 0102}{\\*\\generator G}x}",
         "x"},
        {"LatinLetterWithHexStandIn", "{\\rtf1 \\u233\\'e9x}", "\xe9x"},
        {"LatinLetterWithLetterStandIn", "{\\rtf1 \\u233 ez}", "\xe9z"},
        {"NoLatinLetter", "{\\rtf1 \\u8364?y}", "?y"},
        {"NegativeCode", "{\\rtf1 \\u-4064?y}", "?y"},
        {"Escapes", "{\\rtf1 \\{\\}\\\\\\~\\'41}", "{}\\ A"},
        {"UnclosedGroup", "{\\rtf1 x", "x"},
        {"CutHexEscapeKeepsItsDigit", "{\\rtf1 x\\'4", "x4"},
        {"BadHexEscape", "{\\rtf1 x\\'zz}", "x"},
    };
    for (const Case& c : cases) {
        SetWindowText(edit.m_hWnd, "");
        StreamRtfIn(c.rtf);
        EXPECT_EQ(GetWindowText(edit.m_hWnd), c.text) << c.name;
    }
}

// A \uN letter just before the end of its group takes no stand-in: the group's end stays, and
// the bold it held ends with it.
TEST_F(RichFormatTest, ALetterByNumberAtTheEndOfAGroupLeavesTheEndInPlace) {
    StreamRtfIn("{\\rtf1 {\\b \\u233}x}");
    EXPECT_EQ(GetWindowText(edit.m_hWnd), "\xe9x");
    CHARFORMAT read;
    edit.SetSel(0, 1);
    edit.GetSelectionCharFormat(read);
    EXPECT_EQ(read.dwEffects & CFE_BOLD, CFE_BOLD) << "the letter inside the group";
    edit.SetSel(1, 2);
    edit.GetSelectionCharFormat(read);
    EXPECT_EQ(read.dwEffects & CFE_BOLD, 0u) << "the letter after it";
}

// A colour of the table colours the text that names it (the first entry is automatic), and
// lines typed apart are written out as paragraphs.
TEST_F(RichFormatTest, RtfColoursAreTakenFromTheTableAndLinesWrittenAsParagraphs) {
    StreamRtfIn("{\\rtf1{\\colortbl;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}\\cf2 x}");
    ASSERT_EQ(GetWindowText(edit.m_hWnd), "x");
    CHARFORMAT read;
    edit.SetSel(0, 1);
    edit.GetSelectionCharFormat(read);
    EXPECT_EQ(read.crTextColor, 0x0000FFu) << "the second entry, red";
    SendMessage(edit.m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    Type("a\rb");
    const std::string rtf = Rtf();
    EXPECT_NE(rtf.find("a\\par\r\nb"), std::string::npos) << rtf;
}

// Typed text is written out as these bytes: the font and colour tables of the text's one
// format, that format, the letters and the closing brace, nothing after the last letter.
TEST_F(RichFormatTest, TypedTextIsWrittenAsTheseRtfBytes) {
    Type("ab");
    EXPECT_EQ(Rtf(), "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}"
                     "{\\colortbl ;\\red0\\green0\\blue0;}\r\n\\plain\\f0\\fs20\\cf1 ab}");
}

// A font table's names lose the separating semicolon and trailing spaces, and text in a font
// of the table keeps that font when written out again.
TEST_F(RichFormatTest, RtfFontNamesAreKeptWithoutTheirSeparators) {
    StreamRtfIn("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New ;}}\\f1 x}");
    EXPECT_EQ(GetWindowText(edit.m_hWnd), "x");
    const std::string rtf = Rtf();
    EXPECT_NE(rtf.find("Courier New;"), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find("Courier New ;"), std::string::npos) << rtf;
}

// Backspace takes away the selection, made forwards or backwards, and without one the letter
// before the caret or the whole line end before it; at the start it takes nothing.
TEST_F(RichFormatTest, BackspaceTakesTheSelectionOrTheLetterBeforeTheCaret) {
    const struct {
        const char* name;
        long anchor, caret;
        const char* left;
        long caretAfter;
    } cases[] = {
        {"forwards", 1, 3, "ad", 1},       {"backwards", 3, 1, "ad", 1},
        {"no selection", 2, 2, "acd", 1},  {"after the last letter", 4, 4, "abc", 3},
        {"at the start", 0, 0, "abcd", 0},
    };
    for (const auto& c : cases) {
        StreamRtfIn("{\\rtf1 abcd}");
        edit.SetSel(c.anchor, c.caret);
        SendMessage(edit.m_hWnd, WM_CHAR, '\b', 1);
        EXPECT_EQ(GetWindowText(edit.m_hWnd), c.left) << c.name;
        CHARRANGE range{};
        SendMessage(edit.m_hWnd, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
        EXPECT_EQ(range.cpMin, c.caretAfter) << c.name;
        EXPECT_EQ(range.cpMax, c.caretAfter) << c.name;
    }
    StreamRtfIn("{\\rtf1 ab\\par cd}");
    ASSERT_EQ(GetWindowText(edit.m_hWnd), "ab\r\ncd");
    edit.SetSel(4, 4);
    SendMessage(edit.m_hWnd, WM_CHAR, '\b', 1);
    EXPECT_EQ(GetWindowText(edit.m_hWnd), "abcd") << "at a line's start";
}

// A read-only control takes no replacement of its selection, asked for or pasted; a writable
// one takes both.
TEST_F(RichFormatTest, AReadOnlyControlTakesNoReplacement) {
    Type("ab");
    SendMessage(edit.m_hWnd, EM_SETREADONLY, 1, 0);
    SendMessage(edit.m_hWnd, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("zz"));
    EXPECT_EQ(GetWindowText(edit.m_hWnd), "ab");
    ASSERT_TRUE(OpenClipboard(edit.m_hWnd));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, "yy", 3);
    CloseClipboard();
    SendMessage(edit.m_hWnd, WM_PASTE, 0, 0);
    EXPECT_EQ(GetWindowText(edit.m_hWnd), "ab") << "nor a paste";
    SendMessage(edit.m_hWnd, EM_SETREADONLY, 0, 0);
    SendMessage(edit.m_hWnd, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("c"));
    EXPECT_EQ(GetWindowText(edit.m_hWnd), "abc");
    SendMessage(edit.m_hWnd, WM_PASTE, 0, 0);
    EXPECT_EQ(GetWindowText(edit.m_hWnd), "abcyy") << "a writable one takes the paste";
}

// A font of weight 600 and up writes bold; one of 599 does not.
TEST_F(RichFormatTest, TheFontsWeightMakesBoldFrom600) {
    for (const auto& [weight, bold] : {std::pair{599, false}, std::pair{600, true}}) {
        LOGFONT description;
        description.lfHeight = -13;
        description.lfWeight = weight;
        std::strcpy(description.lfFaceName, "Arial");
        const HFONT font = CreateFontIndirect(&description);
        SetWindowText(edit.m_hWnd, "");
        SendMessage(edit.m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
        Type("w");
        edit.SetSel(0, 1);
        CHARFORMAT format;
        edit.GetSelectionCharFormat(format);
        EXPECT_EQ((format.dwEffects & CFE_BOLD) != 0, bold) << weight;
        SendMessage(edit.m_hWnd, WM_SETFONT, 0, 0);
        DeleteObject(font);
    }
}

// The columns of the control's middle row of the first line that show the colour.
std::vector<int> ColumnsOf(HWND edit, COLORREF colour, int row) {
    InvalidateRect(edit, nullptr, 1);
    UpdateWindow(edit);
    const HDC dc = GetDC(edit);
    std::vector<int> columns;
    for (int x = 0; x < 300; ++x)
        if (GetPixel(dc, x, row) == colour)
            columns.push_back(x);
    ReleaseDC(edit, dc);
    return columns;
}

// The selection's mark covers its letters and ends where the next letter begins; the caret of
// a focused, editable control without a selection stands right after the last letter, and
// there is none without the focus, when read-only, or over a selection.
TEST_F(RichFormatTest, TheSelectionMarkAndTheCaretStandAtTheLetters) {
    LOGFONT description;
    description.lfHeight = -13;
    std::strcpy(description.lfFaceName, "Courier New");
    const HFONT font = CreateFontIndirect(&description);
    SendMessage(edit.m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    Type("aaa");
    const int row = 8;
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    std::vector<std::vector<int>> marks;
    for (long end = 1; end <= 3; ++end) {
        edit.SetSel(0, end);
        marks.push_back(ColumnsOf(edit.m_hWnd, highlight, row));
        ASSERT_FALSE(marks.back().empty()) << end;
    }
    const int letter = marks[0].back() - marks[0].front() + 1;
    EXPECT_EQ(marks[1].front(), marks[0].front());
    EXPECT_EQ(marks[1].back() - marks[0].back(), letter) << "two letters marked";
    EXPECT_EQ(marks[2].back() - marks[1].back(), letter) << "three letters marked";

    // Above the small letters only the caret draws in the text colour.
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    const int above = 3;
    const int afterLast = marks[2].back() + 1;
    SetFocus(edit.m_hWnd);
    edit.SetSel(3, 3);
    EXPECT_EQ(ColumnsOf(edit.m_hWnd, ink, above), std::vector<int>{afterLast})
        << "the caret after the last letter";
    edit.SetSel(1, 1);
    EXPECT_EQ(ColumnsOf(edit.m_hWnd, ink, above), std::vector<int>{marks[0].back() + 1})
        << "the caret before the second letter";
    edit.SetSel(0, 2);
    EXPECT_TRUE(ColumnsOf(edit.m_hWnd, ink, above).empty()) << "no caret over a selection";
    edit.SetSel(3, 3);
    SetFocus(nullptr);
    EXPECT_TRUE(ColumnsOf(edit.m_hWnd, ink, above).empty()) << "no caret without the focus";
    SetFocus(edit.m_hWnd);
    SendMessage(edit.m_hWnd, EM_SETREADONLY, 1, 0);
    EXPECT_TRUE(ColumnsOf(edit.m_hWnd, ink, above).empty()) << "no caret when read-only";
    SendMessage(edit.m_hWnd, EM_SETREADONLY, 0, 0);
    SendMessage(edit.m_hWnd, WM_SETFONT, 0, 0);
    DeleteObject(font);
}

// A click lands on the line under it from the line's first pixel row to its last: the rows the
// first line's selection mark covers; the second line's mark begins on the row after them.
TEST_F(RichFormatTest, AClickLandsOnTheLineFromItsFirstRowToItsLast) {
    Type("aaa");
    SendMessage(edit.m_hWnd, WM_KEYDOWN, VK_RETURN, 0);
    SendMessage(edit.m_hWnd, WM_CHAR, '\r', 1);
    Type("bbb");
    ASSERT_EQ(GetWindowText(edit.m_hWnd), "aaa\r\nbbb");
    edit.SetSel(0, 3);
    InvalidateRect(edit.m_hWnd, nullptr, 1);
    UpdateWindow(edit.m_hWnd);
    const HDC dc = GetDC(edit.m_hWnd);
    int last = -1;
    for (int y = 0; y < 60; ++y)
        if (GetPixel(dc, 6, y) == GetSysColor(COLOR_HIGHLIGHT))
            last = y;
    ReleaseDC(edit.m_hWnd, dc);
    ASSERT_GT(last, 0);
    edit.SetSel(5, 8);
    InvalidateRect(edit.m_hWnd, nullptr, 1);
    UpdateWindow(edit.m_hWnd);
    const HDC again = GetDC(edit.m_hWnd);
    int secondTop = -1;
    for (int y = 0; y < 60 && secondTop < 0; ++y)
        if (GetPixel(again, 6, y) == GetSysColor(COLOR_HIGHLIGHT))
            secondTop = y;
    ReleaseDC(edit.m_hWnd, again);
    EXPECT_EQ(secondTop, last + 1) << "the second line's mark starts below the first's";
    for (const auto& [y, secondLine] : {std::pair{last, false}, std::pair{last + 1, true}}) {
        SendMessage(edit.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(6, y));
        SendMessage(edit.m_hWnd, WM_LBUTTONUP, 0, MakePointParam(6, y));
        long start = -1;
        long end = -1;
        edit.GetSel(start, end);
        EXPECT_EQ(start >= 5, secondLine) << "row " << y << " put the caret at " << start;
    }
}

} // namespace
