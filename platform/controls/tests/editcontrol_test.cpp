#include "platform/controls/editcontrol.h"

#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/spincontrol.h"
#include "platform/controls/tests/controltesting.h"
#include "platform/window/accessibility.h"
#include "platform/window/clipboard.h"
#include "platform/window/gdi.h"
#include "platform/window/syscolor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace plat;

// Edits, combo boxes and up-down controls in a parent that records its commands.
class TextControlTest : public ::testing::Test {
protected:
    HWND MakeEdit(DWORD style) {
        CEdit edit;
        edit.Create(WS_CHILD | WS_VISIBLE | style, RECT{0, 0, 100, 20}, &owner, 5);
        return edit.m_hWnd;
    }
    static std::size_t Caret(HWND hwnd) {
        DWORD start = 0;
        DWORD end = 0;
        SendMessage(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                    reinterpret_cast<LPARAM>(&end));
        return end;
    }
    static void Type(HWND hwnd, const char* text) {
        for (const char* c = text; *c; ++c)
            SendMessage(hwnd, WM_CHAR, static_cast<unsigned char>(*c), 1);
    }
    std::vector<WPARAM> Commands() const { return recorder.Words(WM_COMMAND); }
    RecordingParent recorder{{WM_COMMAND}, WS_OVERLAPPED, 300, 200};
    HWND parent = recorder.hwnd;
    CWnd owner{parent};
};

TEST_F(TextControlTest, EditReplacesTheSelectionAndReportsEachChange) {
    const HWND edit = MakeEdit(0);
    Type(edit, "hello");
    EXPECT_EQ(GetWindowText(edit), "hello");
    EXPECT_EQ(Commands().size(), 5u);
    EXPECT_EQ(Commands()[0], MAKEWPARAM(5, EN_CHANGE));
    SendMessage(edit, EM_SETSEL, 1, 3);
    Type(edit, "X");
    EXPECT_EQ(GetWindowText(edit), "hXlo");
    SendMessage(edit, EM_SETSEL, 0, -1);
    DWORD start = 0;
    DWORD end = 0;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 4u);
    SendMessage(edit, WM_KEYDOWN, VK_DELETE, 1);
    EXPECT_EQ(GetWindowText(edit), "");
}

TEST_F(TextControlTest, ReadOnlyEditCopiesButDoesNotChange) {
    const HWND edit = MakeEdit(ES_READONLY);
    SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("fixed"));
    recorder.notes.clear();
    Type(edit, "x");
    SendMessage(edit, EM_SETSEL, 0, 3);
    SendMessage(edit, WM_CUT, 0, 0);
    EXPECT_EQ(GetWindowText(edit), "fixed");
    EXPECT_TRUE(Commands().empty());
    SendMessage(edit, WM_COPY, 0, 0);
    const HWND other = MakeEdit(0);
    SendMessage(other, WM_PASTE, 0, 0);
    EXPECT_EQ(GetWindowText(other), "fix");
    SendMessage(edit, WM_CLEAR, 0, 0);
    SendMessage(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(GetWindowText(edit), "fixed") << "the read-only edit";
    SendMessage(other, EM_SETSEL, 1, 2);
    SendMessage(other, WM_CLEAR, 0, 0);
    EXPECT_EQ(GetWindowText(other), "fx") << "the writable edit";
}

TEST_F(TextControlTest, MultiLineEditCountsAndScrollsLines) {
    const HWND edit = MakeEdit(ES_MULTILINE | ES_WANTRETURN);
    SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("a\r\nb\r\nc"));
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 3);
    SendMessage(edit, EM_LINESCROLL, 0, 5);
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 2);
    SendMessage(edit, EM_SETSEL, 7, 7);
    SendMessage(edit, WM_CHAR, '\b', 1);
    SendMessage(edit, WM_CHAR, '\b', 1);
    EXPECT_EQ(GetWindowText(edit), "a\r\nb");
}

