#include "platform/controls/tooltipcontrol.h"

#include <gtest/gtest.h>

#include <cstring>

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

} // namespace
