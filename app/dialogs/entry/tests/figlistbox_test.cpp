// The figurine list box: move texts drawn with figurines, the selected line in the highlight
// colours, line heights from the font, and the comparison of sorted lists.
#include "app/dialogs/entry/figlistbox.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "framework/window/zwdata.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/window/gdi.h"
#include "platform/window/syscolor.h"

#include <string>

namespace {

using namespace plat;

// Drives a real owner-drawn list box under a hidden parent window and judges the drawing by
// reading pixels back from its device context. SetUp makes a local ZWData the current one before
// the controls exist, and TearDown puts the earlier pointer back once the parent, and with it the
// list box, is destroyed. The comparison test needs no window, as it calls a static function.
class FigListBoxTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        previous = GetPZWData();
        SetPZWData(&data);
        RegisterListBoxClass();
        parent = CreateWindowEx(0, "Static", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, 0);
        list.Attach(CreateWindowEx(0, WC_LISTBOX, "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED, 0,
                                   0, 240, 120, parent, 1000));
    }
    void TearDown() override {
        DestroyWindow(parent);
        SetPZWData(previous);
        EntryDialogTest::TearDown();
    }
    // Pixels of the colour in the line's rectangle.
    int CountColour(int line, COLORREF colour) {
        // Paints what is still pending, so that the pixels read below show the latest selection
        // and texts.
        UpdateWindow(list.m_hWnd);
        const int height = static_cast<int>(SendMessage(list.m_hWnd, LB_GETITEMHEIGHT, 0, 0));
        const HDC dc = GetDC(list.m_hWnd);
        int count = 0;
        for (int y = 2 + line * height; y < 2 + (line + 1) * height; ++y)
            for (int x = 3; x < 200; ++x)
                count += GetPixel(dc, x, y) == colour ? 1 : 0;
        ReleaseDC(list.m_hWnd, dc);
        return count;
    }
    ZWData data;
    ZWData* previous = nullptr;
    HWND parent = nullptr;
    CFigListBox list;
};

TEST_F(FigListBoxTest, LinesAreAsHighAsTheFontAndDrawFigurinesInTheSelectionColours) {
    Font font(SString("Arial"), 16);
    list.SetFont(font);
    EXPECT_EQ(SendMessage(list.m_hWnd, LB_GETITEMHEIGHT, 0, 0), list.MeasureItem());
    EXPECT_GE(list.MeasureItem(), 16 + 4);
    // The literal is split after \xA4 because a hex escape takes in every hex digit that follows,
    // and "f6" would become part of it.
    list.AddString("A) 1.e4 \xA4"
                   "f6");
    list.AddString("B) 1.d4");
    list.SetCurSel(1);
    EXPECT_GT(CountColour(1, GetSysColor(COLOR_HIGHLIGHT)), 100);
    EXPECT_GT(CountColour(1, GetSysColor(COLOR_HIGHLIGHTTEXT)), 0)
        << "text in the selection colour";
    EXPECT_EQ(CountColour(0, GetSysColor(COLOR_HIGHLIGHT)), 0);
    EXPECT_GT(CountColour(0, GetSysColor(COLOR_WINDOWTEXT)), 10) << "the unselected line's text";
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(SaveWindowImage(list.m_hWnd, (shots / "figlistbox.png").string()));
}

TEST_F(FigListBoxTest, LineOutsideTheListDrawsNothing) {
    const HDC dc = GetDC(list.m_hWnd);
    DRAWITEMSTRUCT item;
    // Windows passes item -1 when an owner-drawn list box has no line to draw; the marker pixel
    // set below must survive that call.
    item.itemID = static_cast<UINT>(-1);
    item.hDC = dc;
    item.rcItem = RECT{0, 0, 100, 20};
    SetPixel(dc, 5, 5, 0x123456);
    list.DrawItem(item);
    EXPECT_EQ(GetPixel(dc, 5, 5), 0x123456u);
    ReleaseDC(list.m_hWnd, dc);
}

TEST_F(FigListBoxTest, CompareItemOrdersByTextCaseSensitively) {
    const char* same = "1.e4";
    EXPECT_EQ(CFigListBox::CompareItem(same, same), 0);
    EXPECT_EQ(CFigListBox::CompareItem(nullptr, "a"), 0);
    // 'B' is 66 and 'a' is 97, so B comes first; a comparison that ignores case would give the
    // opposite sign.
    EXPECT_LT(CFigListBox::CompareItem("B", "a"), 0);
    EXPECT_GT(CFigListBox::CompareItem("b", "a"), 0);
}

} // namespace
