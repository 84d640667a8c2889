/*
 * Drives the button control with the messages that mouse, keyboard and program send it, then
 * checks its state, the WM_COMMAND words its parent hears and the pixels it paints. Most tests
 * share a fixture whose recording parent collects the commands and owns the buttons; the later
 * ones use a parent procedure of their own, or no window at all. Colours are read back with
 * GetPixel after an UpdateWindow, since a pixel read before the paint would show the old picture.
 * Two function-local statics carry the brush and the drawn state between the free parent procedure
 * and its test.
 */
#include "platform/controls/buttoncontrol.h"

#include "platform/controls/menu.h"
#include "platform/controls/tests/controltesting.h"
#include "platform/dialogs/dialog.h"
#include "platform/window/gdi.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace plat;

class ButtonControlTest : public ::testing::Test {
protected:
    // Creates twice with one CButton: without a parent the handle must stay null, with the
    // fixture's parent the creation goes through. Both wrappers end with this function while the
    // tests go on using the handle, so the window has to outlive its CButton.
    HWND Make(DWORD kind, UINT id) {
        CButton button;
        button.Create("B", WS_CHILD | WS_VISIBLE | kind, RECT{0, 0, 60, 20}, nullptr, id);
        EXPECT_EQ(button.m_hWnd, nullptr); // a child needs its parent
        CWnd owner(parent);
        button.Create("B", WS_CHILD | WS_VISIBLE | kind, RECT{0, 0, 60, 20}, &owner, id);
        return button.m_hWnd;
    }
    // Packs a client point as mouse messages carry it. The buttons of Make are 60 by 20, so At(5,
    // 5) lies inside and At(100, 5) outside.
    static LPARAM At(int x, int y) { return MAKELPARAM(x, y); }
    std::vector<WPARAM> Commands() const { return recorder.Words(WM_COMMAND); }
    // Must stay above parent: members are initialised in the order of their declaration, and
    // parent takes its handle from here.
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
    // Dragging out with the mouse button still held lifts the push at once. The release out there
    // then adds no command, so the count stays at the 1 of the first click.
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
    // Neither radio has WS_GROUP, so both belong to one group and the click on the second has to
    // clear the first.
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
    // Opens a third group. The groups are white and black, normal and deepest, and this push
    // button with `after`; the check of `after` therefore has to survive the later clicks on
    // normal and deepest.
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
    // Back in the first group: white takes the check from black, while deepest in the second group
    // keeps its own.
    SendMessage(white, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessage(black, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessage(deepest, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(ButtonControlTest, StyleAndImageMessages) {
    const HWND button = Make(BS_PUSHBUTTON, 1);
    // Only the type bits may change here: the button becomes owner-drawn, and WS_CHILD, which lies
    // outside BS_TYPEMASK, has to remain.
    SendMessage(button, BM_SETSTYLE, BS_OWNERDRAW, 1);
    EXPECT_EQ(GetWindowStyle(button) & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_TRUE(GetWindowStyle(button) & WS_CHILD);
    const HBITMAP image = CreateScreenBitmap(4, 4);
    // The answer is the image held before, which is 0 as none was set yet.
    EXPECT_EQ(SendMessage(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image)), 0);
    EXPECT_EQ(SendMessage(button, BM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(image));
    // The button goes before its bitmap, so it never holds the handle of a deleted image. Deleting
    // the image is left to the test that made it.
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
            // Sent to all four kinds, so that the check box and the radio button show their mark
            // and the count below covers mark and text together.
            SendMessage(button, BM_SETCHECK, BST_CHECKED, 0);
            EnableWindow(button, enabled);
            UpdateWindow(button);
            const HDC dc = GetDC(button);
            int black = 0;
            int greyed = 0;
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 60; ++x) {
                    // The mask drops the top byte, leaving the three colour bytes that the
                    // comparisons are made with.
                    const COLORREF pixel = GetPixel(dc, x, y) & 0xFFFFFF;
                    black += pixel == 0 ? 1 : 0;
                    greyed += pixel == grey ? 1 : 0;
                }
            const std::string what = std::string(c.name) + (enabled ? " enabled" : " disabled");
            if (enabled) {
                // The enabled round is the counter-check: it shows that text drawn in black is
                // found by this count. Without it, a button that painted nothing would pass the
                // test for no black.
                EXPECT_GT(black, 0) << what;
            } else {
                EXPECT_EQ(black, 0) << what;
                EXPECT_GT(greyed, 0) << what;
            }
            // One point stands for the whole box. It has to lie inside the box and off the mark,
            // so a change of the box's size or place needs a new point.
            if (c.hasBox)
                EXPECT_EQ(GetPixel(dc, 2, 6) & 0xFFFFFF,
                          GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE))
                    << what;
            ReleaseDC(button, dc);
            DestroyWindow(button);
        }
    }
}

// The columns and rows a red picture covers in the button, as {left, top} of its first pixel.
POINT RedPictureAt(HWND button) {
    UpdateWindow(button);
    RECT client;
    GetClientRect(button, &client);
    const HDC dc = GetDC(button);
    // -1 means not found yet and ends up as the answer when no pixel is red. The scan goes row by
    // row from the top, so the first hit in a solid rectangle is its top left corner; the break
    // leaves the row and the outer condition ends the search.
    POINT first{-1, -1};
    for (int y = 0; y < client.bottom && first.x < 0; ++y)
        for (int x = 0; x < client.right; ++x)
            if (GetPixel(dc, x, y) == 0x0000FFu) {
                first = {x, y};
                break;
            }
    ReleaseDC(button, dc);
    return first;
}

// A button's picture stands at the side its one alignment names; with none, or both sides
// named, it is centred, across and down alike.
TEST_F(ButtonControlTest, PicturesStandWhereTheirAlignmentSays) {
    const HBITMAP image = CreateScreenBitmap(4, 4);
    const HDC memory = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(memory, image);
    const HBRUSH red = CreateSolidBrush(0x0000FF);
    FillRect(memory, RECT{0, 0, 4, 4}, red);
    DeleteObject(red);
    // The bitmap is taken out of the memory context before the context is deleted, which leaves it
    // free for the buttons to draw.
    SelectObject(memory, old);
    DeleteDC(memory);
    // Makes a fresh button for each alignment and gives back where the picture was found. The
    // buttons share one bitmap, so it is deleted only after the last call.
    const auto place = [&](DWORD alignment) {
        const HWND button = Make(BS_PUSHBUTTON | BS_BITMAP | alignment, 1);
        SendMessage(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image));
        const POINT at = RedPictureAt(button);
        DestroyWindow(button);
        return at;
    };
    const POINT centred = place(0);
    const POINT left = place(BS_LEFT);
    const POINT right = place(BS_RIGHT);
    const POINT top = place(BS_TOP);
    const POINT bottom = place(BS_BOTTOM);
    // Guards the comparisons below: a picture that was not drawn gives -1 here.
    ASSERT_GE(left.x, 0);
    EXPECT_LT(left.x, right.x);
    // With equal margins m at both sides, the 4 wide picture in the 60 wide button stands at m on
    // the left and 56 - m on the right, so the middle is 28 whatever m is. Down the 20 high button
    // the same sum gives 8.
    EXPECT_EQ(centred.x, left.x + (right.x - left.x) / 2);
    EXPECT_EQ(place(BS_LEFT | BS_RIGHT).x, centred.x);
    EXPECT_EQ(left.y, centred.y);
    EXPECT_LT(top.y, bottom.y);
    EXPECT_EQ(centred.y, top.y + (bottom.y - top.y) / 2);
    EXPECT_EQ(place(BS_TOP | BS_BOTTOM).y, centred.y);
    EXPECT_EQ(top.x, centred.x);
    DeleteObject(image);
}

