/*
 * Drives a toolbar through real window messages and through its own calls, then checks button
 * state, geometry, pixels and what the parent window was told. The fixture supplies a parent that
 * records its WM_COMMAND and WM_NOTIFY messages, with a 300 by 30 bar inside it. Tests add buttons
 * first, since positions, rectangles and commands mean nothing before that, and aim the mouse with
 * points computed from button rectangles. Tests that read pixels force a paint before they sample
 * the window.
 */
#include "platform/controls/toolbarcontrol.h"

#include "platform/controls/popupmenu.h"
#include "platform/controls/tests/controltesting.h"
#include "platform/controls/tooltipcontrol.h"
#include "platform/window/gdi.h"
#include "platform/window/syscolor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace plat;

// GoogleTest builds a new fixture for each test, so buttons, check states and recorded messages do
// not carry over from one test to the next.
class ToolBarControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        CWnd parentWnd(parent);
        // A failed assertion here keeps the test body from running. The 300 by 30 size matters to
        // the tests: (299, 29) is the last pixel inside the bar and is used as a point beyond the
        // buttons.
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | TBSTYLE_LIST | TBSTYLE_FLAT,
                               RECT{0, 0, 300, 30}, &parentWnd, 7));
    }
    // Lays out command 11 at position 0, a separator at position 1 and the check button 12 at
    // position 2. The separator takes up a position, which is why command 12 is found at 2 and not
    // at 1.
    void AddTwo() {
        // The strings form one block ended by an empty string: the literal's implicit terminator
        // follows the written one and supplies that end. "Two" becomes string 1, the number given
        // to the last button.
        bar.AddStrings("One\0Two\0");
        TBBUTTON buttons[3];
        buttons[0].idCommand = 11;
        buttons[0].fsState = TBSTATE_ENABLED;
        buttons[0].iBitmap = -1;
        buttons[1].fsStyle = BTNS_SEP;
        buttons[2].idCommand = 12;
        buttons[2].fsState = TBSTATE_ENABLED;
        buttons[2].iBitmap = -1;
        buttons[2].fsStyle = BTNS_CHECK;
        buttons[2].iString = 1;
        bar.AddButtons(3, buttons);
    }
    // Packs the middle of a button in the bar's client coordinates, the form mouse messages carry
    // in lParam. The rectangle is read on each call, so the point follows the current layout.
    LPARAM Centre(int index) {
        RECT r;
        bar.GetItemRect(index, &r);
        return MakePointParam((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // Whether the parent heard of a change of the hot button.
    bool HotItemChangeNotified() const {
        // Searches everything recorded since the fixture was built, so it tells that a change was
        // notified at some time, not which call caused it.
        return std::any_of(recorder.notes.begin(), recorder.notes.end(), [](const ParentNote& n) {
            return n.message == WM_NOTIFY && n.code == TBN_HOTITEMCHANGE;
        });
    }
    // Members are initialised in this order, and parent copies its handle from recorder, so
    // recorder must come first. Destruction runs the other way, so the bar goes before the
    // recorder that owns the parent.
    RecordingParent recorder{{WM_COMMAND, WM_NOTIFY}, WS_OVERLAPPEDWINDOW, 400, 200};
    HWND parent = recorder.hwnd;
    CToolBarCtrl bar;
};

TEST_F(ToolBarControlTest, NoButtonsNoSize) {
    SIZE size{5, 5};
    EXPECT_FALSE(bar.GetMaxSize(&size));
    AddTwo();
    // The size reaches from the bar's origin to the far corner of the last button, so it equals
    // that button's right and bottom.
    EXPECT_TRUE(bar.GetMaxSize(&size));
    RECT last;
    bar.GetItemRect(2, &last);
    EXPECT_EQ(size.cx, last.right);
    EXPECT_EQ(size.cy, last.bottom);
    EXPECT_EQ(bar.CommandToIndex(12), 2);
    EXPECT_EQ(bar.CommandToIndex(99), -1);
}

TEST_F(ToolBarControlTest, ClickSendsTheCommandAndToggleChecks) {
    AddTwo();
    const HWND handle = bar.GetSafeHwnd();
    SendMessage(handle, WM_LBUTTONDOWN, MK_LBUTTON, Centre(2));
    // Between press and release the button is pressed but not yet checked; the release clears the
    // one and toggles the other.
    EXPECT_TRUE(bar.IsButtonPressed(12));
    SendMessage(handle, WM_LBUTTONUP, 0, Centre(2));
    EXPECT_FALSE(bar.IsButtonPressed(12));
    EXPECT_TRUE(bar.IsButtonChecked(12));
    // Released outside the button: no command.
    SendMessage(handle, WM_LBUTTONDOWN, MK_LBUTTON, Centre(0));
    SendMessage(handle, WM_LBUTTONUP, 0, MakePointParam(299, 29));
    // The exact list also proves that the press on button 0 sent nothing, not just that 12 was
    // sent.
    EXPECT_EQ(recorder.Words(WM_COMMAND), (std::vector<WPARAM>{12}));
}

TEST_F(ToolBarControlTest, HotItemChangesAreNotified) {
    AddTwo();
    SendMessage(bar.GetSafeHwnd(), WM_MOUSEMOVE, 0, Centre(0));
    EXPECT_EQ(bar.GetHotItem(), 0);
    EXPECT_TRUE(HotItemChangeNotified());
    // Button 0 is hot at this point; after it is disabled, the next mouse move leaves no hot
    // button.
    bar.EnableButton(11, false);
    SendMessage(bar.GetSafeHwnd(), WM_MOUSEMOVE, 0, MakePointParam(1, 1));
    EXPECT_EQ(bar.GetHotItem(), -1) << "disabled buttons are never hot";
}

TEST_F(ToolBarControlTest, ButtonInformationByIdAndPosition) {
    AddTwo();
    TBBUTTONINFOA info;
    // The mask names the fields that count: this call changes text and command and leaves the
    // style alone, as the BTNS_CHECK read back below shows.
    info.dwMask = TBIF_TEXT | TBIF_COMMAND;
    char text[] = "Three";
    info.pszText = text;
    info.idCommand = 13;
    // The button is looked up by its old command, 12, and answers to 13 from then on.
    EXPECT_TRUE(bar.SetButtonInfo(12, &info));
    EXPECT_EQ(bar.CommandToIndex(13), 2);
    char read[16] = {};
    TBBUTTONINFOA back;
    // TBIF_BYINDEX makes the first argument of GetButtonInfo a position. Without it the 2 would be
    // taken as a command, as the 77 is in the last call of this test.
    back.dwMask = TBIF_TEXT | TBIF_BYINDEX | TBIF_STYLE;
    back.pszText = read;
    // The count includes the terminator, so 3 leaves room for two letters: "Three" is read as
    // "Th".
    back.cchText = 3;
    EXPECT_EQ(bar.GetButtonInfo(2, &back), 2);
    EXPECT_STREQ(read, "Th") << "cut to the buffer";
    EXPECT_EQ(back.fsStyle, BTNS_CHECK);
    EXPECT_EQ(bar.GetButtonInfo(77, &info), -1);
}

TEST_F(ToolBarControlTest, MouseMessagesReachTheToolTip) {
    AddTwo();
    CToolTipCtrl tip;
    CWnd owner(bar.GetSafeHwnd());
    ASSERT_TRUE(tip.Create(&owner, TTS_NOPREFIX));
    RECT r;
    bar.GetItemRect(0, &r);
    // The tool is tied to the bar's own window and uses button 0's rectangle, so its area is in
    // the same coordinates as the mouse moves the bar receives.
    tip.AddTool(&owner, "first", &r, 11);
    tip.SetDelayTime(0);
    bar.SetToolTips(&tip);
    EXPECT_EQ(bar.GetToolTips(), tip.GetSafeHwnd());
    SendMessage(bar.GetSafeHwnd(), WM_MOUSEMOVE, 0, Centre(0));
    // Asks for the popup directly, so no timer has to run. The text is "first" only if the bar
    // passed the preceding move on to the tip.
    SendMessage(tip.GetSafeHwnd(), TTM_POPUP, 0, 0);
    EXPECT_TRUE(IsWindowVisible(tip.GetSafeHwnd()));
    EXPECT_EQ(GetWindowText(tip.GetSafeHwnd()), "first");
}

TEST_F(ToolBarControlTest, HitTestFindsButtonsButNotSeparators) {
    AddTwo();
    RECT r;
    bar.GetItemRect(1, &r);
    const POINT separator{(r.left + r.right) / 2, 2};
    const LPARAM centre = Centre(2);
    const POINT second{PointParamX(centre), PointParamY(centre)};
    const POINT outside{299, 29};
    EXPECT_EQ(bar.HitTest(&second), 2);
    // Only the sign is checked, because a toolbar hit test may answer different negative numbers
    // for points that are on no button.
    EXPECT_LT(bar.HitTest(&separator), 0);
    EXPECT_LT(bar.HitTest(&outside), 0);
    EXPECT_LT(bar.HitTest(nullptr), 0);
}

TEST_F(ToolBarControlTest, SetHotItemReturnsThePreviousAndNotifies) {
    AddTwo();
    EXPECT_EQ(bar.SetHotItem(2), -1);
    EXPECT_EQ(bar.GetHotItem(), 2);
    EXPECT_TRUE(HotItemChangeNotified());
    // Valid positions are 0 to 2, so 9 clears the hot button, yet the call still returns the 2
    // that was hot before.
    EXPECT_EQ(bar.SetHotItem(9), 2);
    EXPECT_EQ(bar.GetHotItem(), -1) << "a position outside the buttons means none";
}

TEST_F(ToolBarControlTest, ButtonSizeIsTheLeastSizeOfTextButtons) {
    AddTwo();
    RECT before;
    // Must be read before any size is set, as it records the natural size of the text button for
    // the comparison at the end.
    bar.GetItemRect(0, &before);
    EXPECT_FALSE(bar.SetButtonSize(SIZE{0, 40}));
    ASSERT_TRUE(bar.SetButtonSize(SIZE{90, 40}));
    RECT after;
    bar.GetItemRect(0, &after);
    EXPECT_EQ(after.right - after.left, 90);
    EXPECT_EQ(after.bottom - after.top, 40);
    // Width is in the low word and height in the high word: 90 by 40 packs to 0x0028005A.
    EXPECT_EQ(bar.GetButtonSize(), DWORD(MakePointParam(90, 40)));
    // The set size is a minimum, so 1 by 1 is accepted but the text's own size wins.
    ASSERT_TRUE(bar.SetButtonSize(SIZE{1, 1}));
    bar.GetItemRect(0, &after);
    EXPECT_EQ(after.right - after.left, before.right - before.left) << "text keeps its room";
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
}

// A created list of one 4 x 4 image of the colour.
void FillList(CImageList& list, COLORREF color) {
    // An assertion that fails here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(list.Create(4, 4, ILC_COLORDDB, 1, 1));
    HBITMAP image = CreateScreenBitmap(4, 4);
    FillBitmapArea(image, 0, 0, 4, 4, color);
    list.Add(image, CLR_NONE);
    // The bitmap is gone before anything is drawn, so the list has to hold its own copy of the
    // pixels.
    DeleteObject(image);
}

TEST_F(ToolBarControlTest, TheHotButtonShowsTheHotImage) {
    CImageList normal;
    CImageList hot;
    // A COLORREF keeps red in the low byte, so 0x0000FF is red and 0xFF0000 is blue.
    FillList(normal, 0x0000FF);
    FillList(hot, 0xFF0000);
    bar.SetImageList(&normal);
    EXPECT_EQ(bar.SetHotImageList(&hot), nullptr);
    EXPECT_EQ(bar.GetHotImageList(), &hot);
    TBBUTTON buttons[2];
    for (int i = 0; i < 2; ++i) {
        buttons[i].idCommand = 21 + i;
        buttons[i].fsState = TBSTATE_ENABLED;
        // No text, so the set size of 10 by 30 is not widened to fit a string.
        buttons[i].iString = -1;
    }
    bar.AddButtons(2, buttons);
    ASSERT_TRUE(bar.SetButtonSize(SIZE{10, 30}));
    RECT first;
    bar.GetItemRect(0, &first);
    EXPECT_EQ(first.right - first.left, 10) << "image-only buttons take the set width";
    EXPECT_EQ(first.bottom - first.top, 30);
    bar.SetHotItem(1);
    ShowWindow(parent, SW_SHOW);
    // Paints at once; otherwise the pixels could be sampled before the bar has drawn.
    UpdateWindow(bar.GetSafeHwnd());
    auto imageColour = [&](int index) {
        RECT r;
        bar.GetItemRect(index, &r);
        const HDC dc = GetDC(bar.GetSafeHwnd());
        const COLORREF color = GetPixel(dc, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        ReleaseDC(bar.GetSafeHwnd(), dc);
        return color & 0xFFFFFF;
    };
    EXPECT_EQ(imageColour(0), 0x0000FFu);
    EXPECT_EQ(imageColour(1), 0xFF0000u);
}

TEST_F(ToolBarControlTest, MnemonicMarksTakeNoRoom) {
    bar.AddStrings("&One\0One\0");
    TBBUTTON buttons[2];
    for (int i = 0; i < 2; ++i) {
        buttons[i].idCommand = 21 + i;
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].iBitmap = -1;
        buttons[i].iString = i;
    }
    bar.AddButtons(2, buttons);
    RECT marked;
    RECT plain;
    bar.GetItemRect(0, &marked);
    bar.GetItemRect(1, &plain);
    // "&One" is as wide as "One" only if the mark is left out of the measurement.
    EXPECT_EQ(marked.right - marked.left, plain.right - plain.left);
}

// A marked letter is drawn underlined: "&One" shows as "One" with a line under the O, and
// nothing else differs.
TEST_F(ToolBarControlTest, MnemonicLetterIsDrawnUnderlined) {
    bar.AddStrings("&One\0One\0");
    TBBUTTON buttons[2];
    for (int i = 0; i < 2; ++i) {
        buttons[i].idCommand = 21 + i;
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].iBitmap = -1;
        buttons[i].iString = i;
    }
    bar.AddButtons(2, buttons);
    UpdateWindow(bar.m_hWnd);
    RECT marked;
    RECT plain;
    bar.GetItemRect(0, &marked);
    bar.GetItemRect(1, &plain);
    const HDC dc = GetDC(bar.m_hWnd);
    std::vector<int> rows;
    // Compares the two buttons pixel by pixel at equal offsets from their left edges. The break
    // records a row once however many pixels differ in it, so an underline several pixels long
    // still counts as one row.
    for (int y = marked.top; y < marked.bottom; ++y)
        for (int x = 0; x < marked.right - marked.left; ++x)
            if (GetPixel(dc, marked.left + x, y) != GetPixel(dc, plain.left + x, y)) {
                rows.push_back(y);
                break;
            }
    ReleaseDC(bar.m_hWnd, dc);
    EXPECT_EQ(rows.size(), 1u) << "one underline row and nothing else";
}

// A bar narrowed below its buttons: with the chevron style the buttons that do not fit whole
// go behind the chevron, whose menu offers them as they stand and runs the chosen one on the
// release over the chevron; without the style nothing changes.
TEST_F(ToolBarControlTest, TheChevronOffersTheButtonsThatDoNotFitAndRunsTheChosenOne) {
    AddTwo();
    RECT second;
    ASSERT_TRUE(bar.GetItemRect(2, &second));
    const HWND handle = bar.GetSafeHwnd();
    // Leaves the last button four pixels short of fitting, while the first one still fits whole.
    MoveWindow(handle, 0, 0, second.right - 4, 30, 1);
    RECT chevron;
    EXPECT_FALSE(bar.GetChevronRect(&chevron)) << "no chevron without its style";
    EXPECT_FALSE(bar.IsButtonClipped(2));

    bar.SetExtendedStyle(TBSTYLE_EX_CHEVRON);
    EXPECT_EQ(bar.GetExtendedStyle(), TBSTYLE_EX_CHEVRON);
    ASSERT_TRUE(bar.GetChevronRect(&chevron));
    EXPECT_EQ(chevron.right, second.right - 4);
    EXPECT_EQ(chevron.right - chevron.left, ToolBarChevronWidth);
    EXPECT_FALSE(bar.IsButtonClipped(0));
    EXPECT_TRUE(bar.IsButtonClipped(2));
    POINT inside{(second.left + second.right) / 2, (second.top + second.bottom) / 2};
    EXPECT_NE(bar.HitTest(&inside), 2) << "a clipped button takes no clicks";

    struct Offer {
        UINT_PTR id;
        std::string text;
    };
    std::vector<Offer> offered;
    // Stands in for the user: it notes what the menu holds and answers 12 at once. Clearing the
    // list on each run keeps only the latest menu, so the later count of one is not a sum of two
    // menus.
    SetMenuTracker([&](HMENU menu, int, int) -> UINT_PTR {
        offered.clear();
        for (int k = 0; k < GetMenuItemCount(menu); ++k) {
            char text[16] = {};
            GetMenuString(menu, static_cast<UINT>(k), text, sizeof text, MF_BYPOSITION);
            offered.push_back({static_cast<UINT_PTR>(GetMenuItemID(menu, k)), text});
        }
        return 12;
    });
    const LPARAM onChevron =
        MakePointParam((chevron.left + chevron.right) / 2, (chevron.top + chevron.bottom) / 2);
    SendMessage(handle, WM_LBUTTONDOWN, MK_LBUTTON, onChevron);
    EXPECT_TRUE(offered.empty()) << "the menu waits for the release";
    SendMessage(handle, WM_LBUTTONUP, 0, onChevron);
    // Only button 2 is offered; the first button still fits, and the separator gets no entry.
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].id, 12u);
    EXPECT_EQ(offered[0].text, "Two");
    EXPECT_EQ(recorder.Words(WM_COMMAND), (std::vector<WPARAM>{12}));
    EXPECT_TRUE(bar.IsButtonChecked(12)) << "the check button toggled as a click does";

    // A disabled button is offered (greyed) but does not run, even when the menu answers it.
    bar.EnableButton(12, false);
    SendMessage(handle, WM_LBUTTONDOWN, MK_LBUTTON, onChevron);
    SendMessage(handle, WM_LBUTTONUP, 0, onChevron);
    SetMenuTracker(nullptr);
    ASSERT_EQ(offered.size(), 1u);
    // The single 12 is the one from the first choice; the second run added nothing.
    EXPECT_EQ(recorder.Words(WM_COMMAND), (std::vector<WPARAM>{12}));

    // Wide again: no chevron, every button shows.
    MoveWindow(handle, 0, 0, 300, 30, 1);
    EXPECT_FALSE(bar.GetChevronRect(&chevron));
    EXPECT_FALSE(bar.IsButtonClipped(2));
}