TEST_F(TextControlTest, ComboBoxFindsPrefixesAfterTheStartAndWraps) {
    CComboBox combo;
    combo.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_HASSTRINGS, RECT{0, 0, 100, 20}, &owner, 9);
    for (const char* text : {"Apple", "banana", "apricot"})
        combo.AddString(text);
    EXPECT_EQ(combo.FindString(-1, "ap"), 0);
    EXPECT_EQ(combo.FindString(0, "ap"), 2);
    EXPECT_EQ(combo.FindString(2, "AP"), 0);
    EXPECT_EQ(combo.FindString(0, "z"), CB_ERR);
    EXPECT_EQ(combo.InsertString(1, "cherry"), 1);
    EXPECT_EQ(combo.GetLBText(1), "cherry");
    EXPECT_EQ(combo.FindString(4, "ap"), 0)
        << "a start past the last entry searches from the first";
    EXPECT_EQ(combo.FindString(3, "ap"), 0) << "a start at the last entry wraps";
    EXPECT_EQ(SendMessage(combo.m_hWnd, CB_GETLBTEXTLEN, 3, 0), 7);
    EXPECT_EQ(SendMessage(combo.m_hWnd, CB_GETLBTEXTLEN, 4, 0), CB_ERR);
    EXPECT_EQ(combo.SetCurSel(7), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    combo.SetCurSel(3);
    EXPECT_EQ(combo.DeleteString(0), 3);
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(TextControlTest, DropDownComboIsTypedIntoAndTakesChosenEntries) {
    CComboBox combo;
    combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_HASSTRINGS, RECT{0, 0, 100, 20}, &owner,
                 9);
    for (const char* text : {"Oslo", "Paris"})
        combo.AddString(text);
    SetFocus(combo.m_hWnd);
    const HWND field = GetFocus();
    ASSERT_NE(field, combo.m_hWnd) << "the focus goes to the combo's text field";
    Type(field, "Rome");
    EXPECT_EQ(GetWindowText(combo.m_hWnd), "Rome");
    EXPECT_EQ(Commands(), std::vector<WPARAM>(4, MAKEWPARAM(9, CBN_EDITCHANGE)));
    // Texts set by message or by choosing an entry show in the field and are not typing.
    SendMessage(combo.m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Bern"));
    EXPECT_EQ(GetWindowText(field), "Bern");
    combo.SetCurSel(1);
    EXPECT_EQ(GetWindowText(field), "Paris");
    EXPECT_EQ(GetWindowText(combo.m_hWnd), "Paris");
    EXPECT_EQ(Commands().size(), 4u);
    SendMessage(combo.m_hWnd, EM_SETSEL, 0, -1);
    Type(field, "X");
    EXPECT_EQ(GetWindowText(combo.m_hWnd), "X");
    // A text set on the combo directly reaches the field when the combo paints.
    SetWindowText(combo.m_hWnd, "Kyiv");
    SendMessage(combo.m_hWnd, WM_PAINT, 0, 0);
    EXPECT_EQ(GetWindowText(field), "Kyiv");
}

// The open list is a pop-up window just below the face, as wide as the face at least.
TEST_F(TextControlTest, DropDownListOpensAsAPopUpBelowTheFace) {
    CComboBox combo;
    combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_HASSTRINGS, RECT{10, 20, 110, 40},
                 &owner, 9);
    for (const char* text : {"Oslo", "Paris"})
        combo.AddString(text);
    combo.ShowDropDown();
    COMBOBOXINFO info;
    SendMessage(combo.m_hWnd, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.hwndList, nullptr);
    EXPECT_EQ(GetParent(info.hwndList), nullptr) << "a top-level window";
    EXPECT_NE(GetWindowStyle(info.hwndList) & WS_POPUP, 0u);
    EXPECT_NE(GetWindowStyle(info.hwndList) & WS_CAPTION, WS_CAPTION) << "no caption";
    RECT face;
    RECT list;
    GetWindowRect(combo.m_hWnd, &face);
    GetWindowRect(info.hwndList, &list);
    EXPECT_EQ(list.top, face.bottom);
    EXPECT_EQ(list.left, face.left);
    EXPECT_GE(list.right - list.left, face.right - face.left);
    combo.ShowDropDown(0);
    EXPECT_FALSE(IsWindow(info.hwndList));
}

