#include "platform/controls/listboxcontrol.h"

#include "platform/controls/commoncontrols.h"
#include "platform/controls/tests/controltesting.h"
#include "platform/window/accessibility.h"
#include "platform/window/gdiobject.h"
#include "platform/window/syscolor.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace plat;

class ListBoxControlTest : public ::testing::Test {
protected:
    HWND Make(DWORD style, int height = 100) {
        CWnd owner(recorder.hwnd);
        EXPECT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | style, RECT{0, 0, 120, height}, &owner, 5));
        SendMessage(box.m_hWnd, LB_SETITEMHEIGHT, 0, 16);
        for (const char* text : {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta"})
            box.AddString(text);
        return box.m_hWnd;
    }
    // The list box notifications the parent heard, oldest first.
    std::vector<unsigned> Codes() const {
        std::vector<unsigned> codes;
        for (const WPARAM word : recorder.Words(WM_COMMAND))
            codes.push_back(static_cast<unsigned>((word >> 16) & 0xFFFF));
        return codes;
    }
    RecordingParent recorder{{WM_COMMAND}, WS_OVERLAPPED, 200, 200};
    CListBox box;
};

TEST_F(ListBoxControlTest, LinesAreAddedInsertedFoundAndDeleted) {
    const HWND hwnd = Make(0);
    EXPECT_EQ(box.GetCount(), 7);
    EXPECT_EQ(SendMessage(hwnd, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("First")), 1);
    EXPECT_EQ(box.GetText(1), "First");
    EXPECT_EQ(box.GetText(2), "Beta");
    EXPECT_EQ(SendMessage(hwnd, LB_FINDSTRINGEXACT, 0, reinterpret_cast<LPARAM>("gamma")), 3);
    EXPECT_EQ(box.SetCurSel(3), 3);
    EXPECT_EQ(SendMessage(hwnd, LB_DELETESTRING, 1, 0), 7);
    EXPECT_EQ(box.GetCurSel(), 2); // the selected line moved up with the others
    EXPECT_EQ(SendMessage(hwnd, LB_SETITEMDATA, 2, 77), 0);
    EXPECT_EQ(SendMessage(hwnd, LB_GETITEMDATA, 2, 0), 77);
    EXPECT_EQ(SendMessage(hwnd, LB_GETTEXTLEN, 99, 0), LB_ERR);
    EXPECT_EQ(box.GetText(99), "");
    EXPECT_EQ(box.SetCurSel(99), LB_ERR);
    box.ResetContent();
    EXPECT_EQ(box.GetCount(), 0);
    EXPECT_EQ(box.GetCurSel(), LB_ERR);
}

TEST_F(ListBoxControlTest, ClicksKeysAndDoubleClicksNotifyOnlyWithTheNotifyStyle) {
    const HWND quiet = Make(0);
    SendMessage(quiet, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(10, 2 + 16 + 3));
    EXPECT_EQ(box.GetCurSel(), 1);
    EXPECT_TRUE(Codes().empty());
    DestroyWindow(quiet);

    const HWND hwnd = Make(LBS_NOTIFY);
    SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(10, 2 + 2 * 16 + 3));
    EXPECT_EQ(box.GetCurSel(), 2);
    SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(10, 2 + 2 * 16 + 3));
    SendMessage(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MakePointParam(10, 2 + 2 * 16 + 3));
    SendMessage(hwnd, WM_KEYDOWN, VK_DOWN, 0);
    SendMessage(hwnd, WM_KEYDOWN, VK_END, 0);
    SendMessage(hwnd, WM_KEYDOWN, VK_END, 0); // already there: no change
    EXPECT_EQ(box.GetCurSel(), 6);
    // A click on the same line selects nothing new; below the last line nothing happens.
    EXPECT_EQ(Codes(),
              (std::vector<unsigned>{LBN_SELCHANGE, LBN_DBLCLK, LBN_SELCHANGE, LBN_SELCHANGE}));
    EXPECT_EQ(recorder.Words(WM_COMMAND)[0] & 0xFFFF, 5u);
}

