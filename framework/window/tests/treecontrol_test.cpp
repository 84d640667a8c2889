/*
 * These tests drive a plain, a multi-selection and a column tree with platform messages and check
 * what the owner is told and what the tree then reports. LazyData supplies nodes and texts,
 * TreeProbe logs the owner's callbacks by node name, and the TreeTest fixture ties both to a shown
 * tree with the roots A, B and C. Mouse drags follow an order of their own: the moves and the
 * release are posted first and the button press is sent last, because the handling of the press
 * takes the rest of the drag from the queue. The column tests use their own model, whose node
 * names hold one field per column, separated by tabs.
 */
#include "framework/window/treecontrol.h"

#include "framework/window/columntreecontrol.h"
#include "framework/window/multiseltreecontrol.h"
#include "framework/window/tests/controlfixture.h"
#include "platform/system/uiservice.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using HWND = plat::HWND;

// A model of named nodes whose children are loaded when a node is first expanded: node "N"
// gets the children "N.1" to "N.<children>".
class LazyData : public TreeControlData {
public:
    // Keeps a plain pointer that OnExpanding uses without a check, so a tree must be attached
    // before a node is expanded.
    void AttachTree(RZTreeCtrl* platformTree) override { tree = platformTree; }
    // Logs the expansion first, then fills the node. A node that already has a child is left as it
    // is, so expanding it again after a collapse adds no duplicates. A with a count of 3 gets A.1,
    // A.2 and A.3, which have a count of 0 and so are leaves.
    void OnExpanding(TreeItem item) override {
        expanded.push_back(names[item]);
        if (tree->GetChildItem(item) != nullptr)
            return;
        // Add inserts into both maps while the loop condition reads them; that works because
        // inserting into a std::map leaves its other entries in place.
        for (int i = 1; i <= childCount[names[item]]; ++i)
            Add(names[item] + "." + std::to_string(i), item, 0);
    }
    void OnCollapsing(TreeItem item) override { collapsed.push_back(names[item]); }
    SString GetText(TreeItem item) override {
        // NodesShowTheDataAndAskAgainOnRepaint reads this counter to see that a repaint asks the
        // model again.
        ++textRequests;
        return SString(names[item].c_str());
    }
    // Answers from the planned count, not from the tree, so B counts as having children before its
    // first expansion has created them. A name without a count gets the entry 0 and is a leaf.
    bool HasChildren(TreeItem item) override { return childCount[names[item]] > 0; }
    // The name can be stored only after InsertNode has returned the handle. A text asked for
    // during the insertion would therefore be empty.
    TreeItem Add(const std::string& name, TreeItem parent, int children) {
        const TreeItem item = InsertNode(parent, nullptr);
        names[item] = name;
        childCount[name] = children;
        return item;
    }
    // A root node placed after the one given.
    TreeItem AddAfter(const std::string& name, TreeItem after) {
        // No child count is stored for such a node, so HasChildren answers false for it. A null
        // predecessor puts the node behind the last root.
        const TreeItem item = InsertNode(nullptr, after);
        names[item] = name;
        return item;
    }
    RZTreeCtrl* Tree() const { return tree; }

    std::map<TreeItem, std::string> names;
    // Keyed by name and not by handle: two nodes with the same name would share one count.
    std::map<std::string, int> childCount;
    std::vector<std::string> expanded;
    std::vector<std::string> collapsed;
    int textRequests = 0;
};

// Records the tree's operations by node name.
template <typename Base> class TreeProbe : public Base {
public:
    // Holds the model by reference, so the model must outlive the probe. In TreeTest it does: the
    // model is a fixture member and the probe a local of the test body.
    explicit TreeProbe(LazyData& data) : data(data) {}
    // None of the logging overrides calls the base class, so the log replaces whatever the base
    // would do at that point.
    void OnItemDoubleClick(TreeItem item, unsigned) override {
        calls.push_back("dbl " + Name(item));
    }
    void OnItemLClick(TreeItem item, const Point&, unsigned) override {
        calls.push_back("click " + Name(item));
    }
    void OnItemRClick(TreeItem item, const Point&, unsigned) override {
        calls.push_back("rclick " + Name(item));
    }
    void OnSelectionChanged(TreeItem item) override { calls.push_back("sel " + Name(item)); }
    // The text is null when the edit was cancelled; it is written as "(null)" because a null char
    // pointer must not be appended to a string.
    void OnEndLabelEdit(TreeItem item, char* text) override {
        calls.push_back("edit " + Name(item) + " " + (text ? text : "(null)"));
    }
    // A null item, as in a click on empty space, is answered without a lookup, which would add an
    // entry for the null handle to the model's names.
    std::string Name(TreeItem item) { return item ? data.names[item] : std::string("null"); }
    LazyData& data;
    std::vector<std::string> calls;
};

