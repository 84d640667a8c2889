#pragma once
// ColumnTreeControl: a multi-selection tree whose rows carry extra columns to the right of
// the node label, like a report. A node's text holds all its columns separated by tab
// characters: the first field is the label, field i the text of column i. The platform tree
// (RZColumnTreeCtrl) lets the platform draw lines, buttons and images, then paints the row
// band, the label and the columns itself after each node. Column widths are asked of the
// control whenever its width or font changes.
#include "framework/window/multiseltreecontrol.h"

#include <vector>

class ColumnTreeControl;

class RZColumnTreeCtrl : public RZMultiSelTreeCtrl {
public:
    // The label column starts 200 pixels wide.
    RZColumnTreeCtrl(TreeControl* tree, ColumnTreeControl* owner);

    // Appends a column width (replaced at the next recalculation).
    void AddColumn(int width) { columnWidths.push_back(width); }
    // The widths: entry 0 the label column; negative entries are right-aligned columns.
    const std::vector<int>& GetColumnWidths() const { return columnWidths; }
    // Asks the owner for the widths for a total width; nothing without an owner.
    void RecalcColumnWidths(int totalWidth);
    // Stops painting from asking the owner (the owner is going).
    void ClearOwner() { columnOwner = nullptr; }

protected:
    bool OnNotify(plat::NMHDR* header, plat::LRESULT* result) override;
    void BeforeButtonDown(const Point& point) override;

private:
    plat::LRESULT OnCustomDraw(plat::NMTVCUSTOMDRAW* draw);
    void DrawNode(plat::HDC dc, TreeItem item, bool selected);
    SString NodeText(TreeItem item) const;

    std::vector<int> columnWidths{200};
    int totalWidth = 0;
    ColumnTreeControl* columnOwner = nullptr;
};

class ColumnTreeControl : public MultiSelTreeControl {
public:
    ColumnTreeControl() = default;
    // Clears the platform tree's owner before the tree goes.
    ~ColumnTreeControl() override;

    // Appends a column (only to a column tree).
    void InsertColumn(int width);
    // Recalculates the column widths for the output width.
    void Resize() override;
    // The tree's font, then the column widths again.
    void InstallFont(Font font) override;
    RZTreeCtrl* NewPCBTreeCtrl() override;

    // ---- Operations subclasses override ----
    virtual void OnPrePaint(plat::HDC dc);
    virtual void OnPostPaint(plat::HDC dc);
    // Whether OnCustomDrawText draws the texts.
    virtual bool HasCustomDrawText() const;
    // Draws one field of a node.
    virtual void OnCustomDrawText(plat::HDC dc, const SString& text, const CRectangle& rect,
                                  bool selected, bool rightAligned);
    // The width of column `column` (1 and up); 10 by default, negative for right-aligned.
    virtual int GetColumnWidth(int column);
    // The least width of the label column; 20 by default.
    virtual int GetLabelMinWidth() const;

private:
    RZColumnTreeCtrl* ColumnTree() const;
};
