/*
 * Implements the tree-view window class as one window procedure over a state record kept per
 * window, which owns a linked tree of nodes. TreeViewProc finds the state by window handle and
 * passes requests, mouse and keyboard input to operations that change nodes, expansion, selection
 * or scrolling, then repair the top row and invalidate. Row positions are not stored: painting,
 * hit testing and accessibility walk the shown nodes and count from the top row. Node handles
 * passed in by callers are raw pointers and are looked up in the set of live nodes before use. The
 * state lasts from WM_CREATE to WM_DESTROY.
 */
#include "platform/controls/treeviewcontrol.h"

#include "platform/controls/controlwnd.h"
#include "platform/window/accessibility.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace plat {

// One node: its links, state and the values that are not left to the owner.
struct _TREEITEM {
    // Siblings form a doubly linked list whose ends are the parent's first and last. A top-level
    // node has the tree's hidden root as its parent, so upward walks end at that root and not at
    // null.
    _TREEITEM* parent = nullptr;
    _TREEITEM* first = nullptr;
    _TREEITEM* last = nullptr;
    _TREEITEM* next = nullptr;
    _TREEITEM* prev = nullptr;
    UINT state = 0;
    std::string text;
    // When set, text stays empty and Text asks the owner each time the label is needed.
    bool textCallback = false;
    // Either image index may be I_IMAGECALLBACK, in which case Image asks the owner for it.
    int image = 0;
    int selectedImage = 0;
    // The owner's word on whether there are children, used only while no child is linked: a
    // positive value means yes, I_CHILDRENCALLBACK means ask.
    int children = 0;
    LPARAM param = 0;
};

