// What the controls tell a screen reader: their answers to WM_GETOBJECT (role, name, states,
// value, text and items), the actions they take through WM_ACCESSIBLEACTION, the events they
// raise when they change, and the keyboard's way to them with the focus mark they draw.
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/headercontrol.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/controls/listviewcontrol.h"
#include "platform/controls/progresscontrol.h"
#include "platform/controls/richeditcontrol.h"
#include "platform/controls/spincontrol.h"
#include "platform/controls/staticcontrol.h"
#include "platform/controls/statusbarcontrol.h"
#include "platform/controls/tabcontrol.h"
#include "platform/controls/tests/controltesting.h"
#include "platform/controls/toolbarcontrol.h"
#include "platform/controls/tooltipcontrol.h"
#include "platform/controls/trackbarcontrol.h"
#include "platform/controls/treeviewcontrol.h"
#include "platform/dialogs/dialog.h"
#include "platform/window/accessibility.h"
#include "platform/window/gdi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace plat;

// One NotifyWinEvent a control raised.
struct ToldEvent {
    DWORD event = 0;
    HWND hwnd = nullptr;
    // CHILDID_SELF for the control itself, otherwise the item's index plus one: a choice of item 2
    // is told as child 3.
    LONG child = 0;
};

// One list for all tests, because the hook is a plain function that knows no fixture. SetUp
// empties it, and tests clear it again just before the step whose events they judge.
std::vector<ToldEvent>& ToldEvents() {
    static std::vector<ToldEvent> told;
    return told;
}

// The unnamed LONG is dropped, so two events that differ only in it look the same to the tests.
void RecordEvent(DWORD event, HWND hwnd, LONG, LONG child) {
    ToldEvents().push_back({event, hwnd, child});
}

// The text every row of the owner-data lists shows: "row <row> col <column>".
LRESULT AccessibleListParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->code == LVN_GETDISPINFOA) {
            auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
            if (info->item.mask & LVIF_TEXT) {
                const std::string text = "row " + std::to_string(info->item.iItem) + " col " +
                                         std::to_string(info->item.iSubItem);
                // The text goes into the buffer that came with the request. The count stops one
                // short of cchTextMax, so the last character stays as the list handed it over.
                std::strncpy(info->item.pszText, text.c_str(),
                             static_cast<std::size_t>(info->item.cchTextMax) - 1);
            }
            return 0;
        }
        // Only command 21 gets a tool tip. For other commands the request falls through to
        // DefWindowProc, and the tool bar test counts on that: its button 22 has no text from
        // anywhere and is named by its number.
        if (header->code == TTN_NEEDTEXTA && header->idFrom == 21) {
            auto* tip = reinterpret_cast<NMTTDISPINFOA*>(lParam);
            std::strcpy(tip->szText, "Flip the board");
            return 0;
        }
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class ControlAccessibilityTest : public ::testing::Test {
protected:
    // The list is emptied before the hook is set, so no event of an earlier test is left in it.
    // The recording parent is a member and already exists by now, so its own creation is not
    // recorded.
    void SetUp() override {
        ToldEvents().clear();
        SetWinEventHook(&RecordEvent);
        RegisterClass(WNDCLASS{"AccessibleListParent", &AccessibleListParentProc});
    }
    // Runs before the members are destroyed, so nothing the parent raises at its end reaches the
    // list.
    void TearDown() override { SetWinEventHook(nullptr); }

    // A child control of the recording parent.
    HWND Make(const char* className, const char* text, DWORD style, int width = 120,
              int height = 24, UINT id = 7) {
        // Controls made here lie on top of each other at the parent's corner, which does no harm
        // because messages are sent to them by handle. What matters is the order of creation: it
        // decides which label names a field and where a radio group starts and ends.
        return CreateWindowEx(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, width,
                              height, parent, id);
    }
    // Asks a control to do an action and returns its answer, 1 when taken and 0 when refused. The
    // default item -1 names no item and is used for actions on the control itself.
    static LRESULT Act(HWND hwnd, int action, int item = -1) {
        return SendMessage(hwnd, WM_ACCESSIBLEACTION, static_cast<WPARAM>(action),
                           static_cast<LPARAM>(item));
    }
    // Looks for an event with the same three values anywhere in the list. It says nothing of order
    // or number, so an older event satisfies it too unless the list was cleared first.
    static bool Told(DWORD event, HWND hwnd, LONG child) {
        for (const ToldEvent& told : ToldEvents())
            if (told.event == event && told.hwnd == hwnd && told.child == child)
                return true;
        return false;
    }
    static std::vector<std::string> ItemNames(const AccessibleQuery& query) {
        std::vector<std::string> names;
        for (const AccessibleItem& item : query.items)
            names.push_back(item.name);
        return names;
    }
    std::vector<WPARAM> Commands() const { return recorder.Words(WM_COMMAND); }
    // Finds a notification at any place since the notes were last cleared; a test that wants to
    // prove a new one has to clear them before.
    bool HeardNotify(UINT code) const {
        for (const ParentNote& note : recorder.notes)
            if (note.message == WM_NOTIFY && note.code == code)
                return true;
        return false;
    }

    // The messages the tests ask about: commands and notifications, and WM_VSCROLL for the step of
    // the spin control. Declared above parent, which is initialised from it.
    RecordingParent recorder{{WM_COMMAND, WM_NOTIFY, WM_VSCROLL}, WS_OVERLAPPEDWINDOW, 400, 300};
    HWND parent = recorder.hwnd;
};

// ---- Buttons ----