TEST_F(ListBoxControlTest, SelectionScrollsIntoViewAndPaintsHighlighted) {
    const HWND hwnd = Make(0, 2 + 3 * 16 + 2); // three lines visible
    box.SetCurSel(5);
    EXPECT_EQ(SendMessage(hwnd, LB_GETTOPINDEX, 0, 0), 3);
    SendMessage(hwnd, WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(SendMessage(hwnd, LB_GETTOPINDEX, 0, 0), 0);
    UpdateWindow(hwnd);
    const HDC dc = GetDC(hwnd);
    EXPECT_EQ(GetPixel(dc, 100, 2 + 8), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(GetPixel(dc, 100, 2 + 16 + 8), GetSysColor(COLOR_WINDOW));
    ReleaseDC(hwnd, dc);
}

// With tab stops, the text after a tab starts at the same place on lines whose text before the
// tab differs in width.
TEST_F(ListBoxControlTest, TabStopsAlignTheTextAfterTheTab) {
    CWnd owner(recorder.hwnd);
    ASSERT_TRUE(
        box.Create(WS_CHILD | WS_VISIBLE | LBS_USETABSTOPS, RECT{0, 0, 190, 40}, &owner, 6));
    SendMessage(box.m_hWnd, LB_SETITEMHEIGHT, 0, 16);
    box.AddString("i\tW");
    box.AddString("m\tW");
    UpdateWindow(box.m_hWnd);
    const HDC dc = GetDC(box.m_hWnd);
    // The left edge of the last run of text pixels on the line whose band starts at top.
    const auto lastRunStart = [&](int top) {
        int start = -1;
        bool inRun = false;
        for (int x = 3; x < 186; ++x) {
            bool ink = false;
            for (int y = top + 2; y < top + 14; ++y)
                ink = ink || GetPixel(dc, x, y) != GetSysColor(COLOR_WINDOW);
            if (ink && !inRun)
                start = x;
            inRun = ink;
        }
        return start;
    };
    const int first = lastRunStart(2);
    const int second = lastRunStart(2 + 16);
    ReleaseDC(box.m_hWnd, dc);
    EXPECT_GT(first, 20);
    EXPECT_EQ(first, second);
}

// An owner-drawn list asks its parent for each visible line and paints no line itself.
TEST(ListBoxOwnerDrawTest, VisibleLinesAreAskedForAndNotPaintedByTheList) {
    RecordingParent recorder{{WM_DRAWITEM}, WS_OVERLAPPED, 200, 200};
    CWnd owner(recorder.hwnd);
    CListBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED,
                           RECT{0, 0, 120, 2 + 3 * 16 + 2}, &owner, 7));
    SendMessage(box.m_hWnd, LB_SETITEMHEIGHT, 0, 16);
    for (const char* text : {"Alpha", "Beta", "Gamma", "Delta"})
        box.AddString(text);
    box.SetCurSel(0);
    recorder.notes.clear();
    UpdateWindow(box.m_hWnd);
    EXPECT_EQ(recorder.Words(WM_DRAWITEM), (std::vector<WPARAM>{7, 7, 7}));
    const HDC dc = GetDC(box.m_hWnd);
    EXPECT_NE(GetPixel(dc, 100, 2 + 8), GetSysColor(COLOR_HIGHLIGHT));
    ReleaseDC(box.m_hWnd, dc);
}

