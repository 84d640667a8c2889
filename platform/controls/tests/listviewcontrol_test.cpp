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
    std::vector<std::string> notes;
    int cellRequests = 0;
};

Heard& Parent() {
    static Heard heard;
    return heard;
}

LRESULT ListViewParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_NOTIFY)
        return DefWindowProc(hwnd, message, wParam, lParam);
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code == LVN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
        ++Parent().cellRequests;
        if (info->item.mask & LVIF_TEXT) {
            const std::string text =
                std::to_string(info->item.iItem) + "/" + std::to_string(info->item.iSubItem);
            std::strncpy(info->item.pszText, text.c_str(),
                         static_cast<std::size_t>(info->item.cchTextMax) - 1);
        }
        return 0;
    }
    const auto* click = reinterpret_cast<NMITEMACTIVATE*>(lParam);
    if (header->code == NM_CLICK)
        Parent().notes.push_back("click " + std::to_string(click->iItem));
    else if (header->code == NM_RCLICK)
        Parent().notes.push_back("rclick " + std::to_string(click->iItem));
    else if (header->code == LVN_COLUMNCLICK)
        Parent().notes.push_back("column " + std::to_string(click->iSubItem));
    else if (header->code == LVN_ITEMCHANGED && (click->uNewState & LVIS_SELECTED))
        Parent().notes.push_back("selected " + std::to_string(click->iItem));
    return 0;
}

class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Parent() = Heard();
        RegisterClass(WNDCLASS{"ListViewTestParent", &ListViewParentProc});
        RegisterListViewClass();
        parent = CreateWindowEx(0, "ListViewTestParent", "", 0, 0, 0, 300, 200, nullptr, 0);
        list =
            CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA,
                           0, 0, 200, 150, parent, 7);
        for (int column = 0; column < 2; ++column) {
            char title[] = "T";
            LVCOLUMN request;
            request.mask = LVCF_TEXT | LVCF_WIDTH;
            request.cx = 60;
            request.pszText = title;
            SendMessage(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(column),
                        reinterpret_cast<LPARAM>(&request));
        }
        ShowWindow(parent, SW_SHOW);
    }
    void TearDown() override { DestroyWindow(parent); }
    static void Pump() {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    RECT ItemRect(int row, int kind = LVIR_BOUNDS) const {
        RECT rect;
        rect.left = kind;
        SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                    reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    HWND parent = nullptr;
    HWND list = nullptr;
};

TEST_F(ListViewTest, AMillionRowsCostNoRowStorage) {
    SendMessage(list, LVM_SETITEMCOUNT, 1000000, 0);
    EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 1000000);
    LVITEM all;
    all.state = LVIS_SELECTED;
    all.stateMask = LVIS_SELECTED;
    SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&all));
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 1000000);
    LVITEM one;
    one.stateMask = LVIS_SELECTED;
    SendMessage(list, LVM_SETITEMSTATE, 500000, reinterpret_cast<LPARAM>(&one));
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 999999);
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, 499999, LVNI_SELECTED), 500001);
    SendMessage(list, LVM_ENSUREVISIBLE, 999999, 0);
    const int page = static_cast<int>(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0));
    EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 1000000 - page);
    Parent().cellRequests = 0;
    InvalidateRect(list, nullptr, 1);
    UpdateWindow(list);
    EXPECT_GT(Parent().cellRequests, 0);
    EXPECT_LE(Parent().cellRequests, 2 * (page + 1) * 2);
}

TEST_F(ListViewTest, CellTextsComeFromTheOwner) {
    SendMessage(list, LVM_SETITEMCOUNT, 5, 0);
    char text[32] = {};
    LVITEM item;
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
    ASSERT_GT(first, 0) << "the first row shows its text";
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
    cell.left = LVIR_BOUNDS;
    cell.top = 1;
    SendMessage(list, LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&cell));
    EXPECT_EQ(cell.left, 60);
    EXPECT_EQ(cell.right, 120);
    LVHITTESTINFO hit;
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
    SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MakePointParam(10, row3.top + 2));
    SendMessage(list, WM_LBUTTONUP, MK_SHIFT, MakePointParam(10, row3.top + 2));
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 3);
    SendMessage(list, WM_RBUTTONDOWN, MK_RBUTTON, MakePointParam(10, 140));
    SendMessage(list, WM_RBUTTONUP, 0, MakePointParam(10, 140));
    const HWND header = reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
    SendMessage(header, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(90, 3));
    SendMessage(header, WM_LBUTTONUP, 0, MakePointParam(90, 3));
    EXPECT_EQ(Parent().notes, (std::vector<std::string>{"selected 1", "click 1", "selected 2",
                                                        "selected 3", "selected 1", "selected 3",
                                                        "click 3", "rclick -1", "column 1"}));
}

TEST_F(ListViewTest, DraggingTheHeaderDividerResizesTheColumn) {
    const HWND header = reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
    SendMessage(header, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(60, 3));
    SendMessage(header, WM_MOUSEMOVE, MK_LBUTTON, MakePointParam(80, 3));
    SendMessage(header, WM_LBUTTONUP, 0, MakePointParam(80, 3));
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0), 80);
}

} // namespace
