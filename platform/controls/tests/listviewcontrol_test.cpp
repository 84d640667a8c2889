/*
 * Drives an owner-data list view through window messages and checks its replies, its pixels and
 * what it tells its parent. The fixture makes a parent and a report list with two columns; the
 * list asks for cell texts by WM_NOTIFY, and the parent's window procedure answers them or logs
 * the event. That log is one static object, which SetUp resets, because a plain window procedure
 * cannot reach the fixture. A test that needs rows sets the count first, then sends input or
 * queries. SendMessage returns only after the message is handled, so replies and log can be read
 * at once.
 */
#include "platform/controls/listviewcontrol.h"

#include "platform/controls/headercontrol.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace plat;

// What the parent of the list heard, and how it answers cell requests ("<row>/<column>").
struct Heard {
    // Events in the order heard, as short strings such as "click 3". Tests compare the whole
    // vector, so an extra event or a changed order fails them as well as a missing one.
    std::vector<std::string> notes;
    // Counts LVN_GETDISPINFOA messages, including those that do not ask for text.
    int cellRequests = 0;
    // Whether the owner answers a cell with a text of its own instead of filling the buffer.
    bool ownTexts = false;
};

// The function-local static gives the window procedure and the tests the same object. It outlives
// a single test, so its content must be reset between them.
Heard& Parent() {
    static Heard heard;
    return heard;
}

// Plays the owner of the rows. A state change is logged only when the new state holds the selected
// bit, so deselecting a row leaves no note; codes not named here get 0 and leave no note either.
LRESULT ListViewParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_NOTIFY)
        return DefWindowProc(hwnd, message, wParam, lParam);
    // The notification structures begin with an NMHDR, so the code can be read first and the full
    // type chosen from it.
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code == LVN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
        ++Parent().cellRequests;
        if ((info->item.mask & LVIF_TEXT) && Parent().ownTexts) {
            // Static, because the list reads this text after the procedure has returned.
            static char own[] = "owner's";
            info->item.pszText = own;
        } else if (info->item.mask & LVIF_TEXT) {
            const std::string text =
                std::to_string(info->item.iItem) + "/" + std::to_string(info->item.iSubItem);
            // At most cchTextMax - 1 characters go into the sender's buffer. For a shorter text
            // strncpy fills the rest of that length with zeros, which ends the string: "3/1" in a
            // 32-character buffer is followed by 28 of them.
            std::strncpy(info->item.pszText, text.c_str(),
                         static_cast<std::size_t>(info->item.cchTextMax) - 1);
        }
        return 0;
    }
    // One pointer type reads clicks, column clicks and state changes alike, which relies on their
    // structures sharing the leading fields for item, subitem and new state. It is only read once
    // the code matches.
    const auto* click = reinterpret_cast<NMITEMACTIVATE*>(lParam);
    if (header->code == NM_CLICK)
        Parent().notes.push_back("click " + std::to_string(click->iItem));
    else if (header->code == NM_RCLICK)
        Parent().notes.push_back("rclick " + std::to_string(click->iItem));
    else if (header->code == LVN_COLUMNCLICK)
        Parent().notes.push_back("column " + std::to_string(click->iSubItem));
    else if (header->code == LVN_ENDLABELEDITA) {
        // Label edits carry the display-info structure instead. A null pszText means that the edit
        // was cancelled, so it must be tested before it is added to a string.
        const auto* edit = reinterpret_cast<NMLVDISPINFO*>(lParam);
        Parent().notes.push_back("edited " + std::to_string(edit->item.iItem) + " " +
                                 (edit->item.pszText ? edit->item.pszText : "(cancelled)"));
    } else if (header->code == LVN_ITEMCHANGED && (click->uNewState & LVIS_SELECTED))
        Parent().notes.push_back("selected " + std::to_string(click->iItem));
    return 0;
}

