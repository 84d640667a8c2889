/*
 * Drives a scroll bar control with posted-by-hand mouse and timer messages and checks what its
 * parent hears and what it paints. The fixture's recording parent keeps the WM_HSCROLL messages;
 * MakeBar sets a bar up and empties that record, and Heard turns it into readable "code position"
 * strings. The bar reports and the parent decides: clicks on arrows and track leave the position
 * where it was. Expected pixels follow from a bar 200 long with arrows of 17, which leaves the
 * thumb 149 pixels of travel.
 */
#include "platform/controls/scrollbarcontrol.h"

#include "platform/controls/tests/controltesting.h"
#include "platform/window/gdi.h"
#include "platform/window/syscolor.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace plat;

class ScrollBarControlTest : public ::testing::Test {
protected:
    // A bar of 200 by 17 over 0 to 100: arrows of 17 pixels, a thumb of 17 on a track of 166.
    HWND MakeBar(CWnd& parentWnd, CScrollBar& bar, int position) {
        EXPECT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 17}, &parentWnd, 1));
        bar.SetScrollRange(0, 100, false);
        bar.SetScrollPos(position, false);
        // Emptied last, so that a test hears its own clicks and nothing left from creation or an
        // earlier bar on the same parent.
        recorder.notes.clear();
        return bar.GetSafeHwnd();
    }
    // The codes and positions the parent heard, as "code position".
    std::vector<std::string> Heard() const {
        std::vector<std::string> heard;
        // WM_HSCROLL packs the code into the low 16 bits and the position into the high ones.
        for (const WPARAM word : recorder.Words(WM_HSCROLL))
            heard.push_back(std::to_string(word & 0xFFFF) + " " + std::to_string(word >> 16));
        return heard;
    }
    // Forces a fresh paint before reading, so the colour shows the bar's present state. Row 8 is
    // the middle of a bar 17 high, away from the edges.
    static COLORREF PixelAt(HWND hwnd, int x) {
        InvalidateRect(hwnd, nullptr, 1);
        UpdateWindow(hwnd);
        const HDC dc = GetDC(hwnd);
        const COLORREF colour = GetPixel(dc, x, 8);
        ReleaseDC(hwnd, dc);
        return colour;
    }
    RecordingParent recorder{{WM_HSCROLL}, WS_OVERLAPPEDWINDOW, 300, 200};
    // Must stay declared after recorder, since members are initialised in declaration order and
    // this one reads recorder.hwnd.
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
    // The alignment style replaces the asked height of 100 by the system thickness and keeps the
    // width; the plain vertical bar below keeps its width of 20.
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
    // The return value is the former position: the bar started below the new range and was brought
    // up to 10. The 50 asked for is then cut to the upper end, 20.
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
    // At position 0 the thumb covers 17 to 33, so 150 lies on the track behind it. The words
    // compare equal to the bare codes because the position in their high half is 0.
    SendMessage(bar.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(150, 8));
    SendMessage(bar.GetSafeHwnd(), WM_LBUTTONUP, 0, MakePointParam(150, 8));
    EXPECT_EQ(recorder.Words(WM_HSCROLL), (std::vector<WPARAM>{SB_PAGEDOWN, SB_ENDSCROLL}));
}

// At position 50 the thumb covers 91 to 107: each part from its first pixel to its last.
TEST_F(ScrollBarControlTest, EachPartAnswersFromItsFirstToItsLastPixel) {
    // Position 50 puts the thumb 149 * 50 / 100 = 74 pixels into its travel, at 17 + 74 = 91. The
    // cases stand on both sides of each border between parts.
    const struct {
        int x;
        int code;
    } cases[] = {{0, SB_LINEUP},     {16, SB_LINEUP},        {17, SB_PAGEUP},
                 {90, SB_PAGEUP},    {91, SB_THUMBPOSITION}, {107, SB_THUMBPOSITION},
                 {108, SB_PAGEDOWN}, {182, SB_PAGEDOWN},     {183, SB_LINEDOWN},
                 {199, SB_LINEDOWN}};
    for (const auto& c : cases) {
        CWnd parentWnd(parent);
        CScrollBar bar;
        const HWND hwnd = MakeBar(parentWnd, bar, 50);
        SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(c.x, 8));
        SendMessage(hwnd, WM_LBUTTONUP, 0, MakePointParam(c.x, 8));
        EXPECT_EQ(Heard(), (std::vector<std::string>{std::to_string(c.code) + " 50",
                                                     std::to_string(SB_ENDSCROLL) + " 0"}))
            << "x " << c.x;
        // The press captures the mouse; a capture kept after the release would withhold later
        // mouse input from other windows.
        EXPECT_EQ(GetCapture(), nullptr) << "x " << c.x;
        DestroyWindow(hwnd);
    }
}

