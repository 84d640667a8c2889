/*
 * Drives a tree view through its window messages and checks its node order, selection, hit
 * testing, dragging, label editing, painting and accessible description. The fixture creates a
 * parent window whose procedure writes each notification of interest as a word into a shared list,
 * and a tree as its child. Tests insert nodes, send keys or mouse messages to the tree, and
 * compare the words heard, the node relations or the pixels. The list and the refusal flag are
 * static and outlive a test, so SetUp resets both before it creates the windows.
 */
#include "platform/controls/treeviewcontrol.h"

#include "platform/window/accessibility.h"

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

// Stands in for an application: it answers the tree's questions and records the rest. The return
// value matters for TVN_SELCHANGING, where 1 refuses the new selection.
LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_NOTIFY)
        return DefWindowProc(hwnd, message, wParam, lParam);
    const auto* header = reinterpret_cast<NMHDR*>(lParam);
    switch (header->code) {
    case TVN_GETDISPINFOA: {
        auto* info = reinterpret_cast<NMTVDISPINFO*>(lParam);
        // The mask tells what the tree asks for; text and child count are separate questions and
        // may come in one request.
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
    case TVN_BEGINDRAGA:
        Heard().push_back("drag");
        return 0;
    case TVN_ENDLABELEDITA: {
        // A null text in the notification means that the edit was cancelled.
        const auto* edit = reinterpret_cast<NMTVDISPINFO*>(lParam);
        Heard().push_back(std::string("edited ") +
                          (edit->item.pszText ? edit->item.pszText : "(cancelled)"));
        return 0;
    }
    default:
        return 0;
    }
}

