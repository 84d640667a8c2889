/*
 * Drives a tool bar by window messages and checks what it answers and what its parent hears. The
 * fixture makes a parent window whose procedure writes command and notify messages into one static
 * log, and puts the bar inside it. Tests fill the bar with AddTwo, aim the mouse with Centre, and
 * then read the bar's state or the log.
 */
#include "platform/toolbarcontrol.h"

#include "platform/tooltipcontrol.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace plat;

// What the tool bar's parent received.
struct Received {
    UINT message;
    WPARAM wParam;
    // The notification's code for WM_NOTIFY; 0 for WM_COMMAND.
    UINT code;
};

// A plain window procedure has no fixture to write to, so the log is static. It outlives each
// test, which is why SetUp empties it.
std::vector<Received>& ParentLog() {
    static std::vector<Received> log;
    return log;
}

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND)
        ParentLog().push_back({message, wParam, 0});
    if (message == WM_NOTIFY)
        ParentLog().push_back({message, wParam, reinterpret_cast<NMHDR*>(lParam)->code});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class ToolBarControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterClass(WNDCLASS{"ctlbars toolbar parent", &ParentProc});
        ParentLog().clear();
        parent = CreateWindowEx(0, "ctlbars toolbar parent", "", WS_OVERLAPPEDWINDOW, 0, 0, 400,
                                200, nullptr, 0);
        CWnd parentWnd(parent);
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | TBSTYLE_LIST | TBSTYLE_FLAT,
                               RECT{0, 0, 300, 30}, &parentWnd, 7));
    }
    void TearDown() override { DestroyWindow(parent); }
    void AddTwo() {
        // Each string closes with its own zero and the literal's final zero ends the list, so
        // "One" is string 0 and "Two" string 1.
        bar.AddStrings("One\0Two\0");
        TBBUTTON buttons[3];
        buttons[0].idCommand = 11;
        buttons[0].fsState = TBSTATE_ENABLED;
        buttons[0].iBitmap = -1;
        // The separator takes position 1 although it has no command, so the check button stands at
        // position 2.
        buttons[1].fsStyle = BTNS_SEP;
        buttons[2].idCommand = 12;
        buttons[2].fsState = TBSTATE_ENABLED;
        buttons[2].iBitmap = -1;
        buttons[2].fsStyle = BTNS_CHECK;
        buttons[2].iString = 1;
        bar.AddButtons(3, buttons);
    }
    // The middle of the button at this position, packed as the lParam of a mouse message.
    LPARAM Centre(int index) {
        RECT r;
        bar.GetItemRect(index, &r);
        return MakePointParam((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    HWND parent = nullptr;
    CToolBarCtrl bar;
};

TEST_F(ToolBarControlTest, NoButtonsNoSize) {
    SIZE size{5, 5};
    EXPECT_FALSE(bar.GetMaxSize(&size));
    AddTwo();
    EXPECT_TRUE(bar.GetMaxSize(&size));
    RECT last;
    bar.GetItemRect(2, &last);
    // The bar's size reaches to the far corner of its last button.
    EXPECT_EQ(size.cx, last.right);
    EXPECT_EQ(size.cy, last.bottom);
    EXPECT_EQ(bar.CommandToIndex(12), 2);
    EXPECT_EQ(bar.CommandToIndex(99), -1);
}

TEST_F(ToolBarControlTest, ClickSendsTheCommandAndToggleChecks) {
    AddTwo();
    const HWND handle = bar.GetSafeHwnd();
    SendMessage(handle, WM_LBUTTONDOWN, MK_LBUTTON, Centre(2));
    EXPECT_TRUE(bar.IsButtonPressed(12));
    SendMessage(handle, WM_LBUTTONUP, 0, Centre(2));
    // Pressed lasts only while the mouse button is down; checked stays after the release.
    EXPECT_FALSE(bar.IsButtonPressed(12));
    EXPECT_TRUE(bar.IsButtonChecked(12));
    // Released outside the button: no command.
    SendMessage(handle, WM_LBUTTONDOWN, MK_LBUTTON, Centre(0));
    // The last pixel of the 300 by 30 rectangle the bar was created with.
    SendMessage(handle, WM_LBUTTONUP, 0, MakePointParam(299, 29));
    std::vector<WPARAM> commands;
    for (const Received& r : ParentLog())
        if (r.message == WM_COMMAND)
            commands.push_back(r.wParam);
    // Button 11 was pressed too, but just the click completed on button 12 counts.
    EXPECT_EQ(commands, (std::vector<WPARAM>{12}));
}

TEST_F(ToolBarControlTest, HotItemChangesAreNotified) {
    AddTwo();
    SendMessage(bar.GetSafeHwnd(), WM_MOUSEMOVE, 0, Centre(0));
    EXPECT_EQ(bar.GetHotItem(), 0);
    bool notified = false;
    // Other notifications may be in the log as well, so one match is enough.
    for (const Received& r : ParentLog())
        notified |= r.message == WM_NOTIFY && r.code == TBN_HOTITEMCHANGE;
    EXPECT_TRUE(notified);
    bar.EnableButton(11, false);
    SendMessage(bar.GetSafeHwnd(), WM_MOUSEMOVE, 0, MakePointParam(1, 1));
    EXPECT_EQ(bar.GetHotItem(), -1) << "disabled buttons are never hot";
}

TEST_F(ToolBarControlTest, ButtonInformationByIdAndPosition) {
    AddTwo();
    TBBUTTONINFOA info;
    info.dwMask = TBIF_TEXT | TBIF_COMMAND;
    char text[] = "Three";
    info.pszText = text;
    info.idCommand = 13;
    // 12 finds the button by its old command; afterwards it answers to 13 at the same position.
    EXPECT_TRUE(bar.SetButtonInfo(12, &info));
    EXPECT_EQ(bar.CommandToIndex(13), 2);
    char read[16] = {};
    TBBUTTONINFOA back;
    // TBIF_BYINDEX makes the 2 below a position instead of a command.
    back.dwMask = TBIF_TEXT | TBIF_BYINDEX | TBIF_STYLE;
    back.pszText = read;
    // The room of 3 includes the closing zero, so two letters of "Three" fit.
    back.cchText = 3;
    EXPECT_EQ(bar.GetButtonInfo(2, &back), 2);
    EXPECT_STREQ(read, "Th") << "cut to the buffer";
    EXPECT_EQ(back.fsStyle, BTNS_CHECK);
    // This mask lacks TBIF_BYINDEX, so 77 is looked up as a command and not found.
    EXPECT_EQ(bar.GetButtonInfo(77, &info), -1);
}

TEST_F(ToolBarControlTest, MouseMessagesReachTheToolTip) {
    AddTwo();
    CToolTipCtrl tip;
    CWnd owner(bar.GetSafeHwnd());
    ASSERT_TRUE(tip.Create(&owner, TTS_NOPREFIX));
    RECT r;
    bar.GetItemRect(0, &r);
    tip.AddTool(&owner, "first", &r, 11);
    tip.SetDelayTime(0);
    bar.SetToolTips(&tip);
    EXPECT_EQ(bar.GetToolTips(), tip.GetSafeHwnd());
    SendMessage(bar.GetSafeHwnd(), WM_MOUSEMOVE, 0, Centre(0));
    // Asks for the tip by message, so the test need not wait for a timer.
    SendMessage(tip.GetSafeHwnd(), TTM_POPUP, 0, 0);
    EXPECT_TRUE(IsWindowVisible(tip.GetSafeHwnd()));
    EXPECT_EQ(GetWindowText(tip.GetSafeHwnd()), "first");
}

} // namespace