// The nodes a, b and c are null until Make has run, so a test calls Make before it uses them.
class TreeTest : public ControlTest {
protected:
    // A shown tree of 200 x 150 pixels with roots A (3 children), B (2) and C (none).
    template <typename Tree> std::unique_ptr<TreeProbe<Tree>> Make() {
        // The tree is created before the nodes are added, since Create receives the model and the
        // model inserts through its tree. The final Pump handles the messages from showing the
        // tree, so the tests start with an empty queue.
        auto tree = std::make_unique<TreeProbe<Tree>>(data);
        tree->Create(parentWindow.get(), &data, 0);
        tree->SetPosSizePixel(Point(0, 0), Size(200, 150));
        a = data.Add("A", nullptr, 3);
        b = data.Add("B", nullptr, 2);
        c = data.Add("C", nullptr, 0);
        tree->Show();
        Pump();
        return tree;
    }
    static plat::RECT Row(TreeControl& tree, TreeItem item) {
        plat::RECT rect{};
        // The last argument selects the rectangle: false asks for the whole row, true, as in
        // Label, for the text alone.
        tree.GetPCTreeCtrl()->GetItemRect(item, &rect, false);
        return rect;
    }
    static plat::RECT Label(TreeControl& tree, TreeItem item) {
        plat::RECT rect{};
        tree.GetPCTreeCtrl()->GetItemRect(item, &rect, true);
        return rect;
    }
    // Aims 3 pixels inside the text's left edge and halfway down the row, clear of the expand
    // button. A label from x 20 with y 0 to 16 gives the point (23, 8).
    static plat::LPARAM OnLabel(TreeControl& tree, TreeItem item) {
        const plat::RECT rect = Label(tree, item);
        return Pos(rect.left + 3, (rect.top + rect.bottom) / 2);
    }
    // Names of the selected nodes of a multi-selection tree in display order.
    std::vector<std::string> Selected(RZMultiSelTreeCtrl& tree) {
        std::vector<TreeItem> list;
        tree.GetSelectedList(list);
        std::vector<std::string> names;
        for (TreeItem item : list)
            names.push_back(data.names[item]);
        return names;
    }
    // A drag of the left button from one point to another, with the key flags.
    static void Band(HWND hwnd, plat::LPARAM from, plat::LPARAM to, plat::WPARAM keys = 0) {
        // The move and the release must be in the queue before the press is sent, because the
        // press is handled in one go and reads them from there. With equal points the drag is a
        // plain click; MK_SHIFT or MK_CONTROL in the keys goes along with all three messages.
        plat::PostMessage(hwnd, plat::WM_MOUSEMOVE, plat::MK_LBUTTON | keys, to);
        plat::PostMessage(hwnd, plat::WM_LBUTTONUP, keys, to);
        plat::SendMessage(hwnd, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON | keys, from);
        Pump();
    }

    LazyData data;
    TreeItem a = nullptr;
    TreeItem b = nullptr;
    TreeItem c = nullptr;
};

// The platform tree is asked by message, so the answers have to come from the model. B reports
// children although none is loaded yet, because its count is 2.
TEST_F(TreeTest, NodesShowTheDataAndAskAgainOnRepaint) {
    auto tree = Make<TreeControl>();
    char text[16] = {};
    plat::TVITEM item;
    item.mask = plat::TVIF_TEXT | plat::TVIF_CHILDREN;
    item.hItem = b;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    plat::SendMessage(tree->GetHWND(), plat::TVM_GETITEMA, 0,
                      reinterpret_cast<plat::LPARAM>(&item));
    EXPECT_STREQ(text, "B");
    EXPECT_EQ(item.cChildren, 1);
    // Taken after the query above, so that the query's own text request does not count towards the
    // repaint.
    const int before = data.textRequests;
    tree->Invalidate();
    Pump();
    // Three rows are visible and each needs its text at least once; a paint may ask more often,
    // hence no exact number.
    EXPECT_GE(data.textRequests, before + 3);
}