namespace {

constexpr int TextBufferSize = 260;
// Pixels per level of depth, and also the width of the cell that holds the expand button.
constexpr int Indent = 19;
constexpr int CheckBoxWidth = 16;
constexpr int ButtonSize = 9;
constexpr int WheelDelta = 120;
constexpr int WheelLines = 3;

// State of one tree window. Its address must stay fixed, because top-level nodes point to the root
// member inside it.
struct TreeState {
    HWND hwnd = nullptr;
    _TREEITEM root; // the hidden parent of the root nodes
    // Nodes made by Insert and not yet freed. The hidden root is not among them, so Valid rejects
    // it and the size is the node count.
    std::unordered_set<_TREEITEM*> live;
    HTREEITEM caret = nullptr;
    HTREEITEM drop = nullptr;
    // The node in the first row of the window, null when the tree is empty. FixTop repairs it
    // after changes that could hide it or leave blank rows below the last node.
    HTREEITEM top = nullptr;
    HTREEITEM press = nullptr; // node pressed with the left button, until a drag or release
    POINT pressPoint;
    // The font for measuring and drawing, either the caller's or ownFont. Only ownFont is deleted
    // with the window.
    HFONT font = nullptr;
    HFONT ownFont = nullptr;
    int textHeight = 13;
    COLORREF background = 0;
    // Borrowed from the caller of TVM_SETIMAGELIST and not freed here.
    const CImageList* images = nullptr;
    // The node whose label is being edited, null when none is. Typing changes editText, not the
    // node's own text.
    HTREEITEM editNode = nullptr;
    std::string editText;
};

std::unordered_map<HWND, std::unique_ptr<TreeState>>& TreeStates() {
    static std::unordered_map<HWND, std::unique_ptr<TreeState>> states;
    return states;
}

TreeState* FindTree(HWND hwnd) {
    const auto found = TreeStates().find(hwnd);
    return found == TreeStates().end() ? nullptr : found->second.get();
}

DWORD Style(const TreeState& st) {
    return GetWindowStyle(st.hwnd);
}

// Compares the pointer value without reading through it, so a handle to a freed node or a marker
// such as TVI_ROOT can be tested.
bool Valid(const TreeState& st, HTREEITEM node) {
    return node != nullptr && st.live.count(node) != 0;
}

LRESULT Notify(const TreeState& st, UINT code, NMHDR* block) {
    return SendControlNotify(st.hwnd, static_cast<int>(code), block);
}

RECT Client(const TreeState& st) {
    RECT client;
    GetClientRect(st.hwnd, &client);
    return client;
}

// Zero without a list or when its size can't be had, which makes the icon column vanish from the
// layout.
int ImageWidth(const TreeState& st) {
    int cx = 0;
    int cy = 0;
    return st.images != nullptr && st.images->GetImageSize(&cx, &cy) ? cx : 0;
}

// All rows share this height, which lets a y coordinate be divided straight into a row number.
// With a text height of 13, images 16 high give max(16, 16) = 16 and images 32 high give 32.
int ItemHeight(const TreeState& st) {
    int cx = 0;
    int cy = 0;
    const int image = st.images != nullptr && st.images->GetImageSize(&cx, &cy) ? cy : 0;
    return std::max(st.textHeight + 3, image);
}

// Counts whole rows only: a client height of 100 with rows of 16 gives 6. It may be 0 in a tiny
// window, so code that needs a page size raises it to 1.
int Lines(const TreeState& st) {
    return static_cast<int>(Client(st).bottom) / ItemHeight(st);
}

// ---- Structure ----

HTREEITEM Visible(const TreeState& st, HTREEITEM node) {
    // Turns the hidden root into null, so that its address is not handed out as a node.
    return node == &st.root ? nullptr : node;
}

bool Expanded(const _TREEITEM* node) {
    return (node->state & TVIS_EXPANDED) != 0;
}

// Steps down the rows in display order: into the first child of an expanded node, otherwise to the
// next sibling of the node or of its nearest ancestor that has one. With A expanded over A1 and
// followed by B, the walk is A, A1, B, null.
HTREEITEM NextVisible(const TreeState& st, HTREEITEM node) {
    if (Expanded(node) && node->first)
        return node->first;
    while (node != nullptr && node != &st.root) {
        if (node->next)
            return node->next;
        node = node->parent;
    }
    return nullptr;
}

// The reverse step of NextVisible: the deepest open last descendant of the previous sibling, or
// the parent for a first child. From B it goes into the expanded A and returns A1; the first
// top-level node gives null.
HTREEITEM PrevVisible(const TreeState& st, HTREEITEM node) {
    if (node->prev == nullptr)
        return Visible(st, node->parent);
    HTREEITEM last = node->prev;
    while (Expanded(last) && last->last)
        last = last->last;
    return last;
}

// Whether every ancestor of the node is expanded.
bool IsShown(const TreeState& st, HTREEITEM node) {
    // The walk ends only at the hidden root, so the node must be linked into this tree and must
    // not be the root itself.
    for (HTREEITEM up = node->parent; up != &st.root; up = up->parent)
        if (!Expanded(up))
            return false;
    return true;
}

// A node counts as within itself, which Expand has to rule out separately when it looks for a
// selection below the node.
bool IsWithin(const TreeState& st, HTREEITEM node, HTREEITEM ancestor) {
    for (HTREEITEM up = node; up != nullptr && up != &st.root; up = up->parent)
        if (up == ancestor)
            return true;
    return false;
}

// Top-level nodes have level 0.
int Level(const TreeState& st, HTREEITEM node) {
    int level = 0;
    for (HTREEITEM up = node->parent; up != &st.root; up = up->parent)
        ++level;
    return level;
}

// The number of visible nodes before the node.
int VisibleIndex(const TreeState& st, HTREEITEM node) {
    // Walks from the first row, so the cost grows with the number of shown nodes. A null node is
    // never met, so the walk runs to the end and gives the total; callers use this as the row
    // count.
    int index = 0;
    for (HTREEITEM walk = st.root.first; walk != nullptr && walk != node;
         walk = NextVisible(st, walk))
        ++index;
    return index;
}

HTREEITEM LastVisible(const TreeState& st) {
    HTREEITEM last = st.root.last;
    while (last != nullptr && Expanded(last) && last->last)
        last = last->last;
    return last;
}

// Keeps the top row on a shown node and the page as full as the tree allows.
void FixTop(TreeState& st) {
    if (st.top == nullptr || !Valid(st, st.top))
        st.top = st.root.first;
    // The top row may lie under a node that was just collapsed; climbing ends at the latest at a
    // top-level node, which is always shown.
    while (st.top != nullptr && !IsShown(st, st.top))
        st.top = st.top->parent;
    if (st.top == nullptr)
        return;
    const int lines = std::max(1, Lines(st));
    const int total = VisibleIndex(st, nullptr);
    // Rows that would stay blank below the last node. With 10 shown nodes, 6 lines and the top at
    // index 7, three rows remain, so the excess is 3 and the top moves back to index 4. A tree
    // shorter than the page stops at its first node.
    int excess = lines - (total - VisibleIndex(st, st.top));
    while (excess-- > 0) {
        HTREEITEM previous = PrevVisible(st, st.top);
        if (previous == nullptr)
            break;
        st.top = previous;
    }
}

// Moves the top row one shown node at a time, down for positive rows and up for negative ones, and
// stops at either end. It redraws and returns true only if the top changed, so callers may ask for
// more rows than exist.
bool ScrollBy(TreeState& st, int rows) {
    HTREEITEM before = st.top;
    const int lines = std::max(1, Lines(st));
    for (; rows > 0 && st.top; --rows) {
        HTREEITEM next = NextVisible(st, st.top);
        // Refuses a step that would leave the page partly empty: with 10 nodes and 6 lines the top
        // gets as far as index 4, because index 5 would leave only 5 rows.
        if (next == nullptr || VisibleIndex(st, nullptr) - VisibleIndex(st, next) < lines)
            break;
        st.top = next;
    }
    for (; rows < 0 && st.top; ++rows) {
        HTREEITEM previous = PrevVisible(st, st.top);
        if (previous == nullptr)
            break;
        st.top = previous;
    }
    if (before != st.top)
        InvalidateRect(st.hwnd, nullptr, 1);
    return before != st.top;
}

// The node's row relative to the top row (negative above it).
int RowOf(const TreeState& st, HTREEITEM node) {
    return st.top == nullptr ? 0 : VisibleIndex(st, node) - VisibleIndex(st, st.top);
}

// ---- Display data ----

std::string Text(const TreeState& st, HTREEITEM node) {
    // Text is asked for afresh on each call and is not cached, so an owner that answers callbacks
    // can change a label by just redrawing it.
    if (!node->textCallback)
        return node->text;
    char buffer[TextBufferSize] = {};
    NMTVDISPINFO info;
    info.item.mask = TVIF_TEXT;
    info.item.hItem = node;
    info.item.state = node->state;
    info.item.lParam = node->param;
    info.item.pszText = buffer;
    info.item.cchTextMax = TextBufferSize;
    Notify(st, TVN_GETDISPINFOA, &info.hdr);
    // The owner may fill the buffer or point pszText at its own string, so the result is read
    // through pszText and copied before the buffer goes out of scope.
    return info.item.pszText ? std::string(info.item.pszText) : std::string();
}

// Asks the owner for the values named in the mask. The answer isn't stored in the node, so the
// next need asks again.
TVITEM Ask(const TreeState& st, HTREEITEM node, UINT mask) {
    NMTVDISPINFO info;
    info.item.mask = mask;
    info.item.hItem = node;
    info.item.state = node->state;
    info.item.lParam = node->param;
    Notify(st, TVN_GETDISPINFOA, &info.hdr);
    return info.item;
}

int Image(const TreeState& st, HTREEITEM node, bool selected) {
    const int value = selected ? node->selectedImage : node->image;
    if (value != I_IMAGECALLBACK)
        return value;
    const TVITEM answer = Ask(st, node, selected ? TVIF_SELECTEDIMAGE : TVIF_IMAGE);
    return selected ? answer.iSelectedImage : answer.iImage;
}

// Linked children settle the question; otherwise the declared count or the owner does. This lets a
// node show a button, and be expanded, before its children have been inserted.
bool HasChildren(const TreeState& st, HTREEITEM node) {
    if (node->first != nullptr)
        return true;
    if (node->children == I_CHILDRENCALLBACK)
        return Ask(st, node, TVIF_CHILDREN).cChildren != 0;
    return node->children > 0;
}

// Builds the node description carried by notifications. A null node, as when nothing was selected
// before, leaves the handle, state and parameter unfilled.
TVITEM Describe(HTREEITEM node) {
    TVITEM item;
    item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
    if (node != nullptr) {
        item.hItem = node;
        item.state = node->state;
        item.lParam = node->param;
    }
    return item;
}

// ---- Geometry ----

int TextWidth(const TreeState& st, const std::string& text) {
    // Measures in a memory device context, so it works outside painting. The old font is selected
    // back before the context is deleted.
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, st.font);
    SIZE size;
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    DeleteDC(dc);
    return size.cx;
}

// The parts of one row in client coordinates. They share the row's top and bottom and follow one
// another from left to right.
struct NodeParts {
    RECT row;
    RECT button;
    RECT check;
    RECT icon;
    RECT label;
};