TEST_F(TextControlTest, UpDownTakesThePreviousWindowAsBuddyAndKeepsItsNumber) {
    const HWND edit = MakeEdit(0);
    CSpinButtonCtrl spin;
    spin.Create(WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT |
                    UDS_ARROWKEYS,
                RECT{0, 0, 100, 20}, &owner, 6);
    EXPECT_EQ(spin.GetBuddy(), edit);
    spin.SetRange32(-2, 2);
    EXPECT_EQ(spin.SetPos32(9), 0);
    EXPECT_EQ(spin.GetPos32(), 2);
    EXPECT_EQ(GetWindowText(edit), "2");
    SendMessage(spin.m_hWnd, WM_KEYDOWN, 0x28, 1);
    EXPECT_EQ(GetWindowText(edit), "1");
    SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("-2"));
    EXPECT_EQ(spin.GetPos32(), -2);
    int lower = 0;
    int upper = 0;
    spin.GetRange32(lower, upper);
    EXPECT_EQ(lower, -2);
    EXPECT_EQ(upper, 2);
}

// The arrows, Home and End step over a line's end "\r\n" as one character and keep the column
// across lines, clamped to a shorter line; Up on the first line and Down on the last stay.
TEST_F(TextControlTest, TheCaretStepsOverLineEndsAndKeepsItsColumn) {
    const HWND edit = MakeEdit(ES_MULTILINE | ES_WANTRETURN);
    // Positions: a0 b1 \r2 \n3 c4 d5 \r6 \n7 \r8 \n9 e10 f11, lines "ab", "cd", "", "ef".
    SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("ab\r\ncd\r\n\r\nef"));
    const struct {
        std::size_t from;
        WPARAM key;
        std::size_t to;
    } cases[] = {{0, VK_RIGHT, 1},  {2, VK_RIGHT, 4}, {12, VK_RIGHT, 12}, {1, VK_LEFT, 0},
                 {4, VK_LEFT, 2},   {0, VK_LEFT, 0},  {5, VK_UP, 1},      {1, VK_UP, 1},
                 {1, VK_DOWN, 5},   {5, VK_DOWN, 8},  {8, VK_DOWN, 10},   {11, VK_DOWN, 11},
                 {10, VK_DOWN, 10}, {5, VK_HOME, 4},  {4, VK_END, 6},     {11, VK_UP, 8}};
    for (const auto& c : cases) {
        SendMessage(edit, EM_SETSEL, c.from, c.from);
        SendMessage(edit, WM_KEYDOWN, c.key, 1);
        EXPECT_EQ(Caret(edit), c.to) << "from " << c.from << " key " << c.key;
    }
}

// Backspace and Delete take one character, or a whole line end "\r\n" (a lone "\r" is one
// character), or the selection.
TEST_F(TextControlTest, BackspaceAndDeleteTakeACharacterALineEndOrTheSelection) {
    const HWND edit = MakeEdit(ES_MULTILINE | ES_WANTRETURN);
    const struct {
        const char* name;
        std::size_t start;
        std::size_t end;
        WPARAM key; // VK_BACK is typed as a character
        const char* left;
        const char* text = "abc\r\ncd";
    } cases[] = {{"backspace after a letter", 3, 3, VK_BACK, "ab\r\ncd"},
                 {"backspace after the first letter", 1, 1, VK_BACK, "bc\r\ncd"},
                 {"backspace after a line end", 5, 5, VK_BACK, "abccd"},
                 {"backspace at the start", 0, 0, VK_BACK, "abc\r\ncd"},
                 {"delete before a letter", 0, 0, VK_DELETE, "bc\r\ncd"},
                 {"delete before a line end", 3, 3, VK_DELETE, "abccd"},
                 {"delete at the end", 7, 7, VK_DELETE, "abc\r\ncd"},
                 {"delete a selection", 1, 3, VK_DELETE, "a\r\ncd"},
                 {"backspace a selection", 1, 3, VK_BACK, "a\r\ncd"},
                 {"backspace after a lone carriage return", 3, 3, VK_BACK, "x\r", "x\ry"}};
    for (const auto& c : cases) {
        SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.text));
        SendMessage(edit, EM_SETSEL, c.start, c.end);
        if (c.key == VK_BACK)
            SendMessage(edit, WM_CHAR, '\b', 1);
        else
            SendMessage(edit, WM_KEYDOWN, c.key, 1);
        EXPECT_EQ(GetWindowText(edit), c.left) << c.name;
    }
}