// Builds a new window pair for each test. The two columns of 60 pixels end at x = 120 in a list
// 200 wide, which leaves room to the right that belongs to no column.
class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops the notes, the request count and the ownTexts switch left by the test before.
        Parent() = Heard();
        // Both classes must be registered before CreateWindowEx names them.
        RegisterClass(WNDCLASS{"ListViewTestParent", &ListViewParentProc});
        RegisterListViewClass();
        parent = CreateWindowEx(0, "ListViewTestParent", "", 0, 0, 0, 300, 200, nullptr, 0);
        list =
            CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA,
                           0, 0, 200, 150, parent, 7);
        for (int column = 0; column < 2; ++column) {
            // pszText is a pointer to non-const characters, so the title is a writable array and
            // not a literal.
            char title[] = "T";
            LVCOLUMN request;
            // The mask says which fields count; without LVCF_WIDTH the 60 below would not be
            // taken.
            request.mask = LVCF_TEXT | LVCF_WIDTH;
            request.cx = 60;
            request.pszText = title;
            SendMessage(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(column),
                        reinterpret_cast<LPARAM>(&request));
        }
        ShowWindow(parent, SW_SHOW);
    }
    // Destroying the parent destroys its child windows too, so the list needs no call of its own.
    void TearDown() override { DestroyWindow(parent); }
    static void Pump() {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    // Client rectangle of a row, or of the part of it that kind names.
    RECT ItemRect(int row, int kind = LVIR_BOUNDS) const {
        RECT rect;
        // LVM_GETITEMRECT takes the kind through left and then overwrites it with the result, so
        // it must be set before the message is sent.
        rect.left = kind;
        SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                    reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    HWND parent = nullptr;
    HWND list = nullptr;
};

// Selection, search and scrolling must work for a row count far beyond what is shown, and painting
// must ask only for rows near the visible page.
TEST_F(ListViewTest, AMillionRowsCostNoRowStorage) {
    SendMessage(list, LVM_SETITEMCOUNT, 1000000, 0);
    EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 1000000);
    LVITEM all;
    all.state = LVIS_SELECTED;
    all.stateMask = LVIS_SELECTED;
    // Row -1 applies the state to all rows in one message.
    SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&all));
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 1000000);
    LVITEM one;
    // The mask names the selected bit while state does not set it, so this clears the bit on row
    // 500000 alone.
    one.stateMask = LVIS_SELECTED;
    SendMessage(list, LVM_SETITEMSTATE, 500000, reinterpret_cast<LPARAM>(&one));
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 999999);
    // The search starts after the given row: from 499999 it passes the deselected 500000 and stops
    // at 500001.
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, 499999, LVNI_SELECTED), 500001);
    SendMessage(list, LVM_ENSUREVISIBLE, 999999, 0);
    const int page = static_cast<int>(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0));
    // With the last row at the foot of the page, the top row is the count less one page; with 8
    // rows a page it would be 999992.
    EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 1000000 - page);
    // Reset here so that only the requests of the following paint are counted.
    Parent().cellRequests = 0;
    InvalidateRect(list, nullptr, 1);
    UpdateWindow(list);
    EXPECT_GT(Parent().cellRequests, 0);
    // The limit allows four requests for each of page + 1 rows, so it grows with the page and not
    // with the million rows.
    EXPECT_LE(Parent().cellRequests, 2 * (page + 1) * 2);
}

TEST_F(ListViewTest, CellTextsComeFromTheOwner) {
    SendMessage(list, LVM_SETITEMCOUNT, 5, 0);
    char text[32] = {};
    LVITEM item;
    // The row travels in wParam and the column in iSubItem, so row 3 and column 1 give "3/1".
    item.iSubItem = 1;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessage(list, LVM_GETITEMTEXTA, 3, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, "3/1");
}