// A button answers from its first pixel to its last, across its height; the separator after
// the first button and the room after the last answer none.
TEST_F(ToolBarControlTest, ButtonsAnswerFromTheirFirstPixelToTheirLast) {
    AddTwo();
    RECT first;
    RECT last;
    bar.GetItemRect(0, &first);
    bar.GetItemRect(2, &last);
    // Right and bottom are exclusive: a button from 0 to 40 would answer at 39 and not at 40. The
    // last two cases test the same rule for height.
    const struct {
        POINT at;
        int button;
    } cases[] = {{{first.left, 2}, 0},
                 {{first.right - 1, 2}, 0},
                 {{first.right, 2}, -1},
                 {{last.left, 2}, 2},
                 {{last.right - 1, 2}, 2},
                 {{last.right, 2}, -1},
                 {{last.left, last.bottom - 1}, 2},
                 {{last.left, last.bottom}, -1}};
    for (const auto& c : cases) {
        const int hit = bar.HitTest(&c.at);
        // Negative answers are folded into -1, as their exact value does not matter here.
        EXPECT_EQ(hit < 0 ? -1 : hit, c.button) << c.at.x << "," << c.at.y;
    }
}

// The chevron shows when the buttons are wider than the bar, not when they fill it exactly;
// it draws two arrowheads pointing right, with their tips.
TEST_F(ToolBarControlTest, TheChevronShowsOnlyForButtonsWiderThanTheBar) {
    AddTwo();
    bar.SetExtendedStyle(TBSTYLE_EX_CHEVRON);
    RECT last;
    ASSERT_TRUE(bar.GetItemRect(2, &last));
    const HWND handle = bar.GetSafeHwnd();
    RECT chevron;
    MoveWindow(handle, 0, 0, last.right, 30, 1);
    EXPECT_FALSE(bar.GetChevronRect(&chevron)) << "buttons as wide as the bar";
    EXPECT_FALSE(bar.IsButtonClipped(2));
    MoveWindow(handle, 0, 0, last.right - 1, 30, 1);
    ASSERT_TRUE(bar.GetChevronRect(&chevron)) << "one pixel wider than the bar";
    EXPECT_TRUE(bar.IsButtonClipped(2));
    UpdateWindow(handle);
    const HDC dc = GetDC(handle);
    const int middleY = (chevron.top + chevron.bottom) / 2;
    // Two heads, each four columns wide, start four pixels left of the middle. With a chevron from
    // 100 to 112 the middle is 106 and left is 102, so the tips fall at 105 and 109. The second
    // head starts at 106, where the middle row is still background.
    const int left = (chevron.left + chevron.right) / 2 - 4;
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    EXPECT_EQ(GetPixel(dc, left + 3, middleY), ink) << "the first tip";
    EXPECT_EQ(GetPixel(dc, left + 7, middleY), ink) << "the second tip";
    EXPECT_EQ(GetPixel(dc, left, middleY - 3), ink) << "the first head's top";
    EXPECT_NE(GetPixel(dc, left + 4, middleY), ink) << "between the heads";
    ReleaseDC(handle, dc);
}

