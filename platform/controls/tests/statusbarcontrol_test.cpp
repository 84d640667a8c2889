/*
 * Exercises a status bar at the bottom of a top-level window: its placement, panes, texts, simple
 * mode, embedded windows and size grip. The fixture builds a fresh parent and bar for each test,
 * and destroying the parent takes the bar with it. Owner-drawn panes come back to the parent's
 * window procedure, which paints them red and logs the request in a shared list that the tests
 * read after a paint. Panes are given by their right edges, so expected rectangles follow from
 * those edges, a gap of two pixels and a border of one.
 */
#include "platform/controls/statusbarcontrol.h"

#include "platform/controls/toolbarcontrol.h"
#include "platform/window/syscolor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace plat;

// The owner-drawn panes the status bar's parent was asked to draw: pane, item data, inside.
struct StatusOwnerDraw {
    UINT pane = 0;
    std::uintptr_t data = 0;
    RECT rect;
};

// Held in a function because the window procedure has no access to the fixture. The list outlives
// a test, which is why SetUp empties it.
std::vector<StatusOwnerDraw>& StatusOwnerDraws() {
    static std::vector<StatusOwnerDraw> draws;
    return draws;
}

LRESULT StatusOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // The item is copied, since the structure behind lParam belongs to the sender and is valid
        // during the message.
        StatusOwnerDraws().push_back({item->itemID, item->itemData, item->rcItem});
        // A COLORREF keeps red in its lowest byte, so 0x0000FF is pure red.
        const HBRUSH red = CreateSolidBrush(0x0000FF);
        FillRect(item->hDC, item->rcItem, red);
        DeleteObject(red);
        return 1;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A top-level window of 400 x 300 holding a status bar with a size grip.
class StatusBarControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterClass(WNDCLASS{"StatusBarTestOwner", &StatusOwnerProc});
        StatusOwnerDraws().clear();
        parent = CreateWindowEx(0, "StatusBarTestOwner", "", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                                nullptr, 0);
        ShowWindow(parent, SW_SHOWNORMAL);
        parentWnd.m_hWnd = parent;
        // The rectangle is empty on purpose: the bar finds its own place and size from the parent.
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, RECT{}, &parentWnd, 59393));
    }
    void TearDown() override { DestroyWindow(parent); }

    // The bar's window rectangle, moved from screen into the parent's client coordinates so that
    // it compares directly with the parent's client area.
    RECT BarRect() const {
        RECT rect;
        GetWindowRect(bar.GetSafeHwnd(), &rect);
        POINT topLeft{rect.left, rect.top};
        ScreenToClient(parent, &topLeft);
        return RECT{topLeft.x, topLeft.y, topLeft.x + rect.right - rect.left,
                    topLeft.y + rect.bottom - rect.top};
    }
    // Carries out a pending paint but invalidates nothing itself, so a test that changes the bar
    // and then reads a pixel also checks that the change asked for a repaint.
    COLORREF PixelAt(int x, int y) const {
        UpdateWindow(bar.GetSafeHwnd());
        const HDC dc = GetDC(bar.GetSafeHwnd());
        const COLORREF color = GetPixel(dc, x, y) & 0xFFFFFF;
        ReleaseDC(bar.GetSafeHwnd(), dc);
        return color;
    }

    HWND parent = nullptr;
    CWnd parentWnd;
    CStatusBarCtrl bar;
};

TEST_F(StatusBarControlTest, SitsAlongTheParentsBottomAndFollowsItsSize) {
    RECT area;
    GetClientRect(parent, &area);
    const RECT rect = BarRect();
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.right, area.right);
    EXPECT_EQ(rect.bottom, area.bottom);
    EXPECT_GT(rect.bottom - rect.top, 15);
    MoveWindow(parent, 0, 0, 500, 200, 1);
    // The parent here does not pass its size changes on, so the test does. The zero parameters
    // show that the bar measures the parent itself.
    SendMessage(bar.GetSafeHwnd(), WM_SIZE, 0, 0);
    GetClientRect(parent, &area);
    EXPECT_EQ(BarRect().right, area.right);
    EXPECT_EQ(BarRect().bottom, area.bottom);
    // The new height takes effect without another WM_SIZE, and the bar grows upwards: its bottom
    // stays on the parent's.
    bar.SetMinHeight(40);
    EXPECT_GE(BarRect().bottom - BarRect().top, 40);
    EXPECT_EQ(BarRect().bottom, area.bottom);
}