// A node goes right after the one named, and after the last without one.
TEST_F(TreeTest, ANodeIsInsertedAfterTheNamedOneOrLast) {
    auto tree = Make<TreeControl>();
    const auto next = [&](TreeItem item) {
        return reinterpret_cast<TreeItem>(plat::SendMessage(tree->GetHWND(), plat::TVM_GETNEXTITEM,
                                                            plat::TVGN_NEXT,
                                                            reinterpret_cast<plat::LPARAM>(item)));
    };
    // After the two insertions the roots stand in the order A, A2, B, C, D, which the four checks
    // walk through.
    const TreeItem afterA = data.AddAfter("A2", a);
    const TreeItem last = data.AddAfter("D", nullptr);
    EXPECT_EQ(next(a), afterA);
    EXPECT_EQ(next(afterA), b);
    EXPECT_EQ(next(c), last);
    EXPECT_EQ(next(last), nullptr);
    plat::RECT rect{};
    // A null item has no rectangle and the call says so, whereas the last node has one.
    EXPECT_FALSE(tree->GetPCTreeCtrl()->GetItemRect(nullptr, &rect, false));
    EXPECT_TRUE(tree->GetPCTreeCtrl()->GetItemRect(last, &rect, false));
}

// The tree takes the keyboard when asked, and scrolls a node to its top.
TEST_F(TreeTest, GrabFocusAndFirstVisibleNode) {
    auto tree = Make<TreeControl>();
    // With 33 roots the content is higher than the 150 pixels of the tree. Without the extra rows
    // there would be nothing to scroll and B could not become the first visible row.
    for (int i = 0; i < 30; ++i)
        data.Add("R" + std::to_string(i), nullptr, 0);
    Pump();
    const auto firstVisible = [&] {
        return reinterpret_cast<TreeItem>(
            plat::SendMessage(tree->GetHWND(), plat::TVM_GETNEXTITEM, plat::TVGN_FIRSTVISIBLE, 0));
    };
    EXPECT_EQ(firstVisible(), a);
    tree->SelectSetFirstVisible(b);
    EXPECT_EQ(firstVisible(), b);
    tree->GrabFocus();
    EXPECT_EQ(plat::GetFocus(), tree->GetHWND());
}

TEST_F(TreeTest, ChildrenLoadLazilyAndHasVisibleChildFollowsExpansion) {
    auto tree = Make<TreeControl>();
    RZTreeCtrl& platform = *tree->GetPCTreeCtrl();
    // Nothing is loaded before the first expansion, so A has no visible child although the model
    // promises three.
    EXPECT_EQ(platform.GetChildItem(a), nullptr);
    EXPECT_FALSE(platform.HasVisibleChild(a));
    EXPECT_FALSE(platform.HasVisibleChild(c));
    platform.Expand(a, plat::TVE_EXPAND);
    EXPECT_EQ(data.expanded, std::vector<std::string>{"A"});
    EXPECT_TRUE(platform.HasVisibleChild(a));
    EXPECT_TRUE(tree->IsExpanded(a));
    platform.Expand(a, plat::TVE_COLLAPSE);
    EXPECT_EQ(data.collapsed, std::vector<std::string>{"A"});
    // The collapsed children still exist but no longer count as visible; DeleteAllChildren below
    // then removes them from the tree.
    EXPECT_FALSE(platform.HasVisibleChild(a));
    platform.DeleteAllChildren(a);
    EXPECT_EQ(platform.GetChildItem(a), nullptr);
    // With C gone, B is the last root and has no next sibling.
    EXPECT_TRUE(data.RemoveNode(c));
    EXPECT_EQ(platform.GetNextSiblingItem(b), nullptr);
}

TEST_F(TreeTest, DoubleClickReachesTheOwnerOnceWithoutExpanding) {
    auto tree = Make<TreeControl>();
    // The double click is sent alone, without a press before it, so the log holds just the one
    // entry. A has children and would be able to expand, which makes the check below meaningful.
    plat::SendMessage(tree->GetHWND(), plat::WM_LBUTTONDBLCLK, plat::MK_LBUTTON, OnLabel(*tree, a));
    EXPECT_EQ(tree->calls, std::vector<std::string>{"dbl A"});
    EXPECT_FALSE(tree->IsExpanded(a));
}