// The cue is copied whole into a buffer with room for it and its end, cut to fit a smaller
// one, and not at all without a buffer.
TEST_F(TextControlTest, TheCueFillsBuffersOfEverySize) {
    const HWND edit = MakeEdit(0);
    SendMessage(edit, EM_SETCUEBANNER, 0, reinterpret_cast<LPARAM>(u"Name"));
    const struct {
        LPARAM size;
        LRESULT answer;
        std::u16string cue;
    } cases[] = {{5, 1, u"Name"}, {4, 1, u"Nam"}, {1, 1, u""}, {0, 0, u"untouched"}};
    for (const auto& c : cases) {
        char16_t buffer[16] = u"untouched";
        EXPECT_EQ(SendMessage(edit, EM_GETCUEBANNER, reinterpret_cast<WPARAM>(buffer), c.size),
                  c.answer)
            << c.size;
        EXPECT_EQ(std::u16string(buffer), c.cue) << c.size;
    }
    EXPECT_EQ(SendMessage(edit, EM_GETCUEBANNER, 0, 5), 0) << "no buffer";
}

// The edit with the keyboard shows its caret, a column inverted at the text's start.
TEST_F(TextControlTest, TheFocusedEditShowsItsCaret) {
    const HWND edit = MakeEdit(0);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF inverted =
        RGB(255 - GetRValue(window), 255 - GetGValue(window), 255 - GetBValue(window));
    for (const bool focused : {false, true}) {
        SetFocus(focused ? edit : parent);
        InvalidateRect(edit, nullptr, 1);
        UpdateWindow(edit);
        const HDC dc = GetDC(edit);
        EXPECT_EQ(GetPixel(dc, 2, 8), focused ? inverted : window) << focused;
        EXPECT_EQ(GetPixel(dc, 3, 8), window) << focused;
        ReleaseDC(edit, dc);
    }
}

