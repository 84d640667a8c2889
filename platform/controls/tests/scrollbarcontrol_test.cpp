#include "platform/controls/scrollbarcontrol.h"

#include "platform/controls/tests/controltesting.h"
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace plat;

class ScrollBarControlTest : public ::testing::Test {
protected:
    RecordingParent recorder{{WM_HSCROLL}, WS_OVERLAPPEDWINDOW, 300, 200};
    HWND parent = recorder.hwnd;
};

TEST_F(ScrollBarControlTest, AlignedBarsTakeTheSystemThickness) {
    CWnd parentWnd(parent);
    CScrollBar across;
    ASSERT_TRUE(
        across.Create(WS_CHILD | SBS_HORZ | SBS_TOPALIGN, RECT{0, 0, 20, 100}, &parentWnd, 1));
    RECT client;
    GetClientRect(across.GetSafeHwnd(), &client);
    EXPECT_EQ(client.right, 20);
    EXPECT_EQ(client.bottom, ScrollBarThickness);
    CScrollBar plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | SBS_VERT, RECT{0, 0, 20, 100}, &parentWnd, 2));
    GetClientRect(plain.GetSafeHwnd(), &client);
    EXPECT_EQ(client.right, 20);
}

TEST_F(ScrollBarControlTest, RangeAndPosition) {
    CWnd parentWnd(parent);
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD, RECT{0, 0, 200, 17}, &parentWnd, 1));
    bar.SetScrollRange(10, 20, false);
    EXPECT_EQ(bar.SetScrollPos(50, false), 10);
    EXPECT_EQ(bar.GetScrollPos(), 20);
    int low = 0;
    int high = 0;
    bar.GetScrollRange(&low, &high);
    EXPECT_EQ(low, 10);
    EXPECT_EQ(high, 20);
}

TEST_F(ScrollBarControlTest, TrackClicksPageAndEnd) {
    CWnd parentWnd(parent);
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD, RECT{0, 0, 200, 17}, &parentWnd, 1));
    bar.SetScrollRange(0, 100, false);
    bar.SetScrollPos(0, false);
    SendMessage(bar.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(150, 8));
    SendMessage(bar.GetSafeHwnd(), WM_LBUTTONUP, 0, MakePointParam(150, 8));
    EXPECT_EQ(recorder.Words(WM_HSCROLL), (std::vector<WPARAM>{SB_PAGEDOWN, SB_ENDSCROLL}));
}

} // namespace
