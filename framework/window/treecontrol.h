#pragma once
// TreeControl: the library's tree control over the platform tree view. It keeps no node
// data: nodes are inserted empty and their texts, images and whether they have children are
// asked for when shown, from a TreeControlData object the owner supplies; expanding and
// collapsing are reported to the same object, so children can be loaded lazily. RZTreeCtrl is
// the platform tree object; it paints a textured background and hands clicks, drags,
// selection changes and label edits to the TreeControl.
#include "framework/base/sstring.h"
#include "framework/draw/color.h"
#include "framework/draw/font.h"
#include "framework/draw/geometry.h"
#include "framework/draw/texture.h"
#include "framework/window/control.h"
#include "platform/controls/controlwnd.h"
#include "platform/controls/treeviewcontrol.h"
#include "platform/window/imagelist.h"

class RZTreeCtrl;
class TreeControl;

// A node handle of the platform tree; null is none.
using TreeItem = plat::HTREEITEM;

// The owner's model of a tree: the texts, images and children of its nodes.
class TreeControlData {
public:
    TreeControlData() = default;
    // Copies the tree pointer.
    TreeControlData(const TreeControlData& other) = default;
    TreeControlData& operator=(const TreeControlData& other) = default;
    virtual ~TreeControlData() = default;

    // Stores the platform tree the data serves.
    virtual void AttachTree(RZTreeCtrl* tree) = 0;
    // The item is about to be expanded.
    virtual void OnExpanding(TreeItem item) = 0;
    // The item is about to be collapsed.
    virtual void OnCollapsing(TreeItem item) = 0;
    // The node's text.
    virtual SString GetText(TreeItem item) = 0;
    // Whether the node shows an expand button.
    virtual bool HasChildren(TreeItem item) = 0;
    // The image index; 0 by default.
    virtual int GetImageInx(TreeItem item);
    // The image index when selected; 0 by default.
    virtual int GetSelectedImageInx(TreeItem item);

    // Inserts a node under `parent` (null: a root) after `after` (null: last) whose text,
    // images and children are asked for later; the new node, null on failure.
    TreeItem InsertNode(TreeItem parent, TreeItem after);
    // Deletes the node and its subtree.
    bool RemoveNode(TreeItem item);

protected:
    RZTreeCtrl* tree = nullptr;
};

// The platform tree object.
class RZTreeCtrl : public plat::CTreeCtrl {
public:
    explicit RZTreeCtrl(TreeControl* owner);
    ~RZTreeCtrl() override;

    // Stores the texture and takes its colour as the tree's background.
    virtual void SetBackgroundTexture(const Texture& texture);
    // Switches texture painting of the background.
    void SetTextured(bool on) { textured = on; }
    // The tree's background colour.
    const Color& GetBackgroundColor() const { return backgroundColor; }
    // The owning control (null once it is gone).
    TreeControl* GetOwner() const { return owner; }

    // ---- Nodes ----
    bool IsExpanded(TreeItem item) const;
    // Invalidates the item's full-width row, with erasing.
    void UpdateItem(TreeItem item);
    // Whether the item is expanded and its first child is shown after it.
    bool HasVisibleChild(TreeItem item) const;
    // Deletes every child of the item, keeping the item.
    void DeleteAllChildren(TreeItem item);
    // The node under the pointer (client coordinates into `point`) with the hit flags.
    TreeItem GetClickItem(Point& point, unsigned& hitFlags) const;
    TreeItem InsertItem(const plat::TVINSERTSTRUCT& insert);
    bool DeleteItem(TreeItem item);
    bool Expand(TreeItem item, unsigned action);
    TreeItem GetNextItem(TreeItem item, unsigned code) const;
    TreeItem GetRootItem() const { return GetNextItem(nullptr, plat::TVGN_ROOT); }
    TreeItem GetChildItem(TreeItem item) const { return GetNextItem(item, plat::TVGN_CHILD); }
    TreeItem GetNextSiblingItem(TreeItem item) const { return GetNextItem(item, plat::TVGN_NEXT); }
    TreeItem GetPrevSiblingItem(TreeItem item) const {
        return GetNextItem(item, plat::TVGN_PREVIOUS);
    }
    TreeItem GetParentItem(TreeItem item) const { return GetNextItem(item, plat::TVGN_PARENT); }
    TreeItem GetFirstVisibleItem() const { return GetNextItem(nullptr, plat::TVGN_FIRSTVISIBLE); }
    TreeItem GetNextVisibleItem(TreeItem item) const {
        return GetNextItem(item, plat::TVGN_NEXTVISIBLE);
    }
    TreeItem GetPrevVisibleItem(TreeItem item) const {
        return GetNextItem(item, plat::TVGN_PREVIOUSVISIBLE);
    }
    // The caret node.
    TreeItem GetSelectedItem() const { return GetNextItem(nullptr, plat::TVGN_CARET); }
    bool Select(TreeItem item, unsigned code);
    // The node under a client point, with the hit flags.
    TreeItem HitTest(const Point& point, unsigned* hitFlags) const;
    // The node's row (label only when `textOnly`); false when it is not shown.
    bool GetItemRect(TreeItem item, plat::RECT* rect, bool textOnly) const;
    // The item's state bits under the mask.
    virtual unsigned GetItemState(TreeItem item, unsigned mask) const;
    // Sets the state bits under the mask; false when refused.
    virtual bool SetItemState(TreeItem item, unsigned state, unsigned mask);
    // The item's data word.
    plat::LPARAM GetItemData(TreeItem item) const;

