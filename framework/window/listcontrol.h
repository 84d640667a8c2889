#pragma once
// ListControl: the library's list control over the platform list view, as a report with
// columns, as symbols or as a list. It never stores rows: the owner sets the row count, and
// each cell's text and image are asked for when painted through a callback that fills a
// ListItemCallBackData. Rows are drawn by the library (RZListCtrl), and the platform's
// notifications become virtual operations that subclasses override.
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "framework/draw/color.h"
#include "framework/draw/font.h"
#include "framework/draw/geometry.h"
#include "framework/window/control.h"
#include "platform/system/cstring.h"
#include "platform/window/imagelist.h"

#include <memory>

class RZListCtrl;
class Texture;

// The record handed to the cell callback: what the platform asks for and what the callback
// fills in.
struct ListItemCallBackData {
    // The request for (mask, item, sub-item), with an empty text and an unset image.
    ListItemCallBackData(int mask, int item, int subItem);
    ListItemCallBackData(const ListItemCallBackData& other);
    ~ListItemCallBackData();
    ListItemCallBackData& operator=(const ListItemCallBackData& other) = default;

    int image = -1;  // the image index to show (filled by the callback)
    SString text;    // the cell text (filled by the callback)
    int mask = 0;    // bit 1 text, bit 2 image
    int item = 0;    // the row
    int subItem = 0; // the column
};

class ListControl : public Control {
public:
    // Mask bits of ListItemCallBackData.
    static constexpr int MaskText = 1;
    static constexpr int MaskImage = 2;

    // A control under the parent with the parent's next child number as id.
    ListControl(Window* parent, int style);
    // The object without a window; InitListControl creates it.
    ListControl();
    // Leaves the router, deletes the default image list, then the window goes.
    ~ListControl() override;

    // Makes the window: resets the state, creates the platform list and routes it.
    void InitListControl(Window* parent, int style, int id);
    // The platform list control.
    RZListCtrl* GetPCListCtrl() const { return listCtrl; }

    // ---- Overrides of Window ----
    // The background texture becomes the list's colours.
    void ChangeBackgroundTexture(const Texture& texture) override;
    // The control's font; the row height follows it.
    void ChangeFont(const Font& font) override;
    // Lays out the row tool tips.
    void Resize() override;
    // Clears the drop highlight.
    void OnDragLeavesWindow() override;
    // The platform list paints itself.
    bool OwnPaintingAllowed() const override;

    // ---- Operations subclasses override ----
    // Gives the keyboard focus to the platform list.
    virtual void GrabFocus();
    // A click on a row.
    virtual void OnItemClick(int item, int subItem, unsigned keyFlags, bool right);
    // A right click on a row (item -1: the empty area).
    virtual void OnItemRClick(int item, int subItem, unsigned keyFlags, bool right,
                              const Point& point);
    // A double click on a row.
    virtual void OnItemDoubleClick(int item, unsigned keyFlags, bool right);
    // A click on a column title.
    virtual void OnColumnClick(int column);
    // Label editing ended with the new text, or null when cancelled.
    virtual void OnEndLabelEdit(int item, char* text);
    // The user starts dragging a row.
    virtual void OnBeginDrag(int item, const Point& point);
    // A row became selected.
    virtual void OnItemSelected(int item);
    // Draws a cell itself; false leaves it to the list.
    virtual bool OnCustomDrawCell(plat::HDC dc, int item, int subItem, const CRectangle& rect,
                                  const Color& background, bool selected) const;
    // Before and after the list paints.
    virtual void OnPrePaint(plat::HDC dc);
    virtual void OnPostPaint(plat::HDC dc);
    // Before a row paints.
    virtual void OnItemPrePaint(plat::HDC dc, int item);
    // Whether OnCustomDrawText draws the cell texts.
    virtual bool HasCustomDrawText() const;
    // Draws a cell's text.
    virtual void OnCustomDrawText(plat::HDC dc, int item, int subItem, plat::CString text,
                                  const CRectangle& rect, bool selected);
    // The tool tip text of a row.
    virtual SString GetToolTipText(int row);
    // The row tool tip was hidden / shown.
    virtual void OnPopToolTip();
    virtual void OnPushToolTip();
    // Key input of the list.
    virtual void OnKeyInput(const char* keys);