// A click gives the capture back when the button is released; a button pressed with the mouse
// stays pushed when it loses the focus, one pressed with the space bar does not.
TEST_F(ButtonControlTest, CaptureAndFocusDuringAPress) {
    const HWND button = Make(BS_PUSHBUTTON, 7);
    SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    EXPECT_EQ(GetCapture(), button);
    // Sent straight to the button, so this tests its answer to the message alone. The press by
    // mouse has to survive it, and the release that follows gives the capture back.
    SendMessage(button, WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
    SendMessage(button, WM_LBUTTONUP, 0, At(5, 5));
    EXPECT_EQ(GetCapture(), nullptr);
    SendMessage(button, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
    SendMessage(button, WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    DestroyWindow(button);
}

// What ColouringParent answers to WM_CTLCOLORBTN. It is handed out by reference so that the test
// can set it, as a plain window procedure has no object to keep it in.
HBRUSH& FaceBrush() {
    static HBRUSH brush = nullptr;
    return brush;
}

// The itemState of the last WM_DRAWITEM; the next owner-drawn paint overwrites it.
UINT& DrawnState() {
    static UINT state = 0;
    return state;
}

LRESULT ColouringParent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CTLCOLORBTN)
        return reinterpret_cast<LRESULT>(FaceBrush());
    // The state is noted and the message still goes on to DefWindowProc, unlike the colour
    // request, which is answered here.
    if (message == WM_DRAWITEM)
        DrawnState() = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->itemState;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A push button fills its face with the brush its parent answers, paint after paint: the brush
// stays the parent's. An owner-drawn button tells its parent whether it has the focus.
TEST(ButtonParent, KeepsItsBrushAndHearsTheFocus) {
    RegisterButtonClass();
    RegisterClass(WNDCLASS{"ButtonColouringParent", &ColouringParent});
    FaceBrush() = CreateSolidBrush(0x00FF00);
    const HWND parent = CreateWindowEx(0, "ButtonColouringParent", "", WS_OVERLAPPEDWINDOW, 0, 0,
                                       200, 100, nullptr, 0);
    const HWND button =
        CreateWindowEx(0, WC_BUTTON, "", WS_CHILD | WS_VISIBLE, 0, 0, 60, 20, parent, 1);
    // Two rounds are needed: a button that deleted the parent's brush after painting would still
    // pass the first pixel check. GetObject then asks after each paint whether the brush still
    // exists.
    for (int paint = 0; paint < 2; ++paint) {
        InvalidateRect(button, nullptr, 1);
        UpdateWindow(button);
        const HDC dc = GetDC(button);
        EXPECT_EQ(GetPixel(dc, 30, 10), 0x00FF00u) << "paint " << paint;
        ReleaseDC(button, dc);
        LOGBRUSH kept;
        EXPECT_TRUE(GetObject(FaceBrush(), &kept)) << "paint " << paint;
    }
    const HWND drawn = CreateWindowEx(0, WC_BUTTON, "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 30,
                                      60, 20, parent, 2);
    for (const bool focused : {true, false}) {
        // Focus goes to the owner-drawn button first and then away to the other one, so the flag
        // is seen both set and cleared. The forced repaint brings a new WM_DRAWITEM before the
        // state is read.
        SetFocus(focused ? drawn : button);
        InvalidateRect(drawn, nullptr, 1);
        UpdateWindow(drawn);
        EXPECT_EQ((DrawnState() & ODS_FOCUS) != 0, focused);
    }
    // The children go with the parent, and the brush is deleted only when no window is left to ask
    // for it.
    DestroyWindow(parent);
    DeleteObject(FaceBrush());
    FaceBrush() = nullptr;
}

// A bitmap button draws the bitmap of its state: pressed, focused, disabled, else the up one;
// requests of other kinds or without their description are not its own.
TEST(BitmapButton, DrawsTheBitmapOfItsState) {
    // In the order LoadBitmaps takes the bitmaps: up, pressed, focused, disabled. Each colour
    // differs from the others, so a pixel tells which bitmap was drawn.
    const COLORREF colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x808080};
    HBITMAP bitmaps[4];
    for (int i = 0; i < 4; ++i) {
        bitmaps[i] = CreateScreenBitmap(4, 4);
        const HDC memory = CreateCompatibleDC(nullptr);
        const HGDIOBJ old = SelectObject(memory, bitmaps[i]);
        const HBRUSH brush = CreateSolidBrush(colours[i]);
        FillRect(memory, RECT{0, 0, 4, 4}, brush);
        DeleteObject(brush);
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    CBitmapButton button;
    ASSERT_TRUE(button.LoadBitmaps(bitmaps[0], bitmaps[1], bitmaps[2], bitmaps[3]));
    const HBITMAP target = CreateScreenBitmap(8, 8);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, target);
    struct Case {
        const char* name;
        UINT state;
        COLORREF shown;
    };
    // The second case sets two flags at once: pressed has to win over focused.
    const Case cases[] = {{"Up", 0, colours[0]},
                          {"Pressed", ODS_SELECTED | ODS_FOCUS, colours[1]},
                          {"Focused", ODS_FOCUS, colours[2]},
                          {"Disabled", ODS_DISABLED, colours[3]}};
    for (const Case& c : cases) {
        DRAWITEMSTRUCT item;
        item.hDC = dc;
        item.itemState = c.state;
        // A 4 by 4 bitmap put at the corner (2, 2) covers the pixels 2 to 5, so the point (5, 5)
        // read below is its last one. The target is not wiped between cases, but their colours
        // differ, so a case that drew nothing would show the colour before it.
        item.rcItem = RECT{2, 2, 8, 8};
        LRESULT result = 0;
        EXPECT_TRUE(button.OnChildNotify(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item), &result))
            << c.name;
        EXPECT_EQ(result, 1) << c.name;
        EXPECT_EQ(GetPixel(dc, 5, 5), c.shown) << c.name;
    }
    LRESULT result = 0;
    // A draw request whose lParam is 0 has no description to read, so it has to be turned down
    // before the pointer is used.
    EXPECT_FALSE(button.OnChildNotify(WM_DRAWITEM, 0, 0, &result));
    EXPECT_FALSE(button.OnChildNotify(WM_MEASUREITEM, 0, 0, &result));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(target);
    for (HBITMAP bitmap : bitmaps)
        DeleteObject(bitmap);
}

} // namespace