TEST_F(ControlAccessibilityTest, ButtonsSayTheirKindNameAndCheckState) {
    RegisterButtonClass();
    struct Case {
        const char* name;
        DWORD kind;
        AccessibleRole role;
        bool checkable;
        int action; // 0: none
    };
    const Case cases[] = {
        {"push button", BS_PUSHBUTTON, AccessibleRole::PushButton, false, AccessiblePress},
        {"default button", BS_DEFPUSHBUTTON, AccessibleRole::PushButton, false, AccessiblePress},
        {"check box", BS_AUTOCHECKBOX, AccessibleRole::CheckBox, true, AccessibleToggle},
        {"radio button", BS_AUTORADIOBUTTON, AccessibleRole::RadioButton, true, AccessiblePress},
        {"group box", BS_GROUPBOX, AccessibleRole::Grouping, false, 0},
    };
    for (const Case& c : cases) {
        const HWND button = Make(WC_BUTTON, "&Save && close", c.kind);
        // Sent to all kinds alike, yet only the check box and the radio button may report it: for
        // the others `checked` has to stay false.
        SendMessage(button, BM_SETCHECK, BST_CHECKED, 0);
        const AccessibleQuery query = QueryAccessible(button);
        EXPECT_EQ(query.role, c.role) << c.name;
        // A single & marks the access key and is left out of the name, a double one stands for the
        // character itself.
        EXPECT_EQ(query.name, "Save & close") << c.name;
        EXPECT_EQ(query.checkable, c.checkable) << c.name;
        EXPECT_EQ(query.checked, c.checkable) << c.name;
        // The 0 of the group box turns into an empty list; the other kinds offer exactly one
        // action.
        EXPECT_EQ(query.actions, c.action ? std::vector<int>{c.action} : std::vector<int>{})
            << c.name;
        DestroyWindow(button);
    }
}

TEST_F(ControlAccessibilityTest, ButtonActionsClickAsTheMouseDoesAndTellTheNewState) {
    RegisterButtonClass();
    const HWND box = Make(WC_BUTTON, "Sound", BS_AUTOCHECKBOX, 120, 24, 3);
    // The action goes the way of a click, so beside the new check state there has to be a state
    // event and one BN_CLICKED to the parent, with the box's id 3 in the low word.
    EXPECT_EQ(Act(box, AccessibleToggle), 1);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(QueryAccessible(box).checked);
    EXPECT_TRUE(Told(EVENT_OBJECT_STATECHANGE, box, CHILDID_SELF));
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0], MAKEWPARAM(3, BN_CLICKED));
    EXPECT_EQ(Act(box, AccessibleToggle), 1);
    EXPECT_FALSE(QueryAccessible(box).checked);
    // A radio button checked through the tree unchecks the other of its group, which says so.
    const HWND white = Make(WC_BUTTON, "White", BS_AUTORADIOBUTTON | WS_GROUP, 120, 24, 4);
    const HWND black = Make(WC_BUTTON, "Black", BS_AUTORADIOBUTTON, 120, 24, 5);
    SendMessage(white, BM_CLICK, 0, 0);
    // The click on white has just raised white's own state event. Without this the last check of
    // white below would be met by that one and prove nothing about the unchecking.
    ToldEvents().clear();
    EXPECT_EQ(Act(black, AccessiblePress), 1);
    EXPECT_TRUE(QueryAccessible(black).checked);
    EXPECT_FALSE(QueryAccessible(white).checked);
    EXPECT_TRUE(Told(EVENT_OBJECT_STATECHANGE, white, CHILDID_SELF));
    // A greyed button takes no action, and a group box has none.
    EnableWindow(box, 0);
    // Drops the commands of the earlier clicks, so that an empty list afterwards means the greyed
    // box sent none.
    recorder.notes.clear();
    EXPECT_EQ(Act(box, AccessibleToggle), 0);
    EXPECT_TRUE(Commands().empty());
    const HWND group = Make(WC_BUTTON, "Side", BS_GROUPBOX);
    EXPECT_EQ(Act(group, AccessiblePress), 0);
}