// The arrows step the choice within the entries and show it in the text field, the first
// entry too; Alt with an arrow opens and closes the list, Alt with another key does not.
TEST_F(TextControlTest, ComboArrowsStepTheChoiceAndAltArrowsOpenTheList) {
    CComboBox combo;
    combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_HASSTRINGS, RECT{0, 0, 100, 20}, &owner,
                 9);
    for (const char* text : {"Oslo", "Paris"})
        combo.AddString(text);
    combo.SetCurSel(1);
    SetFocus(combo.m_hWnd);
    const HWND field = GetFocus();
    const HWND hwnd = combo.m_hWnd;
    SendMessage(hwnd, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_EQ(GetWindowText(field), "Oslo") << "the first entry";
    SendMessage(hwnd, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(combo.GetCurSel(), 0) << "no entry before the first";
    SendMessage(hwnd, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(GetWindowText(field), "Paris");
    const struct {
        WPARAM key;
        LRESULT dropped;
    } cases[] = {{VK_DOWN, 1}, {VK_UP, 0}, {VK_LEFT, 0}};
    for (const auto& c : cases) {
        SendMessage(hwnd, WM_SYSKEYDOWN, c.key, 0);
        EXPECT_EQ(SendMessage(hwnd, CB_GETDROPPEDSTATE, 0, 0), c.dropped) << "Alt " << c.key;
    }
}

// Only an up-down control that takes its number from its buddy reads and writes the buddy's
// text, and only one aligned to the right takes room from the buddy.
TEST_F(TextControlTest, UpDownTouchesItsBuddyOnlyAsItsStyleSays) {
    const struct {
        const char* name;
        DWORD style;
        const char* text;
        int position;
        bool narrowed;
    } cases[] = {{"takes its number from the buddy", UDS_SETBUDDYINT, "4", 4, false},
                 {"keeps to its own number", 0, "3", 1, false},
                 {"aligned right", UDS_ALIGNRIGHT, "3", 1, true}};
    for (const auto& c : cases) {
        const HWND edit = MakeEdit(0);
        SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("3"));
        CSpinButtonCtrl spin;
        spin.Create(WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | c.style, RECT{0, 0, 16, 20}, &owner, 6);
        spin.SetRange32(0, 5);
        SendMessage(spin.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(5, 2));
        SendMessage(spin.m_hWnd, WM_LBUTTONUP, 0, MakePointParam(5, 2));
        EXPECT_EQ(GetWindowText(edit), c.text) << c.name;
        EXPECT_EQ(spin.GetPos32(), c.position) << c.name;
        RECT rect;
        GetWindowRect(edit, &rect);
        EXPECT_EQ(rect.right - rect.left < 100, c.narrowed) << c.name;
        DestroyWindow(spin.m_hWnd);
        DestroyWindow(edit);
    }
}

// A held arrow steps again on each tick of its timer until the release, which gives the mouse
// back; Up and Down step with the arrow keys style, other keys do not; the pressed arrow
// is drawn sunken, the other raised.
TEST_F(TextControlTest, UpDownArrowsRepeatStepByKeyAndShowWhichIsHeld) {
    CSpinButtonCtrl spin;
    spin.Create(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS, RECT{0, 0, 16, 20}, &owner, 6);
    spin.SetRange32(0, 10);
    spin.SetPos32(5);
    const HWND hwnd = spin.m_hWnd;
    const auto topLeft = [hwnd](int y) {
        InvalidateRect(hwnd, nullptr, 1);
        UpdateWindow(hwnd);
        const HDC dc = GetDC(hwnd);
        const COLORREF colour = GetPixel(dc, 0, y);
        ReleaseDC(hwnd, dc);
        return colour;
    };
    const COLORREF raised = GetSysColor(COLOR_BTNHIGHLIGHT);
    EXPECT_EQ(topLeft(0), raised);
    EXPECT_EQ(topLeft(10), raised) << "the lower arrow at rest";
    SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(5, 15));
    EXPECT_EQ(spin.GetPos32(), 4);
    EXPECT_EQ(topLeft(10), GetSysColor(COLOR_BTNSHADOW)) << "the lower arrow held";
    EXPECT_EQ(topLeft(0), raised) << "the upper arrow while the lower is held";
    SendMessage(hwnd, WM_TIMER, 1, 0);
    EXPECT_EQ(spin.GetPos32(), 3) << "a tick of the held arrow";
    SendMessage(hwnd, WM_LBUTTONUP, 0, MakePointParam(5, 15));
    EXPECT_EQ(GetCapture(), nullptr);
    SendMessage(hwnd, WM_TIMER, 1, 0);
    EXPECT_EQ(spin.GetPos32(), 3) << "a tick after the release";
    const struct {
        WPARAM key;
        int position;
    } keys[] = {{0x26, 4}, {0x28, 3}, {0x25, 3}};
    for (const auto& k : keys) {
        SendMessage(hwnd, WM_KEYDOWN, k.key, 1);
        EXPECT_EQ(spin.GetPos32(), k.position) << "key " << k.key;
    }
}

// A screen reader sets a number within the range, its ends included, and none beyond.
TEST_F(TextControlTest, UpDownTakesNumbersWithinItsRangeFromAScreenReader) {
    CSpinButtonCtrl spin;
    spin.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 16, 20}, &owner, 6);
    spin.SetRange32(-2, 2);
    const struct {
        double wanted;
        LRESULT answer;
        int position;
    } cases[] = {{-2, 1, -2}, {-3, 0, -2}, {2, 1, 2}, {3, 0, 2}, {0, 1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(
            SendMessage(spin.m_hWnd, WM_ACCESSIBLEVALUE, 0, reinterpret_cast<LPARAM>(&c.wanted)),
            c.answer)
            << c.wanted;
        EXPECT_EQ(spin.GetPos32(), c.position) << c.wanted;
    }
}

} // namespace
