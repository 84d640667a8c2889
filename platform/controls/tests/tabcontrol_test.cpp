#include "platform/controls/tabcontrol.h"

#include "platform/controls/commoncontrols.h"
#include "platform/controls/controlwnd.h"
#include "platform/controls/tests/controltesting.h"
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace plat;

// A parent that may refuse the change of tab.
class TabControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterClass(WNDCLASS{"TabControlTestParent", &Parent});
        parent = CreateWindowEx(0, "TabControlTestParent", "", WS_OVERLAPPED, 0, 0, 300, 200,
                                nullptr, 0);
        CWnd owner(parent);
        ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 280, 150}, &owner, 9));
        for (const char* text : {"General", "Board", "Clocks"})
            tabs.InsertItem(99, text);
        Codes().clear();
    }
    void TearDown() override { DestroyWindow(parent); }
    static std::vector<UINT>& Codes() {
        static std::vector<UINT> codes;
        return codes;
    }
    static bool& Refuse() {
        static bool refuse = false;
        return refuse;
    }
    static LRESULT Parent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NOTIFY) {
            const UINT code = reinterpret_cast<NMHDR*>(lParam)->code;
            Codes().push_back(code);
            return code == TCN_SELCHANGING && Refuse() ? 1 : 0;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    LPARAM Centre(int index) const {
        RECT rect;
        EXPECT_TRUE(tabs.GetItemRect(index, &rect));
        return MakePointParam((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }
    HWND parent = nullptr;
    CTabCtrl tabs;
};

TEST_F(TabControlTest, ClickAsksThenTellsAndARefusalKeepsTheTab) {
    EXPECT_EQ(tabs.GetItemCount(), 3);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    SendMessage(tabs.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, Centre(2));
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_EQ(Codes(), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    Codes().clear();
    Refuse() = true;
    SendMessage(tabs.m_hWnd, WM_KEYDOWN, VK_LEFT, 0);
    Refuse() = false;
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_EQ(Codes(), (std::vector<UINT>{TCN_SELCHANGING}));
    Codes().clear();
    SendMessage(tabs.m_hWnd, WM_KEYDOWN, VK_RIGHT, 0); // no tab beyond the last
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(tabs.SetCurSel(1), 2); // by program: no notification
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(tabs.SetCurSel(7), -1);
}

TEST_F(TabControlTest, TabsLieSideBySideAndTheDisplayAreaIsBelowThem) {
    RECT first;
    RECT second;
    ASSERT_TRUE(tabs.GetItemRect(0, &first));
    ASSERT_TRUE(tabs.GetItemRect(1, &second));
    EXPECT_EQ(first.right, second.left);
    EXPECT_GT(first.right - first.left, 20);
    EXPECT_FALSE(tabs.GetItemRect(3, &first));
    RECT area{0, 0, 280, 150};
    tabs.AdjustRect(0, &area);
    EXPECT_GE(area.top, second.bottom);
    tabs.AdjustRect(1, &area);
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(area.right, 280);
}

TEST_F(TabControlTest, ItemsCarryTextAndDataAndCopyTextsSafely) {
    TCITEM item;
    item.mask = TCIF_PARAM;
    item.lParam = 42;
    EXPECT_EQ(SendMessage(tabs.m_hWnd, TCM_SETITEM, 1, reinterpret_cast<LPARAM>(&item)), 1);
    char small[4] = {'x', 'x', 'x', 'x'};
    TCITEM read;
    read.mask = TCIF_TEXT | TCIF_PARAM;
    read.pszText = small;
    read.cchTextMax = 4;
    EXPECT_EQ(SendMessage(tabs.m_hWnd, TCM_GETITEM, 1, reinterpret_cast<LPARAM>(&read)), 1);
    EXPECT_STREQ(small, "Boa"); // cut to the buffer, always terminated
    EXPECT_EQ(read.lParam, 42);
    EXPECT_EQ(SendMessage(tabs.m_hWnd, TCM_DELETEITEM, 0, 0), 1);
    EXPECT_EQ(tabs.GetItemCount(), 2);
    EXPECT_EQ(SendMessage(tabs.m_hWnd, TCM_DELETEALLITEMS, 0, 0), 1);
    EXPECT_EQ(tabs.GetCurSel(), -1);
}

// Counts the pixels of the colour in the rectangle of the control's picture.
int CountPixels(HWND control, const RECT& area, COLORREF colour) {
    UpdateWindow(control);
    const HDC dc = GetDC(control);
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += (GetPixel(dc, x, y) & 0xFFFFFF) == colour ? 1 : 0;
    ReleaseDC(control, dc);
    return count;
}

// Tabs wider than the control scroll: arrows at the strip's right end bring the hidden tabs
// in, and choosing a tab by key or by program scrolls it whole into view before the arrows.
TEST_F(TabControlTest, TabsWiderThanTheControlScrollWithArrowsAndTheChosenTabComesIntoView) {
    for (const char* text : {"Multimedia", "Training", "Assistance", "Edition"})
        tabs.InsertItem(99, text);
    RECT client;
    GetClientRect(tabs.m_hWnd, &client);
    RECT first;
    RECT last;
    ASSERT_TRUE(tabs.GetItemRect(0, &first));
    ASSERT_TRUE(tabs.GetItemRect(6, &last));
    ASSERT_GT(last.right, client.right) << "the case needs tabs wider than the control";
    // Two square arrows as high as a tab less its raise and edge.
    const int arrows = 2 * (first.bottom - first.top - 2);
    const RECT arrowArea{client.right - arrows, 0, client.right, first.bottom};
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    EXPECT_GT(CountPixels(tabs.m_hWnd, arrowArea, ink), 6) << "no arrows drawn";

    // Right to the last tab: it lies whole before the arrows, the first has scrolled away.
    for (int i = 0; i < 6; ++i)
        SendMessage(tabs.m_hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(tabs.GetCurSel(), 6);
    ASSERT_TRUE(tabs.GetItemRect(6, &last));
    EXPECT_GE(last.left, 0);
    EXPECT_LE(last.right, client.right - arrows);
    ASSERT_TRUE(tabs.GetItemRect(0, &first));
    EXPECT_LT(first.right, 0 + 1);
    // At the end the right arrow is greyed, the left one drawn in the text colour (inside
    // their raised edges).
    const int arrow = arrows / 2;
    const RECT leftArrowInside{client.right - 2 * arrow + 3, first.top + 3,
                               client.right - arrow - 3, first.top + arrow - 3};
    const RECT rightArrowInside{client.right - arrow + 3, first.top + 3, client.right - 3,
                                first.top + arrow - 3};
    EXPECT_GT(CountPixels(tabs.m_hWnd, leftArrowInside, ink), 3);
    EXPECT_EQ(CountPixels(tabs.m_hWnd, rightArrowInside, ink), 0);

    // The left arrow scrolls back a tab at a time and chooses nothing; a click then on the
    // first tab selects it.
    Codes().clear();
    const LPARAM leftArrow =
        MakePointParam(client.right - arrows * 3 / 4, (first.top + first.bottom) / 2);
    for (int i = 0; i < 10; ++i)
        SendMessage(tabs.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, leftArrow);
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(tabs.GetCurSel(), 6);
    ASSERT_TRUE(tabs.GetItemRect(0, &first));
    EXPECT_GE(first.left, 0);
    SendMessage(tabs.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, Centre(0));
    EXPECT_EQ(tabs.GetCurSel(), 0);

    // A tab chosen by program comes into view too.
    tabs.SetCurSel(5);
    RECT chosen;
    ASSERT_TRUE(tabs.GetItemRect(5, &chosen));
    EXPECT_GE(chosen.left, 0);
    EXPECT_LE(chosen.right, client.right - arrows);
}

// Tabs that fit keep their places and draw no arrows.
TEST_F(TabControlTest, TabsThatFitDrawNoArrows) {
    RECT client;
    GetClientRect(tabs.m_hWnd, &client);
    RECT first;
    ASSERT_TRUE(tabs.GetItemRect(0, &first));
    EXPECT_EQ(first.left, 2);
    const RECT end{client.right - 40, first.top, client.right, first.bottom - 2};
    EXPECT_EQ(CountPixels(tabs.m_hWnd, end, GetSysColor(COLOR_BTNTEXT)), 0);
    tabs.SetCurSel(2);
    ASSERT_TRUE(tabs.GetItemRect(0, &first));
    EXPECT_EQ(first.left, 2);
}

// A click chooses the tab under it from the tab's first pixel to its last; left of the first
// tab it chooses none.
TEST_F(TabControlTest, AClickChoosesATabFromItsFirstPixelToItsLast) {
    RECT second;
    ASSERT_TRUE(tabs.GetItemRect(1, &second));
    RECT first;
    ASSERT_TRUE(tabs.GetItemRect(0, &first));
    const int y = (second.top + second.bottom) / 2;
    const struct {
        int x;
        int from;
        int chosen;
    } cases[] = {{first.left, 2, 0},
                 {first.left - 1, 2, 2},
                 {second.left, 0, 1},
                 {second.right - 1, 0, 1},
                 {second.right, 1, 2}};
    for (const auto& c : cases) {
        tabs.SetCurSel(c.from);
        SendMessage(tabs.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(c.x, y));
        EXPECT_EQ(tabs.GetCurSel(), c.chosen) << "x " << c.x;
    }
}

// The page's raised frame starts on the tabs' last row, so that the chosen tab opens into it.
TEST_F(TabControlTest, ThePagesFrameStartsOnTheTabsLastRow) {
    RECT client;
    GetClientRect(tabs.m_hWnd, &client);
    RECT first;
    ASSERT_TRUE(tabs.GetItemRect(0, &first));
    const RECT top{client.right - 20, first.bottom - 1, client.right - 10, first.bottom};
    EXPECT_EQ(CountPixels(tabs.m_hWnd, top, GetSysColor(COLOR_BTNHIGHLIGHT)), 10);
    const RECT above{client.right - 20, first.bottom - 2, client.right - 10, first.bottom - 1};
    EXPECT_EQ(CountPixels(tabs.m_hWnd, above, GetSysColor(COLOR_BTNHIGHLIGHT)), 0);
}

// A tab that ends just at the arrows needs no scroll; one pixel less room scrolls the strip by
// a tab.
TEST_F(TabControlTest, ATabEndingAtTheArrowsNeedsNoScroll) {
    for (const char* text : {"Multimedia", "Training", "Assistance", "Edition"})
        tabs.InsertItem(99, text);
    MoveWindow(tabs.m_hWnd, 0, 0, 1000, 150, 1);
    RECT first;
    RECT third;
    ASSERT_TRUE(tabs.GetItemRect(0, &first));
    ASSERT_TRUE(tabs.GetItemRect(2, &third));
    const int arrows = 2 * (first.bottom - first.top - 2);
    for (const int less : {0, 1}) {
        MoveWindow(tabs.m_hWnd, 0, 0, third.right + arrows - less, 150, 1);
        tabs.SetCurSel(0);
        tabs.SetCurSel(2);
        RECT shown;
        ASSERT_TRUE(tabs.GetItemRect(0, &shown));
        EXPECT_EQ(shown.left, less == 0 ? first.left : first.left - (first.right - first.left))
            << less << " pixel less";
    }
}

// A last tab wider than the room before the arrows still comes to the strip's left end.
TEST_F(TabControlTest, ATabWiderThanTheRoomComesToTheLeftEnd) {
    tabs.InsertItem(99, "Assistance, training and multimedia");
    RECT wide;
    ASSERT_TRUE(tabs.GetItemRect(3, &wide));
    MoveWindow(tabs.m_hWnd, 0, 0, (wide.right - wide.left) / 2 + 40, 150, 1);
    tabs.SetCurSel(3);
    RECT client;
    GetClientRect(tabs.m_hWnd, &client);
    RECT first;
    ASSERT_TRUE(tabs.GetItemRect(0, &first));
    ASSERT_GT(wide.right - wide.left, client.right - 2 * (first.bottom - first.top - 2))
        << "the case needs a tab wider than the room before the arrows";
    const LPARAM rightArrow = MakePointParam(client.right - 3, (first.top + first.bottom) / 2);
    for (int i = 0; i < 6; ++i)
        SendMessage(tabs.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, rightArrow);
    ASSERT_TRUE(tabs.GetItemRect(3, &wide));
    EXPECT_EQ(wide.left, 2);
}

} // namespace