// The thumb follows the mouse, told once for each new position, and is drawn where it is
// dragged; the release tells where it ended.
TEST_F(ScrollBarControlTest, TheDraggedThumbIsToldAndDrawnWhereItGoes) {
    CWnd parentWnd(parent);
    CScrollBar bar;
    const HWND hwnd = MakeBar(parentWnd, bar, 50);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // 99 is the middle of the thumb at rest (91 + 8), and 129 the middle once it is dragged to
    // 121.
    EXPECT_EQ(PixelAt(hwnd, 99), face) << "the thumb at rest";
    EXPECT_NE(PixelAt(hwnd, 129), face);
    // Pressing at 95 grabs the thumb 4 pixels from its left end, and the drag keeps that distance.
    // At 125 the thumb starts at 121, 104 into its travel: 104 * 100 / 149 gives 69. At 126 it is
    // 105, which gives 70. The repeated 125 changes nothing and is not told.
    SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(95, 8));
    for (const int x : {125, 125, 126})
        SendMessage(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MakePointParam(x, 8));
    EXPECT_EQ(PixelAt(hwnd, 129), face) << "the dragged thumb";
    EXPECT_NE(PixelAt(hwnd, 99), face);
    SendMessage(hwnd, WM_LBUTTONUP, 0, MakePointParam(126, 8));
    EXPECT_EQ(Heard(), (std::vector<std::string>{std::to_string(SB_THUMBTRACK) + " 69",
                                                 std::to_string(SB_THUMBTRACK) + " 70",
                                                 std::to_string(SB_THUMBPOSITION) + " 70",
                                                 std::to_string(SB_ENDSCROLL) + " 0"}));
    EXPECT_EQ(GetCapture(), nullptr);
}

// A held arrow repeats on its timer until the release; a held thumb does not.
TEST_F(ScrollBarControlTest, AHeldArrowRepeatsUntilTheRelease) {
    // 190 lies on the right arrow (183 to 199), 99 on the thumb.
    for (const int x : {190, 99}) {
        CWnd parentWnd(parent);
        CScrollBar bar;
        const HWND hwnd = MakeBar(parentWnd, bar, 50);
        SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(x, 8));
        SendMessage(hwnd, WM_TIMER, 1, 0);
        SendMessage(hwnd, WM_LBUTTONUP, 0, MakePointParam(x, 8));
        // A tick arriving after the release must add nothing, even though the timer message is
        // delivered by hand.
        SendMessage(hwnd, WM_TIMER, 1, 0);
        const std::string end = std::to_string(SB_ENDSCROLL) + " 0";
        const std::string line = std::to_string(SB_LINEDOWN) + " 50";
        const std::vector<std::string> arrow{line, line, end};
        const std::vector<std::string> thumb{std::to_string(SB_THUMBPOSITION) + " 50", end};
        EXPECT_EQ(Heard(), x == 190 ? arrow : thumb) << "x " << x;
        DestroyWindow(hwnd);
    }
}

// The track takes the parent's brush when it gives one, the system's scroll bar colour
// otherwise.
TEST_F(ScrollBarControlTest, TheTrackTakesTheParentsBrush) {
    CWnd parentWnd(parent);
    CScrollBar bar;
    const HWND hwnd = MakeBar(parentWnd, bar, 0);
    EXPECT_EQ(PixelAt(hwnd, 99), GetSysColor(COLOR_SCROLLBAR));
    // Static, because a lambda without captures, as a window procedure needs, can still reach it.
    static HBRUSH brush = nullptr;
    brush = CreateSolidBrush(RGB(10, 200, 10));
    RegisterClass(WNDCLASS{"ScrollBarBrushParent",
                           [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
                               if (message == WM_CTLCOLORSCROLLBAR)
                                   return reinterpret_cast<LRESULT>(brush);
                               return DefWindowProc(window, message, wParam, lParam);
                           }});
    const HWND painted =
        CreateWindowEx(0, "ScrollBarBrushParent", "", 0, 0, 0, 300, 100, nullptr, 0);
    CWnd paintedWnd(painted);
    CScrollBar inside;
    ASSERT_TRUE(inside.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 17}, &paintedWnd, 2));
    inside.SetScrollRange(0, 100, false);
    EXPECT_EQ(PixelAt(inside.GetSafeHwnd(), 99), RGB(10, 200, 10));
    // The window goes first, so that no paint can ask for a brush already deleted.
    DestroyWindow(painted);
    DeleteObject(brush);
}

} // namespace
