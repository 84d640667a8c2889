#include "platform/controls/treeviewcontrol.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace plat;

// What the parent of the tree heard; it names callback nodes "cb".
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// Whether the parent refuses selection changes.
bool& Refuse() {
    static bool refuse = false;
    return refuse;
}

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_NOTIFY)
        return DefWindowProc(hwnd, message, wParam, lParam);
    const auto* header = reinterpret_cast<NMHDR*>(lParam);
    switch (header->code) {
    case TVN_GETDISPINFOA: {
        auto* info = reinterpret_cast<NMTVDISPINFO*>(lParam);
        if (info->item.mask & TVIF_TEXT)
            std::strncpy(info->item.pszText, "cb", static_cast<std::size_t>(info->item.cchTextMax));
        if (info->item.mask & TVIF_CHILDREN)
            info->item.cChildren = 1;
        return 0;
    }
    case TVN_ITEMEXPANDINGA:
        Heard().push_back("expanding");
        return 0;
    case TVN_SELCHANGINGA:
        Heard().push_back("changing");
        return Refuse() ? 1 : 0;
    case TVN_SELCHANGEDA:
        Heard().push_back("changed");
        return 0;
    case NM_CLICK:
        Heard().push_back("click");
        return 0;
    default:
        return 0;
    }
}

class TreeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Heard().clear();
        Refuse() = false;
        RegisterClass(WNDCLASS{"TreeViewTestParent", &ParentProc});
        RegisterTreeViewClass();
        parent = CreateWindowEx(0, "TreeViewTestParent", "", 0, 0, 0, 300, 200, nullptr, 0);
        tree = CreateWindowEx(0, WC_TREEVIEW, "",
                              WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, 0, 0, 200,
                              150, parent, 3);
        ShowWindow(parent, SW_SHOW);
    }
    void TearDown() override { DestroyWindow(parent); }
    HTREEITEM Insert(const char* text, HTREEITEM parentItem) {
        TVINSERTSTRUCT insert;
        insert.hParent = parentItem;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = const_cast<char*>(text);
        return reinterpret_cast<HTREEITEM>(
            SendMessage(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    }
    HTREEITEM Next(HTREEITEM item, WPARAM code) {
        return reinterpret_cast<HTREEITEM>(
            SendMessage(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
    }
    std::string Text(HTREEITEM item) {
        char text[32] = {};
        TVITEM request;
        request.mask = TVIF_TEXT;
        request.hItem = item;
        request.pszText = text;
        request.cchTextMax = sizeof text;
        SendMessage(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&request));
        return text;
    }
    RECT Label(HTREEITEM item) {
        RECT rect;
        *reinterpret_cast<HTREEITEM*>(&rect) = item;
        SendMessage(tree, TVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    HWND parent = nullptr;
    HWND tree = nullptr;
};

TEST_F(TreeViewTest, VisibleOrderFollowsExpansion) {
    const HTREEITEM a = Insert("a", TVI_ROOT);
    const HTREEITEM a1 = Insert("a1", a);
    const HTREEITEM b = Insert("b", TVI_ROOT);
    EXPECT_EQ(Next(a, TVGN_NEXTVISIBLE), b);
    SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(a));
    EXPECT_EQ(Next(a, TVGN_NEXTVISIBLE), a1);
    EXPECT_EQ(Next(a1, TVGN_NEXTVISIBLE), b);
    EXPECT_EQ(Next(b, TVGN_PREVIOUSVISIBLE), a1);
    EXPECT_EQ(Next(a1, TVGN_PARENT), a);
    EXPECT_EQ(Heard(), std::vector<std::string>{"expanding"});
    SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(a));
    EXPECT_EQ(Next(nullptr, TVGN_ROOT), b);
    EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 1);
}

TEST_F(TreeViewTest, CallbackTextsAndChildrenAreAsked) {
    TVINSERTSTRUCT insert;
    insert.hParent = TVI_ROOT;
    insert.item.mask = TVIF_TEXT | TVIF_CHILDREN;
    insert.item.pszText = TVI_TEXTCALLBACK;
    insert.item.cChildren = I_CHILDRENCALLBACK;
    const auto node = reinterpret_cast<HTREEITEM>(
        SendMessage(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    EXPECT_EQ(Text(node), "cb");
    TVITEM request;
    request.mask = TVIF_CHILDREN;
    request.hItem = node;
    SendMessage(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&request));
    EXPECT_EQ(request.cChildren, 1);
}

TEST_F(TreeViewTest, ClickSelectsTheCaretAndTheParentCanRefuse) {
    const HTREEITEM a = Insert("a", TVI_ROOT);
    const HTREEITEM b = Insert("b", TVI_ROOT);
    const RECT labelB = Label(b);
    SendMessage(tree, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(labelB.left + 2, labelB.top + 2));
    EXPECT_EQ(Next(nullptr, TVGN_CARET), b);
    EXPECT_NE(SendMessage(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(b), TVIS_SELECTED), 0);
    Refuse() = true;
    EXPECT_EQ(SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a)), 0);
    EXPECT_EQ(Next(nullptr, TVGN_CARET), b);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"changing", "changed", "click", "changing"}));
}

TEST_F(TreeViewTest, HitTestKnowsButtonsAndLabels) {
    const HTREEITEM a = Insert("a", TVI_ROOT);
    Insert("a1", a);
    const RECT label = Label(a);
    TVHITTESTINFO hit;
    hit.pt = POINT{label.left + 1, label.top + 1};
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(
                  SendMessage(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))),
              a);
    EXPECT_EQ(hit.flags, TVHT_ONITEMLABEL);
    hit.pt = POINT{label.left - 10, label.top + 1};
    SendMessage(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    EXPECT_EQ(hit.flags, TVHT_ONITEMBUTTON);
    SendMessage(tree, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(hit.pt.x, hit.pt.y));
    EXPECT_NE(SendMessage(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(a), TVIS_EXPANDED), 0);
    hit.pt = POINT{100, 140};
    EXPECT_EQ(SendMessage(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 0);
}

} // namespace
