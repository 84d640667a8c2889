// What a screen reader reads of a window with a tree and a hidden label over it: the tree's
// nodes as its children with their names, states and actions, the object under a point, and
// the interfaces each object offers.
#include "platform/controls/staticcontrol.h"
#include "platform/controls/treeviewcontrol.h"
#include "platform/window/guiapp.h"
#include "platform/window/tests/support/screenreader.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace plat;

const std::string Title = "Bridge test parent";
const std::vector<int> TreePath{0};
const std::vector<int> FirstNode{0, 0};
const std::vector<int> SecondNode{0, 1};

class AccessibilityBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApplication();
        RegisterTreeViewClass();
        RegisterStaticClass();
        RegisterClass(WNDCLASS{"BridgeTestParent", &DefWindowProc});
        parent = CreateWindowEx(0, "BridgeTestParent", Title, WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                nullptr, 0);
        tree = CreateWindowEx(0, WC_TREEVIEW, "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, 0, 0, 200,
                              150, parent, 3);
        // A label made after the tree lies over it, hidden.
        CreateWindowEx(0, WC_STATIC, "hidden", WS_CHILD, 0, 0, 200, 150, parent, 4);
        first = Insert("a", TVI_ROOT);
        Insert("b", TVI_ROOT);
        Insert("a1", first);
        ShowWindow(parent, SW_SHOW);
    }
    void TearDown() override { DestroyWindow(parent); }
    HTREEITEM Insert(const char* text, HTREEITEM under) {
        TVINSERTSTRUCT insert;
        insert.hParent = under;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = const_cast<char*>(text);
        return reinterpret_cast<HTREEITEM>(
            SendMessage(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    }
    HWND parent = nullptr;
    HWND tree = nullptr;
    HTREEITEM first = nullptr;
};

TEST_F(AccessibilityBridgeTest, TheTreesNodesAreItsChildrenWithTheirStates) {
    const auto window = screenreader::Read(Title, {});
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(window->children, 2) << "the tree and the label";
    const auto view = screenreader::Read(Title, TreePath);
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(view->role, "tree");
    EXPECT_FALSE(view->active) << "a child window is not the active window";
    EXPECT_EQ(view->children, 2);
    EXPECT_FALSE(screenreader::Read(Title, {0, -1}).has_value());
    EXPECT_TRUE(screenreader::SameObjectTwice(Title, FirstNode)) << "one object for each node";
    const auto node = screenreader::Read(Title, FirstNode);
    ASSERT_TRUE(node.has_value());
    EXPECT_EQ(node->name, "a");
    EXPECT_EQ(screenreader::Read(Title, SecondNode)->name, "b");
    EXPECT_TRUE(node->expandable);
    EXPECT_TRUE(node->collapsed);
    EXPECT_FALSE(node->expanded);
    SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(first));
    EXPECT_FALSE(screenreader::Read(Title, FirstNode)->collapsed);
    EXPECT_TRUE(screenreader::Read(Title, FirstNode)->expanded);
    EXPECT_FALSE(screenreader::Read(Title, {0, 2})->expandable) << "b, below a1 now";
}

// The tree takes the keyboard, its nodes do not; neither offers a text or a value.
TEST_F(AccessibilityBridgeTest, ObjectsOfferTheirOwnInterfacesAndActions) {
    const auto view = screenreader::Read(Title, TreePath);
    const auto node = screenreader::Read(Title, FirstNode);
    ASSERT_TRUE(view && node);
    const auto has = [](const std::vector<std::string>& actions, const std::string& name) {
        return std::find(actions.begin(), actions.end(), name) != actions.end();
    };
    EXPECT_TRUE(has(view->actions, "focus"));
    EXPECT_FALSE(node->actions.empty());
    EXPECT_FALSE(has(node->actions, "focus"));
    EXPECT_FALSE(view->offersText);
    EXPECT_FALSE(view->offersValue);
    EXPECT_FALSE(screenreader::CastsToText(Title, TreePath));
    EXPECT_FALSE(screenreader::CastsToText(Title, FirstNode));
}

// The object under a point: the node there, and the tree rather than the hidden label over it.
TEST_F(AccessibilityBridgeTest, TheObjectUnderAPointIsAShownOne) {
    const auto node = screenreader::Read(Title, FirstNode);
    ASSERT_TRUE(node.has_value());
    EXPECT_EQ(screenreader::ChildAt(Title, TreePath, node->centreX, node->centreY), 0);
    EXPECT_EQ(screenreader::ChildAt(Title, {}, node->centreX, node->centreY), 0);
}

} // namespace