// At level 1 with TVS_LINESATROOT, left is (1 + 1) * 19 = 38: the button cell spans 19 to 38, a
// check box 38 to 54, an icon 16 wide 54 to 70, and the label starts at 73. Without that style a
// top-level node's button cell is -19 to 0, outside the window.
NodeParts PartsOf(const TreeState& st, HTREEITEM node) {
    const int height = ItemHeight(st);
    const int top = RowOf(st, node) * height;
    const bool rootSpace = (Style(st) & TVS_LINESATROOT) != 0;
    const int left = (Level(st, node) + (rootSpace ? 1 : 0)) * Indent;
    NodeParts parts;
    parts.row = RECT{0, top, Client(st).right, top + height};
    parts.button = RECT{left - Indent, top, left, top + height};
    const int checkWidth = (Style(st) & TVS_CHECKBOXES) ? CheckBoxWidth : 0;
    parts.check = RECT{left, top, left + checkWidth, top + height};
    const int imageWidth = ImageWidth(st);
    parts.icon = RECT{left + checkWidth, top, left + checkWidth + imageWidth, top + height};
    const int labelLeft = parts.icon.right + (imageWidth > 0 ? 3 : 0);
    // The 4 extra pixels leave 2 on each side of the text, matching the inset DrawNode applies.
    parts.label = RECT{labelLeft, top, labelLeft + TextWidth(st, Text(st, node)) + 4, top + height};
    return parts;
}

// Right and bottom edges are excluded, so neighbouring parts never both claim a pixel, and a part
// of zero width, such as a missing check box, is never hit.
bool Inside(const RECT& rect, POINT pt) {
    return pt.x >= rect.left && pt.x < rect.right && pt.y >= rect.top && pt.y < rect.bottom;
}

HTREEITEM NodeAtRow(const TreeState& st, int row) {
    HTREEITEM node = st.top;
    for (int i = 0; i < row && node != nullptr; ++i)
        node = NextVisible(st, node);
    return node;
}

HTREEITEM HitTest(const TreeState& st, POINT pt, UINT& flags) {
    flags = TVHT_NOWHERE;
    // Negative y is turned away before the division below, which rounds towards zero and would
    // place -5 in row 0.
    if (pt.y < 0 || st.top == nullptr)
        return nullptr;
    HTREEITEM node = NodeAtRow(st, pt.y / ItemHeight(st));
    if (node == nullptr)
        return nullptr;
    const NodeParts parts = PartsOf(st, node);
    // The button cell counts as a button only when one would be shown there; otherwise a click on
    // it is a click on the indent.
    if (Inside(parts.button, pt))
        flags = (Style(st) & TVS_HASBUTTONS) && HasChildren(st, node) ? TVHT_ONITEMBUTTON
                                                                      : TVHT_ONITEMINDENT;
    else if (pt.x < parts.button.left)
        flags = TVHT_ONITEMINDENT;
    else if (Inside(parts.check, pt))
        flags = TVHT_ONITEMSTATEICON;
    else if (Inside(parts.icon, pt))
        flags = TVHT_ONITEMICON;
    else if (Inside(parts.label, pt))
        flags = TVHT_ONITEMLABEL;
    else
        flags = TVHT_ONITEMRIGHT;
    return node;
}

void InvalidateNode(const TreeState& st, HTREEITEM node) {
    if (node == nullptr || !IsShown(st, node))
        return;
    const int row = RowOf(st, node);
    // A row equal to Lines is let through, since it may be partly visible at the bottom edge.
    if (row < 0 || row > Lines(st))
        return;
    const int height = ItemHeight(st);
    const RECT rect{0, row * height, Client(st).right, (row + 1) * height};
    InvalidateRect(st.hwnd, &rect, 1);
}

// ---- What a screen reader sees ----

// The nodes the tree gives as its items: every shown node (those whose parents are all
// expanded) of a small tree, the rows on the screen of a large one.
std::vector<HTREEITEM> AccessibleNodes(const TreeState& st) {
    std::vector<HTREEITEM> shown;
    // Collects at most one node more than the limit, which is enough to know the tree is too large
    // without walking the rest.
    for (HTREEITEM node = st.root.first;
         node != nullptr && shown.size() <= static_cast<std::size_t>(AccessibleRowLimit);
         node = NextVisible(st, node))
        shown.push_back(node);
    if (shown.size() <= static_cast<std::size_t>(AccessibleRowLimit))
        return shown;
    shown.clear();
    HTREEITEM node = st.top;
    // For a large tree a node's place in this list depends on the scroll position, so an index is
    // good only until the tree scrolls or changes.
    for (int row = 0; node != nullptr && row <= Lines(st); ++row, node = NextVisible(st, node))
        shown.push_back(node);
    return shown;
}

// Tells the accessibility tree of a change to the node's item, when the tree gives it.
void TellNode(const TreeState& st, DWORD event, HTREEITEM node) {
    if (node == nullptr)
        return;
    const std::vector<HTREEITEM> shown = AccessibleNodes(st);
    const auto at = std::find(shown.begin(), shown.end(), node);
    // Child ids count from 1 because 0 is CHILDID_SELF, the tree itself; the node at index 0 is
    // announced as child 1.
    if (at != shown.end())
        NotifyWinEvent(event, st.hwnd, OBJID_CLIENT, static_cast<LONG>(at - shown.begin()) + 1);
}

// A tree of its shown nodes, each with its depth, whether it has nodes below it and whether
// they show; the caret's node is chosen.
void DescribeTree(const TreeState& st, AccessibleQuery& query);

// ---- Changes ----

bool EnsureVisible(TreeState& st, HTREEITEM node);

// Moves the selection to a node, or clears it for null. Choosing the current node again succeeds
// without notifications, and a non-zero answer to TVN_SELCHANGING refuses the change before
// anything is altered.
BOOL SelectCaret(TreeState& st, HTREEITEM node, UINT action) {
    if (node == st.caret)
        return 1;
    NMTREEVIEW change;
    change.action = action;
    change.itemOld = Describe(st.caret);
    change.itemNew = Describe(node);
    if (Notify(st, TVN_SELCHANGINGA, &change.hdr) != 0)
        return 0;
    if (st.caret != nullptr) {
        st.caret->state &= ~TVIS_SELECTED;
        InvalidateNode(st, st.caret);
    }
    st.caret = node;
    if (node != nullptr) {
        node->state |= TVIS_SELECTED;
        // Opens collapsed ancestors and scrolls, so it may itself send expand notifications. It
        // comes before the row is invalidated because it can change which row the node is in.
        EnsureVisible(st, node);
        InvalidateNode(st, node);
        TellNode(st, EVENT_OBJECT_SELECTION, node);
        if (GetFocus() == st.hwnd)
            TellNode(st, EVENT_OBJECT_FOCUS, node);
    }
    // Both nodes are described again so that TVN_SELCHANGED carries their states after the change,
    // with TVIS_SELECTED gone from the old one and set on the new one.
    change.itemOld = Describe(change.itemOld.hItem);
    change.itemNew = Describe(node);
    Notify(st, TVN_SELCHANGEDA, &change.hdr);
    return 1;
}

