#include "platform/controls/tooltipcontrol.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>

namespace {

using namespace plat;

int g_asked = 0;

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == TTN_NEEDTEXTA) {
        ++g_asked;
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        std::strcpy(info->szText, "asked");
        return 1;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(ToolTipControlTest, CallbackTextIsAskedEachTime) {
    RegisterClass(WNDCLASS{"ctlbars tip owner", &OwnerProc});
    const HWND owner =
        CreateWindowEx(0, "ctlbars tip owner", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, 0);
    CWnd ownerWnd(owner);
    {
        CToolTipCtrl tip;
        ASSERT_TRUE(tip.Create(&ownerWnd, TTS_NOPREFIX));
        RECT area{0, 0, 50, 50};
        EXPECT_TRUE(tip.AddTool(&ownerWnd, LPSTR_TEXTCALLBACK, &area, 3));
        EXPECT_EQ(tip.GetToolCount(), 1);
        g_asked = 0;
        SendMessage(tip.GetSafeHwnd(), TTM_POPUP, 0, 0);
        EXPECT_EQ(GetWindowText(tip.GetSafeHwnd()), "asked");
        tip.Update();
        EXPECT_EQ(g_asked, 2);
        tip.Pop();
        EXPECT_FALSE(IsWindowVisible(tip.GetSafeHwnd()));
    }
    DestroyWindow(owner);
}

TEST(ToolTipControlTest, AdjustRectRoundTripsWithMargins) {
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(nullptr, TTS_NOPREFIX));
    RECT margins{1, 2, 3, 4};
    tip.SetMargin(&margins);
    RECT rect{10, 10, 100, 60};
    SendMessage(tip.GetSafeHwnd(), TTM_ADJUSTRECT, 0, reinterpret_cast<LPARAM>(&rect));
    EXPECT_EQ(rect.left, 10 + 4 + 1);
    EXPECT_EQ(rect.bottom, 60 - 4 - 4);
    SendMessage(tip.GetSafeHwnd(), TTM_ADJUSTRECT, 1, reinterpret_cast<LPARAM>(&rect));
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.bottom, 60);
    EXPECT_TRUE(tip.SetTitle(1, "Title"));
    EXPECT_EQ(SendMessage(tip.GetSafeHwnd(), TTM_GETDELAYTIME, TTDT_INITIAL, 0), 500);
    tip.SetDelayTime(700);
    EXPECT_EQ(SendMessage(tip.GetSafeHwnd(), TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 7000);
}

// Two windows with tools: far away "none" (so that a move over no tool shows it on a popup),
// "A" and "B" side by side in the owner, "C" of the same id as "A" in another window, and the
// whole child window as "W".
class ToolTipTools : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterClass(WNDCLASS{"ctlbars tip owner", &OwnerProc});
        owner = CreateWindowEx(0, "ctlbars tip owner", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                               nullptr, 0);
        other = CreateWindowEx(0, "ctlbars tip owner", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                               nullptr, 0);
        child = CreateWindowEx(0, "ctlbars tip owner", "", WS_CHILD | WS_VISIBLE, 120, 0, 30, 20,
                               owner, 5);
        ownerWnd.m_hWnd = owner;
        otherWnd.m_hWnd = other;
        childWnd.m_hWnd = child;
        ASSERT_TRUE(tip.Create(&ownerWnd, TTS_NOPREFIX));
        const RECT far{500, 500, 501, 501};
        const RECT a{0, 0, 50, 50};
        const RECT b{50, 0, 100, 50};
        ASSERT_TRUE(tip.AddTool(&ownerWnd, "none", &far, 9));
        ASSERT_TRUE(tip.AddTool(&ownerWnd, "A", &a, 1));
        ASSERT_TRUE(tip.AddTool(&ownerWnd, "B", &b, 2));
        ASSERT_TRUE(tip.AddTool(&otherWnd, "C", &a, 1));
        ASSERT_TRUE(tip.AddTool(&childWnd, "W", nullptr, 0));
    }
    void TearDown() override {
        DestroyWindow(tip.GetSafeHwnd());
        DestroyWindow(other);
        DestroyWindow(owner);
    }
    // The text the tip shows once a move at the point of the window is relayed.
    std::string ShownAfterMove(HWND window, int x, int y) {
        MSG move;
        move.hwnd = window;
        move.message = WM_MOUSEMOVE;
        move.lParam = MAKELPARAM(unsigned(x & 0xFFFF), unsigned(y & 0xFFFF));
        tip.RelayEvent(&move);
        SendMessage(tip.GetSafeHwnd(), TTM_POPUP, 0, 0);
        return GetWindowText(tip.GetSafeHwnd());
    }
    // The tool's text as the tip answers it; "(nothing)" when it has no such tool.
    std::string TextOf(HWND window, UINT_PTR id) {
        char text[16] = "(nothing)";
        TOOLINFOA info;
        info.hwnd = window;
        info.uId = id;
        info.lpszText = text;
        SendMessage(tip.GetSafeHwnd(), TTM_GETTEXTA, 0, reinterpret_cast<LPARAM>(&info));
        return text;
    }

    HWND owner = nullptr;
    HWND other = nullptr;
    HWND child = nullptr;
    CWnd ownerWnd;
    CWnd otherWnd;
    CWnd childWnd;
    CToolTipCtrl tip;
};

