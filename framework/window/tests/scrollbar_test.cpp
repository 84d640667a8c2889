/*
 * Checks how a scroll bar turns scroll messages and mouse input into steps, and how it keeps its
 * thumb within the range. Scroll messages are sent to the host window, as the platform sends them
 * to a bar's parent, and the bar then calls its links. The Recorder behind those links notes each
 * step during the call, and the tests compare the notes with the state of the bar and of its
 * native control.
 */
#include "framework/window/scrollbar.h"

#include "common/testing/hangwatch.h"
#include "framework/draw/texture.h"
#include "framework/window/tests/pumpuntil.h"
#include "framework/window/zwinit.h"
#include "platform/window/gdi.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

// What the scroll link saw.
struct Step {
    ScrollType type;
    // Signed change of this step: negative towards the lower end of the range, and already
    // shortened where the range stops it.
    short delta;
    // Thumb position as the bar reported it during the call.
    short thumb;
};

class Recorder : public LinkHdl {
public:
    // The bar must be read here: once the message is handled its delta is 0 again and its type
    // ScrollNone.
    long OnScroll(void* argument) {
        auto* bar = static_cast<ScrollBar*>(argument);
        steps.push_back(Step{bar->GetType(), bar->GetDelta(), bar->GetThumbPos()});
        return 0;
    }
    long OnEnd(void*) {
        ++ends;
        return 0;
    }
    std::vector<Step> steps;
    int ends = 0;
};

class ScrollBarTest : public ::testing::Test {
protected:
    // The host must exist before the bar, which is created as its child. The recorder is a member
    // of the fixture, so it is still there when TearDown destroys the bar.
    void SetUp() override {
        ZWInit();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(200, 150));
        host->Show();
        bar = std::make_unique<ScrollBar>(host.get(), 0x2000);
        bar->ChangeScrollHdl(Link(&recorder, static_cast<Link::Function>(&Recorder::OnScroll)));
        bar->ChangeEndScrollHdl(Link(&recorder, static_cast<Link::Function>(&Recorder::OnEnd)));
        Pump();
    }
    // Child before parent, and both before ZWExit.
    void TearDown() override {
        bar.reset();
        host.reset();
        ZWExit();
    }
    // Dispatches everything queued; a queue that never empties (a paint message that comes
    // back because nothing validates the window) fails the test at once instead of hanging.
    static void Pump() {
        constexpr int kMostMessages = 10000;
        plat::MSG msg;
        for (int n = 0; plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE); ++n) {
            if (n == kMostMessages) {
                ADD_FAILURE() << "the message queue does not empty";
                return;
            }
            plat::DispatchMessage(&msg);
        }
    }
    // A scroll message of the bar as its parent receives it.
    plat::LRESULT Send(int code, int position) {
        // The code goes in the low word and the position in the high word, cut to 16 bits. The
        // bar's handle goes along as the other parameter, which tells the parent which bar is
        // meant.
        const plat::WPARAM word =
            static_cast<plat::WPARAM>(code) | (static_cast<plat::WPARAM>(position & 0xFFFF) << 16);
        return plat::SendMessage(host->GetHWND(), plat::WM_VSCROLL, word,
                                 reinterpret_cast<plat::LPARAM>(bar->GetHWND()));
    }
    plat::COLORREF Pixel(int x, int y) {
        const plat::HDC dc = plat::GetDC(bar->GetHWND());
        const plat::COLORREF color = plat::GetPixel(dc, x, y);
        plat::ReleaseDC(bar->GetHWND(), dc);
        return color;
    }
    std::unique_ptr<Window> host;
    std::unique_ptr<ScrollBar> bar;
    Recorder recorder;
};

// The thumb starts at 40, although the first drag counts its delta from 0, as the next test shows.
TEST_F(ScrollBarTest, StartsWithItsDefaults) {
    EXPECT_EQ(bar->GetRange().Min(), 0);
    EXPECT_EQ(bar->GetRange().Max(), 500);
    EXPECT_EQ(bar->GetThumbPos(), 40);
    EXPECT_EQ(bar->GetLineSize(), 1);
    EXPECT_EQ(bar->GetPageSize(), 1);
    EXPECT_EQ(bar->GetPCScrollBar()->GetDlgCtrlID(), 1676);
    EXPECT_EQ(bar->GetSizePixel().Width(), plat::ScrollBarThickness) << "left-aligned system width";
}