// Returns 1 when the node ends in the wanted state, also if it was there already, and 0 when the
// handle is unknown, there is nothing to expand or the owner refuses.
BOOL Expand(TreeState& st, HTREEITEM node, WPARAM action) {
    if (!Valid(st, node))
        return 0;
    // TVE_TOGGLE is the collapse and expand bits together (1 | 2 = 3), so it serves both as the
    // mask that drops other flags and as a request of its own.
    action &= TVE_TOGGLE;
    if (action == TVE_TOGGLE)
        action = Expanded(node) ? TVE_COLLAPSE : TVE_EXPAND;
    if ((action == TVE_EXPAND) == Expanded(node))
        return 1;
    if (action == TVE_EXPAND && !HasChildren(st, node))
        return 0;
    NMTREEVIEW change;
    change.action = static_cast<UINT>(action);
    change.itemNew = Describe(node);
    // The owner may refuse here, or use the moment to insert the children. Its handler could also
    // delete the node, so the handle is checked again before it is written to.
    if (Notify(st, TVN_ITEMEXPANDINGA, &change.hdr) != 0 || !Valid(st, node))
        return 0;
    if (action == TVE_EXPAND) {
        node->state |= TVIS_EXPANDED;
    } else {
        node->state &= ~TVIS_EXPANDED;
        // A selection inside the collapsed branch moves up to the node itself, so that it does not
        // stay on a row that no longer shows.
        if (st.caret != nullptr && st.caret != node && IsWithin(st, st.caret, node))
            SelectCaret(st, node, TVC_UNKNOWN);
    }
    FixTop(st);
    InvalidateRect(st.hwnd, nullptr, 1);
    NotifyWinEvent(EVENT_OBJECT_REORDER, st.hwnd, OBJID_CLIENT, CHILDID_SELF);
    TellNode(st, EVENT_OBJECT_STATECHANGE, node);
    change.itemNew = Describe(node);
    Notify(st, TVN_ITEMEXPANDEDA, &change.hdr);
    return 1;
}

// Items are listed in the order of AccessibleNodes, the same order TellNode numbers and TreeAction
// indexes, so the three must keep using that one list.
void DescribeTree(const TreeState& st, AccessibleQuery& query) {
    query.role = AccessibleRole::Tree;
    query.name = AccessibleLabelOf(st.hwnd);
    query.selectableItems = true;
    const int lines = Lines(st);
    for (const HTREEITEM node : AccessibleNodes(st)) {
        AccessibleItem item;
        item.role = AccessibleRole::TreeItem;
        item.name = Text(st, node);
        item.level = Level(st, node);
        item.expandable = HasChildren(st, node);
        item.expanded = Expanded(node);
        item.selected = item.focused = node == st.caret;
        const int row = RowOf(st, node);
        // Only nodes in the window's rows get a rectangle; in a small tree the list also holds
        // nodes scrolled out of view.
        if (row >= 0 && row <= lines)
            item.rect = PartsOf(st, node).row;
        query.items.push_back(std::move(item));
    }
    query.actions = {AccessibleSelect, AccessibleExpand, AccessibleCollapse};
}

// A screen reader chooses a node, or shows or hides the nodes below it.
LRESULT TreeAction(TreeState& st, WPARAM action, LPARAM item) {
    const std::vector<HTREEITEM> shown = AccessibleNodes(st);
    // The item is a zero-based index into the list just rebuilt, unlike the child ids of TellNode,
    // which start at 1. A disabled tree ignores the action.
    if (item < 0 || static_cast<std::size_t>(item) >= shown.size() || !IsWindowEnabled(st.hwnd))
        return 0;
    const HTREEITEM node = shown[static_cast<std::size_t>(item)];
    switch (action) {
    case AccessibleSelect:
        return SelectCaret(st, node, TVC_BYMOUSE);
    case AccessibleExpand:
        return Expand(st, node, TVE_EXPAND);
    case AccessibleCollapse:
        return Expand(st, node, TVE_COLLAPSE);
    default:
        return 0;
    }
}

// Expands the ancestors, then scrolls no further than needed. The result is false only for an
// unknown handle.
bool EnsureVisible(TreeState& st, HTREEITEM node) {
    if (!Valid(st, node))
        return false;
    for (HTREEITEM up = node->parent; up != &st.root; up = up->parent)
        if (!Expanded(up))
            Expand(st, up, TVE_EXPAND);
    FixTop(st);
    // A node above the page becomes the top row; one below it becomes the last full row. With 6
    // lines, row 9 scrolls by 9 - 6 + 1 = 4 and ends in row 5.
    const int row = RowOf(st, node);
    const int lines = std::max(1, Lines(st));
    if (row < 0)
        ScrollBy(st, row);
    else if (row >= lines)
        ScrollBy(st, row - lines + 1);
    return true;
}

// Creates a node from the fields named in the request's mask and links it under the parent. A null
// or TVI_ROOT parent means the top level; any other handle that is not live makes it return null.
HTREEITEM Insert(TreeState& st, const TVINSERTSTRUCT* request) {
    if (request == nullptr)
        return nullptr;
    HTREEITEM parent = request->hParent;
    if (parent == nullptr || parent == TVI_ROOT)
        parent = &st.root;
    else if (!Valid(st, parent))
        return nullptr;
    auto node = new _TREEITEM;
    const TVITEM& item = request->item;
    node->parent = parent;
    // TVI_TEXTCALLBACK is a marker and not a string, so it has to be recognised before the pointer
    // is read as text.
    if ((item.mask & TVIF_TEXT) && item.pszText == TVI_TEXTCALLBACK)
        node->textCallback = true;
    else if ((item.mask & TVIF_TEXT) && item.pszText != nullptr)
        node->text = item.pszText;
    if (item.mask & TVIF_IMAGE)
        node->image = item.iImage;
    if (item.mask & TVIF_SELECTEDIMAGE)
        node->selectedImage = item.iSelectedImage;
    if (item.mask & TVIF_CHILDREN)
        node->children = item.cChildren;
    if (item.mask & TVIF_PARAM)
        node->param = item.lParam;
    // The selected bit is dropped because a selection also needs the caret and the notifications,
    // which SelectCaret takes care of.
    if (item.mask & TVIF_STATE)
        node->state = item.state & item.stateMask & ~TVIS_SELECTED;
    HTREEITEM after = request->hInsertAfter;
    // A null handle, an unknown one, or a sibling that belongs to another parent falls back to the
    // end of the list.
    if (after == TVI_FIRST) {
        after = nullptr;
    } else if (after == nullptr || after == TVI_LAST || !Valid(st, after) ||
               after->parent != parent) {
        after = parent->last;
    }
    // The node takes its own neighbours first; then the links on either side, or the parent's ends
    // where there is no neighbour, are pointed at it.
    node->prev = after;
    node->next = after ? after->next : parent->first;
    (node->prev ? node->prev->next : parent->first) = node;
    (node->next ? node->next->prev : parent->last) = node;
    st.live.insert(node);
    // The first node of an empty tree becomes the top row. Later insertions leave the top where it
    // is, even when they land above it.
    if (st.top == nullptr)
        st.top = st.root.first;
    if (IsShown(st, node))
        InvalidateRect(st.hwnd, nullptr, 1);
    return node;
}