// A tool's area runs from its first column and row to its last; one past either side, or the
// same point in another window, is no longer the tool.
TEST_F(ToolTipTools, AToolCoversItsAreaFromTheFirstPixelToTheLast) {
    struct Case {
        const char* name;
        int window; // 0: the owner, 1: the other window, 2: the child
        int x, y;
        const char* shown;
    };
    const Case cases[] = {
        {"FirstColumnAndRow", 0, 0, 0, "A"},
        {"LastColumnAndRow", 0, 49, 49, "A"},
        {"NextToolsFirstColumn", 0, 50, 10, "B"},
        {"LeftOfTheFirstColumn", 0, -1, 10, "none"},
        {"AboveTheFirstRow", 0, 10, -1, "none"},
        {"BelowTheLastRow", 0, 10, 50, "none"},
        {"RightOfTheLastTool", 0, 100, 10, "none"},
        {"AnotherWindowsTool", 1, 10, 10, "C"},
        {"AnotherWindowOutsideItsTool", 1, 60, 10, "none"},
        {"WindowsFirstPixel", 2, 0, 0, "W"},
        {"WindowsLastPixel", 2, 29, 19, "W"},
        {"RightOfTheWindow", 2, 30, 5, "none"},
        {"BelowTheWindow", 2, 5, 20, "none"},
    };
    const HWND windows[] = {owner, other, child};
    for (const Case& c : cases) {
        tip.Pop();
        EXPECT_EQ(ShownAfterMove(windows[c.window], c.x, c.y), c.shown) << c.name;
    }
}

// A tool is found by its window and its id together, for its text and for a new one.
TEST_F(ToolTipTools, ToolsAreFoundByWindowAndId) {
    EXPECT_EQ(TextOf(owner, 1), "A");
    EXPECT_EQ(TextOf(owner, 2), "B");
    EXPECT_EQ(TextOf(other, 1), "C");
    EXPECT_EQ(TextOf(other, 2), "(nothing)");
    tip.UpdateTipText("B2", &ownerWnd, 2);
    EXPECT_EQ(TextOf(owner, 2), "B2");
    EXPECT_EQ(TextOf(owner, 1), "A");
    EXPECT_EQ(TextOf(other, 1), "C");
    tip.DelTool(&otherWnd, 1);
    EXPECT_EQ(TextOf(other, 1), "(nothing)");
    EXPECT_EQ(TextOf(owner, 1), "A");
    EXPECT_EQ(tip.GetToolCount(), 4);
}

// The tip is as wide as its longest line, whose every letter counts, and as high as its lines;
// "\r\n" ends a line as "\n" does.
TEST_F(ToolTipTools, TheTipFitsItsLines) {
    const auto shownSize = [&](const char* text) {
        tip.UpdateTipText(text, &ownerWnd, 2);
        EXPECT_EQ(ShownAfterMove(owner, 60, 10), text);
        RECT frame;
        GetWindowRect(tip.GetSafeHwnd(), &frame);
        tip.Pop();
        return SIZE{frame.right - frame.left, frame.bottom - frame.top};
    };
    const HDC dc = GetDC(tip.GetSafeHwnd());
    SIZE one;
    SIZE two;
    GetTextExtentPoint32A(dc, "w", 1, &one);
    GetTextExtentPoint32A(dc, "ww", 2, &two);
    ReleaseDC(tip.GetSafeHwnd(), dc);
    const SIZE w = shownSize("w");
    const SIZE ww = shownSize("ww");
    EXPECT_EQ(ww.cx - w.cx, two.cx - one.cx);
    EXPECT_EQ(ww.cy, w.cy);
    const SIZE twoLines = shownSize("w\nww");
    EXPECT_EQ(twoLines.cx, ww.cx);
    EXPECT_EQ(twoLines.cy - w.cy, one.cy);
    const SIZE returned = shownSize("w\r\nww");
    EXPECT_EQ(returned.cx, twoLines.cx);
    EXPECT_EQ(returned.cy, twoLines.cy);
}

// Pumps the thread's messages until the condition holds; false when it does not within
// five seconds.
bool PumpUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    return true;
}

// A move onto a tool shows its tip after the initial delay, and the tip hides itself after the
// automatic pop delay.
TEST_F(ToolTipTools, TheTipShowsAfterItsDelayAndHidesItself) {
    tip.SetDelayTime(10);
    MSG move;
    move.hwnd = owner;
    move.message = WM_MOUSEMOVE;
    move.lParam = MAKELPARAM(60, 10);
    tip.RelayEvent(&move);
    const HWND window = tip.GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(window) != 0; }));
    EXPECT_EQ(GetWindowText(window), "B");
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(window) == 0; }));
}

// A tip without tools shows nothing when asked to pop up.
TEST(ToolTipControlTest, APopupWithoutToolsShowsNothing) {
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(nullptr, TTS_NOPREFIX));
    SendMessage(tip.GetSafeHwnd(), TTM_POPUP, 0, 0);
    EXPECT_FALSE(IsWindowVisible(tip.GetSafeHwnd()));
}

} // namespace