class TreeViewTest : public ::testing::Test {
protected:
    // The parent comes first because the tree is created as its child. The styles give root nodes
    // their expand buttons, which the hit test looks for to the left of the label.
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
    // Destroying the parent destroys its children too, so the tree needs no call of its own.
    void TearDown() override { DestroyWindow(parent); }
    HTREEITEM Insert(const char* text, HTREEITEM parentItem, HTREEITEM after = TVI_LAST) {
        // pszText is not const because the same structure serves for reading texts back, hence the
        // cast for an insertion.
        TVINSERTSTRUCT insert;
        insert.hParent = parentItem;
        insert.hInsertAfter = after;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = const_cast<char*>(text);
        return reinterpret_cast<HTREEITEM>(
            SendMessage(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    }
    // The codes for the first root and the caret do not start from a node, so the callers pass a
    // null item with them.
    HTREEITEM Next(HTREEITEM item, WPARAM code) {
        return reinterpret_cast<HTREEITEM>(
            SendMessage(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
    }
    std::string Text(HTREEITEM item) {
        // The buffer starts zeroed, so a request the tree refuses yields an empty string here.
        // Texts of up to 31 characters fit.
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
        // TVM_GETITEMRECT expects the node's handle in the first bytes of the very rectangle it
        // fills. The 1 asks for the label alone instead of the whole row.
        RECT rect;
        *reinterpret_cast<HTREEITEM*>(&rect) = item;
        SendMessage(tree, TVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    HTREEITEM Caret() { return Next(nullptr, TVGN_CARET); }
    void Select(HTREEITEM item) {
        SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    }
    // The children of a node in their order, by text.
    std::vector<std::string> Children(HTREEITEM item) {
        std::vector<std::string> texts;
        for (HTREEITEM child = Next(item, TVGN_CHILD); child != nullptr;
             child = Next(child, TVGN_NEXT))
            texts.push_back(Text(child));
        return texts;
    }
    // How many pixels of a node's label show the colour.
    int Pixels(HTREEITEM item, COLORREF colour) {
        // Counts on the current screen content: the caller has to bring the tree up to date first,
        // with Paint or UpdateWindow.
        const RECT label = Label(item);
        HDC dc = GetDC(tree);
        int count = 0;
        for (int y = label.top; y < label.bottom; ++y)
            for (int x = label.left; x < label.right; ++x)
                count += GetPixel(dc, x, y) == colour ? 1 : 0;
        ReleaseDC(tree, dc);
        return count;
    }
    void Paint() {
        InvalidateRect(tree, nullptr, 1);
        UpdateWindow(tree);
    }
    HWND parent = nullptr;
    HWND tree = nullptr;
};

TEST_F(TreeViewTest, VisibleOrderFollowsExpansion) {
    const HTREEITEM a = Insert("a", TVI_ROOT);
    const HTREEITEM a1 = Insert("a1", a);
    const HTREEITEM b = Insert("b", TVI_ROOT);
    // While a is collapsed its child is passed over, so the next visible node is its sibling.
    EXPECT_EQ(Next(a, TVGN_NEXTVISIBLE), b);
    SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(a));
    EXPECT_EQ(Next(a, TVGN_NEXTVISIBLE), a1);
    EXPECT_EQ(Next(a1, TVGN_NEXTVISIBLE), b);
    EXPECT_EQ(Next(b, TVGN_PREVIOUSVISIBLE), a1);
    EXPECT_EQ(Next(a1, TVGN_PARENT), a);
    // The expansion is announced once, and inserting and querying nodes adds nothing to the list.
    EXPECT_EQ(Heard(), std::vector<std::string>{"expanding"});
    // Deleting a takes a1 with it, which leaves b as the first root and a count of 1.
    SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(a));
    EXPECT_EQ(Next(nullptr, TVGN_ROOT), b);
    EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 1);
}

TEST_F(TreeViewTest, CallbackTextsAndChildrenAreAsked) {
    TVINSERTSTRUCT insert;
    insert.hParent = TVI_ROOT;
    insert.item.mask = TVIF_TEXT | TVIF_CHILDREN;
    // The two callback marks make the tree store no value and ask the parent with TVN_GETDISPINFO,
    // which answers "cb" and 1.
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
    // The selection changes on the press already; no release is sent.
    SendMessage(tree, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(labelB.left + 2, labelB.top + 2));
    EXPECT_EQ(Next(nullptr, TVGN_CARET), b);
    EXPECT_NE(SendMessage(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(b), TVIS_SELECTED), 0);
    Refuse() = true;
    // The refused change returns 0 and leaves the caret on b. In the list it shows as a "changing"
    // without a "changed" after it.
    EXPECT_EQ(SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a)), 0);
    EXPECT_EQ(Next(nullptr, TVGN_CARET), b);
    // The order is part of the check: a click first moves the selection and then reports itself.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"changing", "changed", "click", "changing"}));
}

TEST_F(TreeViewTest, HitTestKnowsButtonsAndLabels) {
    const HTREEITEM a = Insert("a", TVI_ROOT);
    // Without a child the node would have no button to hit.
    Insert("a1", a);
    const RECT label = Label(a);
    TVHITTESTINFO hit;
    hit.pt = POINT{label.left + 1, label.top + 1};
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(
                  SendMessage(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))),
              a);
    EXPECT_EQ(hit.flags, TVHT_ONITEMLABEL);
    // The button lies just left of the label, so 10 pixels before the label's start falls on it.
    hit.pt = POINT{label.left - 10, label.top + 1};
    SendMessage(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    EXPECT_EQ(hit.flags, TVHT_ONITEMBUTTON);
    // A press on the button expands the node instead of selecting it.
    SendMessage(tree, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(hit.pt.x, hit.pt.y));
    EXPECT_NE(SendMessage(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(a), TVIS_EXPANDED), 0);
    // Two rows are shown by now, and this point is inside the 150-pixel tree but far below them,
    // so no node is hit.
    hit.pt = POINT{100, 140};
    EXPECT_EQ(SendMessage(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 0);
}

// A node goes after the node named, or at its parent's end when the node named is the last
// mark, none, or one of another parent.
TEST_F(TreeViewTest, InsertionsGoAfterTheNamedSiblingOrAtTheEnd) {
    const HTREEITEM a = Insert("a", TVI_ROOT);
    const HTREEITEM b = Insert("b", TVI_ROOT);
    // The list grows as a1; a1 a2; a0 a1 a2; and then a3, a4 and a5 each join at the end. For a4
    // the named node b is a sibling of a and not a child of it, so it cannot serve as a place.
    const HTREEITEM a1 = Insert("a1", a);
    Insert("a2", a, a1);
    Insert("a0", a, TVI_FIRST);
    Insert("a3", a, nullptr);
    Insert("a4", a, b);
    Insert("a5", a, TVI_LAST);
    EXPECT_EQ(Children(a), (std::vector<std::string>{"a0", "a1", "a2", "a3", "a4", "a5"}));
    // A null parent does not stand for the root: its children are none, and the root nodes are
    // reached with TVGN_ROOT.
    EXPECT_EQ(Children(nullptr).size(), 0U);
    EXPECT_EQ(Next(nullptr, TVGN_ROOT), a);
    EXPECT_EQ(Next(a, TVGN_NEXT), b);
}

// Up goes to the last shown node above: into an expanded sibling's last child, past a
// collapsed one's children; Down and Up move the caret, Left and Right close, open and walk.
TEST_F(TreeViewTest, ArrowsWalkTheShownNodes) {
    const HTREEITEM a = Insert("a", TVI_ROOT);
    Insert("a1", a);
    const HTREEITEM a2 = Insert("a2", a);
    const HTREEITEM b = Insert("b", TVI_ROOT);
    Insert("b1", b);
    const HTREEITEM c = Insert("c", TVI_ROOT);
    // Only a is expanded, so the shown order is a, a1, a2, b, c, with b1 hidden.
    SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(a));
    const struct {
        const char* name;
        HTREEITEM from;
        WPARAM key;
        HTREEITEM to;
    } cases[] = {{"up past a collapsed sibling's children", c, VK_UP, b},
                 {"up into an expanded sibling's last child", b, VK_UP, a2},
                 {"down out of the last child", a2, VK_DOWN, b},
                 {"down past a collapsed node's children", b, VK_DOWN, c},
                 {"left from a child to its parent", a2, VK_LEFT, a},
                 {"home", c, VK_HOME, a},
                 {"end", a, VK_END, c}};
    // Inside the loop c is the case and hides the node of the same name.
    for (const auto& c : cases) {
        Select(c.from);
        SendMessage(tree, WM_KEYDOWN, c.key, 0);
        // Comparing the texts instead of the handles makes a failure readable.
        EXPECT_EQ(Text(Caret()), Text(c.to)) << c.name;
    }
}

