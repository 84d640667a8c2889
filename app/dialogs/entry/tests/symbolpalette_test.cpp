// The symbol palette annotating a real game through the kernel double, its glyph table and
// its tooltips.
#include "app/dialogs/entry/symbolpalette.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/dialogs/entry/tests/kerneldouble.h"

#include <string>
#include <vector>

namespace {

using namespace plat;

TEST(SymbolGlyphTextTest, CodesGiveTheirSymbolFontTexts) {
    struct Case {
        int code;
        const char* glyph;
    };
    // The vector covers codes that share a text: 1 and 7 both give "!", 19 and 21 both give "-+",
    // so a glyph alone doesn't tell its code. Codes 0, 9, 68 and 126 give an empty text. The
    // literals for 66 and 67 are split because a hex escape takes in every hex digit after it:
    // "\x911" would be one escape, not a byte followed by "1".
    const std::vector<Case> cases = {
        {0, ""},
        {1, "!"},
        {7, "!"},
        {3, "!!"},
        {8, "\x99"},
        {9, ""},
        {11, "="},
        {16, "\xB1"},
        {18, "+-"},
        {19, "-+"},
        {21, "-+"},
        {13, "\xF7"},
        {42, "\xBA\xA9"},
        {66, "\xD7\x91"
             "1"},
        {67, "\xD7\x91"
             "8"},
        {68, ""},
        {99, "\xD7\xA3"},
        {126, ""},
        {133, "\x84"},
        {146, "N"},
        {145, "RR"},
        {157, "\x95..\x95"},
        {160, "\xDE"},
        {164, ">"},
    };
    // Both sides are compared as strings, by content and not by pointer; a failure prints the
    // code.
    for (const Case& test : cases)
        EXPECT_EQ(std::string(SymbolGlyphText(test.code).GetStr()), test.glyph) << test.code;
}

class SymbolPaletteTest : public EntryDialogTest {
protected:
    // ASSERT_NE works only in a function returning void, and its failure leaves Open, not the test
    // that called it.
    void Open() {
        palette = OpenSymbolPalette(nullptr, kernel);
        ASSERT_NE(palette, nullptr);
    }
    void TearDown() override {
        // The window goes before the kernel it was opened with, which lives as long as the
        // fixture. A test that never called Open has a null handle here, and IsWindow skips it.
        if (IsWindow(palette))
            DestroyWindow(palette);
        EntryDialogTest::TearDown();
    }
    void Press(int id) { ModalDialogDriver::Click(palette, id); }
    KernelDouble kernel;
    HWND palette = nullptr;
};

// SymbolAt takes the index of the move and a family: 0 for the assessment, 1 for the evaluation, 2
// for a further symbol. A press overwrites its own family and leaves the others.
TEST_F(SymbolPaletteTest, OneAssessmentPerMoveEvaluationsBesideAndClearAll) {
    kernel.Add({"e2e4"});
    Open();
    Press(1864); // "!!"
    EXPECT_EQ(kernel.SymbolAt(0, 0), 3);
    Press(1861); // "?" replaces it
    EXPECT_EQ(kernel.SymbolAt(0, 0), 2);
    Press(1869); // the evaluation code 16 beside it
    Press(1891); // a further symbol, code 140
    EXPECT_EQ(kernel.SymbolAt(0, 0), 2);
    EXPECT_EQ(kernel.SymbolAt(0, 1), 16);
    EXPECT_EQ(kernel.SymbolAt(0, 2), 140);
    Press(CSymbolPalette::kClear);
    // The value 0 means that no symbol is set.
    for (int family : {0, 1, 2})
        EXPECT_EQ(kernel.SymbolAt(0, family), 0) << family;
    EXPECT_EQ(kernel.calls.back(), "focus") << "the game window takes the focus back";
    Screenshot(palette, "symbolpalette");
    // Button ids don't rise with the codes: 1869 sets code 16 and shows its text, while 1868 shows
    // the text of code 18.
    EXPECT_EQ(Text(palette, 1869), "\xB1");
    EXPECT_EQ(Text(palette, 1868), "+-");
}

TEST_F(SymbolPaletteTest, AtTheStartTheFirstMoveAndInAnEmptyGameNothing) {
    Open();
    Press(1860);
    EXPECT_EQ(kernel.cursor.GetLineLength(), 0) << "an empty game stays unchanged";
    kernel.Add({"d2d4", "d7d5"});
    // With the cursor before the first move there is no move just played, so the symbol goes to
    // move 0 and move 1 stays without one.
    kernel.cursor.GotoStart();
    Press(1860);
    EXPECT_EQ(kernel.SymbolAt(0, 0), 1);
    EXPECT_EQ(kernel.SymbolAt(1, 0), 0);
}

TEST_F(SymbolPaletteTest, OtherButtonsCallTheKernelAndTooltipsNameThem) {
    Open();
    for (int id : {CSymbolPalette::kBack, CSymbolPalette::kPromote, CSymbolPalette::kDelete,
                   CSymbolPalette::kLeave, CSymbolPalette::kTextAfter, CSymbolPalette::kTextBefore})
        Press(id);
    // Thirteen entries: one "focus" before the first button's call, then for the six buttons their
    // call followed by another "focus".
    EXPECT_EQ(kernel.calls, (std::vector<std::string>{"focus", "back", "focus", "promote", "focus",
                                                      "delete", "focus", "leave", "focus", "text 2",
                                                      "focus", "text 130", "focus"}));
    EXPECT_EQ(std::string(CSymbolPalette::ToolTipText(CSymbolPalette::kLeave).GetStr()),
              "Annotation");
    // The id 4711 gets the same text as the leave button, but 0 gets an empty one.
    EXPECT_EQ(std::string(CSymbolPalette::ToolTipText(4711).GetStr()), "Annotation");
    EXPECT_EQ(std::string(CSymbolPalette::ToolTipText(0).GetStr()), "");
    EXPECT_EQ(CSymbolPalette::ToolTipText(CSymbolPalette::kTextAfter), GetUiMessageText(482));
}

// The palette answers its tooltip's question for a button named by its window: the catalog
// text of the button, "Annotation" for the leave button; every text fits the tip's buffer.
TEST_F(SymbolPaletteTest, TheTooltipAsksThePaletteForEachButtonsText) {
    Open();
    // TTF_IDISHWND says that idFrom holds a window handle, so the palette has to find the button's
    // id from the handle. SendMessage returns after the palette has answered, and the text is
    // copied because the request ends with the lambda.
    const auto ask = [&](int id) {
        NMTTDISPINFOA request;
        request.hdr.code = TTN_NEEDTEXTA;
        request.hdr.idFrom = reinterpret_cast<UINT_PTR>(GetDlgItem(palette, id));
        request.uFlags = TTF_IDISHWND;
        SendMessage(palette, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
        return std::string(request.lpszText ? request.lpszText : "");
    };
    EXPECT_EQ(ask(CSymbolPalette::kLeave), "Annotation");
    EXPECT_EQ(ask(1864), "Brilliant move");
    EXPECT_EQ(ask(1869), GetUiMessageText(1175).GetStr());
    // The ids are written out because they have gaps: the list goes from 1874 to 1877 and from
    // 1884 to 1887.
    for (int id : {1860,
                   1861,
                   1862,
                   1863,
                   1864,
                   1865,
                   1866,
                   1867,
                   1868,
                   1869,
                   1870,
                   1871,
                   1872,
                   1873,
                   1874,
                   1877,
                   1878,
                   1879,
                   1880,
                   1881,
                   1882,
                   1883,
                   1884,
                   1887,
                   1888,
                   1889,
                   1890,
                   1891,
                   1892,
                   CSymbolPalette::kClear,
                   CSymbolPalette::kBack,
                   CSymbolPalette::kPromote,
                   CSymbolPalette::kDelete})
        EXPECT_FALSE(ask(id).empty()) << id;
}

} // namespace
