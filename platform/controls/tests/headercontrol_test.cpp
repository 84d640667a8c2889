/*
 * Exercises the header control by sending it messages and simulated mouse input, then checks item
 * data, layout, painted pixels and what its parent was told. The parent's window procedure turns
 * draw requests and clicks into short strings in one shared list, which the tests compare. The
 * fixture builds a fresh parent and header for each test and empties that list first. Tests that
 * look at pixels or draw requests must force a repaint beforehand.
 */
#include "platform/controls/headercontrol.h"

#include "platform/window/gdi.h"
#include "platform/window/syscolor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace plat;

// What the header's parent received.
std::vector<std::string>& Received() {
    // The list is static because the window procedure is a plain function that cannot reach the
    // fixture. It outlives each test, so SetUp has to clear it.
    static std::vector<std::string> received;
    return received;
}

// Notes a draw request with item number and left edge, such as "draw 1 40", and a click as "click
// 0". Other notifications are answered with 0 and leave no trace, so an empty list means no click
// and no draw request, not silence from the header.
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
        // The header sits at the parent's origin and is 300 by 20 pixels, which leaves room to the
        // right of the items for hits beyond the last one.
        header = CreateWindowEx(0, WC_HEADER, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 20, parent, 0);
        ShowWindow(parent, SW_SHOW);
    }
    // Destroying the parent also destroys the header, its child.
    void TearDown() override { DestroyWindow(parent); }
    // Returns the index the item really got, which differs from the one asked for when that lies
    // past the end. The mask tells the header which fields are filled in. The cast is needed
    // because pszText is also the output buffer when an item is read.
    int Insert(int index, const char* title, int width, int format = HDF_STRING) {
        HDITEM item;
        item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
        item.pszText = const_cast<char*>(title);
        item.cxy = width;
        item.fmt = format;
        return static_cast<int>(SendMessage(header, HDM_INSERTITEM, static_cast<WPARAM>(index),
                                            reinterpret_cast<LPARAM>(&item)));
    }
    // A press at x, a move ten pixels right and the release back at x.
    void Press(int x) {
        SendMessage(header, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(x, 5));
        // On a divider this move widens the item by ten pixels. The release back at x does not
        // undo that, so the tests can tell a drag from a click by the width.
        SendMessage(header, WM_MOUSEMOVE, MK_LBUTTON, MakePointParam(x + 10, 5));
        SendMessage(header, WM_LBUTTONUP, 0, MakePointParam(x, 5));
    }
    int Width(int index) {
        HDITEM item;
        item.mask = HDI_WIDTH;
        SendMessage(header, HDM_GETITEM, static_cast<WPARAM>(index),
                    reinterpret_cast<LPARAM>(&item));
        return item.cxy;
    }
    // Reads what is on the window now, so a change of state shows only after the header has been
    // repainted.
    COLORREF Pixel(int x, int y) {
        const HDC dc = GetDC(header);
        const COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(header, dc);
        return colour;
    }
    HWND parent = nullptr;
    HWND header = nullptr;
};

