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

} // namespace