// Space clicks the button with the keyboard when let go, as the mouse button does; the arrows
// walk a group of radio buttons round its ends and check the one they reach.
TEST_F(ControlAccessibilityTest, KeyboardPressesButtonsAndWalksRadioGroups) {
    RegisterButtonClass();
    const HWND push = Make(WC_BUTTON, "OK", BS_PUSHBUTTON, 120, 24, 1);
    SetFocus(push);
    // Key down only pushes the button and the parent hears nothing yet; the command comes with the
    // key up.
    SendMessage(push, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(QueryAccessible(push).pressed) << "held down while Space is";
    EXPECT_TRUE(Commands().empty());
    SendMessage(push, WM_KEYUP, VK_SPACE, 0);
    EXPECT_FALSE(QueryAccessible(push).pressed);
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0], MAKEWPARAM(1, BN_CLICKED));
    const HWND box = Make(WC_BUTTON, "Sound", BS_AUTOCHECKBOX, 120, 24, 2);
    SendMessage(box, WM_KEYDOWN, VK_SPACE, 0);
    SendMessage(box, WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), BST_CHECKED);

    const HWND first = Make(WC_BUTTON, "1", BS_AUTORADIOBUTTON | WS_GROUP, 60, 20, 11);
    const HWND second = Make(WC_BUTTON, "2", BS_AUTORADIOBUTTON, 60, 20, 12);
    const HWND third = Make(WC_BUTTON, "3", BS_AUTORADIOBUTTON, 60, 20, 13);
    // Ends the group of three by starting another. Without its WS_GROUP, Down on the third radio
    // would have this one as its next instead of going round to the first.
    Make(WC_BUTTON, "after", BS_AUTORADIOBUTTON | WS_GROUP, 60, 20, 14);
    SendMessage(first, BM_CLICK, 0, 0);
    SetFocus(first);
    SendMessage(first, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(GetFocus(), second);
    EXPECT_EQ(SendMessage(second, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessage(first, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // Right walks forward just as Down does: this goes from the second to the third, and the next
    // key from the third round to the first.
    SendMessage(second, WM_KEYDOWN, VK_RIGHT, 0);
    SendMessage(third, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(GetFocus(), first) << "past the group's end to its start";
    SendMessage(first, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(GetFocus(), third) << "and back past its start";
    EXPECT_EQ(SendMessage(third, BM_GETCHECK, 0, 0), BST_CHECKED);
}

// The arrows walk only the enabled, shown radio buttons of the group: a greyed radio, a hidden
// one and a check box between the first and the last are passed over, either way.
TEST_F(ControlAccessibilityTest, RadioArrowsPassOverGreyedHiddenAndOtherButtons) {
    RegisterButtonClass();
    const HWND first = Make(WC_BUTTON, "1", BS_AUTORADIOBUTTON | WS_GROUP, 60, 20, 11);
    const HWND greyed = Make(WC_BUTTON, "2", BS_AUTORADIOBUTTON, 60, 20, 12);
    // The group now holds five buttons, of which only the first and the last can be reached:
    // number 2 is greyed, number 3 hidden, and the one after them is a check box.
    EnableWindow(greyed, 0);
    const HWND hidden = Make(WC_BUTTON, "3", BS_AUTORADIOBUTTON, 60, 20, 13);
    ShowWindow(hidden, SW_HIDE);
    Make(WC_BUTTON, "box", BS_AUTOCHECKBOX, 60, 20, 14);
    const HWND last = Make(WC_BUTTON, "4", BS_AUTORADIOBUTTON, 60, 20, 15);
    SendMessage(first, BM_CLICK, 0, 0);
    SetFocus(first);
    SendMessage(first, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(GetFocus(), last);
    EXPECT_EQ(SendMessage(last, BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessage(last, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(GetFocus(), first);
    EXPECT_EQ(SendMessage(first, BM_GETCHECK, 0, 0), BST_CHECKED);
    // Being passed over must leave no trace: neither radio may have been checked on the way, in
    // either direction.
    EXPECT_EQ(SendMessage(greyed, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessage(hidden, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

// The focused button shows a dotted frame; the same button without the focus has none.
TEST_F(ControlAccessibilityTest, FocusedButtonsDrawTheFocusMark) {
    RegisterButtonClass();
    struct Case {
        const char* name;
        DWORD kind;
        // The frame is dotted, so the pixels between its dots do not change; the point has to hit
        // a dot. For the push button it lies just inside the edge, for the other two at the frame
        // to the right of the box. A change to the frame's place needs new points.
        POINT dot; // a pixel of the frame
    };
    const Case cases[] = {{"push button", BS_PUSHBUTTON, {3, 3}},
                          {"check box", BS_AUTOCHECKBOX, {15, 4}},
                          {"radio button", BS_AUTORADIOBUTTON, {15, 4}}};
    const HWND other = Make(WC_BUTTON, "other", BS_PUSHBUTTON, 60, 24, 9);
    for (const Case& c : cases) {
        const HWND button = Make(WC_BUTTON, "WWWW", c.kind, 100, 24, 8);
        // Repaints the whole button before reading, because a pixel left from an earlier paint
        // would not show the focus as it is now.
        const auto pixel = [&] {
            InvalidateRect(button, nullptr, 1);
            UpdateWindow(button);
            const HDC dc = GetDC(button);
            const COLORREF colour = GetPixel(dc, c.dot.x, c.dot.y) & 0xFFFFFF;
            ReleaseDC(button, dc);
            return colour;
        };
        // The focus is put on the other button first, which gives the plain face to compare with.
        // Both readings come from the same button, so the focus is the only difference.
        SetFocus(other);
        const COLORREF without = pixel();
        SetFocus(button);
        const COLORREF with = pixel();
        EXPECT_NE(with, without) << c.name;
        // Inverting flips the bits of all three colour bytes, so a face of 0xC0C0C0 would show the
        // dot as 0x3F3F3F. The mask removes the top byte that ~ sets as well.
        EXPECT_EQ(with, ~without & 0xFFFFFF) << c.name << ": the frame inverts the face";
        DestroyWindow(button);
    }
}

// ---- Texts and fields ----

TEST_F(ControlAccessibilityTest, LabelsReadTheirTextAndNameTheFieldAfterThem) {
    RegisterStaticClass();
    RegisterEditClass();
    // The label has to be made right before the field, as the field takes its name from it.
    // "&Player name:" gives the label the name "Player name:", while the field also loses the
    // colon and is called "Player name".
    const HWND label = Make(WC_STATIC, "&Player name:", SS_LEFT);
    const HWND field = Make(WC_EDIT, "Anna", ES_AUTOHSCROLL);
    const AccessibleQuery text = QueryAccessible(label);
    EXPECT_EQ(text.role, AccessibleRole::StaticText);
    EXPECT_EQ(text.name, "Player name:");
    const AccessibleQuery edit = QueryAccessible(field);
    EXPECT_EQ(edit.role, AccessibleRole::EditableText);
    EXPECT_EQ(edit.name, "Player name");
    EXPECT_TRUE(edit.hasText);
    EXPECT_EQ(edit.text, "Anna");
    EXPECT_TRUE(edit.editable);
    EXPECT_FALSE(edit.multiLine);
    // A field after anything but a label has no name of its own; an etched line is none.
    const HWND unnamed = Make(WC_EDIT, "", 0);
    EXPECT_EQ(QueryAccessible(unnamed).name, "");
    EXPECT_EQ(QueryAccessible(Make(WC_STATIC, "", SS_ETCHEDHORZ)).role, AccessibleRole::Separator);
    // With SS_NOPREFIX the & is an ordinary character, so it stays in the name.
    EXPECT_EQ(QueryAccessible(Make(WC_STATIC, "a&b", SS_NOPREFIX)).name, "a&b");
}

TEST_F(ControlAccessibilityTest, EditsGiveTheirTextCaretAndSelection) {
    RegisterEditClass();
    const HWND field = Make(WC_EDIT, "", ES_MULTILINE | ES_WANTRETURN, 200, 80);
    SetFocus(field);
    // Typed one WM_CHAR at a time, which leaves the caret behind the fifth character. VK_LEFT then
    // moves it from 5 to 4, the position read below.
    for (const char c : std::string("e4 e5"))
        SendMessage(field, WM_CHAR, static_cast<WPARAM>(c), 0);
    EXPECT_TRUE(Told(EVENT_OBJECT_TEXTCHANGE, field, CHILDID_SELF));
    SendMessage(field, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_TRUE(Told(EVENT_OBJECT_LOCATIONCHANGE, field, CHILDID_SELF));
    AccessibleQuery query = QueryAccessible(field);
    EXPECT_EQ(query.text, "e4 e5");
    EXPECT_TRUE(query.multiLine);
    EXPECT_EQ(query.caret, 4);
    // Equal ends mean that nothing is selected. After EM_SETSEL with 0 and 2 they lie apart and
    // cover "e4".
    EXPECT_EQ(query.selectionStart, query.selectionEnd);
    SendMessage(field, EM_SETSEL, 0, 2);
    query = QueryAccessible(field);
    EXPECT_EQ(query.selectionStart, 0);
    EXPECT_EQ(query.selectionEnd, 2);
    // A read-only field reads but takes nothing; a password field never shows its text.
    SendMessage(field, EM_SETREADONLY, 1, 0);
    EXPECT_FALSE(QueryAccessible(field).editable);
    const HWND secret = Make(WC_EDIT, "", ES_PASSWORD);
    SendMessage(secret, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("hunter2"));
    // Seven characters read as seven stars: the length is told, the text is not.
    EXPECT_EQ(QueryAccessible(secret).text, "*******");
}

TEST_F(ControlAccessibilityTest, RichEditsReadAsTextOfManyLines) {
    RegisterRichEditClass();
    const HWND rich = Make(RICHEDIT_CLASS, "", ES_MULTILINE, 200, 80);
    SendMessage(rich, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("1. e4 e5\r\n2. Nf3"));
    EXPECT_TRUE(Told(EVENT_OBJECT_TEXTCHANGE, rich, CHILDID_SELF));
    // Positions count from 0, so 3 to 5 covers "e4" behind "1. ". The line break further on is
    // read back as the two characters it was set with.
    SendMessage(rich, EM_SETSEL, 3, 5);
    const AccessibleQuery query = QueryAccessible(rich);
    EXPECT_EQ(query.role, AccessibleRole::EditableText);
    EXPECT_EQ(query.text, "1. e4 e5\r\n2. Nf3");
    EXPECT_TRUE(query.multiLine);
    EXPECT_TRUE(query.editable);
    EXPECT_EQ(query.selectionStart, 3);
    EXPECT_EQ(query.selectionEnd, 5);
}

// ---- Lists ----

TEST_F(ControlAccessibilityTest, ListBoxLinesAreItemsThatTakeAChoice) {
    RegisterStaticClass();
    RegisterListBoxClass();
    // Made just before the list so that it names it; the access mark and the colon are left out,
    // which gives "Engines".
    Make(WC_STATIC, "&Engines:", 0);
    const HWND list = Make(WC_LISTBOX, "", LBS_NOTIFY, 120, 200, 5);
    for (const char* line : {"Stockfish", "Toga II", "Fairy"})
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    SendMessage(list, LB_SETCURSEL, 1, 0);
    AccessibleQuery query = QueryAccessible(list);
    EXPECT_EQ(query.role, AccessibleRole::List);
    EXPECT_EQ(query.name, "Engines");
    EXPECT_EQ(ItemNames(query), (std::vector<std::string>{"Stockfish", "Toga II", "Fairy"}));
    EXPECT_TRUE(query.items[1].selected);
    EXPECT_FALSE(query.items[0].selected);
    EXPECT_GT(query.items[2].rect.bottom, query.items[2].rect.top) << "on the screen";
    SetFocus(list);
    // Cleared after SetFocus, so that the focus event found below comes from the choice of the
    // line and not from the list receiving the keyboard.
    ToldEvents().clear();
    EXPECT_EQ(Act(list, AccessibleSelect, 2), 1);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_TRUE(Told(EVENT_OBJECT_SELECTION, list, 3));
    EXPECT_TRUE(Told(EVENT_OBJECT_FOCUS, list, 3));
    ASSERT_FALSE(Commands().empty());
    EXPECT_EQ(Commands().back(), MAKEWPARAM(5, LBN_SELCHANGE));
    // Pressing a line counts as a double click on it: the last command is LBN_DBLCLK, where
    // selecting ended with LBN_SELCHANGE.
    EXPECT_EQ(Act(list, AccessiblePress, 0), 1);
    EXPECT_EQ(Commands().back(), MAKEWPARAM(5, LBN_DBLCLK));
    // There are three lines, so 3 is the first index beyond them and -1 the first before; both
    // have to be refused.
    EXPECT_EQ(Act(list, AccessibleSelect, 3), 0) << "past the last line";
    EXPECT_EQ(Act(list, AccessibleSelect, -1), 0);
}

// A list of a whole database gives only the rows it shows, and a choice of one of them
// reaches the right row of the list.
TEST_F(ControlAccessibilityTest, ListViewsOfManyRowsGiveTheShownRowsOnly) {
    RegisterListViewClass();
    // An owner-data list keeps no texts and asks its parent for them. This parent answers with the
    // row and column, so each name shows which row was really read.
    const HWND owner = CreateWindowEx(0, "AccessibleListParent", "", 0, 0, 0, 400, 300, nullptr, 0);
    const HWND list =
        CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, 0, 0,
                       300, 200, owner, 7);
    // Two columns, because a row's name joins the texts of its columns: row 5 reads "row 5 col 0,
    // row 5 col 1".
    for (int column = 0; column < 2; ++column) {
        char title[] = "White";
        LVCOLUMN request;
        request.mask = LVCF_TEXT | LVCF_WIDTH;
        request.cx = 100;
        request.pszText = title;
        SendMessage(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(column),
                    reinterpret_cast<LPARAM>(&request));
    }
    struct Case {
        int count;
        int top;
        bool all;
    };
    // The rows that fit are measured, not assumed, and measured before the table is built since
    // its last case starts at 145000 - page. The lambda also gives the list its large count first.
    const int page = [&] {
        SendMessage(list, LVM_SETITEMCOUNT, 145000, 0);
        return static_cast<int>(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0));
    }();
    // The cases act on the second given item, so a page has to show more than a row or two.
    ASSERT_GT(page, 2);
    const Case cases[] = {
        {3, 0, true},       {AccessibleRowLimit, 0, true}, {AccessibleRowLimit + 1, 100, false},
        {145000, 0, false}, {145000, 70000, false},        {145000, 145000 - page, false}};
    for (const Case& c : cases) {
        SendMessage(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(c.count), 0);
        // Scrolling to the last row first makes the next call come from below, which brings c.top
        // to the top line. Coming from above, the list would stop as soon as that row showed at
        // the bottom.
        SendMessage(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(c.count - 1), 0);
        SendMessage(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(c.top), 0);
        const int top = static_cast<int>(SendMessage(list, LVM_GETTOPINDEX, 0, 0));
        ASSERT_EQ(top, c.top) << c.count;
        const AccessibleQuery query = QueryAccessible(list);
        const int first = c.all ? 0 : c.top;
        // One row more than a full page, for the row partly shown below it. At the end of the list
        // there is none: with top at 145000 - page the smaller number is count - top, which is
        // page.
        const std::size_t expected =
            c.all ? static_cast<std::size_t>(c.count)
                  : static_cast<std::size_t>(std::min(page + 1, c.count - c.top));
        ASSERT_EQ(query.items.size(), expected) << c.count << " at " << c.top;
        EXPECT_EQ(query.items.front().name, "row " + std::to_string(first) + " col 0, row " +
                                                std::to_string(first) + " col 1");
        EXPECT_TRUE(query.multiSelectable);
        // The item is an index into the given rows, not into the list. With the top at 70000 item
        // 1 is row 70001, and taking it for row 1 would select a row far out of sight.
        EXPECT_EQ(Act(list, AccessibleSelect, 1), 1);
        // -1 starts the search before row 0, so a selection left in a lower row by an earlier case
        // would be found in place of the expected one.
        EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED),
                  first + 1)
            << c.count << " at " << c.top;
        EXPECT_TRUE(QueryAccessible(list).items[1].selected);
        EXPECT_TRUE(QueryAccessible(list).items[1].focused);
    }
    DestroyWindow(owner);
}

TEST_F(ControlAccessibilityTest, ListViewRowsActivateByTheTreeAndByReturn) {
    RegisterListViewClass();
    const HWND list =
        Make(WC_LISTVIEW, "", LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL, 200, 150, 7);
    SendMessage(list, LVM_SETITEMCOUNT, 4, 0);
    SetFocus(list);
    recorder.notes.clear();
    // Four rows have the indexes 0 to 3, so these are the nearest ones outside. They must neither
    // notify nor select, which the next two checks confirm.
    for (const int beyond : {-1, 4})
        EXPECT_EQ(Act(list, AccessiblePress, beyond), 0) << beyond;
    EXPECT_FALSE(HeardNotify(NM_DBLCLK));
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 0);
    // The border from the inside. It also leaves row 3 selected, so the press on row 2 below has
    // to move the selection and tell of it.
    EXPECT_EQ(Act(list, AccessiblePress, 3), 1) << "the last row";
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 3);
    ToldEvents().clear();
    EXPECT_EQ(Act(list, AccessiblePress, 2), 1);
    EXPECT_TRUE(HeardNotify(NM_DBLCLK));
    EXPECT_TRUE(Told(EVENT_OBJECT_SELECTION, list, 3));
    EXPECT_TRUE(Told(EVENT_OBJECT_FOCUS, list, 3));
    EXPECT_FALSE(QueryAccessible(list).multiSelectable);
    // The press has already sent notifications; clearing them leaves NM_RETURN to come from the
    // key alone.
    recorder.notes.clear();
    SendMessage(list, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(HeardNotify(NM_RETURN));
}

TEST_F(ControlAccessibilityTest, HeaderItemsAreColumnTitlesThatSort) {
    RegisterHeaderClass();
    const HWND header = Make(WC_HEADER, "", 0, 300, 20);
    for (const char* title : {"White", "Black", "Result"}) {
        HDITEM item;
        item.mask = HDI_TEXT | HDI_WIDTH;
        item.cxy = 80;
        item.pszText = const_cast<char*>(title);
        // Index 9 lies beyond the end, so each title is appended and the columns keep the order of
        // the loop.
        SendMessage(header, HDM_INSERTITEM, 9, reinterpret_cast<LPARAM>(&item));
    }
    const AccessibleQuery query = QueryAccessible(header);
    EXPECT_EQ(ItemNames(query), (std::vector<std::string>{"White", "Black", "Result"}));
    EXPECT_EQ(query.items[1].role, AccessibleRole::ColumnHeader);
    // The first column is 80 wide, so the second starts at 80.
    EXPECT_EQ(query.items[1].rect.left, 80);
    EXPECT_EQ(Act(header, AccessiblePress, 2), 1);
    EXPECT_TRUE(HeardNotify(HDN_ITEMCLICKA));
}

TEST_F(ControlAccessibilityTest, ComboBoxesReadTheirEntryAndChooseOthers) {
    RegisterStaticClass();
    RegisterComboBoxClass();
    Make(WC_STATIC, "&Time control:", 0);
    const HWND combo = Make(WC_COMBOBOX, "", CBS_DROPDOWNLIST, 120, 24, 6);
    for (const char* entry : {"Blitz", "Rapid", "Classical"})
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    SendMessage(combo, CB_SETCURSEL, 1, 0);
    AccessibleQuery query = QueryAccessible(combo);
    EXPECT_EQ(query.role, AccessibleRole::ComboBox);
    EXPECT_EQ(query.name, "Time control");
    EXPECT_EQ(query.value, "Rapid");
    EXPECT_EQ(ItemNames(query), (std::vector<std::string>{"Blitz", "Rapid", "Classical"}));
    EXPECT_TRUE(query.items[1].selected);
    ToldEvents().clear();
    // Selecting through the action has to look like a choice of the user: the value changes, the
    // value event is raised for the combo itself, and the parent hears CBN_SELCHANGE.
    EXPECT_EQ(Act(combo, AccessibleSelect, 2), 1);
    EXPECT_EQ(QueryAccessible(combo).value, "Classical");
    EXPECT_TRUE(Told(EVENT_OBJECT_VALUECHANGE, combo, CHILDID_SELF));
    EXPECT_EQ(Commands().back(), MAKEWPARAM(6, CBN_SELCHANGE));
    // The list opens through the tree and by the keyboard (F4), and shows as pressed.
    EXPECT_EQ(Act(combo, AccessibleShowMenu), 1);
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), 1);
    EXPECT_TRUE(QueryAccessible(combo).pressed);
    // The same action closes the list again when it is open.
    EXPECT_EQ(Act(combo, AccessibleShowMenu), 1);
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
    SendMessage(combo, WM_KEYDOWN, VK_F4, 0);
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), 1);
    SendMessage(combo, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
    // Entries are chosen within the list's rows only, by the choosing actions only.
    const struct {
        int action;
        // Three entries end at index 2, so the first two are just outside. The third names a good
        // entry, but expanding is not a way to choose one.
        int item;
    } refused[] = {{AccessibleSelect, 3}, {AccessibleSelect, -1}, {AccessibleExpand, 0}};
    for (const auto& r : refused)
        EXPECT_EQ(Act(combo, r.action, r.item), 0) << r.action << " " << r.item;
    EXPECT_EQ(QueryAccessible(combo).value, "Classical");
    EXPECT_EQ(Act(combo, AccessiblePress, 0), 1);
    EXPECT_EQ(QueryAccessible(combo).value, "Blitz");
    // The entry under the mouse in the open list is told as the one the keyboard works on.
    SendMessage(combo, WM_KEYDOWN, VK_F4, 0);
    COMBOBOXINFO info;
    // The open list is a window of its own, and its handle is needed because both the mouse
    // message and the focus event belong to it and not to the combo.
    SendMessage(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.hwndList, nullptr);
    const AccessibleQuery shown = QueryAccessible(info.hwndList);
    ASSERT_EQ(shown.items.size(), 3U);
    ToldEvents().clear();
    // One pixel below the top of the second entry, index 1, which is told as child 2. Moving the
    // mouse chooses nothing yet; Escape then closes the list.
    SendMessage(info.hwndList, WM_MOUSEMOVE, 0, MakePointParam(5, shown.items[1].rect.top + 1));
    EXPECT_TRUE(Told(EVENT_OBJECT_FOCUS, info.hwndList, 2));
    SendMessage(combo, WM_KEYDOWN, VK_ESCAPE, 0);
    // An editable combo reads what is typed into its field.
    const HWND editable = Make(WC_COMBOBOX, "", CBS_DROPDOWN, 120, 24, 8);
    SendMessage(editable, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Sicilian"));
    EXPECT_EQ(QueryAccessible(editable).value, "Sicilian");
}

// ---- Bars and tabs ----

TEST_F(ControlAccessibilityTest, TabsAreItemsOfATabListThatChooseThePage) {
    RegisterTabControlClass();
    const HWND tabs = Make(WC_TABCONTROL, "", 0, 300, 100);
    for (const char* title : {"&Games", "Openings", "Players"}) {
        TCITEM item;
        item.mask = TCIF_TEXT;
        // The pointer is not const because TCM_GETITEM writes through the same field, hence the
        // cast for a literal.
        item.pszText = const_cast<char*>(title);
        SendMessage(tabs, TCM_INSERTITEM, 9, reinterpret_cast<LPARAM>(&item));
    }
    AccessibleQuery query = QueryAccessible(tabs);
    EXPECT_EQ(query.role, AccessibleRole::PageTabList);
    EXPECT_EQ(ItemNames(query), (std::vector<std::string>{"Games", "Openings", "Players"}));
    EXPECT_EQ(query.items[0].role, AccessibleRole::PageTab);
    // Nobody has selected a tab yet: the first one inserted becomes the current one by itself.
    EXPECT_TRUE(query.items[0].selected);
    ToldEvents().clear();
    // Through the action the parent is notified as for a click, and the tab at index 2 is told as
    // child 3. Index 3 is past the last tab and refused.
    EXPECT_EQ(Act(tabs, AccessibleSelect, 2), 1);
    EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), 2);
    EXPECT_TRUE(HeardNotify(TCN_SELCHANGE));
    EXPECT_TRUE(Told(EVENT_OBJECT_SELECTION, tabs, 3));
    EXPECT_TRUE(QueryAccessible(tabs).items[2].selected);
    EXPECT_EQ(Act(tabs, AccessibleSelect, 3), 0);
    // The program's choice is told as the current tab, and the keyboard's while it has it;
    // choosing the current tab again tells nothing.
    SetFocus(tabs);
    ToldEvents().clear();
    SendMessage(tabs, TCM_SETCURSEL, 1, 0);
    EXPECT_TRUE(Told(EVENT_OBJECT_SELECTION, tabs, 2));
    EXPECT_TRUE(Told(EVENT_OBJECT_FOCUS, tabs, 2));
    ToldEvents().clear();
    // Tab 1 is current already and has the focus, so even the focus event must stay away.
    SendMessage(tabs, TCM_SETCURSEL, 1, 0);
    EXPECT_TRUE(ToldEvents().empty());
}

// On a strip too narrow for its tabs, the tabs before the arrows have their places, the tabs
// behind the arrows none.
TEST_F(ControlAccessibilityTest, TabsBehindTheScrollArrowsAreOffTheScreen) {
    RegisterTabControlClass();
    // 150 is too narrow for the five titles, so the last of them end up behind the scroll arrows.
    const HWND tabs = Make(WC_TABCONTROL, "", 0, 150, 100);
    for (const char* title : {"Games", "Openings", "Players", "Tournaments", "Engines"}) {
        TCITEM item;
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(title);
        SendMessage(tabs, TCM_INSERTITEM, 9, reinterpret_cast<LPARAM>(&item));
    }
    const AccessibleQuery query = QueryAccessible(tabs);
    ASSERT_EQ(query.items.size(), 5U);
    RECT first;
    SendMessage(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    EXPECT_EQ(query.items[0].rect.left, first.left);
    EXPECT_EQ(query.items[0].rect.right, first.right);
    // A rectangle of no width says that the tab has no place. It stays in the list all the same,
    // so five items are given and their indexes remain those of the control.
    EXPECT_EQ(query.items[4].rect.right, query.items[4].rect.left) << "behind the arrows";
}

TEST_F(ControlAccessibilityTest, ToolBarButtonsAreNamedByTextOrToolTipAndPress) {
    CWnd owner(parent);
    // The bar needs a host that answers TTN_NEEDTEXTA, so it is not put on the recording parent.
    const HWND host = CreateWindowEx(0, "AccessibleListParent", "", WS_OVERLAPPEDWINDOW, 0, 0, 300,
                                     100, nullptr, 0);
    CWnd hostWnd(host);
    CToolBarCtrl bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | TBSTYLE_LIST, RECT{0, 0, 300, 30}, &hostWnd, 3));
    // The strings form a list closed by an empty one: the written \0 ends the text and the
    // literal's own zero ends the list. The text becomes string 0, which the first button names in
    // iString.
    bar.AddStrings("&New game\0");
    TBBUTTON buttons[4];
    buttons[0].idCommand = 20;
    buttons[0].fsState = TBSTATE_ENABLED;
    buttons[0].iBitmap = -1;
    buttons[0].iString = 0;
    // A separator is no item for the screen reader. Four buttons therefore give three items, and
    // item 1 is buttons[2].
    buttons[1].fsStyle = BTNS_SEP;
    buttons[2].idCommand = 21; // named by its tool tip
    buttons[2].fsState = TBSTATE_ENABLED | TBSTATE_CHECKED;
    buttons[2].fsStyle = BTNS_CHECK;
    buttons[2].iBitmap = 0;
    buttons[2].iString = -1;
    buttons[3].idCommand = 22;
    buttons[3].fsState = 0; // greyed
    buttons[3].iBitmap = 0;
    buttons[3].iString = -1;
    bar.AddButtons(4, buttons);
    const AccessibleQuery query = QueryAccessible(bar.m_hWnd);
    EXPECT_EQ(query.role, AccessibleRole::ToolBar);
    EXPECT_EQ(ItemNames(query), (std::vector<std::string>{"New game", "Flip the board", "22"}));
    EXPECT_TRUE(query.items[1].checkable);
    EXPECT_TRUE(query.items[1].checked);
    EXPECT_FALSE(query.items[2].enabled);
    // Item 1 is the check button behind the separator, command 21. It starts checked, so the press
    // has to clear it.
    EXPECT_EQ(Act(bar.m_hWnd, AccessiblePress, 1), 1);
    EXPECT_FALSE(QueryAccessible(bar.m_hWnd).items[1].checked) << "a check button toggles";
    EXPECT_EQ(Act(bar.m_hWnd, AccessiblePress, 2), 0) << "greyed";
    DestroyWindow(host);
}

TEST_F(ControlAccessibilityTest, StatusBarPanesReadTheirTexts) {
    RegisterStatusBarClass();
    const HWND bar = Make(STATUSCLASSNAME, "", 0, 300, 20);
    // The right edges of the panes; -1 lets the last one reach to the end of the bar.
    const int edges[] = {100, 200, -1};
    SendMessage(bar, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
    SendMessage(bar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>("White to move"));
    // Pane 1 gets no text. It still counts as an item with an empty name, so that pane numbers and
    // item numbers agree, but the bar's own name leaves it out and joins the other two.
    SendMessage(bar, SB_SETTEXTA, 2, reinterpret_cast<LPARAM>("Depth 12"));
    EXPECT_TRUE(Told(EVENT_OBJECT_NAMECHANGE, bar, CHILDID_SELF));
    const AccessibleQuery query = QueryAccessible(bar);
    EXPECT_EQ(query.role, AccessibleRole::StatusBar);
    EXPECT_EQ(ItemNames(query), (std::vector<std::string>{"White to move", "", "Depth 12"}));
    EXPECT_EQ(query.name, "White to move, Depth 12");
}

// ---- Values ----

TEST_F(ControlAccessibilityTest, ProgressSliderAndSpinHoldANumberInTheirRange) {
    RegisterProgressClass();
    RegisterTrackBarClass();
    RegisterSpinClass();
    RegisterEditClass();
    const HWND progress = Make(PROGRESS_CLASS, "", 0, 200, 20);
    SendMessage(progress, PBM_SETRANGE32, 0, 200);
    // 50 of a range from 0 to 200 is a quarter, read as "25%", while `current` keeps the plain
    // position.
    SendMessage(progress, PBM_SETPOS, 50, 0);
    EXPECT_TRUE(Told(EVENT_OBJECT_VALUECHANGE, progress, CHILDID_SELF));
    AccessibleQuery query = QueryAccessible(progress);
    EXPECT_EQ(query.role, AccessibleRole::ProgressBar);
    EXPECT_TRUE(query.hasValue);
    EXPECT_EQ(query.minimum, 0);
    EXPECT_EQ(query.maximum, 200);
    EXPECT_EQ(query.current, 50);
    EXPECT_EQ(query.value, "25%");

    const HWND slider = Make(TRACKBAR_CLASS, "", 0, 200, 30);
    SendMessage(slider, TBM_SETRANGEMIN, 0, 1);
    SendMessage(slider, TBM_SETRANGEMAX, 0, 20);
    SendMessage(slider, TBM_SETPOS, 1, 20);
    query = QueryAccessible(slider);
    EXPECT_EQ(query.role, AccessibleRole::Slider);
    EXPECT_EQ(query.current, 20);
    // An increase at the upper end is still answered with 1, though the position stays at 20; the
    // answer says that the action was taken, not that something moved.
    EXPECT_EQ(Act(slider, AccessibleIncrease), 1);
    EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), 20) << "at its top";
    EXPECT_EQ(Act(slider, AccessibleDecrease), 1);
    EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), 19);
    // The nearest values outside the range 1 to 20. They are refused, not moved to the nearer end.
    for (const double wanted : {0.0, 21.0})
        EXPECT_EQ(SendMessage(slider, WM_ACCESSIBLEVALUE, 0, reinterpret_cast<LPARAM>(&wanted)), 0)
            << wanted << " is outside";
    // Both ends belong to the range, and 7 lies between. The wanted number travels as a pointer to
    // a double, so that variable has to live through the call.
    for (const double wanted : {1.0, 20.0, 7.0}) {
        EXPECT_EQ(SendMessage(slider, WM_ACCESSIBLEVALUE, 0, reinterpret_cast<LPARAM>(&wanted)), 1);
        EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), static_cast<LRESULT>(wanted));
    }

    RegisterStaticClass();
    Make(WC_STATIC, "&Minutes:", 0);
    const HWND field = Make(WC_EDIT, "5", 0, 60, 20);
    const HWND spin = Make(UPDOWN_CLASS, "", UDS_SETBUDDYINT, 16, 20);
    // Ties the spin to the edit field: it takes its number 5 from the field's text, its name from
    // the label before the field, and writes each new value back there.
    SendMessage(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(field), 0);
    SendMessage(spin, UDM_SETRANGE32, 1, 60);
    query = QueryAccessible(spin);
    EXPECT_EQ(query.role, AccessibleRole::SpinBox);
    EXPECT_EQ(query.name, "Minutes");
    EXPECT_EQ(query.current, 5);
    EXPECT_EQ(Act(spin, AccessibleIncrease), 1);
    EXPECT_EQ(GetWindowText(field), "6");
    EXPECT_FALSE(recorder.Words(WM_VSCROLL).empty()) << "the owner hears the step";
    const double sixty = 60;
    // 60 is the upper end of the range and still accepted; the field then shows it as text.
    EXPECT_EQ(SendMessage(spin, WM_ACCESSIBLEVALUE, 0, reinterpret_cast<LPARAM>(&sixty)), 1);
    EXPECT_EQ(GetWindowText(field), "60");
}