// Redrawing one row (a player whose state changed) leaves the other rows' texts on the list.
TEST_F(ListViewTest, RedrawingOneRowKeepsTheOthersDrawn) {
    SendMessage(list, LVM_SETITEMCOUNT, 3, 0);
    InvalidateRect(list, nullptr, 1);
    UpdateWindow(list);
    // Counts the pixels in a row's label that differ from the window colour. Equal counts before
    // and after stand for an unchanged text.
    const auto inked = [this](int row) {
        const RECT cell = ItemRect(row, LVIR_LABEL);
        HDC dc = GetDC(list);
        int count = 0;
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right; ++x)
                count += GetPixel(dc, x, y) != GetSysColor(COLOR_WINDOW) ? 1 : 0;
        ReleaseDC(list, dc);
        return count;
    };
    const int first = inked(0);
    // Without this check an empty first row would pass the later comparison as 0 against 0.
    ASSERT_GT(first, 0) << "the first row shows its text";
    // The two parameters are the first and last row, both included, so this redraws row 1 only.
    SendMessage(list, LVM_REDRAWITEMS, 1, 1);
    UpdateWindow(list);
    EXPECT_EQ(inked(0), first) << "the first row stays as it was";
    EXPECT_GT(inked(1), 0) << "the redrawn row shows its text";
}

TEST_F(ListViewTest, ReportGeometryFollowsHeaderAndColumns) {
    SendMessage(list, LVM_SETITEMCOUNT, 5, 0);
    const RECT row0 = ItemRect(0);
    const RECT row1 = ItemRect(1);
    EXPECT_GT(row0.top, 0); // below the header
    EXPECT_EQ(row0.left, 0);
    EXPECT_EQ(row0.right, 120);
    EXPECT_EQ(row1.top, row0.bottom);
    RECT cell;
    // As with the item rectangle, the request goes in through the result: left holds the kind and
    // top the column.
    cell.left = LVIR_BOUNDS;
    cell.top = 1;
    SendMessage(list, LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&cell));
    EXPECT_EQ(cell.left, 60);
    EXPECT_EQ(cell.right, 120);
    LVHITTESTINFO hit;
    // x = 70 lies in the second column, which runs from 60 to 120, and the reply is the row while
    // the column comes back in iSubItem.
    hit.pt = POINT{70, row1.top + 1};
    EXPECT_EQ(SendMessage(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
    EXPECT_EQ(hit.iSubItem, 1);
    hit.pt = POINT{70, 140};
    EXPECT_EQ(SendMessage(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);
}

// State changes report the rows' whole new states, so a focus move off a selected row reports
// it with the selected bit too.
TEST_F(ListViewTest, MouseSelectsAndNotifies) {
    SendMessage(list, LVM_SETITEMCOUNT, 5, 0);
    const RECT row1 = ItemRect(1);
    const RECT row3 = ItemRect(3);
    SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(10, row1.top + 2));
    SendMessage(list, WM_LBUTTONUP, 0, MakePointParam(10, row1.top + 2));
    // Shift extends the selection from row 1 to row 3, which reports rows 2 and 3. The focus then
    // moves from row 1 to row 3, and both are reported again because both are selected.
    SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MakePointParam(10, row3.top + 2));
    SendMessage(list, WM_LBUTTONUP, MK_SHIFT, MakePointParam(10, row3.top + 2));
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 3);
    // y = 140 is below the fifth row, so the right click is reported with item -1.
    SendMessage(list, WM_RBUTTONDOWN, MK_RBUTTON, MakePointParam(10, 140));
    SendMessage(list, WM_RBUTTONUP, 0, MakePointParam(10, 140));
    const HWND header = reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
    // The header is a window of its own with its own coordinates; x = 90 falls in column 1, and
    // the list passes the click on to its parent.
    SendMessage(header, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(90, 3));
    SendMessage(header, WM_LBUTTONUP, 0, MakePointParam(90, 3));
    EXPECT_EQ(Parent().notes, (std::vector<std::string>{"selected 1", "click 1", "selected 2",
                                                        "selected 3", "selected 1", "selected 3",
                                                        "click 3", "rclick -1", "column 1"}));
}