// Frees a node after its whole subtree and clears the state's pointers to each freed node. It
// doesn't touch the top row or the sibling links, so Delete must settle those first.
void Free(TreeState& st, HTREEITEM node) {
    while (node->first != nullptr) {
        HTREEITEM child = node->first;
        // The list head moves on before the child is freed, because the child's next link is gone
        // afterwards.
        node->first = child->next;
        Free(st, child);
    }
    if (st.caret == node)
        st.caret = nullptr;
    if (st.drop == node)
        st.drop = nullptr;
    if (st.press == node)
        st.press = nullptr;
    if (st.editNode == node)
        st.editNode = nullptr;
    st.live.erase(node);
    delete node;
}

BOOL Delete(TreeState& st, HTREEITEM node) {
    // A null handle or TVI_ROOT empties the tree, one top-level branch at a time; WM_DESTROY
    // relies on this.
    if (node == nullptr || node == TVI_ROOT) {
        while (st.root.first != nullptr)
            Delete(st, st.root.first);
        return 1;
    }
    if (!Valid(st, node))
        return 0;
    // If the top row lies in the branch to be removed, a neighbour or the parent takes its place
    // while the links still exist, which keeps the view near the same spot.
    if (st.top != nullptr && IsWithin(st, st.top, node))
        st.top = node->prev ? node->prev : (node->next ? node->next : Visible(st, node->parent));
    (node->prev ? node->prev->next : node->parent->first) = node->next;
    (node->next ? node->next->prev : node->parent->last) = node->prev;
    Free(st, node);
    FixTop(st);
    InvalidateRect(st.hwnd, nullptr, 1);
    return 1;
}

// Writes just the fields named in the mask. Image, child and text queries may call the owner back
// when the node leaves those values to it.
BOOL GetItem(const TreeState& st, TVITEM* item) {
    if (item == nullptr || !Valid(st, item->hItem))
        return 0;
    HTREEITEM node = item->hItem;
    if (item->mask & TVIF_STATE)
        item->state = node->state & item->stateMask;
    if (item->mask & TVIF_PARAM)
        item->lParam = node->param;
    if (item->mask & TVIF_IMAGE)
        item->iImage = Image(st, node, false);
    if (item->mask & TVIF_SELECTEDIMAGE)
        item->iSelectedImage = Image(st, node, true);
    if (item->mask & TVIF_CHILDREN)
        item->cChildren = HasChildren(st, node) ? 1 : 0;
    if (item->mask & TVIF_TEXT)
        CopyItemText(Text(st, node), item->pszText, item->cchTextMax);
    return 1;
}

BOOL SetItem(TreeState& st, const TVITEM* item) {
    if (item == nullptr || !Valid(st, item->hItem))
        return 0;
    HTREEITEM node = item->hItem;
    if (item->mask & TVIF_TEXT) {
        node->textCallback = item->pszText == TVI_TEXTCALLBACK;
        // The callback marker must not be read as a string, so the stored text is emptied for it,
        // as it is for null.
        node->text = node->textCallback || item->pszText == nullptr ? "" : item->pszText;
    }
    if (item->mask & TVIF_IMAGE)
        node->image = item->iImage;
    if (item->mask & TVIF_SELECTEDIMAGE)
        node->selectedImage = item->iSelectedImage;
    if (item->mask & TVIF_CHILDREN)
        node->children = item->cChildren;
    if (item->mask & TVIF_PARAM)
        node->param = item->lParam;
    if (item->mask & TVIF_STATE) {
        // Bits outside stateMask keep their value: a state of 0x22 (selected and expanded) with
        // mask 0x20 and new state 0 becomes 0x02.
        node->state = (node->state & ~item->stateMask) | (item->state & item->stateMask);
        // Setting the expanded bit this way sends no expand notifications, unlike Expand, but it
        // can still hide the top row.
        if (item->stateMask & TVIS_EXPANDED)
            FixTop(st);
    }
    InvalidateRect(st.hwnd, nullptr, 1);
    return 1;
}

// The first group of codes asks about the tree as a whole and ignores the node; the second starts
// from a node and gives 0 if it isn't live. The result is a handle, with 0 for none.
LRESULT NextItem(TreeState& st, WPARAM code, HTREEITEM node) {
    const auto answer = [](HTREEITEM result) { return reinterpret_cast<LRESULT>(result); };
    switch (code) {
    case TVGN_ROOT:
        return answer(st.root.first);
    case TVGN_FIRSTVISIBLE:
        FixTop(st);
        return answer(st.top);
    case TVGN_DROPHILITE:
        return answer(st.drop);
    case TVGN_CARET:
        return answer(st.caret);
    default:
        break;
    }
    if (!Valid(st, node))
        return 0;
    switch (code) {
    case TVGN_NEXT:
        return answer(node->next);
    case TVGN_PREVIOUS:
        return answer(node->prev);
    case TVGN_PARENT:
        return answer(Visible(st, node->parent));
    case TVGN_CHILD:
        return answer(node->first);
    case TVGN_NEXTVISIBLE:
        // A node under a collapsed ancestor has no row, so it has no visible neighbours either.
        return IsShown(st, node) ? answer(NextVisible(st, node)) : 0;
    case TVGN_PREVIOUSVISIBLE:
        return IsShown(st, node) ? answer(PrevVisible(st, node)) : 0;
    default:
        return 0;
    }
}

LRESULT SelectItem(TreeState& st, WPARAM code, HTREEITEM node) {
    // Null is allowed: it clears the selection or the drop highlight, and only TVGN_FIRSTVISIBLE
    // refuses it.
    if (node != nullptr && !Valid(st, node))
        return 0;
    switch (code) {
    case TVGN_CARET:
        return SelectCaret(st, node, TVC_UNKNOWN);
    case TVGN_DROPHILITE:
        InvalidateNode(st, st.drop);
        st.drop = node;
        InvalidateNode(st, node);
        return 1;
    case TVGN_FIRSTVISIBLE:
        if (node == nullptr)
            return 0;
        // The ancestors must be open before the node can become the top row. FixTop may then move
        // the top up again when too few rows follow, so the node isn't sure to end in row 0.
        EnsureVisible(st, node);
        st.top = node;
        FixTop(st);
        InvalidateRect(st.hwnd, nullptr, 1);
        return 1;
    default:
        return 0;
    }
}

// ---- Label editing ----

void EndEdit(TreeState& st, bool keep) {
    // Ends label editing and reports the result with TVN_ENDLABELEDIT. The node's text is not
    // changed here; an owner that accepts the new label has to set it.
    if (st.editNode == nullptr)
        return;
    HTREEITEM node = st.editNode;
    // Cleared before the notification, so that a nested call, for example when the owner's handler
    // takes the focus away, returns at once.
    st.editNode = nullptr;
    std::string text = st.editText;
    NMTVDISPINFO info;
    info.item = Describe(node);
    info.item.mask |= TVIF_TEXT;
    // A null text tells the owner that the edit was cancelled.
    info.item.pszText = keep ? text.data() : nullptr;
    Notify(st, TVN_ENDLABELEDITA, &info.hdr);
    InvalidateNode(st, node);
}