TEST_F(TreeTest, ClicksOnNodesAndEmptySpace) {
    auto tree = Make<TreeControl>();
    // Both points lie below the three rows, so the owner gets a click with a null item and the
    // selection does not change.
    Click(tree->GetHWND(), 150, 140);
    Click(tree->GetHWND(), 100, 120);
    const plat::LPARAM onB = OnLabel(*tree, b);
    Click(tree->GetHWND(), plat::PointParamX(onB), plat::PointParamY(onB));
    // On a node the selection is reported before the click. The extra parentheses around the
    // vector keep the preprocessor from splitting the macro's argument at the commas in the
    // braces.
    EXPECT_EQ(tree->calls,
              (std::vector<std::string>{"click null", "click null", "sel B", "click B"}));
    EXPECT_EQ(tree->GetSelected(), b);
    EXPECT_EQ(tree->GetNextSelected(b), nullptr);
    // A tree with single selection cannot select everything and answers 0, even when asked to
    // select.
    EXPECT_EQ(tree->SelectAll(true), 0);
}

TEST_F(TreeTest, LabelEditingEndsWithTheNewTextOrNull) {
    auto tree = Make<TreeControl>();
    // The typed character is added behind the existing text, so B becomes "B2"; Escape in the
    // second edit ends it with a null text.
    tree->EditLabel(b);
    Type(tree->GetHWND(), "2");
    Key(tree->GetHWND(), plat::VK_RETURN);
    tree->EditLabel(c);
    Key(tree->GetHWND(), plat::VK_ESCAPE);
    EXPECT_EQ(tree->calls, (std::vector<std::string>{"edit B B2", "edit C (null)"}));
}

TEST_F(TreeTest, ErasingWithoutAContextIsReported) {
    auto tree = Make<TreeControl>();
    plat::RecordingUiService service;
    plat::UiService* before = plat::SetUiService(&service);
    // The message carries the device context in its first parameter, so 0 means a null context.
    // The tree answers 0 and reports through the user interface service instead of drawing.
    EXPECT_EQ(plat::SendMessage(tree->GetHWND(), plat::WM_ERASEBKGND, 0, 0), 0);
    // The former service goes back before the assertion. A failed ASSERT leaves the test at once,
    // and the global pointer would then refer to a local that is gone.
    plat::SetUiService(before);
    ASSERT_EQ(service.boxes.size(), 1u);
    EXPECT_EQ(service.boxes[0].text, "EraseBkgnd: pDC == NULL ");
}

TEST_F(TreeTest, TexturedBackgroundTakesTheLightenedColour) {
    auto tree = Make<TreeControl>();
    // The colour channels have 16 bits, so an 8-bit value is shifted up by 8. Each channel of the
    // texture goes from 100 to 104, and both the tree class and the platform control must report
    // the result.
    tree->ChangeBackgroundTexture(Texture(Color(100u << 8, 100u << 8, 100u << 8)));
    EXPECT_EQ(tree->GetPCTreeCtrl()->GetBackgroundColor(), Color(104u << 8, 104u << 8, 104u << 8));
    EXPECT_EQ(plat::SendMessage(tree->GetHWND(), plat::TVM_GETBKCOLOR, 0, 0),
              static_cast<plat::LRESULT>(
                  static_cast<unsigned long>(Color(104u << 8, 104u << 8, 104u << 8))));
}