TEST_F(ListViewTest, DraggingTheHeaderDividerResizesTheColumn) {
    const HWND header = reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
    // x = 60 is the divider at the right edge of column 0. Dragging it 20 pixels to x = 80 widens
    // that column from 60 to 80.
    SendMessage(header, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(60, 3));
    SendMessage(header, WM_MOUSEMOVE, MK_LBUTTON, MakePointParam(80, 3));
    SendMessage(header, WM_LBUTTONUP, 0, MakePointParam(80, 3));
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0), 80);
}

// The rows end at the last column's right edge and at the last row's foot: a point on the edge
// or the foot is outside, one pixel before it on the last row or column.
TEST_F(ListViewTest, HitTestsEndAtTheLastColumnAndTheLastRow) {
    SendMessage(list, LVM_SETITEMCOUNT, 3, 0);
    const RECT last = ItemRect(2);
    const struct {
        const char* name;
        POINT pt;
        int row;
    } cases[] = {{"last column's last pixel", {119, last.top}, 2},
                 {"right of the last column", {120, last.top}, -1},
                 {"last row's last pixel", {10, last.bottom - 1}, 2},
                 {"below the last row", {10, last.bottom}, -1},
                 {"first pixel", {0, ItemRect(0).top}, 0},
                 {"in the header", {10, ItemRect(0).top - 1}, -1},
                 {"left of the first column", {-1, ItemRect(0).top}, -1}};
    for (const auto& c : cases) {
        LVHITTESTINFO hit;
        hit.pt = c.pt;
        EXPECT_EQ(SendMessage(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), c.row)
            << c.name;
    }
}

// Rows are asked for within the count only, and the next row after the last is none.
TEST_F(ListViewTest, RowsBeyondTheCountAreNone) {
    SendMessage(list, LVM_SETITEMCOUNT, 5, 0);
    char text[32] = {};
    LVITEM item;
    item.mask = LVIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    // With five rows the valid indexes are 0 to 4, so these are the nearest ones outside on either
    // side.
    for (const int row : {-1, 5}) {
        item.iItem = row;
        EXPECT_EQ(SendMessage(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)), 0) << row;
    }
    item.iItem = 4;
    EXPECT_EQ(SendMessage(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)), 1);
    EXPECT_STREQ(text, "4/0");
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, 3, LVNI_ALL), 4);
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, 4, LVNI_ALL), -1);
}

// An owner may answer a cell with a text of its own instead of filling the list's buffer.
TEST_F(ListViewTest, AnOwnersOwnTextIsCopied) {
    SendMessage(list, LVM_SETITEMCOUNT, 2, 0);
    Parent().ownTexts = true;
    char text[32] = {};
    LVITEM item;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    // The reply is the text's length, 7 for "owner's", and the characters must arrive in the
    // caller's buffer although the owner only swapped the pointer.
    EXPECT_EQ(SendMessage(list, LVM_GETITEMTEXTA, 1, reinterpret_cast<LPARAM>(&item)), 7);
    EXPECT_STREQ(text, "owner's");
}

TEST_F(ListViewTest, ColumnsAndBackgroundTakeWhatIsSet) {
    LVCOLUMN request;
    request.mask = LVCF_WIDTH;
    request.cx = 90;
    EXPECT_EQ(SendMessage(list, LVM_SETCOLUMNA, 1, reinterpret_cast<LPARAM>(&request)), 1);
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 1, 0), 90);
    EXPECT_EQ(SendMessage(list, LVM_SETBKCOLOR, 0, RGB(10, 20, 30)), 1);
    EXPECT_EQ(static_cast<COLORREF>(SendMessage(list, LVM_GETBKCOLOR, 0, 0)), RGB(10, 20, 30));
}

// A click on the list takes the keyboard from the window that had it.
TEST_F(ListViewTest, AClickTakesTheFocus) {
    SendMessage(list, LVM_SETITEMCOUNT, 2, 0);
    SetFocus(parent);
    // Makes sure that the focus starts elsewhere, so that the last check proves a change.
    ASSERT_EQ(GetFocus(), parent);
    SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(10, ItemRect(0).top + 2));
    SendMessage(list, WM_LBUTTONUP, 0, MakePointParam(10, ItemRect(0).top + 2));
    EXPECT_EQ(GetFocus(), list);
}

