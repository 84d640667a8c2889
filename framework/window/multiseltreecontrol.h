#pragma once
// MultiSelTreeControl: a tree whose platform tree (RZMultiSelTreeCtrl) lets the user select
// many nodes with Shift for ranges, Ctrl for toggling and a rubber band dragged over the rows.
// The platform tree knows one selected node (its caret); the others carry the selected state
// bit, and the control emulates the selection notifications so that the parent hears of
// every node whose selection changes.
#include "framework/window/treecontrol.h"

#include <vector>

class RZMultiSelTreeCtrl : public RZTreeCtrl {
public:
    // Key flags of the mouse operations.
    static constexpr unsigned KeyShift = 0x4;
    static constexpr unsigned KeyControl = 0x8;

    explicit RZMultiSelTreeCtrl(TreeControl* owner);

    bool IsMultiSelect() const { return multiSelect != 0; }
    bool IsEmulatedNotify() const { return emulatedNotify != 0; }
    // 0 tests whole rows against the band, other values only labels; the former value.
    int SetBandingHit(int hit);
    // The node's own selected bit.
    bool IsSelected(TreeItem item) const;
    // The caret node.
    TreeItem GetFocusedItem() const { return GetSelectedItem(); }
    // Makes the item the platform's caret (null removes it).
    bool SelectItem(TreeItem item);
    // Switches multi-selection; the former setting. Off keeps only a selected caret selected.
    bool SetMultiSelect(bool on);
    // The state under the mask; the focused bit (1) means being the caret.
    unsigned GetItemState(TreeItem item, unsigned mask) const override;
    // Sets state bits with emulated notifications; false when the parent refused.
    bool SetItemState(TreeItem item, unsigned state, unsigned mask) override;
    // Focuses the item (null: takes the focus from the caret); the result, 0 for nothing.
    int FocusItem(TreeItem item);
    TreeItem GetFirstSelectedItem() const;
    TreeItem GetNextSelectedItem(TreeItem item) const;
    int GetSelectedCount() const;
    // Empties the list and appends the selected nodes in display order.
    void GetSelectedList(std::vector<TreeItem>& list) const;
    // Gives every node the selected bit `select`; the nodes visited when selecting, else 0.
    int SelectAll(bool select);
    // The same, leaving `item` alone.
    int SelectAllIgnore(bool select, TreeItem item);
    void SelectRange(TreeItem first, TreeItem last, bool clearOthers);
    // Gives the children (with recursion: of expanded children too) the bit; whether the
    // caret was among them.
    bool SelectChildren(TreeItem item, bool select, bool recurse);
    // Sends the header to the parent with the emulated-notify flag raised; the answer.
    plat::LRESULT _SendNotify(plat::NMHDR* header);
    void DoPreSelection(TreeItem item, bool left, unsigned keyFlags);
    plat::LRESULT DoAction(TreeItem item, bool left, unsigned keyFlags, const Point& point);
    void DoBanding(bool left, unsigned keyFlags, const Point& point);
    void UpdateSelectionForRect(const plat::RECT& rect, unsigned keyFlags,
                                std::vector<TreeItem>& list);
    // What the left-button handler does, for either button.
    void OnButtonDown(bool left, unsigned keyFlags, const Point& point);

    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                        plat::LRESULT* result) override;

protected:
    bool OnNotify(plat::NMHDR* header, plat::LRESULT* result) override;
    // The caret's press handling before multi-selection (the column tree adds to it).
    virtual void BeforeButtonDown(const Point& point);

private:
    TreeItem NextVisible(TreeItem item) const { return GetNextVisibleItem(item); }
    bool SetSelectedBit(TreeItem item, bool select);
    void OnArrowKey(plat::WPARAM key, plat::LRESULT* result);
    void DrawBand(const plat::RECT& band);
    bool TrackBand(bool left, unsigned keyFlags, const Point& press, plat::MSG& last);

    int multiSelect = 1;
    TreeItem anchor = nullptr;
    int bandingHit = 0;
    int emulatedNotify = 0;
};

class MultiSelTreeControl : public TreeControl {
public:
    MultiSelTreeControl() = default;

    TreeItem GetFirstSelected() override;
    TreeItem GetNextSelected(TreeItem item) override;
    int SelectAll(bool select) override;
    RZTreeCtrl* NewPCBTreeCtrl() override;

private:
    RZMultiSelTreeCtrl* MultiTree() const;
};
