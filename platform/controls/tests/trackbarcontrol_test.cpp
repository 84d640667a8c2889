#include "platform/controls/trackbarcontrol.h"

#include "platform/controls/tests/controltesting.h"
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace plat;

class TrackBarControlTest : public ::testing::Test {
protected:
    void Make(DWORD extra, const RECT& rect) {
        CWnd parentWnd(parent);
        ASSERT_TRUE(
            slider.Create(WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS | extra, rect, &parentWnd, 3));
        slider.SetRange(0, 100, true);
    }
    std::vector<ParentNote>& Scrolls() { return recorder.notes; }
    RecordingParent recorder{{WM_HSCROLL, WM_VSCROLL}, WS_OVERLAPPEDWINDOW, 300, 200};
    HWND parent = recorder.hwnd;
    CSliderCtrl slider;
};

TEST_F(TrackBarControlTest, KeysStepAndReport) {
    Make(0, RECT{0, 0, 108, 24});
    slider.SetPos(50);
    struct Case {
        WPARAM key;
        int code;
        int position;
    };
    const Case cases[] = {{VK_RIGHT, TB_LINEDOWN, 51}, {VK_LEFT, TB_LINEUP, 50},
                          {VK_NEXT, TB_PAGEDOWN, 70},  {VK_END, TB_BOTTOM, 100},
                          {VK_HOME, TB_TOP, 0},        {VK_PRIOR, TB_PAGEUP, 0}};
    for (const Case& c : cases) {
        Scrolls().clear();
        SendMessage(slider.GetSafeHwnd(), WM_KEYDOWN, c.key, 0);
        EXPECT_EQ(slider.GetPos(), c.position) << c.key;
        ASSERT_EQ(Scrolls().size(), 2u);
        EXPECT_EQ(Scrolls()[0].message, WM_HSCROLL);
        EXPECT_EQ(Scrolls()[0].wParam,
                  static_cast<WPARAM>(c.code) | (static_cast<WPARAM>(c.position) << 16));
        EXPECT_EQ(Scrolls()[1].wParam & 0xFFFF, static_cast<WPARAM>(TB_ENDTRACK));
    }
}

TEST_F(TrackBarControlTest, RangeClampsThePosition) {
    Make(0, RECT{0, 0, 108, 24});
    slider.SetPos(500);
    EXPECT_EQ(slider.GetPos(), 100);
    slider.SetRange(0, 40, false);
    EXPECT_EQ(slider.GetPos(), 40);
    EXPECT_EQ(slider.GetRangeMax(), 40);
}

TEST_F(TrackBarControlTest, VerticalChannelIsGivenAsIfHorizontal) {
    Make(TBS_VERT, RECT{0, 0, 24, 108});
    RECT channel;
    slider.GetChannelRect(&channel);
    EXPECT_EQ(channel.left, 8);
    EXPECT_EQ(channel.right, 100) << "left and right are the track's top and bottom";
    slider.SetPos(100);
    RECT thumb;
    slider.GetThumbRect(&thumb);
    EXPECT_EQ(thumb.bottom, 100);
    SendMessage(slider.GetSafeHwnd(), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(Scrolls()[0].message, WM_VSCROLL);
}

TEST_F(TrackBarControlTest, DraggingTheThumbTracks) {
    Make(0, RECT{0, 0, 108, 24});
    RECT thumb;
    slider.GetThumbRect(&thumb);
    const HWND handle = slider.GetSafeHwnd();
    SendMessage(handle, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(thumb.left + 2, 12));
    SendMessage(handle, WM_MOUSEMOVE, MK_LBUTTON, MakePointParam(54, 12));
    SendMessage(handle, WM_LBUTTONUP, 0, MakePointParam(54, 12));
    EXPECT_EQ(slider.GetPos(), 50);
    ASSERT_EQ(Scrolls().size(), 3u);
    EXPECT_EQ(Scrolls()[0].wParam, (50u << 16) | static_cast<WPARAM>(TB_THUMBTRACK));
    EXPECT_EQ(Scrolls()[1].wParam, (50u << 16) | static_cast<WPARAM>(TB_THUMBPOSITION));
}

} // namespace