TEST_F(StatusBarControlTest, PanesByRightEdgesWithTheLastToTheGrip) {
    // Right edges in the bar's client coordinates; -1 lets the last pane run as far as there is
    // room.
    const int edges[] = {100, 250, -1};
    ASSERT_TRUE(bar.SetParts(3, edges));
    int back[3] = {};
    EXPECT_EQ(bar.GetParts(3, back), 3);
    EXPECT_EQ(back[1], 250);
    EXPECT_EQ(back[2], -1);
    RECT first;
    RECT second;
    RECT last;
    ASSERT_TRUE(bar.GetRect(0, &first));
    ASSERT_TRUE(bar.GetRect(1, &second));
    ASSERT_TRUE(bar.GetRect(2, &last));
    EXPECT_EQ(first.left, 0);
    EXPECT_EQ(first.right, 100);
    EXPECT_EQ(second.left, 102) << "two pixels between panes";
    EXPECT_EQ(second.right, 250);
    RECT client;
    GetClientRect(bar.GetSafeHwnd(), &client);
    // The grip is as wide as the bar is high, less 2. With a bar 400 wide and 20 high the last
    // pane would end at 400 - 18 = 382.
    EXPECT_EQ(last.right, client.right - (client.bottom - 2))
        << "the last pane stops before the grip";
    RECT none;
    EXPECT_FALSE(bar.GetRect(3, &none));
    // A maximised window shows no grip: the last pane reaches the edge.
    ShowWindow(parent, SW_SHOWMAXIMIZED);
    SendMessage(bar.GetSafeHwnd(), WM_SIZE, 0, 0);
    GetClientRect(bar.GetSafeHwnd(), &client);
    ASSERT_TRUE(bar.GetRect(2, &last));
    EXPECT_EQ(last.right, client.right);
    EXPECT_FALSE(bar.SetParts(0, edges));
    // The array holds three edges, so the count has to be refused before any edge is read.
    EXPECT_FALSE(bar.SetParts(SB_MAXPARTS + 1, edges));
}

TEST_F(StatusBarControlTest, TextsPerPaneWithTheirTypes) {
    const int edges[] = {150, -1};
    bar.SetParts(2, edges);
    EXPECT_TRUE(bar.SetText("Ready", 0, 0));
    EXPECT_TRUE(bar.SetText("left\tmiddle\tright", 1, SBT_POPOUT));
    UINT type = 0;
    EXPECT_EQ(bar.GetText(0, &type), "Ready");
    EXPECT_EQ(type, 0u);
    EXPECT_EQ(bar.GetText(1, &type), "left\tmiddle\tright");
    EXPECT_EQ(type, SBT_POPOUT);
    // The message returns the length in the low word and the pane's type in the high one; the type
    // is 0 here, leaving plain 5.
    EXPECT_EQ(SendMessage(bar.GetSafeHwnd(), SB_GETTEXTLENGTHA, 0, 0), 5);
    EXPECT_FALSE(bar.SetText("x", 5, 0)) << "no such pane";
    // Fewer panes keep the texts of those that stay.
    const int one[] = {-1};
    bar.SetParts(1, one);
    EXPECT_EQ(bar.GetText(0), "Ready");
}