LRESULT BeginEdit(TreeState& st, HTREEITEM node) {
    EndEdit(st, true);
    // Checked after EndEdit, whose notification runs the owner's code and could have deleted the
    // node.
    if (!Valid(st, node))
        return 0;
    EnsureVisible(st, node);
    st.editNode = node;
    st.editText = Text(st, node);
    // There is no separate edit window: keys and characters come to the tree itself, so it needs
    // the focus.
    SetFocus(st.hwnd);
    InvalidateNode(st, node);
    return 1;
}

// ---- Painting ----

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
    const HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, rect, brush);
    DeleteObject(brush);
}

// Draws the box with a minus, plus a vertical stroke when collapsed. In the cell 19 to 38, x is
// (57 - 9) / 2 = 24. LineTo leaves out its end point, so the sign covers x + 2 to x + 6, centred
// on x + 4.
void DrawButton(HDC dc, const RECT& cell, bool expanded) {
    const int x = (cell.left + cell.right - ButtonSize) / 2;
    const int y = (cell.top + cell.bottom - ButtonSize) / 2;
    const HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    // The box in the window's colours: black on white classically, the desktop's otherwise.
    const HBRUSH inside = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    const HGDIOBJ oldBrush = SelectObject(dc, inside);
    Rectangle(dc, x, y, x + ButtonSize, y + ButtonSize);
    const HPEN sign = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
    SelectObject(dc, sign);
    MoveToEx(dc, x + 2, y + ButtonSize / 2, nullptr);
    LineTo(dc, x + ButtonSize - 2, y + ButtonSize / 2);
    if (!expanded) {
        MoveToEx(dc, x + ButtonSize / 2, y + 2, nullptr);
        LineTo(dc, x + ButtonSize / 2, y + ButtonSize - 2);
    }
    // The original pen and brush go back first, since a GDI object should not be deleted while it
    // is selected.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(inside);
    DeleteObject(pen);
    DeleteObject(sign);
}

// Sends one custom-draw stage to the owner and returns its flags, which steer Paint. A null node
// stands for a stage of the whole control.
LRESULT CustomDraw(const TreeState& st, HDC dc, DWORD stage, HTREEITEM node, const RECT& rect) {
    NMTVCUSTOMDRAW draw;
    draw.nmcd.dwDrawStage = stage;
    draw.nmcd.hdc = dc;
    draw.nmcd.rc = rect;
    if (node != nullptr) {
        draw.nmcd.dwItemSpec = reinterpret_cast<std::uintptr_t>(node);
        draw.nmcd.uItemState = ((node->state & TVIS_SELECTED) ? CDIS_SELECTED : 0) |
                               (node == st.caret && GetFocus() == st.hwnd ? CDIS_FOCUS : 0);
        draw.nmcd.lItemlParam = node->param;
        draw.iLevel = Level(st, node);
    }
    draw.clrTextBk = st.background;
    return Notify(st, NM_CUSTOMDRAW, &draw.nmcd.hdr);
}

