/*
 * Drives a progress bar through its wrapper class and by plain window messages, checking position
 * arithmetic, accessibility reports and painting. Value changes reach a hook callback that appends
 * to a static list, which the accessibility test clears before it installs the hook. Painting is
 * checked by calling UpdateWindow and then comparing single pixels with the highlight colour.
 */
#include "platform/controls/progresscontrol.h"

#include "platform/window/accessibility.h"
#include "platform/window/gdi.h"
#include "platform/window/syscolor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace plat;

TEST(ProgressControlTest, RangePositionAndSteps) {
    const HWND parent = CreateWindowEx(0, "ctlbars progress parent", "", WS_OVERLAPPEDWINDOW, 0, 0,
                                       300, 100, nullptr, 0);
    CWnd parentWnd(parent);
    {
        CProgressCtrl progress;
        ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 20}, &parentWnd, 4));
        progress.SetRange32(0, 200);
        // SetPos returns the position it replaces, so a fresh bar answers 0 even though 250 has
        // been cut to 200.
        EXPECT_EQ(progress.SetPos(250), 0);
        EXPECT_EQ(progress.GetPos(), 200) << "clamped to the upper bound";
        int low = -1;
        int high = -1;
        progress.GetRange(low, high);
        EXPECT_EQ(low, 0);
        EXPECT_EQ(high, 200);
        progress.SetPos(100);
        // The old step comes back, 10 until one is set. The new one then takes the bar from 100 to
        // 130.
        EXPECT_EQ(progress.SetStep(30), 10);
        progress.StepIt();
        EXPECT_EQ(progress.GetPos(), 130);
        // The delta is signed but travels in an unsigned WPARAM, so the control has to read it
        // back as -30. The reply is the position before the move.
        EXPECT_EQ(SendMessage(progress.GetSafeHwnd(), PBM_DELTAPOS, static_cast<WPARAM>(-30), 0),
                  130);
        EXPECT_EQ(progress.GetPos(), 100);
    }
    DestroyWindow(parent);
}

// Stepping onto the upper bound stays there; one past it starts again at the lower bound.
TEST(ProgressControlTest, StepsWrapOnlyPastTheUpperBound) {
    RegisterProgressClass();
    const HWND bar = CreateWindowEx(0, PROGRESS_CLASS, "", WS_VISIBLE, 0, 0, 200, 20, nullptr, 0);
    SendMessage(bar, PBM_SETRANGE32, 0, 100);
    SendMessage(bar, PBM_SETSTEP, 30, 0);
    // With a step of 30, 70 lands on 100 and stays. 71 would reach 101, and the 1 beyond the upper
    // bound carries over, giving 1 and not 0.
    for (const auto& [from, to] : {std::pair{70, 100}, std::pair{71, 1}, std::pair{69, 99}}) {
        SendMessage(bar, PBM_SETPOS, WPARAM(from), 0);
        SendMessage(bar, PBM_STEPIT, 0, 0);
        EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), to) << "from " << from;
    }
    DestroyWindow(bar);
}

std::vector<HWND>& ValueChanges() {
    // The callback's signature has no user pointer, so the record lives in a static that callback
    // and test can both reach.
    static std::vector<HWND> changes;
    return changes;
}

void RecordValueChange(DWORD event, HWND hwnd, LONG, LONG) {
    if (event == EVENT_OBJECT_VALUECHANGE)
        ValueChanges().push_back(hwnd);
}

// A screen reader is told of a new position, not of one set again; an empty range reads and
// paints as nothing done.
TEST(ProgressControlTest, AScreenReaderHearsOnlyNewPositions) {
    RegisterProgressClass();
    const HWND bar = CreateWindowEx(0, PROGRESS_CLASS, "", WS_VISIBLE, 0, 0, 200, 20, nullptr, 0);
    SendMessage(bar, PBM_SETRANGE32, 0, 200);
    SendMessage(bar, PBM_SETPOS, 50, 0);
    ValueChanges().clear();
    SetWinEventHook(&RecordValueChange);
    SendMessage(bar, PBM_SETPOS, 50, 0);
    EXPECT_TRUE(ValueChanges().empty());
    SendMessage(bar, PBM_SETPOS, 60, 0);
    EXPECT_EQ(ValueChanges(), std::vector<HWND>{bar});
    SetWinEventHook(nullptr);
    EXPECT_EQ(QueryAccessible(bar).value, "30%");
    // With both bounds at 40 the span is zero, so no percentage can be had by division; the answer
    // is 0%.
    SendMessage(bar, PBM_SETRANGE32, 40, 40);
    EXPECT_EQ(QueryAccessible(bar).value, "0%");
    UpdateWindow(bar); // an empty range paints an empty bar
    const HDC dc = GetDC(bar);
    EXPECT_NE(GetPixel(dc, 10, 10), GetSysColor(COLOR_HIGHLIGHT));
    ReleaseDC(bar, dc);
    DestroyWindow(bar);
}

// Half done, a horizontal bar fills the left half of its inside and a vertical one the lower
// half, each inside its one-pixel border.
TEST(ProgressControlTest, TheFilledPartGrowsFromTheLeftOrTheBottom) {
    RegisterProgressClass();
    struct Case {
        const char* name;
        DWORD style;
        int width, height;
        std::vector<std::pair<POINT, bool>> pixels; // filled or not
    };
    // At 50 of 100, the 198 inside pixels of the long side split into 99 and 99. The horizontal
    // bar fills columns 1 to 99, the vertical one rows 198 up to 100. The points beside those
    // edges catch a shift of one pixel; the other unfilled points lie on the border.
    const Case cases[] = {
        {"Horizontal",
         0,
         200,
         20,
         {{{1, 1}, true},
          {{99, 10}, true},
          {{100, 10}, false},
          {{50, 18}, true},
          {{50, 19}, false},
          {{0, 10}, false}}},
        {"Vertical",
         PBS_VERTICAL,
         20,
         200,
         {{{10, 198}, true},
          {{10, 100}, true},
          {{10, 99}, false},
          {{18, 150}, true},
          {{19, 150}, false},
          {{10, 199}, false}}},
    };
    for (const Case& c : cases) {
        const HWND bar = CreateWindowEx(0, PROGRESS_CLASS, "", WS_VISIBLE | c.style, 0, 0, c.width,
                                        c.height, nullptr, 0);
        SendMessage(bar, PBM_SETRANGE32, 0, 100);
        SendMessage(bar, PBM_SETPOS, 50, 0);
        UpdateWindow(bar);
        const HDC dc = GetDC(bar);
        for (const auto& [at, filled] : c.pixels)
            EXPECT_EQ(GetPixel(dc, at.x, at.y) == GetSysColor(COLOR_HIGHLIGHT), filled)
                << c.name << " at " << at.x << "," << at.y;
        ReleaseDC(bar, dc);
        DestroyWindow(bar);
    }
}

} // namespace