// Hidden nodes, below a collapsed parent, have no place and no shown neighbours.
TEST_F(TreeViewTest, NodesUnderACollapsedParentHaveNoPlace) {
    const HTREEITEM a = Insert("a", TVI_ROOT);
    const HTREEITEM a1 = Insert("a1", a);
    Insert("b", TVI_ROOT);
    RECT rect;
    *reinterpret_cast<HTREEITEM*>(&rect) = a1;
    EXPECT_EQ(SendMessage(tree, TVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rect)), 0);
    EXPECT_EQ(Next(a1, TVGN_NEXTVISIBLE), nullptr);
    // Once the parent is expanded the same requests succeed. The handle is put into rect again
    // before the second call, since the message uses those bytes for its answer too.
    SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(a));
    *reinterpret_cast<HTREEITEM*>(&rect) = a1;
    EXPECT_EQ(SendMessage(tree, TVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rect)), 1);
    EXPECT_EQ(Text(Next(a1, TVGN_NEXTVISIBLE)), "b");
}

// A node of another tree is no node of this one.
TEST_F(TreeViewTest, AnotherTreesNodeIsRefused) {
    Insert("a", TVI_ROOT);
    // This tree is a child of the same parent, so TearDown removes it as well.
    const HWND other = CreateWindowEx(0, WC_TREEVIEW, "", WS_CHILD, 0, 0, 50, 50, parent, 4);
    TVINSERTSTRUCT insert;
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<char*>("elsewhere");
    const auto foreign = reinterpret_cast<HTREEITEM>(
        SendMessage(other, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    char text[32] = {};
    TVITEM request;
    request.mask = TVIF_TEXT;
    request.hItem = foreign;
    request.pszText = text;
    request.cchTextMax = sizeof text;
    // The refusal shows twice: the message returns 0 and the zeroed buffer stays untouched.
    EXPECT_EQ(SendMessage(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&request)), 0);
    EXPECT_STREQ(text, "");
}

// A press and a move beyond the drag distance start a drag of the pressed node, also when
// another node went meanwhile; the pressed node's going ends it.
TEST_F(TreeViewTest, ADragStartsFromThePressedNodeWhileItLives) {
    for (const bool pressedGoes : {false, true}) {
        const HTREEITEM a = Insert("a", TVI_ROOT);
        const HTREEITEM b = Insert("b", TVI_ROOT);
        // Taken before the deletion: a is the first row, so its label does not move when b goes.
        const RECT label = Label(a);
        SendMessage(tree, WM_LBUTTONDOWN, MK_LBUTTON,
                    MakePointParam(label.left + 2, label.top + 2));
        SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(pressedGoes ? a : b));
        // The press and the deletion may report things of their own; dropping them leaves only
        // what the move causes.
        Heard().clear();
        // The pointer is now 38 pixels from the press, well beyond the drag distance.
        SendMessage(tree, WM_MOUSEMOVE, MK_LBUTTON, MakePointParam(label.left + 40, label.top + 2));
        EXPECT_EQ(Heard(),
                  pressedGoes ? std::vector<std::string>{} : std::vector<std::string>{"drag"})
            << (pressedGoes ? "the pressed node went" : "another node went");
        // Empties the tree, so that the second round starts with no nodes.
        SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    }
}