// The first line starts two pixels down, inside the frame; a move past the last shown line
// scrolls by one line and no more.
TEST_F(ListBoxControlTest, TheLinesEdgesChooseAndScroll) {
    const HWND hwnd = Make(0, 2 + 3 * 16 + 2); // three lines visible
    SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(10, 1));
    EXPECT_EQ(box.GetCurSel(), LB_ERR) << "the frame above the first line";
    SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(10, 2));
    EXPECT_EQ(box.GetCurSel(), 0) << "the first line's first pixel";
    SendMessage(hwnd, WM_KEYDOWN, VK_DOWN, 0);
    SendMessage(hwnd, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(SendMessage(hwnd, LB_GETTOPINDEX, 0, 0), 0) << "the last shown line";
    SendMessage(hwnd, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(box.GetCurSel(), 3);
    EXPECT_EQ(SendMessage(hwnd, LB_GETTOPINDEX, 0, 0), 1) << "the line below the shown ones";
}

// A screen reader is told where each shown line is, none for the lines scrolled away, and
// which line the keyboard works on: the selected one, or the first shown while none is.
TEST_F(ListBoxControlTest, ScreenReadersSeeTheShownLinesAndTheKeyboardsLine) {
    const HWND hwnd = Make(0, 2 + 3 * 16 + 2);
    const auto focused = [hwnd] {
        std::vector<std::string> names;
        for (const AccessibleItem& item : QueryAccessible(hwnd).items)
            if (item.focused)
                names.push_back(item.name);
        return names;
    };
    SendMessage(hwnd, LB_SETTOPINDEX, 1, 0);
    EXPECT_EQ(focused(), std::vector<std::string>{"Beta"}) << "none selected";
    box.SetCurSel(0);
    SendMessage(hwnd, LB_SETTOPINDEX, 1, 0);
    EXPECT_EQ(focused(), std::vector<std::string>{"Alpha"}) << "the first line, scrolled away";
    box.SetCurSel(2);
    EXPECT_EQ(focused(), std::vector<std::string>{"Gamma"}) << "a shown line";
    const AccessibleQuery query = QueryAccessible(hwnd);
    std::vector<int> tops;
    for (const AccessibleItem& item : query.items)
        tops.push_back(item.rect.bottom > item.rect.top ? static_cast<int>(item.rect.top) : -1);
    ASSERT_GE(tops.size(), 5U);
    EXPECT_EQ(std::vector<int>(tops.begin(), tops.begin() + 5),
              (std::vector<int>{-1, 2, 2 + 16, 2 + 32, -1}));
}

// A parent that gives the background's brush keeps it: the list paints with it and does not
// delete it.
TEST(ListBoxBackgroundTest, TheParentsBrushPaintsAndStays) {
    static HBRUSH brush = nullptr;
    brush = CreateSolidBrush(RGB(200, 10, 10));
    RegisterClass(WNDCLASS{"ListBoxBrushParent",
                           [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
                               if (message == WM_CTLCOLORLISTBOX)
                                   return reinterpret_cast<LRESULT>(brush);
                               return DefWindowProc(hwnd, message, wParam, lParam);
                           }});
    const HWND parent = CreateWindowEx(0, "ListBoxBrushParent", "", 0, 0, 0, 200, 200, nullptr, 0);
    CWnd owner(parent);
    CListBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 120, 60}, &owner, 8));
    for (int paint = 0; paint < 2; ++paint) {
        InvalidateRect(box.m_hWnd, nullptr, 1);
        UpdateWindow(box.m_hWnd);
        const HDC dc = GetDC(box.m_hWnd);
        EXPECT_EQ(GetPixel(dc, 60, 30), RGB(200, 10, 10)) << "paint " << paint;
        ReleaseDC(box.m_hWnd, dc);
        LOGBRUSH description;
        EXPECT_TRUE(GetObject(brush, &description)) << "paint " << paint;
    }
    DestroyWindow(parent);
    DeleteObject(brush);
}

// With the keyboard and no selection, the focus mark is on the first shown line only; once a
// line is selected, on that line only.
TEST_F(ListBoxControlTest, TheFocusMarkIsOnTheKeyboardsLineOnly) {
    const HWND hwnd = Make(0);
    SetFocus(hwnd);
    // The pixels of a line's left edge that are not the window's colour.
    const auto marked = [hwnd](int line) {
        InvalidateRect(hwnd, nullptr, 1);
        UpdateWindow(hwnd);
        const HDC dc = GetDC(hwnd);
        int count = 0;
        for (int y = 2 + line * 16; y < 2 + (line + 1) * 16; ++y)
            count += GetPixel(dc, 2, y) != GetSysColor(COLOR_WINDOW) ? 1 : 0;
        ReleaseDC(hwnd, dc);
        return count;
    };
    EXPECT_GT(marked(0), 0) << "none selected: the first shown line";
    EXPECT_EQ(marked(2), 0) << "none selected: another line";
    box.SetCurSel(3);
    EXPECT_EQ(marked(0), 0) << "a line selected: the first line";
}

} // namespace