TEST_F(HeaderTest, ItemsKeepTheirOrderAndRectangles) {
    EXPECT_EQ(Insert(0, "B", 50), 0);
    EXPECT_EQ(Insert(0, "A", 40), 0);
    // Index 9 is past the end, so the item is appended as number 2. The second insert at 0 has
    // already pushed "B" to index 1.
    EXPECT_EQ(Insert(9, "C", 30), 2);
    EXPECT_EQ(SendMessage(header, HDM_GETITEMCOUNT, 0, 0), 3);
    CHeaderCtrl wrapped;
    wrapped.m_hWnd = header;
    RECT rect;
    // Item 1 is "B": it starts after the 40 pixels of "A" and ends at 40 + 50 = 90.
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
    // "C" covers 90 to 119, so x = 100 hits it, while 200 is past all items.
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
    // Reads the order with a buffer sized to the current item count, as a count that does not
    // match is refused.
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
    // Each element is the item shown at that position. "C" comes first with 30 pixels, so "A"
    // starts at 30 and "B" at 30 + 40 = 70, while the item numbers stay the same.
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
    // None of the refused lists may have been applied in part.
    EXPECT_EQ(order(), std::vector<int>({2, 0, 1}));
    // A new item 1 shows at display position 1; the old items 1 and 2 become 2 and 3.
    Insert(1, "N", 20);
    EXPECT_EQ(order(), std::vector<int>({3, 1, 0, 2}));
    // Deleting item 0 takes it out of {3, 1, 0, 2} and lowers the higher numbers by one, which
    // gives {2, 0, 1}.
    SendMessage(header, HDM_DELETEITEM, 0, 0);
    EXPECT_EQ(order(), std::vector<int>({2, 0, 1}));
    HDITEM item;
    item.mask = HDI_ORDER;
    SendMessage(header, HDM_GETITEM, 1, reinterpret_cast<LPARAM>(&item));
    // iOrder is the reverse lookup: item 1 stands last in {2, 0, 1}, at position 2.
    EXPECT_EQ(item.iOrder, 2);
}