// ---- Trees ----

TEST_F(ControlAccessibilityTest, TreeNodesAreItemsWithTheirDepthAndExpand) {
    RegisterTreeViewClass();
    const HWND tree = Make(WC_TREEVIEW, "", TVS_HASBUTTONS, 200, 200);
    // Appends a node under the given one and returns its handle, which is what the children of the
    // first move are hung on.
    const auto insert = [&](HTREEITEM parentNode, const char* text) {
        TVINSERTSTRUCT request;
        request.hParent = parentNode;
        request.hInsertAfter = TVI_LAST;
        request.item.mask = TVIF_TEXT;
        request.item.pszText = const_cast<char*>(text);
        return reinterpret_cast<HTREEITEM>(
            SendMessage(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&request)));
    };
    const HTREEITEM open = insert(TVI_ROOT, "1. e4");
    insert(open, "1... e5");
    insert(open, "1... c5");
    insert(TVI_ROOT, "1. d4");
    AccessibleQuery query = QueryAccessible(tree);
    EXPECT_EQ(query.role, AccessibleRole::Tree);
    EXPECT_EQ(ItemNames(query), (std::vector<std::string>{"1. e4", "1. d4"}));
    EXPECT_TRUE(query.items[0].expandable);
    EXPECT_FALSE(query.items[0].expanded);
    EXPECT_FALSE(query.items[1].expandable);
    // Items are the shown nodes from top to bottom, so opening a node renumbers those below it:
    // "1. d4" moves from item 1 to item 3. An index from an older query may name another node
    // afterwards.
    EXPECT_EQ(Act(tree, AccessibleExpand, 0), 1);
    query = QueryAccessible(tree);
    EXPECT_EQ(ItemNames(query), (std::vector<std::string>{"1. e4", "1... e5", "1... c5", "1. d4"}));
    EXPECT_TRUE(query.items[0].expanded);
    // Depth counts from 0 at the roots, so the replies under "1. e4" are at 1.
    EXPECT_EQ(query.items[2].level, 1);
    EXPECT_EQ(query.items[3].level, 0);
    SetFocus(tree);
    ToldEvents().clear();
    EXPECT_EQ(Act(tree, AccessibleSelect, 2), 1);
    EXPECT_TRUE(QueryAccessible(tree).items[2].selected);
    EXPECT_TRUE(Told(EVENT_OBJECT_FOCUS, tree, 3));
    // The selected reply vanishes with the collapse, and the selection goes to the node that was
    // closed, now item 0.
    EXPECT_EQ(Act(tree, AccessibleCollapse, 0), 1);
    EXPECT_EQ(ItemNames(QueryAccessible(tree)), (std::vector<std::string>{"1. e4", "1. d4"}));
    EXPECT_TRUE(QueryAccessible(tree).items[0].selected) << "the caret left the hidden node";
}