// Return keeps a label's typed text, Escape cancels it; a row the count drops ends its edit
// unheard, while the row just within the new count keeps it.
TEST_F(ListViewTest, LabelEditsEndByReturnEscapeOrTheirRowGoing) {
    SendMessage(list, LVM_SETITEMCOUNT, 5, 0);
    // Runs one edit: start it on the row, type an x after the "row/0" text, change the count if
    // asked, then press the key. The notes are cleared first, so only this edit is reported.
    const auto edit = [this](int row, WPARAM key, int countMeanwhile) {
        Parent().notes.clear();
        SendMessage(list, LVM_EDITLABELA, static_cast<WPARAM>(row), 0);
        SendMessage(list, WM_CHAR, 'x', 0);
        if (countMeanwhile > 0)
            SendMessage(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(countMeanwhile), 0);
        SendMessage(list, WM_KEYDOWN, key, 0);
        // Brings back the row that a smaller count dropped, so that the next call starts from five
        // rows. The notes are copied after it, so an event raised here would show too.
        SendMessage(list, LVM_SETITEMCOUNT, 5, 0);
        return Parent().notes;
    };
    using Notes = std::vector<std::string>;
    EXPECT_EQ(edit(2, VK_RETURN, 0), Notes{"edited 2 2/0x"});
    EXPECT_EQ(edit(2, VK_ESCAPE, 0), Notes{"edited 2 (cancelled)"});
    // A count of 4 leaves rows 0 to 3, so row 4 goes while it is being edited and the later Return
    // reports nothing.
    EXPECT_EQ(edit(4, VK_RETURN, 4), Notes{});
    EXPECT_EQ(edit(3, VK_RETURN, 4),
              Notes{"edited 3 2/0x"}.size() == 1 ? Notes{"edited 3 3/0x"} : Notes{});
}

// In the list view the rows run down its columns: Up and Down go to the row before and after,
// Left and Right to the same place in the column before and after.
TEST_F(ListViewTest, ArrowsInTheListViewRunDownAndAcrossItsColumns) {
    HWND columns =
        CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_LIST | LVS_OWNERDATA, 0, 0,
                       200, 150, parent, 8);
    // 40 rows are enough for the furthest target as long as a column holds at most 19, since 2 *
    // 19 + 1 = 39.
    SendMessage(columns, LVM_SETITEMCOUNT, 40, 0);
    RECT first;
    first.left = LVIR_BOUNDS;
    SendMessage(columns, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    // Only whole rows fit in a column, hence the integer division; rows 16 pixels high would give
    // 9.
    const int perColumn = 150 / (first.bottom - first.top);
    // The start is the second place in the second column, so the row after it is in the same
    // column only with at least three rows per column.
    ASSERT_GT(perColumn, 2);
    const struct {
        WPARAM key;
        int target;
    } cases[] = {
        {VK_UP, perColumn}, {VK_DOWN, perColumn + 2}, {VK_LEFT, 1}, {VK_RIGHT, 2 * perColumn + 1}};
    // Each key starts again from row perColumn + 1. With 9 rows a column that is row 10: Up gives
    // 9, Down 11, Left 1 and Right 19.
    for (const auto& c : cases) {
        LVITEM focus;
        focus.state = LVIS_FOCUSED | LVIS_SELECTED;
        focus.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
        SendMessage(columns, LVM_SETITEMSTATE, static_cast<WPARAM>(perColumn + 1),
                    reinterpret_cast<LPARAM>(&focus));
        SendMessage(columns, WM_KEYDOWN, c.key, 0);
        // Searching from -1 includes row 0, so the focused row is found wherever it is.
        EXPECT_EQ(SendMessage(columns, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED),
                  c.target)
            << "key " << c.key;
    }
}

} // namespace