// Each delta is the new position less the one before: 100 - 0, 130 - 100 and 120 - 130. Code 5
// leaves the native thumb at 40 while the drag goes on, code 4 moves it to 120, and code 8 calls
// the end link without changing the position.
TEST_F(ScrollBarTest, DragReportsDeltasFromTheLastPosition) {
    EXPECT_EQ(Send(5, 100), 1) << "handled";
    ASSERT_EQ(recorder.steps.size(), 1u);
    EXPECT_EQ(recorder.steps[0].type, ScrollDrag);
    EXPECT_EQ(recorder.steps[0].delta, 100) << "the last position starts at 0";
    EXPECT_EQ(bar->GetThumbPos(), 100);
    EXPECT_EQ(bar->GetPCScrollBar()->GetScrollPos(), 40) << "tracking leaves the native thumb";
    EXPECT_EQ(bar->GetDelta(), 0);
    EXPECT_EQ(bar->GetType(), ScrollNone);
    Send(5, 130);
    EXPECT_EQ(recorder.steps[1].delta, 30);
    EXPECT_EQ(Send(4, 120), 1) << "handled";
    EXPECT_EQ(recorder.steps[2].delta, -10);
    EXPECT_EQ(bar->GetPCScrollBar()->GetScrollPos(), 120);
    EXPECT_EQ(Send(8, 0), 1) << "handled";
    EXPECT_EQ(recorder.ends, 1);
    EXPECT_EQ(bar->GetThumbPos(), 120);
}

// The delta is what the thumb really moved, not the nominal step. From 498 a line down would reach
// 503, so it stops at 500 and reports 2; from 10 a page up reports -10 instead of -30.
TEST_F(ScrollBarTest, LineAndPageStepsStopAtTheRange) {
    struct Case {
        short start;
        int code;
        ScrollType type;
        short delta;
        short end;
    };
    // A line is 5, a page 30; each step short of the end, ending on it and stopped by it.
    const Case cases[] = {
        {100, 0, ScrollLineUp, -5, 95},    {5, 0, ScrollLineUp, -5, 0},
        {2, 0, ScrollLineUp, -2, 0},       {100, 1, ScrollLineDown, 5, 105},
        {495, 1, ScrollLineDown, 5, 500},  {498, 1, ScrollLineDown, 2, 500},
        {100, 2, ScrollPageUp, -30, 70},   {30, 2, ScrollPageUp, -30, 0},
        {10, 2, ScrollPageUp, -10, 0},     {100, 3, ScrollPageDown, 30, 130},
        {470, 3, ScrollPageDown, 30, 500}, {480, 3, ScrollPageDown, 20, 500},
    };
    bar->ChangeLineSize(5);
    bar->ChangePageSize(30);
    for (const Case& c : cases) {
        // Emptied for each case, so that the size check proves that one message makes exactly one
        // step.
        recorder.steps.clear();
        bar->ChangeThumbPos(c.start);
        EXPECT_EQ(Send(c.code, 0), 1) << "handled";
        ASSERT_EQ(recorder.steps.size(), 1u);
        EXPECT_EQ(recorder.steps[0].type, c.type) << c.code << " from " << c.start;
        EXPECT_EQ(recorder.steps[0].delta, c.delta) << c.code << " from " << c.start;
        EXPECT_EQ(bar->GetThumbPos(), c.end) << c.code << " from " << c.start;
    }
    recorder.steps.clear();
    EXPECT_EQ(Send(6, 0), 0) << "not handled";
    EXPECT_TRUE(recorder.steps.empty()) << "top and bottom codes are left to the platform";
}

// The range to 50 still holds the thumb at 40, while the range to 20 pulls it down to 20. The drag
// to 25 then counts from that 20, and its delta of 5 is not shortened at the upper end.
TEST_F(ScrollBarTest, ChangeRangeKeepsTheLastPosition) {
    bar->ChangeRange(Range(0, 50));
    EXPECT_EQ(bar->GetThumbPos(), 40);
    bar->ChangeRange(Range(0, 20));
    EXPECT_EQ(bar->GetThumbPos(), 20);
    Send(5, 25);
    EXPECT_EQ(recorder.steps.back().delta, 5);
}

