/*
 * Drives a slider through window messages and checks its positions, rectangles, drawn pixels and
 * the scroll messages its parent receives. The fixture owns a recording parent window and a slider
 * created as its child; keys and mouse presses go straight to the slider with SendMessage, so the
 * notes are complete when the call returns. The sliders are 108 pixels long and 24 across and
 * start with the range 0 to 100, and the expected pixels follow from those numbers.
 */
#include "platform/controls/trackbarcontrol.h"

#include "platform/controls/tests/controltesting.h"
#include "platform/window/gdi.h"
#include "platform/window/syscolor.h"
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace plat;

class TrackBarControlTest : public ::testing::Test {
protected:
    // The size and range decide the pixels the tests expect: the middle of the 10-pixel thumb
    // travels from 13 to 95, which is 82 pixels for 100 positions, so position 50 lies at 13 + 41
    // = 54.
    void Make(DWORD extra, const RECT& rect) {
        CWnd parentWnd(parent);
        ASSERT_TRUE(
            slider.Create(WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS | extra, rect, &parentWnd, 3));
        slider.SetRange(0, 100, true);
    }
    std::vector<ParentNote>& Scrolls() { return recorder.notes; }
    // The low words of what the parent was told, oldest first.
    std::vector<int> Codes() {
        std::vector<int> codes;
        for (const ParentNote& note : recorder.notes)
            codes.push_back(static_cast<int>(note.wParam & 0xFFFF));
        return codes;
    }
    // Whether the pixels are in the text colour, after a paint.
    std::vector<bool> Inked(std::initializer_list<POINT> points) {
        const HWND hwnd = slider.GetSafeHwnd();
        // The paint has to be finished before the pixels are read, so the window is invalidated
        // and updated at once.
        InvalidateRect(hwnd, nullptr, 1);
        UpdateWindow(hwnd);
        const HDC dc = GetDC(hwnd);
        std::vector<bool> inked;
        for (const POINT& at : points)
            inked.push_back(GetPixel(dc, at.x, at.y) == GetSysColor(COLOR_BTNTEXT));
        ReleaseDC(hwnd, dc);
        return inked;
    }
    // Must stay declared before parent, which is initialised from its hwnd: members are
    // initialised in the order of their declaration.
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
    // Each row starts where the row before left the thumb, so their order matters: 50, 51, 50, 70,
    // 100, 0, 0. A page is 20 positions. The last row pages up at 0: the position stays, yet both
    // messages are still expected.
    const Case cases[] = {{VK_RIGHT, TB_LINEDOWN, 51}, {VK_LEFT, TB_LINEUP, 50},
                          {VK_NEXT, TB_PAGEDOWN, 70},  {VK_END, TB_BOTTOM, 100},
                          {VK_HOME, TB_TOP, 0},        {VK_PRIOR, TB_PAGEUP, 0}};
    for (const Case& c : cases) {
        Scrolls().clear();
        SendMessage(slider.GetSafeHwnd(), WM_KEYDOWN, c.key, 0);
        EXPECT_EQ(slider.GetPos(), c.position) << c.key;
        ASSERT_EQ(Scrolls().size(), 2u);
        EXPECT_EQ(Scrolls()[0].message, WM_HSCROLL);
        // The code is in the low word and the position in the high word: position 51 gives
        // 0x00330000 combined with TB_LINEDOWN.
        EXPECT_EQ(Scrolls()[0].wParam,
                  static_cast<WPARAM>(c.code) | (static_cast<WPARAM>(c.position) << 16));
        EXPECT_EQ(Scrolls()[1].wParam & 0xFFFF, static_cast<WPARAM>(TB_ENDTRACK));
    }
}

TEST_F(TrackBarControlTest, RangeClampsThePosition) {
    Make(0, RECT{0, 0, 108, 24});
    slider.SetPos(500);
    EXPECT_EQ(slider.GetPos(), 100);
    // The position 100 lies outside the new range and is pulled to 40, even though no redraw is
    // asked for.
    slider.SetRange(0, 40, false);
    EXPECT_EQ(slider.GetPos(), 40);
    EXPECT_EQ(slider.GetRangeMax(), 40);
}

TEST_F(TrackBarControlTest, VerticalChannelIsGivenAsIfHorizontal) {
    Make(TBS_VERT, RECT{0, 0, 24, 108});
    RECT channel;
    slider.GetChannelRect(&channel);
    // The channel stops 8 pixels short of each end of the slider, so it runs from 8 to 108 - 8 =
    // 100.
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
    // The press is at 10, 2 pixels into the thumb at position 0. The thumb's middle then goes to
    // the pointer at 54: keeping the grip of 2 pixels would put its left edge at 52, not at the 49
    // that belongs to position 50.
    SendMessage(handle, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(thumb.left + 2, 12));
    SendMessage(handle, WM_MOUSEMOVE, MK_LBUTTON, MakePointParam(54, 12));
    SendMessage(handle, WM_LBUTTONUP, 0, MakePointParam(54, 12));
    EXPECT_EQ(slider.GetPos(), 50);
    // The press reports nothing by itself; the move gives the first note and the release the other
    // two.
    ASSERT_EQ(Scrolls().size(), 3u);
    EXPECT_EQ(Scrolls()[0].wParam, (50u << 16) | static_cast<WPARAM>(TB_THUMBTRACK));
    EXPECT_EQ(Scrolls()[1].wParam, (50u << 16) | static_cast<WPARAM>(TB_THUMBPOSITION));
}