TEST_F(StatusBarControlTest, OwnerDrawnPanesAreDrawnByTheParent) {
    const int edges[] = {100, -1};
    bar.SetParts(2, edges);
    // Static and compared by address below: for an owner-drawn pane the bar hands the pointer
    // itself back as item data, not the characters.
    static const char data[] = "owner's";
    bar.SetText(data, 1, SBT_OWNERDRAW);
    EXPECT_EQ(bar.GetText(1), "") << "an owner-drawn pane has no text";
    // Must come before the list is read, as it is this paint that makes the bar ask its parent to
    // draw.
    const COLORREF inside = PixelAt(200, 10);
    ASSERT_FALSE(StatusOwnerDraws().empty());
    EXPECT_EQ(StatusOwnerDraws().back().pane, 1u);
    EXPECT_EQ(StatusOwnerDraws().back().data, reinterpret_cast<std::uintptr_t>(data));
    // The first pane ends at 100, the gap brings the second to 102, and its border of one pixel
    // leaves 103 as the first column to draw in.
    EXPECT_EQ(StatusOwnerDraws().back().rect.left, 103);
    RECT pane;
    ASSERT_TRUE(bar.GetRect(1, &pane));
    const RECT drawn = StatusOwnerDraws().back().rect;
    EXPECT_EQ(drawn.left, pane.left + 1);
    EXPECT_EQ(drawn.top, pane.top + 1);
    EXPECT_EQ(drawn.right, pane.right - 1);
    EXPECT_EQ(drawn.bottom, pane.bottom - 1);
    EXPECT_EQ(inside, 0x0000FFu);
    EXPECT_NE(PixelAt(50, 10), 0x0000FFu) << "the first pane is the bar's own";
}

TEST_F(StatusBarControlTest, SimpleModeShowsOneTextAcrossTheBar) {
    const int edges[] = {100, -1};
    bar.SetParts(2, edges);
    bar.SetText("pane", 0, 0);
    // SB_SIMPLEID names a text of its own beside the panes' texts, so switching modes loses
    // neither.
    bar.SetText("Menu help", SB_SIMPLEID, 0);
    bar.SetSimple(true);
    EXPECT_TRUE(bar.IsSimple());
    RECT whole;
    ASSERT_TRUE(bar.GetRect(0, &whole));
    RECT client;
    GetClientRect(bar.GetSafeHwnd(), &client);
    // The one simple pane runs to the full width, without stopping before the grip.
    EXPECT_EQ(whole.right, client.right);
    RECT second;
    EXPECT_FALSE(bar.GetRect(1, &second));
    EXPECT_EQ(bar.GetText(SB_SIMPLEID), "Menu help");
    bar.SetSimple(false);
    EXPECT_EQ(bar.GetText(0), "pane");
    EXPECT_EQ(bar.GetParts(0, nullptr), 2);
}

TEST_F(StatusBarControlTest, AnEmbeddedWindowFollowsItsPane) {
    const int edges[] = {100, 220, -1};
    bar.SetParts(3, edges);
    // Created hidden and as a child of the top-level window; SetPaneWindow both moves it into the
    // bar and shows it.
    const HWND child =
        CreateWindowEx(0, "StatusBarTestOwner", "", WS_CHILD, 0, 0, 10, 10, parent, 7);
    bar.SetPaneWindow(1, child);
    EXPECT_EQ(GetParent(child), bar.GetSafeHwnd());
    EXPECT_TRUE(IsWindowVisible(child));
    auto childRect = [&] {
        RECT rect;
        GetWindowRect(child, &rect);
        POINT topLeft{rect.left, rect.top};
        ScreenToClient(bar.GetSafeHwnd(), &topLeft);
        return RECT{topLeft.x, topLeft.y, topLeft.x + rect.right - rect.left,
                    topLeft.y + rect.bottom - rect.top};
    };
    // Pane 1 runs from 102 to 220, and the child fills it inside the border: 103 to 219. With the
    // wider edges the same sum gives 50 + 2 + 1 = 53 and 300 - 1 = 299.
    EXPECT_EQ(childRect().left, 103);
    EXPECT_EQ(childRect().right, 219);
    const int wider[] = {50, 300, -1};
    bar.SetParts(3, wider);
    EXPECT_EQ(childRect().left, 53);
    EXPECT_EQ(childRect().right, 299);
    bar.SetSimple(true);
    EXPECT_FALSE(IsWindowVisible(child)) << "simple mode covers the panes";
}