// A label being edited ends, kept, when the tree loses the keyboard.
TEST_F(TreeViewTest, AnEditEndsWhenTheTreeLosesTheKeyboard) {
    const HTREEITEM a = Insert("a", TVI_ROOT);
    SetFocus(tree);
    SendMessage(tree, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(a));
    // The character goes to the tree window itself and lands behind the existing text, so "a"
    // becomes "ax".
    SendMessage(tree, WM_CHAR, 'x', 0);
    // Only losing the keyboard ends an edit; the message for gaining it must leave the edit open.
    SendMessage(tree, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(Heard(), std::vector<std::string>{}) << "the tree gaining the keyboard";
    SetFocus(parent);
    EXPECT_EQ(Heard(), std::vector<std::string>{"edited ax"});
}

// The caret's label shows in the highlight colour while the tree has the keyboard or shows
// its selection always, and on the face's colour otherwise; a caret's move shows at the next
// paint.
TEST_F(TreeViewTest, TheCaretIsMarkedAndChangesShow) {
    const HTREEITEM a = Insert("a", TVI_ROOT);
    const HTREEITEM b = Insert("bbbb", TVI_ROOT);
    Insert("a1", a);
    Select(b);
    const struct {
        const char* name;
        bool focused;
        bool showAlways;
        int highlight;
    } cases[] = {{"focused", true, false, COLOR_HIGHLIGHT},
                 {"unfocused", false, false, COLOR_BTNFACE},
                 {"unfocused, shown always", false, true, COLOR_HIGHLIGHT}};
    for (const auto& c : cases) {
        SetFocus(c.focused ? tree : parent);
        const DWORD style = GetWindowStyle(tree);
        // The style is set or cleared in each row, because the rows share one tree and would
        // otherwise inherit it.
        SetWindowStyle(tree, c.showAlways ? style | TVS_SHOWSELALWAYS : style & ~TVS_SHOWSELALWAYS);
        Paint();
        EXPECT_GT(Pixels(b, GetSysColor(c.highlight)), 0) << c.name;
        // The other node must show none of the colour, which proves that the pixels counted for b
        // come from the mark and not from the background.
        EXPECT_EQ(Pixels(a, GetSysColor(c.highlight)), 0) << c.name;
    }
    SetFocus(tree);
    Paint();
    Select(a);
    // Nothing is invalidated here on purpose: the tree must have marked both labels for repainting
    // itself when the caret moved.
    UpdateWindow(tree);
    EXPECT_GT(Pixels(a, GetSysColor(COLOR_HIGHLIGHT)), 0) << "the new caret";
    EXPECT_EQ(Pixels(b, GetSysColor(COLOR_HIGHLIGHT)), 0) << "the caret before";
}

// A screen reader is told the place of each shown row, the row the tree's foot cuts through
// too, and none for the rows below it.
TEST_F(TreeViewTest, ScreenReadersSeeThePlacesOfTheShownRows) {
    for (const char* text : {"0", "1", "2", "3", "4", "5", "6", "7"})
        Insert(text, TVI_ROOT);
    const RECT first = Label(Next(nullptr, TVGN_ROOT));
    const int height = first.bottom - first.top;
    // The tree becomes five and a half rows high. With rows of 16 pixels that is 88: the row at 80
    // is cut at the foot and still has a place, while the one at 96 has none.
    MoveWindow(tree, 0, 0, 200, 5 * height + height / 2, 1);
    std::vector<int> tops;
    // An empty rectangle counts as no place and is written as -1.
    for (const AccessibleItem& item : QueryAccessible(tree).items)
        tops.push_back(item.rect.bottom > item.rect.top ? static_cast<int>(item.rect.top) : -1);
    EXPECT_EQ(tops, (std::vector<int>{0, height, 2 * height, 3 * height, 4 * height, 5 * height, -1,
                                      -1}));
}

} // namespace