void DrawNode(TreeState& st, HDC dc, HTREEITEM node) {
    const NodeParts parts = PartsOf(st, node);
    // The check on the left edge skips top-level nodes without TVS_LINESATROOT, whose button cell
    // starts at -19.
    if ((Style(st) & TVS_HASBUTTONS) && parts.button.left >= 0 && HasChildren(st, node))
        DrawButton(dc, parts.button, Expanded(node));
    // The drop target is painted like a selected node, and always in the active colours, whether
    // or not the tree has the focus.
    const bool marked = (node->state & TVIS_SELECTED) != 0 || node == st.drop;
    const bool active =
        GetFocus() == st.hwnd || (Style(st) & TVS_SHOWSELALWAYS) != 0 || node == st.drop;
    if (st.images != nullptr)
        ImageList_Draw(st.images, Image(st, node, marked), dc, parts.icon.left, parts.icon.top,
                       ILD_TRANSPARENT);
    if (marked)
        FillSolid(dc, parts.label, GetSysColor(active ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    SetTextColor(dc, GetSysColor(marked && active ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text = parts.label;
    text.left += 2;
    // While a label is edited, the working text is shown with a bar at its end as the insertion
    // mark.
    const std::string label = node == st.editNode ? st.editText + "|" : Text(st, node);
    DrawTextA(dc, label.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (node == st.caret && GetFocus() == st.hwnd)
        DrawFocusRect(dc, parts.label);
}

void Paint(TreeState& st) {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(st.hwnd, &ps);
    if (dc != nullptr) {
        // Rows are computed from the top node, so it has to be valid before the first PartsOf.
        FixTop(st);
        const HGDIOBJ oldFont = SelectObject(dc, st.font);
        SetBkMode(dc, TRANSPARENT);
        const RECT client = Client(st);
        // The owner's answer decides whether rows are drawn at all, whether it hears of each row,
        // and whether it is told at the end.
        const LRESULT flags = CustomDraw(st, dc, CDDS_PREPAINT, nullptr, client);
        // One row more than fits whole, so that a partly visible last row is painted too.
        const int lines = Lines(st) + 1;
        HTREEITEM node = st.top;
        for (int row = 0; row < lines && node != nullptr && !(flags & CDRF_SKIPDEFAULT);
             ++row, node = NextVisible(st, node)) {
            const NodeParts parts = PartsOf(st, node);
            LRESULT itemFlags = CDRF_DODEFAULT;
            if (flags & CDRF_NOTIFYITEMDRAW)
                itemFlags = CustomDraw(st, dc, CDDS_ITEMPREPAINT, node, parts.row);
            if (!(itemFlags & CDRF_SKIPDEFAULT))
                DrawNode(st, dc, node);
            if (itemFlags & CDRF_NOTIFYPOSTPAINT)
                CustomDraw(st, dc, CDDS_ITEMPOSTPAINT, node, parts.row);
        }
        if (flags & CDRF_NOTIFYPOSTPAINT)
            CustomDraw(st, dc, CDDS_POSTPAINT, nullptr, client);
        SelectObject(dc, oldFont);
    }
    EndPaint(st.hwnd, &ps);
}

// ---- Input ----

POINT PointOf(LPARAM lParam) {
    return POINT{PointParamX(lParam), PointParamY(lParam)};
}

void Simple(const TreeState& st, UINT code) {
    NMHDR block;
    Notify(st, code, &block);
}

LRESULT OnLeftDown(TreeState& st, LPARAM lParam) {
    // The running edit is finished first, since its notification may change the tree and thus what
    // lies under the mouse.
    EndEdit(st, true);
    if (GetFocus() != st.hwnd)
        SetFocus(st.hwnd);
    UINT flags = 0;
    const POINT pt = PointOf(lParam);
    HTREEITEM node = HitTest(st, pt, flags);
    // A click on the button only toggles the node; it neither selects it nor arms a drag.
    if (flags & TVHT_ONITEMBUTTON) {
        Expand(st, node, TVE_TOGGLE);
    } else if (node != nullptr && (flags & (TVHT_ONITEM | TVHT_ONITEMRIGHT))) {
        SelectCaret(st, node, TVC_BYMOUSE);
        st.press = node;
        st.pressPoint = pt;
    }
    Simple(st, NM_CLICK);
    return 0;
}

LRESULT OnMouseMove(TreeState& st, WPARAM keys, LPARAM lParam) {
    if (st.press == nullptr || !(keys & MK_LBUTTON))
        return 0;
    const POINT pt = PointOf(lParam);
    // Movement of up to DragDistance on both axes still counts as a click, so a shaky hand doesn't
    // start a drag.
    if (std::abs(pt.x - st.pressPoint.x) <= DragDistance &&
        std::abs(pt.y - st.pressPoint.y) <= DragDistance)
        return 0;
    NMTREEVIEW drag;
    drag.action = TVC_BYMOUSE;
    drag.itemNew = Describe(st.press);
    drag.ptDrag = st.pressPoint;
    // Disarmed before the notification, so one press starts at most one drag. The point reported
    // is where the button went down.
    st.press = nullptr;
    Notify(st, TVN_BEGINDRAGA, &drag.hdr);
    return 0;
}

// Takes every key while a label is edited, even those it ignores, so that arrows and paging don't
// move the selection meanwhile.
bool EditKey(TreeState& st, WPARAM key) {
    if (st.editNode == nullptr)
        return false;
    if (key == VK_RETURN)
        EndEdit(st, true);
    else if (key == VK_ESCAPE)
        EndEdit(st, false);
    else if (key == VK_BACK && !st.editText.empty()) {
        st.editText.pop_back();
        InvalidateNode(st, st.editNode);
    }
    return true;
}

LRESULT OnKeyDown(TreeState& st, WPARAM key) {
    if (EditKey(st, key))
        return 0;
    if (key == 0x71 /* F2 */ && (Style(st) & TVS_EDITLABELS)) {
        BeginEdit(st, st.caret);
        return 0;
    }
    // Without a selection, keys work from the top row.
    HTREEITEM caret = st.caret ? st.caret : st.top;
    if (caret == nullptr)
        return 0;
    HTREEITEM target = caret;
    // A page keeps one row of overlap: with 10 lines it moves by 9, and by at least 1 in a small
    // window.
    const int lines = std::max(1, Lines(st) - 1);
    switch (key) {
    case VK_UP:
        target = PrevVisible(st, caret);
        break;
    case VK_DOWN:
        target = NextVisible(st, caret);
        break;
    case VK_HOME:
        target = st.root.first;
        break;
    case VK_END:
        target = LastVisible(st);
        break;
    case VK_PRIOR:
        for (int i = 0; i < lines && PrevVisible(st, target); ++i)
            target = PrevVisible(st, target);
        break;
    case VK_NEXT:
        for (int i = 0; i < lines && NextVisible(st, target); ++i)
            target = NextVisible(st, target);
        break;
    case VK_LEFT:
        // Left first closes an open node; on a closed or childless one it goes to the parent. At
        // the top level the parent comes back as null and nothing is selected.
        if (Expanded(caret) && caret->first)
            Expand(st, caret, TVE_COLLAPSE);
        else
            target = Visible(st, caret->parent);
        break;
    case VK_RIGHT:
        // Right opens a closed node and stays there; pressed again, it goes to the first child.
        if (!Expanded(caret))
            Expand(st, caret, TVE_EXPAND);
        else
            target = caret->first;
        break;
    default:
        return 0;
    }
    // Null means there was nowhere to go. With no selection yet, even a key that leaves the target
    // on the top row selects that row.
    if (target != nullptr && target != st.caret)
        SelectCaret(st, target, TVC_BYKEYBOARD);
    return 0;
}

LRESULT OnScroll(TreeState& st, WPARAM wParam) {
    const int code = static_cast<int>(wParam & 0xFFFF);
    const int page = std::max(1, Lines(st));
    switch (code) {
    case SB_LINEUP:
        ScrollBy(st, -1);
        break;
    case SB_LINEDOWN:
        ScrollBy(st, 1);
        break;
    case SB_PAGEUP:
        ScrollBy(st, -page);
        break;
    case SB_PAGEDOWN:
        ScrollBy(st, page);
        break;
    case SB_TOP:
        ScrollBy(st, -VisibleIndex(st, st.top));
        break;
    case SB_BOTTOM:
        // Asks for more rows than can be needed and lets ScrollBy stop at the last full page.
        ScrollBy(st, VisibleIndex(st, nullptr));
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The thumb position is a row index from the start of the tree and ScrollBy wants a
        // difference: position 12 with the top at 5 scrolls by 7.
        ScrollBy(st, static_cast<int>((wParam >> 16) & 0xFFFF) - VisibleIndex(st, st.top));
        break;
    default:
        break;
    }
    return 0;
}

// A null font returns to the control's own. The text height has to follow the font, because the
// row height is derived from it.
void SetFont(TreeState& st, HFONT font) {
    st.font = font != nullptr ? font : st.ownFont;
    st.textHeight = FontTextHeight(st.font, st.textHeight);
}

LRESULT OnTreeMessage(TreeState& st, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only meaningful for messages that carry a node handle in lParam; the others read lParam as a
    // pointer or colour of their own.
    const auto node = reinterpret_cast<HTREEITEM>(lParam);
    switch (message) {
    case TVM_INSERTITEMA: {
        const HTREEITEM made = Insert(st, reinterpret_cast<TVINSERTSTRUCT*>(lParam));
        NotifyWinEvent(EVENT_OBJECT_REORDER, st.hwnd, OBJID_CLIENT, CHILDID_SELF);
        return reinterpret_cast<LRESULT>(made);
    }
    case TVM_DELETEITEM: {
        const BOOL deleted = Delete(st, node);
        NotifyWinEvent(EVENT_OBJECT_REORDER, st.hwnd, OBJID_CLIENT, CHILDID_SELF);
        return deleted;
    }
    case TVM_EXPAND:
        return Expand(st, node, wParam);
    case TVM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (rect == nullptr)
            return 0;
        // The caller passes the node handle in the first bytes of the rectangle, so it must be
        // read before the result overwrites it.
        HTREEITEM target = *reinterpret_cast<HTREEITEM*>(rect);
        if (!Valid(st, target) || !IsShown(st, target))
            return 0;
        FixTop(st);
        const NodeParts parts = PartsOf(st, target);
        *rect = wParam != 0 ? parts.label : parts.row;
        return 1;
    }
    case TVM_GETCOUNT:
        return static_cast<LRESULT>(st.live.size());
    case TVM_GETINDENT:
        return Indent;
    case TVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(st.images);
    case TVM_SETIMAGELIST: {
        const CImageList* before = st.images;
        st.images = reinterpret_cast<const CImageList*>(lParam);
        InvalidateRect(st.hwnd, nullptr, 1);
        return reinterpret_cast<LRESULT>(before);
    }
    case TVM_GETNEXTITEM:
        return NextItem(st, wParam, node);
    case TVM_SELECTITEM:
        return SelectItem(st, wParam, node);
    case TVM_GETITEMA:
        return GetItem(st, reinterpret_cast<TVITEM*>(lParam));
    case TVM_SETITEMA:
        return SetItem(st, reinterpret_cast<const TVITEM*>(lParam));
    case TVM_EDITLABELA:
        return BeginEdit(st, node);
    case TVM_GETVISIBLECOUNT:
        return Lines(st);
    case TVM_HITTEST: {
        auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
        if (info == nullptr)
            return 0;
        // Hit testing counts rows from the top node, so the top is repaired first.
        FixTop(st);
        info->hItem = HitTest(st, info->pt, info->flags);
        return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_ENSUREVISIBLE:
        return EnsureVisible(st, node);
    case TVM_GETITEMHEIGHT:
        return ItemHeight(st);
    case TVM_SETBKCOLOR: {
        const COLORREF before = st.background;
        st.background = static_cast<COLORREF>(lParam) == CLR_NONE ? GetSysColor(COLOR_WINDOW)
                                                                  : static_cast<COLORREF>(lParam);
        InvalidateRect(st.hwnd, nullptr, 1);
        return before;
    }
    case TVM_GETBKCOLOR:
        return st.background;
    case TVM_GETITEMSTATE: {
        const auto target = reinterpret_cast<HTREEITEM>(wParam);
        return Valid(st, target) ? target->state & static_cast<UINT>(lParam) : 0;
    }
    default:
        return 0;
    }
}

LRESULT OnCreate(HWND hwnd) {
    auto st = std::make_unique<TreeState>();
    st->hwnd = hwnd;
    st->root.state = TVIS_EXPANDED;
    st->background = GetSysColor(COLOR_WINDOW);
    st->ownFont = CreateControlFont();
    SetFont(*st, nullptr);
    // Until the state is stored here, FindTree gives null and the window's messages go to the
    // default procedure.
    TreeStates()[hwnd] = std::move(st);
    return 0;
}

LRESULT TreeViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE)
        return OnCreate(hwnd);
    TreeState* found = FindTree(hwnd);
    if (found == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    TreeState& st = *found;
    // Requests in the 256 numbers from TV_FIRST go to OnTreeMessage, which answers 0 to those it
    // doesn't know.
    if (message >= TV_FIRST && message < TV_FIRST + 0x100)
        return OnTreeMessage(st, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
        // Nodes are held by raw pointers, so they are freed before the state. Once the state is
        // erased, the reference to it is dead and nothing may follow but the return.
        Delete(st, nullptr);
        if (st.ownFont != nullptr)
            DeleteObject(st.ownFont);
        TreeStates().erase(hwnd);
        return 0;
    case WM_PAINT:
        Paint(st);
        return 0;
    case WM_ERASEBKGND:
        FillSolid(reinterpret_cast<HDC>(wParam), Client(st), st.background);
        return 1;
    case WM_SETREDRAW:
        SetRedraw(hwnd, static_cast<BOOL>(wParam));
        return 0;
    case WM_SETFONT:
        SetFont(st, reinterpret_cast<HFONT>(wParam));
        if (lParam != 0)
            InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(st.font);
    case WM_SIZE:
        // A taller window holds more rows, so the top may have to move up to fill it.
        FixTop(st);
        InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Losing the focus accepts the label being edited; Escape is the way to cancel it.
        if (message == WM_KILLFOCUS)
            EndEdit(st, true);
        InvalidateRect(hwnd, nullptr, 1);
        if (message == WM_SETFOCUS)
            TellNode(st, EVENT_OBJECT_FOCUS, st.caret);
        Simple(st, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
        return 0;
    case WM_GETOBJECT:
        if (lParam)
            DescribeTree(st, *reinterpret_cast<AccessibleQuery*>(lParam));
        return 1;
    case WM_ACCESSIBLEACTION:
        return TreeAction(st, wParam, lParam);
    case WM_LBUTTONDOWN:
        return OnLeftDown(st, lParam);
    case WM_MOUSEMOVE:
        return OnMouseMove(st, wParam, lParam);
    case WM_LBUTTONUP:
        st.press = nullptr;
        return 0;
    case WM_RBUTTONDOWN:
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        Simple(st, NM_RCLICK);
        return 0;
    case WM_LBUTTONDBLCLK: {
        Simple(st, NM_DBLCLK);
        UINT flags = 0;
        HTREEITEM node = HitTest(st, PointOf(lParam), flags);
        // A double click on a check box, icon or label toggles the node. The button is left out,
        // since the press itself already toggles there.
        if (node != nullptr && (flags & TVHT_ONITEM))
            Expand(st, node, TVE_TOGGLE);
        return 0;
    }
    case WM_MOUSEWHEEL: {
        // The high word is signed: 0xFF88 is -120, one notch towards the user.
        const int delta = static_cast<std::int16_t>((wParam >> 16) & 0xFFFF);
        // Turning the wheel away scrolls up: 120 gives -120 / 120 * 3 = -3 rows, and -240 gives 6
        // rows down.
        ScrollBy(st, -delta / WheelDelta * WheelLines);
        return 0;
    }
    case WM_VSCROLL:
        return OnScroll(st, wParam);
    case WM_KEYDOWN:
        return OnKeyDown(st, wParam);
    case WM_CHAR:
        // Control characters are kept out of the label; Backspace, Enter and Escape are handled as
        // key presses in EditKey.
        if (st.editNode != nullptr && wParam >= 0x20 && wParam < 0x100 && wParam != 0x7F) {
            st.editText.push_back(static_cast<char>(wParam));
            InvalidateNode(st, st.editNode);
        }
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

void RegisterTreeViewClass() {
    RegisterControlClass(WC_TREEVIEW, &TreeViewProc);
}

// The scroll position is the row index of the top node, the same unit OnScroll takes for the
// thumb. Other bars, unknown windows and empty trees give 0.
int TreeView_GetScrollPos(HWND tree, int bar) {
    TreeState* st = FindTree(tree);
    if (st == nullptr || bar != SB_VERT)
        return 0;
    FixTop(*st);
    return st->top ? VisibleIndex(*st, st->top) : 0;
}

} // namespace plat