// The thumb at 50 covers 49 to 58 and 4 to 19: a press inside it drags, from its first pixel
// to its last; a press beside it pages towards the press, one above it pages on.
TEST_F(TrackBarControlTest, APressOnTheThumbDragsAndBesideItPages) {
    Make(0, RECT{0, 0, 108, 24});
    const struct {
        POINT at;
        std::vector<int> codes;
    } cases[] = {
        {{49, 12}, {TB_THUMBPOSITION, TB_ENDTRACK}}, {{58, 12}, {TB_THUMBPOSITION, TB_ENDTRACK}},
        {{54, 4}, {TB_THUMBPOSITION, TB_ENDTRACK}},  {{54, 19}, {TB_THUMBPOSITION, TB_ENDTRACK}},
        {{48, 12}, {TB_PAGEUP, TB_ENDTRACK}},        {{59, 12}, {TB_PAGEDOWN, TB_ENDTRACK}},
        {{54, 3}, {TB_PAGEDOWN, TB_ENDTRACK}},       {{54, 20}, {TB_PAGEDOWN, TB_ENDTRACK}}};
    for (const auto& c : cases) {
        // A press beside the thumb moves it, so each row puts it back to 50 and then drops the
        // earlier notes.
        slider.SetPos(50);
        Scrolls().clear();
        const HWND handle = slider.GetSafeHwnd();
        SendMessage(handle, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(c.at.x, c.at.y));
        SendMessage(handle, WM_LBUTTONUP, 0, MakePointParam(c.at.x, c.at.y));
        EXPECT_EQ(Codes(), c.codes) << c.at.x << "," << c.at.y;
    }
}

// Ticks every 50 stand below the thumb's middle at 0, 50 and 100, one pixel wide, and above it
// too on a slider with ticks on both sides; without ticks none. An upright slider has them on
// its right and left.
TEST_F(TrackBarControlTest, TicksStandAtEachStepFromTheFirstToTheLast) {
    const struct {
        const char* name;
        DWORD style;
        std::vector<bool> below; // at 13, 14, 54 and 95 along the track
        std::vector<bool> above; // at 13 and 95
    } cases[] = {
        {"below", 0, {true, false, true, true}, {false, false}},
        {"both sides", TBS_BOTH, {true, false, true, true}, {true, true}},
        {"no ticks", TBS_NOTICKS, {false, false, false, false}, {false, false}},
        {"upright", TBS_VERT, {true, false, true, true}, {false, false}},
        {"upright, both sides", TBS_VERT | TBS_BOTH, {true, false, true, true}, {true, true}}};
    for (const auto& c : cases) {
        const bool upright = (c.style & TBS_VERT) != 0;
        Make(c.style, upright ? RECT{0, 0, 24, 108} : RECT{0, 0, 108, 24});
        slider.SetTicFreq(50);
        slider.SetPos(0);
        const auto at = [upright](int along, int across) {
            return upright ? POINT{across, along} : POINT{along, across};
        };
        // The lines at 22 and 1 lie outside the thumb's 4 to 19, so the thumb can neither cover a
        // tick nor pass for one. The point at 14 proves that the tick at 13 is one pixel wide.
        EXPECT_EQ(Inked({at(13, 22), at(14, 22), at(54, 22), at(95, 22)}), c.below) << c.name;
        EXPECT_EQ(Inked({at(13, 1), at(95, 1)}), c.above) << c.name;
        // The next row creates a window with the same slider object, so this one has to go first.
        DestroyWindow(slider.GetSafeHwnd());
    }
}

// The slider with the keyboard shows a dotted frame one pixel inside its edge.
TEST_F(TrackBarControlTest, TheFocusFrameLiesOnePixelInside) {
    Make(TBS_NOTICKS, RECT{0, 0, 108, 24});
    const HWND hwnd = slider.GetSafeHwnd();
    SetFocus(hwnd);
    InvalidateRect(hwnd, nullptr, 1);
    UpdateWindow(hwnd);
    const HDC dc = GetDC(hwnd);
    const COLORREF plain = GetPixel(dc, 0, 0);
    // How many pixels of a column or row differ from the plain background.
    const auto column = [&](int x) {
        int count = 0;
        for (int y = 0; y < 24; ++y)
            count += GetPixel(dc, x, y) != plain ? 1 : 0;
        return count;
    };
    const auto row = [&](int y) {
        int count = 0;
        // Counting stops before x = 8, where the channel begins, so that only the frame can differ
        // from the background.
        for (int x = 0; x < 8; ++x)
            count += GetPixel(dc, x, y) != plain ? 1 : 0;
        return count;
    };
    EXPECT_EQ(column(0), 0);
    // The frame is dotted, so a bound is checked and not an exact count: of the 22 rows it spans
    // in this column about half are inked.
    EXPECT_GT(column(1), 5);
    EXPECT_GT(column(106), 5);
    EXPECT_EQ(column(107), 0);
    EXPECT_EQ(row(0), 0);
    EXPECT_GT(row(1), 2);
    EXPECT_GT(row(22), 2);
    EXPECT_EQ(row(23), 0);
    ReleaseDC(hwnd, dc);
}

} // namespace