TEST_F(StatusBarControlTest, TheGripResizesTheTopLevelWindow) {
    RECT grip;
    RECT client;
    GetClientRect(bar.GetSafeHwnd(), &client);
    // Used as a point, 4 pixels in from the bottom right corner; right and bottom play no part.
    grip = RECT{client.right - 4, client.bottom - 4, 0, 0};
    RECT before;
    GetWindowRect(parent, &before);
    const HWND hwnd = bar.GetSafeHwnd();
    SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(grip.left, grip.top));
    SendMessage(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MakePointParam(grip.left + 30, grip.top + 20));
    // Released where the last move ended, so the window has grown by exactly one move of 30 by 20.
    SendMessage(hwnd, WM_LBUTTONUP, 0, MakePointParam(grip.left + 30, grip.top + 20));
    RECT after;
    GetWindowRect(parent, &after);
    EXPECT_EQ(after.right - after.left, before.right - before.left + 30);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 20);
    // A press outside the grip moves nothing.
    SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(10, 5));
    SendMessage(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MakePointParam(60, 50));
    RECT still;
    GetWindowRect(parent, &still);
    EXPECT_EQ(still.right, after.right);
}

TEST_F(StatusBarControlTest, BackgroundColourAndItsDefault) {
    // Returns the former colour, which for a new bar is CLR_DEFAULT, not the system colour it is
    // painted in.
    EXPECT_EQ(bar.SetBkColor(0x00FF00), CLR_DEFAULT);
    EXPECT_EQ(PixelAt(5, 1), 0x00FF00u);
    EXPECT_EQ(bar.SetBkColor(CLR_DEFAULT), 0x00FF00u);
    EXPECT_EQ(PixelAt(5, 1), GetSysColor(COLOR_BTNFACE) & 0xFFFFFF);
}

// A bar takes up to 256 panes, not one more, and at least one.
TEST_F(StatusBarControlTest, PartsUpToTheLimit) {
    // One entry more than the limit, so that even the refused call gets as many edges as it
    // claims.
    std::vector<int> edges(SB_MAXPARTS + 1, -1);
    for (std::size_t i = 0; i + 1 < edges.size(); ++i)
        edges[i] = static_cast<int>(i);
    EXPECT_FALSE(bar.SetParts(SB_MAXPARTS + 1, edges.data()));
    EXPECT_EQ(bar.GetParts(0, nullptr), 1) << "the panes stay as they were";
    EXPECT_TRUE(bar.SetParts(SB_MAXPARTS, edges.data()));
    EXPECT_EQ(bar.GetParts(0, nullptr), SB_MAXPARTS);
    EXPECT_FALSE(bar.SetParts(0, edges.data()));
}

// A grip drag whose mouse capture went elsewhere ends: later moves over the bar resize nothing.
TEST_F(StatusBarControlTest, AGripDragEndsWithItsCapture) {
    RECT client;
    GetClientRect(bar.GetSafeHwnd(), &client);
    const HWND hwnd = bar.GetSafeHwnd();
    RECT before;
    GetWindowRect(parent, &before);
    SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON,
                MakePointParam(client.right - 4, client.bottom - 4));
    // Taking the capture away stands for another window grabbing the mouse in mid-drag. The move
    // that follows is the one by 30 and 20 that would resize the window if the drag were still on.
    SetCapture(parent);
    SendMessage(hwnd, WM_MOUSEMOVE, MK_LBUTTON,
                MakePointParam(client.right + 26, client.bottom + 16));
    RECT after;
    GetWindowRect(parent, &after);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    // Gives up the capture the test itself took, before the parent is destroyed.
    ReleaseCapture();
}

} // namespace