// A new range that moves only its lower or only its upper end takes that end.
TEST_F(ScrollBarTest, ChangeRangeTakesEitherEndAlone) {
    bar->ChangeRange(Range(50, 500));
    EXPECT_EQ(bar->GetRange().Min(), 50);
    EXPECT_EQ(bar->GetThumbPos(), 50) << "the thumb moves into the range";
    bar->ChangeRange(Range(50, 300));
    EXPECT_EQ(bar->GetRange().Max(), 300);
    bar->ChangePageSize(30);
    bar->ChangeThumbPos(60);
    // From 60 a page up of 30 would reach 30, below the new lower end.
    Send(2, 0);
    EXPECT_EQ(bar->GetThumbPos(), 50) << "a page up stops at the new lower end";
    bar->ChangeThumbPos(290);
    // From 290 a page down would reach 320, above the new upper end.
    Send(3, 0);
    EXPECT_EQ(bar->GetThumbPos(), 300) << "a page down stops at the new upper end";
}

// The press itself makes one step, from 40 to 41. Further steps depend on messages being
// dispatched while the button is held, so the test pumps until there are three in all.
TEST_F(ScrollBarTest, MouseOnTheArrowRepeatsWhileHeld) {
    const plat::HWND handle = bar->GetHWND();
    const plat::LPARAM downArrow = plat::MakePointParam(8, 95);
    plat::SendMessage(handle, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, downArrow);
    ASSERT_EQ(recorder.steps.size(), 1u);
    EXPECT_EQ(recorder.steps[0].type, ScrollLineDown);
    EXPECT_EQ(bar->GetThumbPos(), 41);
    PumpUntil([this] { return recorder.steps.size() >= 3; });
    EXPECT_GE(recorder.steps.size(), 3u) << "held: more steps after the delay";
    plat::SendMessage(handle, plat::WM_LBUTTONUP, 0, downArrow);
    EXPECT_EQ(recorder.ends, 1);
    // Counted only after the release, since the number of repeats during the hold depends on
    // timing.
    const std::size_t steps = recorder.steps.size();
    // Nothing is dispatched during the sleep, so a repeat timer still running would come due and
    // add its step in the Pump that follows.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    Pump();
    EXPECT_EQ(recorder.steps.size(), steps) << "released: no more steps";
}

TEST_F(ScrollBarTest, ThumbDragByMouse) {
    const plat::HWND handle = bar->GetHWND();
    // Puts the thumb at the upper end of the track, where the press at y = 20 can catch it.
    bar->ChangeThumbPos(0);
    plat::SendMessage(handle, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MakePointParam(8, 20));
    plat::SendMessage(handle, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, plat::MakePointParam(8, 60));
    plat::SendMessage(handle, plat::WM_LBUTTONUP, 0, plat::MakePointParam(8, 60));
    // The press alone makes no step: one comes from the move and one from the release. After the
    // release the native thumb must agree with the last reported position.
    ASSERT_EQ(recorder.steps.size(), 2u);
    EXPECT_EQ(recorder.steps[0].type, ScrollDrag);
    EXPECT_GT(recorder.steps[0].delta, 0);
    EXPECT_EQ(recorder.steps[1].thumb, bar->GetPCScrollBar()->GetScrollPos());
    EXPECT_EQ(recorder.ends, 1);
}

TEST_F(ScrollBarTest, TextureColourPaintsTheTrack) {
    // Keeps the thumb away from the point at y = 70, so that the pixel read there belongs to the
    // track.
    bar->ChangeThumbPos(0);
    bar->ChangeBackgroundTexture(Texture(Color(0x646464ul)));
    plat::InvalidateRect(bar->GetHWND(), nullptr, 1);
    Pump();
    EXPECT_EQ(Pixel(8, 70), 0x646464u);
    plat::HDC dc = plat::GetDC(host->GetHWND());
    EXPECT_TRUE(bar->ProcessCtlColorMsg(dc));
    EXPECT_EQ(plat::GetBkColor(dc), static_cast<unsigned long>(Color(ColorDarkRed)));
    plat::ReleaseDC(host->GetHWND(), dc);
}

} // namespace