    // ---- Columns ----
    // Inserts a column; the index of the new column, -1 when refused.
    int InsertColumn(int column, const SString& title, int unused, int width, int subItem);
    void DeleteColumn(int column);
    void SetColumnText(int column, const SString& text);
    void SetColumnWidth(int column, int width);
    // The header's item count; 0 without a header.
    int GetNColumns() const;
    // The first header item whose rectangle holds x; -1 when none.
    int GetColumnIndexByXPixel(int x) const;
    // The callback of a right click on the header.
    void SetHeaderRightClickHdl(const Link& link);

    // ---- Views (the low two bits of the style) ----
    void ViewReport();
    void ViewSymbols();
    void ViewList();
    void ViewSmallSymbols();
    // Sets the view bits and owner drawing of `style`.
    void SetViewStyle(int style);
    int GetViewStyle() const;
    bool IsReport() const { return GetViewStyle() == 1; }
    bool IsSymbols() const { return GetViewStyle() == 0; }
    bool IsSmallSymbols() const { return GetViewStyle() == 2; }
    bool IsList() const { return GetViewStyle() == 3; }
    // Arranges the symbols.
    void ArrangeIcons();
    void EnableLabelEditing(bool on);
    void SetShowSelAlways(bool on);
    // Adds style bits.
    void SetListStyle(int style);

    // ---- Items and selection ----
    // Sets the row count (installing the default image list first when none was set).
    void SetItemCount(int count);
    void SetLargeImageList(plat::CImageList* list);
    void SetSmallImageList(plat::CImageList* list);
    int CountSelected() const;
    // The first selected row, -1 when none.
    int GetSelected() const;
    // True when exactly two rows are selected; fills what it finds.
    bool GetTwoSelected(int& first, int& second) const;
    void ClearSelection();
    void Select(int row, bool exclusive);
    // Selects every row; the selected count.
    int SelectAll();
    void SetDropHighlight(int row);
    void ClearDropHighlight();
    void SetCut(int row);
    void EditLabel(int row);

    // ---- Repainting and geometry ----
    void RepaintItem(int row);
    void InvalidateItem(int row);
    void RedrawItems(int first, int last);
    void RedrawItem(int row);
    // The row's bounds; empty when the platform gives none.
    CRectangle GetItemRect(int row) const;
    CRectangle GetCellRect(int row, int column) const;
    int GetColumnOfXPos(int row, int x) const;
    int GetRowOfYPos(int y) const;
    int GetTopIndex() const;
    bool IsItemVisible(int row) const;
    void EnsureVisible(int row);
    // Scrolls the row to the top.
    void SetTopIndex(int row);

    // ---- Appearance ----
    void SetFont(Font font);
    void SetLineHeightPixel(int height);
    void SetCustomDrawCells(bool on);
    void EnableDelayedScrolling(bool on);
    // The cell callback (called with a ListItemCallBackData*).
    void SetDrawListItemHdl(const Link& link);
    // Marks the column that carries the sort mark.
    void OnSorted(int column, bool ascending);

    // ---- Tool tips ----
    void EnableToolTips(int delay);
    void SetCurrentToolTipId(int id) { currentToolTipId = id; }
    int GetCurrentToolTipId() const { return currentToolTipId; }

private:
    void CreateCListCtrl(CWnd* parentWnd, int style, int id);
    plat::LRESULT SendList(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) const;
    void ChangeStyle(unsigned long remove, unsigned long add);
    int GetItemCount() const;
    int GetCountPerPage() const;

    RZListCtrl* listCtrl = nullptr;
    bool hasImageList = false;
    bool hasHeader = false;
    std::unique_ptr<plat::CImageList> defaultImageList;
    int dropHighlightRow = -1;
    int currentToolTipId = 0;
};