TEST_F(HeaderTest, OwnerDrawnItemsAskTheParentAndClicksAreReported) {
    Insert(0, "plain", 40);
    Insert(1, "drawn", 60, HDF_STRING | HDF_OWNERDRAW);
    InvalidateRect(header, nullptr, 1);
    // Paints at once, so the draw request is the first entry, ahead of any click. The plain item
    // asks for nothing.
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

// Items of 80 pixels: each answers from its first pixel to its last, across the header's
// height; right of the last item is "to the right", elsewhere nowhere.
TEST_F(HeaderTest, HitTestsFindEachItemFromItsFirstToItsLastPixel) {
    HDHITTESTINFO hit;
    hit.pt = POINT{0, 5};
    EXPECT_EQ(SendMessage(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);
    EXPECT_EQ(hit.flags, HHT_TORIGHT) << "a header without items";
    for (const char* title : {"White", "Black", "Result"})
        Insert(9, title, 80);
    // Three items of 80 pixels cover x from 0 to 239 and the header's height covers y from 0 to
    // 19, so the cases sit on both sides of each limit.
    const struct {
        POINT pt;
        int item;
        UINT flags;
    } cases[] = {{{0, 5}, 0, HHT_ONHEADER},   {{79, 5}, 0, HHT_ONHEADER},
                 {{80, 5}, 1, HHT_ONHEADER},  {{239, 5}, 2, HHT_ONHEADER},
                 {{240, 5}, -1, HHT_TORIGHT}, {{-1, 5}, -1, HHT_NOWHERE},
                 {{10, 0}, 0, HHT_ONHEADER},  {{10, 19}, 0, HHT_ONHEADER},
                 {{10, -1}, -1, HHT_NOWHERE}, {{10, 20}, -1, HHT_NOWHERE}};
    for (const auto& c : cases) {
        hit.pt = c.pt;
        EXPECT_EQ(SendMessage(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), c.item)
            << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(hit.flags, c.flags) << c.pt.x << "," << c.pt.y;
    }
}

// A press within three pixels of a divider, either side, drags it and clicks nothing; a press
// one pixel further clicks the item under it and leaves the widths alone.
TEST_F(HeaderTest, TheDividersGripReachesThreePixelsEitherSide) {
    Insert(0, "White", 80);
    Insert(1, "Black", 80);
    // The dividers are at 80 and 160. A drag widens the item on the divider's left even if the
    // press lands on the right one: 83 lies in item 1 but item 0 grows to 90. At 76 the move
    // strays into item 1, yet the click counts because press and release are both on item 0.
    const struct {
        int x;
        int width0;
        int width1;
        std::vector<std::string> heard;
    } cases[] = {{77, 90, 80, {}},          {83, 90, 80, {}},  {76, 80, 80, {"click 0"}},
                 {84, 80, 80, {"click 1"}}, {157, 80, 90, {}}, {163, 80, 90, {}}};
    for (const auto& c : cases) {
        Received().clear();
        Press(c.x);
        EXPECT_EQ(Received(), c.heard) << c.x;
        EXPECT_EQ(Width(0), c.width0) << c.x;
        EXPECT_EQ(Width(1), c.width1) << c.x;
        // The mouse must be given back after a drag and after a click.
        EXPECT_EQ(GetCapture(), nullptr) << c.x;
        // Both widths go back to 80, otherwise the dividers would have moved for the next case.
        HDITEM reset;
        reset.mask = HDI_WIDTH;
        reset.cxy = 80;
        SendMessage(header, HDM_SETITEM, 0, reinterpret_cast<LPARAM>(&reset));
        SendMessage(header, HDM_SETITEM, 1, reinterpret_cast<LPARAM>(&reset));
    }
}

// A title stands at its item's left, right or centre as its format says; the pressed item is
// drawn sunken until the release, the others raised.
TEST_F(HeaderTest, TitlesKeepTheirPlaceAndThePressedItemIsSunken) {
    Insert(0, "W", 100, HDF_STRING | HDF_LEFT);
    Insert(1, "W", 100, HDF_STRING | HDF_RIGHT);
    Insert(2, "W", 100, HDF_STRING | HDF_CENTER);
    const auto paint = [this] {
        InvalidateRect(header, nullptr, 1);
        UpdateWindow(header);
    };
    paint();
    // Which third of the item holds the title's ink.
    const auto third = [this](int item) {
        int sum = 0;
        int count = 0;
        for (int x = item * 100 + 2; x < item * 100 + 98; ++x)
            for (int y = 2; y < 18; ++y)
                if (Pixel(x, y) == GetSysColor(COLOR_BTNTEXT)) {
                    sum += x - item * 100;
                    ++count;
                }
        return count == 0 ? -1 : sum / count / 34;
    };
    EXPECT_EQ(third(0), 0) << "left";
    EXPECT_EQ(third(1), 2) << "right";
    EXPECT_EQ(third(2), 1) << "centre";
    const COLORREF raised = GetSysColor(COLOR_BTNHIGHLIGHT);
    // An item's top left pixel shows its state: highlight when raised, shadow when sunken.
    EXPECT_EQ(Pixel(100, 0), raised);
    // 150 is the middle of item 1, well away from the dividers at 100 and 200, so this presses the
    // item and does not start a drag.
    SendMessage(header, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(150, 5));
    paint();
    EXPECT_EQ(Pixel(100, 0), GetSysColor(COLOR_BTNSHADOW)) << "pressed";
    EXPECT_EQ(Pixel(0, 0), raised) << "the item before";
    EXPECT_EQ(Pixel(200, 0), raised) << "the item after";
    SendMessage(header, WM_LBUTTONUP, 0, MakePointParam(150, 5));
    paint();
    EXPECT_EQ(Pixel(100, 0), raised) << "released";
}

// An item is read by its number within the count, none before the first or after the last.
TEST_F(HeaderTest, ItemsAreReadWithinTheCount) {
    Insert(0, "White", 70);
    Insert(1, "Black", 90);
    HDITEM item;
    item.mask = HDI_WIDTH;
    // As a WPARAM, -1 turns into a huge unsigned number, and it has to be refused just like 2, the
    // first index past the end.
    for (const int beyond : {-1, 2})
        EXPECT_EQ(SendMessage(header, HDM_GETITEM, static_cast<WPARAM>(beyond),
                              reinterpret_cast<LPARAM>(&item)),
                  0)
            << beyond;
    EXPECT_EQ(Width(0), 70);
    EXPECT_EQ(Width(1), 90);
}

} // namespace
