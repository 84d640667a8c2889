#include "platform/controls/buttoncontrol.h"

#include "platform/controls/menu.h"
#include "platform/controls/tests/controltesting.h"
#include "platform/dialogs/dialog.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace plat;

class ButtonControlTest : public ::testing::Test {
protected:
    HWND Make(DWORD kind, UINT id) {
        CButton button;
        button.Create("B", WS_CHILD | WS_VISIBLE | kind, RECT{0, 0, 60, 20}, nullptr, id);
        EXPECT_EQ(button.m_hWnd, nullptr); // a child needs its parent
        CWnd owner(parent);
        button.Create("B", WS_CHILD | WS_VISIBLE | kind, RECT{0, 0, 60, 20}, &owner, id);
        return button.m_hWnd;
    }
    static LPARAM At(int x, int y) { return MAKELPARAM(x, y); }
    std::vector<WPARAM> Commands() const { return recorder.Words(WM_COMMAND); }
    RecordingParent recorder{{WM_COMMAND}, WS_OVERLAPPED, 200, 100};
    HWND parent = recorder.hwnd;
};

TEST_F(ButtonControlTest, ReleaseInsideClicksAndReleaseOutsideDoesNot) {
    const HWND button = Make(BS_PUSHBUTTON, 7);
    SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
    SendMessage(button, WM_LBUTTONUP, 0, At(5, 5));
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0], MAKEWPARAM(7, BN_CLICKED));
    SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    SendMessage(button, WM_MOUSEMOVE, MK_LBUTTON, At(100, 5));
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    SendMessage(button, WM_LBUTTONUP, 0, At(100, 5));
    EXPECT_EQ(Commands().size(), 1u);
}

TEST_F(ButtonControlTest, AutomaticCheckBoxTogglesAndRadiosExcludeEachOther) {
    const HWND box = Make(BS_AUTOCHECKBOX, 1);
    SendMessage(box, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessage(box, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    const HWND first = Make(BS_AUTORADIOBUTTON, 2);
    const HWND second = Make(BS_AUTORADIOBUTTON, 3);
    SendMessage(first, BM_CLICK, 0, 0);
    SendMessage(second, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessage(first, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessage(second, BM_GETCHECK, 0, 0), BST_CHECKED);
}

// A control with WS_GROUP starts the next group: a click leaves the radios of the other group
// as they are (a dialog's side and speed choices side by side).
TEST_F(ButtonControlTest, RadiosExcludeEachOtherOnlyWithinTheirGroup) {
    const HWND white = Make(BS_AUTORADIOBUTTON | WS_GROUP, 1);
    const HWND black = Make(BS_AUTORADIOBUTTON, 2);
    const HWND normal = Make(BS_AUTORADIOBUTTON | WS_GROUP, 3);
    const HWND deepest = Make(BS_AUTORADIOBUTTON, 4);
    Make(BS_PUSHBUTTON | WS_GROUP, 5);
    const HWND after = Make(BS_AUTORADIOBUTTON, 6);
    SendMessage(black, BM_CLICK, 0, 0);
    SendMessage(after, BM_CLICK, 0, 0);
    SendMessage(normal, BM_CLICK, 0, 0);
    SendMessage(deepest, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessage(white, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessage(black, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessage(normal, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessage(deepest, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessage(after, BM_GETCHECK, 0, 0), BST_CHECKED) << "behind the OK button";
    SendMessage(white, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessage(black, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessage(deepest, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(ButtonControlTest, StyleAndImageMessages) {
    const HWND button = Make(BS_PUSHBUTTON, 1);
    SendMessage(button, BM_SETSTYLE, BS_OWNERDRAW, 1);
    EXPECT_EQ(GetWindowStyle(button) & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_TRUE(GetWindowStyle(button) & WS_CHILD);
    const HBITMAP image = CreateScreenBitmap(4, 4);
    EXPECT_EQ(SendMessage(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image)), 0);
    EXPECT_EQ(SendMessage(button, BM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(image));
    DestroyWindow(button);
    DeleteObject(image);
}

// A disabled button looks greyed: its text and mark are grey, never black, and the box of a
// check box or radio button takes the face's colour instead of the window's white.
TEST_F(ButtonControlTest, DisabledButtonsAreDrawnGreyed) {
    struct Case {
        const char* name;
        DWORD kind;
        bool hasBox;
    };
    const Case cases[] = {{"check box", BS_AUTOCHECKBOX, true},
                          {"radio button", BS_AUTORADIOBUTTON, true},
                          {"push button", BS_PUSHBUTTON, false},
                          {"group box", BS_GROUPBOX, false}};
    const COLORREF grey = GetMenuSysColor(COLOR_GRAYTEXT);
    for (const Case& c : cases) {
        for (const bool enabled : {true, false}) {
            const HWND button = Make(c.kind, 1);
            SetWindowText(button, "WWW");
            SendMessage(button, BM_SETCHECK, BST_CHECKED, 0);
            EnableWindow(button, enabled);
            UpdateWindow(button);
            const HDC dc = GetDC(button);
            int black = 0;
            int greyed = 0;
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 60; ++x) {
                    const COLORREF pixel = GetPixel(dc, x, y) & 0xFFFFFF;
                    black += pixel == 0 ? 1 : 0;
                    greyed += pixel == grey ? 1 : 0;
                }
            const std::string what = std::string(c.name) + (enabled ? " enabled" : " disabled");
            if (enabled) {
                EXPECT_GT(black, 0) << what;
            } else {
                EXPECT_EQ(black, 0) << what;
                EXPECT_GT(greyed, 0) << what;
            }
            if (c.hasBox)
                EXPECT_EQ(GetPixel(dc, 2, 6) & 0xFFFFFF,
                          GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE))
                    << what;
            ReleaseDC(button, dc);
            DestroyWindow(button);
        }
    }
}

} // namespace
