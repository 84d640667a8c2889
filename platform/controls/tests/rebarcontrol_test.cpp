/*
 * Checks how a rebar lays out its bands and the child windows in them, using both the CReBar
 * wrapper and raw band messages. Bands are added first, then the layout is read back through the
 * bar's height, the children's rectangles and, for the gripper, painted pixels. The expected sizes
 * follow from one rule: a band adds a one-pixel border on each side of its child, and a gripper
 * adds 10 more to its width.
 */
#include "platform/controls/rebarcontrol.h"

#include "platform/window/gdi.h"
#include "platform/window/syscolor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace plat;

TEST(ReBarControlTest, BandsHoldTheirChildren) {
    const HWND parent = CreateWindowEx(0, "ctlbars rebar parent", "", WS_OVERLAPPEDWINDOW, 0, 0,
                                       400, 200, nullptr, 0);
    CWnd parentWnd(parent);
    {
        // The inner block ends the rebar object's life, and that of the child wrappers, before the
        // parent window is destroyed.
        CReBar rebar;
        ASSERT_TRUE(rebar.Create(&parentWnd, 0, WS_CHILD | WS_VISIBLE, 0));
        const HWND first = CreateWindowEx(0, "child", "", WS_CHILD, 0, 0, 120, 24, parent, 0);
        const HWND second = CreateWindowEx(0, "child", "", WS_CHILD, 0, 0, 80, 30, parent, 0);
        CWnd firstWnd(first);
        CWnd secondWnd(second);
        EXPECT_TRUE(rebar.AddBar(&firstWnd, "files", nullptr, 0));
        EXPECT_TRUE(rebar.AddBar(&secondWnd, nullptr, nullptr, RBBS_NOGRIPPER));
        EXPECT_EQ(rebar.GetBandCount(), 2);
        // The child was created under the parent window; adding it as a band makes the bar its new
        // parent.
        EXPECT_EQ(GetParent(first), rebar.GetSafeHwnd());
        RECT place;
        GetWindowRect(second, &place);
        RECT bar;
        GetWindowRect(rebar.GetSafeHwnd(), &bar);
        EXPECT_GT(place.left, bar.left + 120) << "side by side in one row";
        // A row is as high as its tallest child plus two border pixels: 30 + 2 = 32. Once the
        // second band is hidden, the first child alone sets the height, 24 + 2 = 26.
        EXPECT_EQ(SendMessage(rebar.GetSafeHwnd(), RB_GETBARHEIGHT, 0, 0), 32) << "the taller band";
        char text[8] = {};
        REBARBANDINFOA info;
        info.fMask = RBBIM_TEXT | RBBIM_CHILD;
        info.lpText = text;
        info.cch = sizeof text;
        EXPECT_TRUE(rebar.GetBandInfo(0, &info));
        EXPECT_STREQ(text, "files");
        EXPECT_EQ(info.hwndChild, first);
        // Band indexes start at zero, so with two bands 2 is the first one refused. Showing a band
        // by that index fails in the same way.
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
        // A client rectangle starts at 0, so its right edge is the width. It is read anew on each
        // call because the child is resized when the bar is.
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
        // GetWindowRect answers in screen coordinates, while MoveWindow placed the bar relative to
        // its parent, so the corner is converted before it is compared with 5 and 40.
        POINT origin{bar.left, bar.top};
        ScreenToClient(parent, &origin);
        EXPECT_EQ(origin.x, 5);
        EXPECT_EQ(origin.y, 40);
        // 380 less two border pixels leaves room for 378, but the child stops at the 300 it had
        // when added. That width must therefore outlive the earlier narrowing to 198.
        MoveWindow(rebar.GetSafeHwnd(), 5, 40, 380, 26, 1);
        EXPECT_EQ(childWidth(), 300) << "never wider than the child was added";
    }
    DestroyWindow(parent);
}