TEST_F(TreeTest, MultiSelectClicksCtrlAndShift) {
    auto tree = Make<MultiSelTreeControl>();
    // The cast to a reference throws if the control has another platform tree, so the test stops
    // here instead of using a null pointer.
    auto& multi = *dynamic_cast<RZMultiSelTreeCtrl*>(tree->GetPCTreeCtrl());
    const HWND hwnd = tree->GetHWND();
    Band(hwnd, OnLabel(*tree, a), OnLabel(*tree, a));
    EXPECT_EQ(Selected(multi), std::vector<std::string>{"A"});
    EXPECT_EQ(multi.GetFocusedItem(), a);
    // The range runs from A, the node clicked before, to C and takes in B. The Ctrl click that
    // follows removes B alone and leaves the other two.
    Band(hwnd, OnLabel(*tree, c), OnLabel(*tree, c), plat::MK_SHIFT);
    EXPECT_EQ(Selected(multi), (std::vector<std::string>{"A", "B", "C"}));
    Band(hwnd, OnLabel(*tree, b), OnLabel(*tree, b), plat::MK_CONTROL);
    EXPECT_EQ(Selected(multi), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(tree->GetFirstSelected(), a);
    EXPECT_EQ(tree->GetNextSelected(a), c);
}

TEST_F(TreeTest, PlainClickNotifiesTheOwnerTwice) {
    auto tree = Make<MultiSelTreeControl>();
    tree->calls.clear();
    Band(tree->GetHWND(), OnLabel(*tree, b), OnLabel(*tree, b));
    // Counts the click entries alone, so a selection entry in the log does not matter.
    EXPECT_EQ(std::count(tree->calls.begin(), tree->calls.end(), "click B"), 2);
}

TEST_F(TreeTest, RubberBandSelectsTouchedRowsAndEscapeClears) {
    auto tree = Make<MultiSelTreeControl>();
    auto& multi = *dynamic_cast<RZMultiSelTreeCtrl*>(tree->GetPCTreeCtrl());
    const HWND hwnd = tree->GetHWND();
    // The rows are measured once, before the drags; selecting does not move them, so the same
    // coordinates serve all three bands.
    const plat::RECT rowA = Row(*tree, a);
    const plat::RECT rowB = Row(*tree, b);
    // From empty space right of A down into B.
    Band(hwnd, Pos(150, rowA.top + 2), Pos(140, rowB.top + 2));
    EXPECT_EQ(Selected(multi), (std::vector<std::string>{"A", "B"}));
    // Back off B within the same drag: B is deselected again.
    plat::PostMessage(hwnd, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, Pos(140, rowB.top + 2));
    plat::PostMessage(hwnd, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, Pos(140, rowA.top + 4));
    plat::PostMessage(hwnd, plat::WM_LBUTTONUP, 0, Pos(140, rowA.top + 4));
    plat::SendMessage(hwnd, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, Pos(150, rowA.top + 2));
    // No Pump is needed before this check: the sent press has already worked through the queued
    // moves and the release.
    EXPECT_EQ(Selected(multi), std::vector<std::string>{"A"});
    plat::PostMessage(hwnd, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, Pos(140, rowB.top + 2));
    // Escape stands in the queue ahead of the release, so it arrives while the band still covers A
    // and B, and both lose their selection.
    plat::PostMessage(hwnd, plat::WM_KEYDOWN, plat::VK_ESCAPE, 0);
    plat::PostMessage(hwnd, plat::WM_LBUTTONUP, 0, Pos(140, rowB.top + 2));
    plat::SendMessage(hwnd, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, Pos(150, rowA.top + 2));
    // Clears out what the cancelled drag may have left in the queue, such as the release.
    Pump();
    EXPECT_TRUE(Selected(multi).empty());
}

TEST_F(TreeTest, CtrlBandTogglesThePreviousSelectionWhileInside) {
    auto tree = Make<MultiSelTreeControl>();
    auto& multi = *dynamic_cast<RZMultiSelTreeCtrl*>(tree->GetPCTreeCtrl());
    const HWND hwnd = tree->GetHWND();
    // The same bit is given as state and as mask, so it is set and the node's other state bits
    // stay as they are.
    multi.SetItemState(a, plat::TVIS_SELECTED, plat::TVIS_SELECTED);
    multi.SetItemState(b, plat::TVIS_SELECTED, plat::TVIS_SELECTED);
    const plat::RECT rowA = Row(*tree, a);
    const plat::RECT rowC = Row(*tree, c);
    plat::PostMessage(hwnd, plat::WM_MOUSEMOVE, plat::MK_LBUTTON | plat::MK_CONTROL,
                      Pos(140, rowA.top + 4));
    plat::PostMessage(hwnd, plat::WM_MOUSEMOVE, plat::MK_LBUTTON | plat::MK_CONTROL,
                      Pos(140, rowC.top + 2));
    plat::PostMessage(hwnd, plat::WM_KEYDOWN, 0x41, 0); // any other message is dispatched
    plat::PostMessage(hwnd, plat::WM_LBUTTONUP, plat::MK_CONTROL, Pos(140, rowC.top + 2));
    plat::SendMessage(hwnd, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON | plat::MK_CONTROL,
                      Pos(150, rowA.top + 2));
    // A and B were inside the band: toggled off; C was not selected: selected.
    EXPECT_EQ(Selected(multi), std::vector<std::string>{"C"});
    // Within one drag: over A, B and C, then back to A alone: B's selection comes back.
    multi.SelectAll(false);
    multi.SetItemState(a, plat::TVIS_SELECTED, plat::TVIS_SELECTED);
    multi.SetItemState(b, plat::TVIS_SELECTED, plat::TVIS_SELECTED);
    plat::PostMessage(hwnd, plat::WM_MOUSEMOVE, plat::MK_LBUTTON | plat::MK_CONTROL,
                      Pos(140, rowC.top + 2));
    // The toggle works on the selection at the start of the drag, not on the current one. With A
    // and B selected, reaching C gives just C; back on A alone, A stays toggled off, B regains its
    // selection and C loses its own.
    plat::PostMessage(hwnd, plat::WM_MOUSEMOVE, plat::MK_LBUTTON | plat::MK_CONTROL,
                      Pos(140, rowA.top + 4));
    plat::PostMessage(hwnd, plat::WM_LBUTTONUP, plat::MK_CONTROL, Pos(140, rowA.top + 4));
    plat::SendMessage(hwnd, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON | plat::MK_CONTROL,
                      Pos(150, rowA.top + 2));
    EXPECT_EQ(Selected(multi), std::vector<std::string>{"B"});
}

TEST_F(TreeTest, CollapsingAroundASelectedCaretLeavesNoCaret) {
    auto tree = Make<MultiSelTreeControl>();
    auto& multi = *dynamic_cast<RZMultiSelTreeCtrl*>(tree->GetPCTreeCtrl());
    multi.Expand(a, plat::TVE_EXPAND);
    const TreeItem child = multi.GetChildItem(a);
    // The value 3 joins the focus bit 0x1 and the selected bit 0x2, which makes the child both the
    // caret and selected.
    multi.SetItemState(child, 3, 3);
    EXPECT_EQ(multi.GetFocusedItem(), child);
    multi.Expand(a, plat::TVE_COLLAPSE);
    // The caret does not move up to the collapsed parent: there is none afterwards, and the hidden
    // child is no longer selected. Code that reads the focused item must be ready for null.
    EXPECT_EQ(multi.GetFocusedItem(), nullptr);
    EXPECT_FALSE(multi.IsSelected(child));
}

TEST_F(TreeTest, SelectAllAndSwitchingMultiSelectOff) {
    auto tree = Make<MultiSelTreeControl>();
    auto& multi = *dynamic_cast<RZMultiSelTreeCtrl*>(tree->GetPCTreeCtrl());
    multi.Expand(b, plat::TVE_EXPAND);
    // Five nodes are selected: A, B, B.1, B.2 and C. A was never expanded, so its children do not
    // exist yet and are not counted.
    EXPECT_EQ(tree->SelectAll(true), 5);
    EXPECT_EQ(multi.GetSelectedCount(), 5);
    EXPECT_EQ(tree->SelectAll(false), 0);
    EXPECT_EQ(multi.GetSelectedCount(), 0);
    multi.SetItemState(a, plat::TVIS_SELECTED, plat::TVIS_SELECTED);
    multi.SetItemState(c, plat::TVIS_SELECTED, plat::TVIS_SELECTED);
    multi.SetItemState(b, 3, 3);
    EXPECT_EQ(multi.GetSelectedCount(), 3);
    // Switching to single selection keeps the caret, B, and drops the other selected nodes A and
    // C.
    EXPECT_TRUE(multi.SetMultiSelect(false));
    EXPECT_EQ(Selected(multi), std::vector<std::string>{"B"});
    EXPECT_EQ(multi.GetFocusedItem(), b);
}

// Of a multi-selection tree's nodes only the caret reports the focus bit (state bit 1).
TEST_F(TreeTest, OnlyTheCaretReportsTheFocus) {
    auto tree = Make<MultiSelTreeControl>();
    auto& multi = *dynamic_cast<RZMultiSelTreeCtrl*>(tree->GetPCTreeCtrl());
    Band(tree->GetHWND(), OnLabel(*tree, b), OnLabel(*tree, b));
    ASSERT_EQ(multi.GetFocusedItem(), b);
    constexpr unsigned Focused = 0x1;
    for (const TreeItem item : {a, b, c})
        EXPECT_EQ((multi.GetItemState(item, Focused) & Focused) != 0, item == b)
            << data.names[item];
    // The focus bit is reported only when the mask asks for it, even for the caret.
    EXPECT_EQ(multi.GetItemState(b, 0) & Focused, 0u);
}

TEST_F(TreeTest, ShiftArrowExtendsTheRange) {
    auto tree = Make<MultiSelTreeControl>();
    auto& multi = *dynamic_cast<RZMultiSelTreeCtrl*>(tree->GetPCTreeCtrl());
    const HWND hwnd = tree->GetHWND();
    Band(hwnd, OnLabel(*tree, a), OnLabel(*tree, a));
    // A key message does not say whether Shift is held, so the state is set separately. It has to
    // be released again before the plain arrow below.
    plat::SetKeyDown(static_cast<int>(plat::VK_SHIFT), true);
    plat::SendMessage(hwnd, plat::WM_KEYDOWN, plat::VK_DOWN, 0);
    plat::SendMessage(hwnd, plat::WM_KEYDOWN, plat::VK_DOWN, 0);
    plat::SetKeyDown(static_cast<int>(plat::VK_SHIFT), false);
    EXPECT_EQ(Selected(multi), (std::vector<std::string>{"A", "B", "C"}));
    plat::SendMessage(hwnd, plat::WM_KEYDOWN, plat::VK_UP, 0);
    // The caret had reached C; an arrow without Shift moves it up to B and shrinks the selection
    // to that one node.
    EXPECT_EQ(Selected(multi), std::vector<std::string>{"B"});
}

// A column tree with two columns of 30 pixels that records what it is asked to draw.
class Columns : public ColumnTreeControl {
public:
    // Column 2 takes its width from the field so that a test can change it. A negative width, such
    // as -40, asks for a right-aligned column of the absolute width.
    int GetColumnWidth(int column) override { return column == 2 ? rightWidth : 30; }
    bool HasCustomDrawText() const override { return custom; }
    // An entry holds the text, the alignment and the left edge, for example "12 left 224".
    void OnCustomDrawText(plat::HDC, const SString& text, const CRectangle& rect, bool,
                          bool rightAligned) override {
        drawn.push_back(std::string(text.GetStr()) + (rightAligned ? " right " : " left ") +
                        std::to_string(rect.Left()));
    }
    int rightWidth = 30;
    // Set to false, the tree draws its fields itself, which the pixel test for right alignment
    // needs.
    bool custom = true;
    std::vector<std::string> drawn;
};

class NamedData : public LazyData {
public:
    SString GetText(TreeItem item) override { return SString(names[item].c_str()); }
};

TEST_F(TreeTest, ColumnWidthsFollowTheClientWidth) {
    NamedData named;
    Columns tree;
    tree.Create(parentWindow.get(), &named, 0);
    tree.InsertColumn(0);
    tree.InsertColumn(0);
    tree.SetPosSizePixel(Point(0, 0), Size(300, 100));
    tree.Resize();
    auto* platform = dynamic_cast<RZColumnTreeCtrl*>(tree.GetPCTreeCtrl());
    // A column takes 4 pixels more than its 30, and 10 pixels of the client width stay free, so
    // the first column gets 300 - 10 - 34 - 34 = 222.
    EXPECT_EQ(platform->GetColumnWidths(), (std::vector<int>{222, 34, 34}));
    tree.SetPosSizePixel(Point(0, 0), Size(80, 100));
    tree.Resize();
    // At a width of 80 the same sum would leave 2 pixels; the first column does not shrink that
    // far and keeps 20.
    EXPECT_EQ(platform->GetColumnWidths()[0], 20);
}

// A click in a row's columns, beside its label, selects the row; one below the rows keeps it.
TEST_F(TreeTest, AClickInARowsColumnsSelectsTheRow) {
    NamedData named;
    Columns tree;
    tree.Create(parentWindow.get(), &named, 0);
    tree.InsertColumn(0);
    tree.InsertColumn(0);
    tree.SetPosSizePixel(Point(0, 0), Size(300, 100));
    const TreeItem first = named.Add("First\t1\t2", nullptr, 0);
    const TreeItem second = named.Add("Second\t3\t4", nullptr, 0);
    tree.Resize();
    tree.Show();
    Pump();
    const auto caret = [&] {
        return reinterpret_cast<TreeItem>(
            plat::SendMessage(tree.GetHWND(), plat::TVM_GETNEXTITEM, plat::TVGN_CARET, 0));
    };
    const auto click = [&](int x, int y) { Band(tree.GetHWND(), Pos(x, y), Pos(x, y)); };
    // The second row is clicked first, so the caret has to move for both rows and neither check
    // can pass on an earlier state.
    for (const TreeItem item : {second, first}) {
        const plat::RECT row = Row(tree, item);
        // The columns end at 222, 256 and 290, so x 280 lies in the last one, far from the label.
        click(280, (row.top + row.bottom) / 2);
        EXPECT_EQ(caret(), item) << named.names[item];
    }
    click(280, 95);
    EXPECT_EQ(caret(), first);
}

TEST_F(TreeTest, ColumnTreeDrawsTheTabFields) {
    NamedData named;
    Columns tree;
    tree.Create(parentWindow.get(), &named, 0);
    tree.InsertColumn(0);
    tree.InsertColumn(0);
    tree.SetPosSizePixel(Point(0, 0), Size(300, 100));
    named.Add("Name\t12\t3.5", nullptr, 0);
    named.Add("Plain", nullptr, 0);
    tree.Resize();
    tree.Show();
    // Emptied right before the repaint, so the list holds the fields of one paint in drawing
    // order.
    tree.drawn.clear();
    tree.Invalidate();
    Pump();
    // The fields of the columns start 2 pixels inside them: 222 + 2 = 224 and 222 + 34 + 2 = 258.
    // "Plain" has no tab, so nothing is drawn in its other columns.
    EXPECT_EQ(tree.drawn, (std::vector<std::string>{"Name left 21", "12 left 224", "3.5 left 258",
                                                    "Plain left 21"}));
}

TEST_F(TreeTest, RightAlignedColumnDrawsFlushRight) {
    NamedData named;
    Columns tree;
    tree.rightWidth = -40;
    tree.custom = false;
    tree.Create(parentWindow.get(), &named, 0);
    tree.InsertColumn(0);
    tree.InsertColumn(0);
    tree.SetPosSizePixel(Point(0, 0), Size(300, 100));
    // Two tabs in a row leave the middle field empty, which puts the 8 into the right-aligned
    // column.
    named.Add("x\t\t8", nullptr, 0);
    tree.Resize();
    tree.Show();
    Pump();
    // The right-aligned column spans 300 - 10 - 44 .. 300 - 10; its text ends 2 pixels inside.
    const auto widths = dynamic_cast<RZColumnTreeCtrl*>(tree.GetPCTreeCtrl())->GetColumnWidths();
    // The first column is 300 - 10 - 34 - 44 = 212 wide, so the right-aligned one runs from 246 to
    // 290.
    const int columnRight = widths[0] + 34 + 44;
    plat::RECT row{};
    tree.GetPCTreeCtrl()->GetItemRect(tree.GetPCTreeCtrl()->GetRootItem(), &row, false);
    // Stays -1 if no dark pixel is found, which fails the first check below. As x rises, the last
    // hit is the rightmost one.
    int rightmostInk = -1;
    for (int x = widths[0] + 34; x < columnRight; ++x)
        for (int y = row.top; y < row.bottom; ++y)
            if (plat::GetRValue(Pixel(tree.GetHWND(), x, y)) < 128)
                rightmostInk = x;
    // Allows ink to end at 283 to 287. The range leaves room for the blank margin of the glyph
    // itself.
    EXPECT_GT(rightmostInk, columnRight - 8);
    EXPECT_LT(rightmostInk, columnRight - 2);
}

TEST_F(TreeTest, DestroyedColumnTreeLeavesThePlatformTreeSilent) {
    NamedData named;
    auto tree = std::make_unique<Columns>();
    tree->Create(parentWindow.get(), &named, 0);
    named.Add("A\t1", nullptr, 0);
    auto* platform = dynamic_cast<RZColumnTreeCtrl*>(tree->GetPCTreeCtrl());
    // Cuts the platform tree off from its control while both still exist. The paint that follows
    // must then reach no override of the control.
    platform->ClearOwner();
    tree->drawn.clear();
    tree->Show();
    tree->Invalidate();
    Pump();
    EXPECT_TRUE(tree->drawn.empty());
    tree.reset();
    // Handles what is still queued once the control is gone, which must not call back into it.
    Pump();
}

} // namespace
