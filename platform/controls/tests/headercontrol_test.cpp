#include "platform/controls/headercontrol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace plat;

// What the header's parent received.
std::vector<std::string>& Received() {
    static std::vector<std::string> received;
    return received;
}

LRESULT HeaderParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM) {
        const auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        Received().push_back("draw " + std::to_string(draw->itemID) + " " +
                             std::to_string(draw->rcItem.left));
        return 1;
    }
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<NMHEADER*>(lParam);
        if (header->hdr.code == HDN_ITEMCLICKA)
            Received().push_back("click " + std::to_string(header->iItem));
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class HeaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Received().clear();
        RegisterClass(WNDCLASS{"HeaderTestParent", &HeaderParentProc});
        RegisterHeaderClass();
        parent = CreateWindowEx(0, "HeaderTestParent", "", 0, 0, 0, 300, 100, nullptr, 0);
        header = CreateWindowEx(0, WC_HEADER, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 20, parent, 0);
        ShowWindow(parent, SW_SHOW);
    }
    void TearDown() override { DestroyWindow(parent); }
    int Insert(int index, const char* title, int width, int format = HDF_STRING) {
        HDITEM item;
        item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
        item.pszText = const_cast<char*>(title);
        item.cxy = width;
        item.fmt = format;
        return static_cast<int>(SendMessage(header, HDM_INSERTITEM, static_cast<WPARAM>(index),
                                            reinterpret_cast<LPARAM>(&item)));
    }
    HWND parent = nullptr;
    HWND header = nullptr;
};

TEST_F(HeaderTest, ItemsKeepTheirOrderAndRectangles) {
    EXPECT_EQ(Insert(0, "B", 50), 0);
    EXPECT_EQ(Insert(0, "A", 40), 0);
    EXPECT_EQ(Insert(9, "C", 30), 2);
    EXPECT_EQ(SendMessage(header, HDM_GETITEMCOUNT, 0, 0), 3);
    CHeaderCtrl wrapped;
    wrapped.m_hWnd = header;
    RECT rect;
    ASSERT_TRUE(wrapped.GetItemRect(1, &rect));
    EXPECT_EQ(rect.left, 40);
    EXPECT_EQ(rect.right, 90);
    char text[8] = {};
    HDITEM item;
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessage(header, HDM_GETITEM, 2, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, "C");
    HDHITTESTINFO hit;
    hit.pt = POINT{100, 5};
    EXPECT_EQ(SendMessage(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 2);
    hit.pt = POINT{200, 5};
    EXPECT_EQ(SendMessage(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);
    EXPECT_EQ(hit.flags, HHT_TORIGHT);
}

TEST_F(HeaderTest, TheDisplayOrderPlacesItemsAndFollowsInsertsAndDeletes) {
    Insert(0, "A", 40);
    Insert(1, "B", 50);
    Insert(2, "C", 30);
    const auto order = [&] {
        std::vector<int> shown(
            static_cast<std::size_t>(SendMessage(header, HDM_GETITEMCOUNT, 0, 0)));
        EXPECT_TRUE(SendMessage(header, HDM_GETORDERARRAY, shown.size(),
                                reinterpret_cast<LPARAM>(shown.data())));
        return shown;
    };
    const auto left = [&](int index) {
        RECT rect{};
        SendMessage(header, HDM_GETITEMRECT, static_cast<WPARAM>(index),
                    reinterpret_cast<LPARAM>(&rect));
        return static_cast<int>(rect.left);
    };
    int moved[] = {2, 0, 1};
    ASSERT_TRUE(SendMessage(header, HDM_SETORDERARRAY, 3, reinterpret_cast<LPARAM>(moved)));
    EXPECT_EQ(order(), std::vector<int>({2, 0, 1}));
    EXPECT_EQ(left(2), 0);
    EXPECT_EQ(left(0), 30);
    EXPECT_EQ(left(1), 70);
    HDHITTESTINFO hit;
    hit.pt = POINT{10, 5};
    EXPECT_EQ(SendMessage(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 2);
    // Refused: a wrong count, a repeated item, an item that does not exist.
    int shortOrder[] = {0, 1};
    int repeated[] = {0, 0, 1};
    int unknown[] = {0, 1, 3};
    for (int* bad : {shortOrder, repeated, unknown})
        EXPECT_FALSE(SendMessage(header, HDM_SETORDERARRAY, bad == shortOrder ? 2 : 3,
                                 reinterpret_cast<LPARAM>(bad)));
    EXPECT_FALSE(SendMessage(header, HDM_GETORDERARRAY, 2, reinterpret_cast<LPARAM>(moved)));
    EXPECT_EQ(order(), std::vector<int>({2, 0, 1}));
    // A new item 1 shows at display position 1; the old items 1 and 2 become 2 and 3.
    Insert(1, "N", 20);
    EXPECT_EQ(order(), std::vector<int>({3, 1, 0, 2}));
    SendMessage(header, HDM_DELETEITEM, 0, 0);
    EXPECT_EQ(order(), std::vector<int>({2, 0, 1}));
    HDITEM item;
    item.mask = HDI_ORDER;
    SendMessage(header, HDM_GETITEM, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.iOrder, 2);
}

TEST_F(HeaderTest, OwnerDrawnItemsAskTheParentAndClicksAreReported) {
    Insert(0, "plain", 40);
    Insert(1, "drawn", 60, HDF_STRING | HDF_OWNERDRAW);
    InvalidateRect(header, nullptr, 1);
    UpdateWindow(header);
    SendMessage(header, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(20, 5));
    SendMessage(header, WM_LBUTTONUP, 0, MakePointParam(20, 5));
    // Pressed on one item and released on another: no click.
    SendMessage(header, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(20, 5));
    SendMessage(header, WM_LBUTTONUP, 0, MakePointParam(70, 5));
    EXPECT_EQ(Received()[0], "draw 1 40");
    EXPECT_EQ(std::count(Received().begin(), Received().end(), "click 0"), 1);
    EXPECT_EQ(std::count(Received().begin(), Received().end(), "click 1"), 0);
}

} // namespace