// Bands made by message: a child named without its mask bit is not taken, a break starts a
// new row only after the first band, the gripper is drawn only on bands that have one, a band
// is changed and read within the count, and its text fills buffers of every size.
TEST(ReBarControlTest, BandsByMessageFollowTheirMasksAndStyles) {
    const HWND parent = CreateWindowEx(0, "ctlbars rebar parent", "", WS_OVERLAPPEDWINDOW, 0, 0,
                                       400, 200, nullptr, 0);
    CWnd parentWnd(parent);
    {
        CReBar rebar;
        ASSERT_TRUE(rebar.Create(&parentWnd, 0, WS_CHILD | WS_VISIBLE, 0));
        const HWND bar = rebar.GetSafeHwnd();
        const HWND stray = CreateWindowEx(0, "child", "", WS_CHILD, 0, 0, 50, 20, parent, 0);
        // Appends a band, since index -1 means the end. The mask always covers style, child size
        // and text; the child handle counts only if the caller passes its bit. The text buffer
        // dies when the lambda returns, so the bar has to keep its own copy for the reads further
        // down.
        const auto insert = [bar](UINT style, HWND child, UINT mask) {
            char text[] = "files";
            REBARBANDINFOA band;
            band.fMask = mask | RBBIM_STYLE | RBBIM_CHILDSIZE | RBBIM_TEXT;
            band.fStyle = style;
            band.hwndChild = child;
            band.cxMinChild = 50;
            band.cyMinChild = 20;
            band.lpText = text;
            return SendMessage(bar, RB_INSERTBANDA, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(&band));
        };
        ASSERT_TRUE(insert(RBBS_BREAK, stray, 0));
        EXPECT_EQ(GetParent(stray), parent) << "a child without its mask bit";
        const LRESULT oneRow = SendMessage(bar, RB_GETBARHEIGHT, 0, 0);
        EXPECT_EQ(oneRow, 22) << "a break on the first band: 20 and a border each side";
        ASSERT_TRUE(insert(RBBS_NOGRIPPER, nullptr, 0));
        EXPECT_EQ(SendMessage(bar, RB_GETBARHEIGHT, 0, 0), oneRow);
        ASSERT_TRUE(insert(RBBS_BREAK, nullptr, 0));
        EXPECT_EQ(SendMessage(bar, RB_GETBARHEIGHT, 0, 0), 2 * oneRow) << "a break after it";
        // The pixels read below must show all three bands, so the whole bar is invalidated and
        // painted at once.
        InvalidateRect(bar, nullptr, 1);
        UpdateWindow(bar);
        // The first band is a gripper of 10, the child's 50 and a border each side wide; the
        // second, without a gripper, starts after it.
        const HDC dc = GetDC(bar);
        EXPECT_EQ(GetPixel(dc, 3, 3), GetSysColor(COLOR_BTNHIGHLIGHT)) << "the gripper";
        // The second band begins at 10 + 50 + 2 = 62, so this is the same spot within its band as
        // the point tested in the first.
        EXPECT_NE(GetPixel(dc, 62 + 3, 3), GetSysColor(COLOR_BTNHIGHLIGHT)) << "no gripper";
        ReleaseDC(bar, dc);
        REBARBANDINFOA size;
        size.fMask = RBBIM_CHILDSIZE;
        size.cxMinChild = 60;
        size.cyMinChild = 30;
        // Three bands exist, so 3 is just past the end and 2 is the last valid index. The mask
        // names only the child size, and the band's text is still "files" when read afterwards.
        EXPECT_FALSE(SendMessage(bar, RB_SETBANDINFOA, 3, reinterpret_cast<LPARAM>(&size)));
        EXPECT_TRUE(SendMessage(bar, RB_SETBANDINFOA, 2, reinterpret_cast<LPARAM>(&size)));
        // The room counts the terminating null: 6 holds all five letters, 5 cuts the text to
        // "file", and 1 leaves only the null. With 0 nothing may be written, which shows as the
        // buffer's filler staying intact.
        const struct {
            UINT room;
            std::string text;
        } cases[] = {{6, "files"}, {5, "file"}, {1, ""}, {0, "xxxxxx"}};
        for (const auto& c : cases) {
            char text[8] = "xxxxxx";
            REBARBANDINFOA info;
            info.fMask = RBBIM_TEXT;
            info.lpText = text;
            info.cch = c.room;
            EXPECT_TRUE(rebar.GetBandInfo(2, &info));
            EXPECT_EQ(std::string(text), c.text) << c.room;
        }
    }
    DestroyWindow(parent);
}

} // namespace