// The first button, like any other, takes new information; an unknown command takes none.
TEST_F(ToolBarControlTest, TheFirstButtonTakesNewInformation) {
    AddTwo();
    TBBUTTONINFOA info;
    info.dwMask = TBIF_COMMAND;
    info.idCommand = 21;
    EXPECT_TRUE(bar.SetButtonInfo(11, &info));
    // Position 0 is a valid find: a lookup that took 0 for "not found" would fail here.
    EXPECT_EQ(bar.CommandToIndex(21), 0);
    EXPECT_FALSE(bar.SetButtonInfo(99, &info));
}

// The hot button is one of the buttons, the last included; the number after it means none.
TEST_F(ToolBarControlTest, TheHotButtonIsOneOfTheButtons) {
    AddTwo();
    bar.SetHotItem(2);
    EXPECT_EQ(bar.GetHotItem(), 2) << "the last";
    // With three buttons, 3 equals the count and is the first position out of range.
    bar.SetHotItem(3);
    EXPECT_EQ(bar.GetHotItem(), -1) << "one past the last";
}

// The bar's own calls answer what the bar did: a state changed or read for a known command, a
// button read at a position within the count.
TEST_F(ToolBarControlTest, TheBarsCallsAnswerWhatItDid) {
    AddTwo();
    EXPECT_TRUE(bar.CheckButton(12, true));
    EXPECT_FALSE(bar.CheckButton(99, true));
    EXPECT_TRUE(bar.IsButtonEnabled(11));
    bar.EnableButton(11, false);
    EXPECT_FALSE(bar.IsButtonEnabled(11));
    TBBUTTON button;
    ASSERT_TRUE(bar.GetButton(0, &button));
    EXPECT_EQ(button.idCommand, 11);
    // Positions run from 0 to 2, so -1 and 3 are the nearest values on either side that must be
    // refused.
    EXPECT_FALSE(bar.GetButton(-1, &button));
    EXPECT_FALSE(bar.GetButton(3, &button));
}

} // namespace