// A combo of more entries than a screen reader is given tells the choice of an entry within
// them, and not of the first entry beyond.
TEST_F(ControlAccessibilityTest, ACombosChoiceIsToldWithinTheEntriesGiven) {
    RegisterComboBoxClass();
    const HWND combo = Make(WC_COMBOBOX, "", CBS_DROPDOWNLIST, 120, 24, 6);
    // The loop includes its end, so there is one entry more than the limit, and the entry with the
    // index AccessibleRowLimit is the first one not given.
    for (int i = 0; i <= AccessibleRowLimit; ++i)
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
    SendMessage(combo, CB_SETCURSEL, AccessibleRowLimit - 2, 0);
    ToldEvents().clear();
    // From limit - 2 to limit - 1, the last entry given. Children count from 1, so it is told as
    // child AccessibleRowLimit.
    SendMessage(combo, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_TRUE(Told(EVENT_OBJECT_SELECTION, combo, AccessibleRowLimit)) << "the last given";
    ToldEvents().clear();
    // One step further the entry has no item to name, so no selection is told for it. The choice
    // itself still takes place, and the value event makes it known.
    SendMessage(combo, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), AccessibleRowLimit);
    EXPECT_FALSE(Told(EVENT_OBJECT_SELECTION, combo, AccessibleRowLimit + 1)) << "beyond";
    EXPECT_TRUE(Told(EVENT_OBJECT_VALUECHANGE, combo, CHILDID_SELF));
}

} // namespace