    // ---- Class library message maps ----
    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                        plat::LRESULT* result) override;
    plat::BOOL OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                             plat::LRESULT* result) override;

protected:
    // The tree's own notifications; true when handled (with the answer).
    virtual bool OnNotify(plat::NMHDR* header, plat::LRESULT* result);
    // Sends a message to the platform tree.
    plat::LRESULT Send(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) const;

    Color backgroundColor;
    Texture backgroundTexture;
    bool textured = false;
    TreeControl* owner = nullptr;

private:
    void OnGetDispInfo(plat::NMTVDISPINFO* info);
    bool EraseBackground(plat::HDC dc, plat::LRESULT* result);
};

class TreeControl : public Control {
public:
    // No window and no data object.
    TreeControl();
    // Leaves the router and destroys the window; the data object is not deleted.
    ~TreeControl() override;

    // ---- Overrides of Window ----
    void ChangeBackgroundTexture(const Texture& texture) override;
    void OnDragLeavesWindow() override;
    bool OwnPaintingAllowed() const override;

    // ---- Operations subclasses override ----
    // Makes the window with the parent's next child number as id, then attaches the data.
    virtual void Create(Window* parent, TreeControlData* data, int style);
    virtual void OnItemDoubleClick(TreeItem item, unsigned flags);
    virtual void OnItemLClick(TreeItem item, const Point& point, unsigned hitFlags);
    virtual void OnItemRClick(TreeItem item, const Point& point, unsigned hitFlags);
    // Label editing ended with the new text, or null when cancelled.
    virtual void OnEndLabelEdit(TreeItem item, char* text);
    virtual void OnSelectionChanged(TreeItem item);
    virtual void OnBeginDrag(TreeItem item, const Point& point);
    // Gives the keyboard focus to the platform tree.
    virtual void GrabFocus();
    virtual TreeItem GetParentItem(TreeItem item);
    virtual TreeItem GetNextSibling(TreeItem item);
    virtual TreeItem GetPrevSibling(TreeItem item);
    virtual TreeItem GetFirstVisible();
    virtual TreeItem GetNextVisible(TreeItem item);
    virtual TreeItem GetPrevVisible(TreeItem item);
    // The caret node.
    virtual TreeItem GetFirstSelected();
    // Null: a plain tree has one selected node.
    virtual TreeItem GetNextSelected(TreeItem item);
    // 0: a plain tree selects nothing this way.
    virtual int SelectAll(bool select);
    // Sends the font to the platform tree.
    virtual void InstallFont(Font font);
    // A new platform tree for this control.
    virtual RZTreeCtrl* NewPCBTreeCtrl();

    // ---- Interfaces ----
    void InitTreeControl(Window* parent, int style, int id);
    RZTreeCtrl* GetPCTreeCtrl() const { return treeCtrl; }
    TreeControlData* GetData() const { return treeData; }
    void SetImageList(plat::CImageList* list);
    // Does nothing.
    void SetDefaultImageLists();
    void SetCanEditLabels(bool on);
    void EditLabel(TreeItem item);
    bool IsExpanded(TreeItem item) const;
    void EnsureVisible(TreeItem item);
    // Scrolls the item to the top.
    void SelectSetFirstVisible(TreeItem item);
    // The caret node.
    TreeItem GetSelected();
    // Makes the item the caret node.
    void Select(TreeItem item);
    void SetDropHighlight(TreeItem item);
    void ClearDropHighlight();

protected:
    void CreateCTreeCtrl(CWnd* parentWnd, int style, int id);

    RZTreeCtrl* treeCtrl = nullptr;
    bool hasImageList = false;
    TreeControlData* treeData = nullptr;
    bool canEditLabels = false;
};
