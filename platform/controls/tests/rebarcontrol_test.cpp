#include "platform/controls/rebarcontrol.h"

#include <gtest/gtest.h>

namespace {

using namespace plat;

TEST(ReBarControlTest, BandsHoldTheirChildren) {
    const HWND parent = CreateWindowEx(0, "ctlbars rebar parent", "", WS_OVERLAPPEDWINDOW, 0, 0,
                                       400, 200, nullptr, 0);
    CWnd parentWnd(parent);
    {
        CReBar rebar;
        ASSERT_TRUE(rebar.Create(&parentWnd, 0, WS_CHILD | WS_VISIBLE, 0));
        const HWND first = CreateWindowEx(0, "child", "", WS_CHILD, 0, 0, 120, 24, parent, 0);
        const HWND second = CreateWindowEx(0, "child", "", WS_CHILD, 0, 0, 80, 30, parent, 0);
        CWnd firstWnd(first);
        CWnd secondWnd(second);
        EXPECT_TRUE(rebar.AddBar(&firstWnd, "files", nullptr, 0));
        EXPECT_TRUE(rebar.AddBar(&secondWnd, nullptr, nullptr, RBBS_NOGRIPPER));
        EXPECT_EQ(rebar.GetBandCount(), 2);
        EXPECT_EQ(GetParent(first), rebar.GetSafeHwnd());
        RECT place;
        GetWindowRect(second, &place);
        RECT bar;
        GetWindowRect(rebar.GetSafeHwnd(), &bar);
        EXPECT_GT(place.left, bar.left + 120) << "side by side in one row";
        EXPECT_EQ(SendMessage(rebar.GetSafeHwnd(), RB_GETBARHEIGHT, 0, 0), 32) << "the taller band";
        char text[8] = {};
        REBARBANDINFOA info;
        info.fMask = RBBIM_TEXT | RBBIM_CHILD;
        info.lpText = text;
        info.cch = sizeof text;
        EXPECT_TRUE(rebar.GetBandInfo(0, &info));
        EXPECT_STREQ(text, "files");
        EXPECT_EQ(info.hwndChild, first);
        EXPECT_FALSE(rebar.GetBandInfo(2, &info));
        // A hidden band hides its child and gives up its row space.
        EXPECT_TRUE(SendMessage(rebar.GetSafeHwnd(), RB_SHOWBAND, 1, 0));
        EXPECT_EQ(GetWindowStyle(second) & WS_VISIBLE, 0u);
        EXPECT_EQ(SendMessage(rebar.GetSafeHwnd(), RB_GETBARHEIGHT, 0, 0), 26);
        EXPECT_TRUE(SendMessage(rebar.GetSafeHwnd(), RB_SHOWBAND, 1, 1));
        EXPECT_EQ(SendMessage(rebar.GetSafeHwnd(), RB_GETBARHEIGHT, 0, 0), 32);
        EXPECT_FALSE(SendMessage(rebar.GetSafeHwnd(), RB_SHOWBAND, 2, 1));
    }
    DestroyWindow(parent);
}

TEST(ReBarControlTest, ABandsChildEndsAtTheBarsRightEdgeAndGrowsBackToItsWidth) {
    const HWND parent = CreateWindowEx(0, "ctlbars rebar parent", "", WS_OVERLAPPEDWINDOW, 0, 0,
                                       400, 200, nullptr, 0);
    CWnd parentWnd(parent);
    {
        CReBar rebar;
        ASSERT_TRUE(rebar.Create(&parentWnd, 0, WS_CHILD | WS_VISIBLE, 0));
        const HWND child = CreateWindowEx(0, "child", "", WS_CHILD, 0, 0, 300, 24, parent, 0);
        CWnd childWnd(child);
        ASSERT_TRUE(rebar.AddBar(&childWnd, nullptr, nullptr, RBBS_NOGRIPPER));
        const auto childWidth = [child] {
            RECT client;
            GetClientRect(child, &client);
            return static_cast<int>(client.right);
        };
        EXPECT_EQ(childWidth(), 300);
        // Its owner narrows the bar: the child gets the room left, its own place stays.
        MoveWindow(rebar.GetSafeHwnd(), 5, 40, 200, 26, 1);
        EXPECT_EQ(childWidth(), 198) << "the bar's width less the band's borders";
        RECT bar;
        GetWindowRect(rebar.GetSafeHwnd(), &bar);
        POINT origin{bar.left, bar.top};
        ScreenToClient(parent, &origin);
        EXPECT_EQ(origin.x, 5);
        EXPECT_EQ(origin.y, 40);
        MoveWindow(rebar.GetSafeHwnd(), 5, 40, 380, 26, 1);
        EXPECT_EQ(childWidth(), 300) << "never wider than the child was added";
    }
    DestroyWindow(parent);
}

} // namespace
