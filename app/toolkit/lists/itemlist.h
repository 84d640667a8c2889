#pragma once
// ItemList: the model behind a report list control. It knows the columns (titles, widths,
// cell texts), the ordering used when the user sorts on a column and each column's most
// recent sort direction, and keeps the column layout. Concrete models hold the items and
// answer through the virtual operations.
#include "app/toolkit/lists/columnstatelist.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class AppEvent;
class CRectangle;
class Color;
class MinListItem;
class OutputDevice;
class RZListBase;
class RZPopupMenu;

namespace plat {
struct HDC__;
}

// Whether the first item sorts before the second.
using ItemLess = bool (*)(const MinListItem* a, const MinListItem* b);

// Names upper-cased, then in text order.
bool CompareItemNames(const MinListItem* a, const MinListItem* b);
bool CompareItemNamesReversed(const MinListItem* a, const MinListItem* b);
// The low 16 bits of the flags words as signed numbers; equal ones by name.
bool CompareItemFlags(const MinListItem* a, const MinListItem* b);
bool CompareItemFlagsReversed(const MinListItem* a, const MinListItem* b);
// The predicate of the running sort with its items swapped.
bool CompareReversed(const MinListItem* a, const MinListItem* b);

class ItemList {
public:
    // From this many items on, sorting does not keep the order of equal items.
    static constexpr int kStableSortLimit = 500;
    // Command numbers of the column menus: this plus the column.
    static constexpr int kColumnCommand = 10000;
    // Catalog text of the items that show a hidden column.
    static constexpr int kShowColumnMessage = 2746;

    // A model of count columns (at least 1): names in column 0, flags in column 1.
    explicit ItemList(int count);
    // Copies the columns, their comparators and directions; fresh column states.
    ItemList(const ItemList& other);
    // The same into this model, which keeps its own column states and items.
    ItemList& operator=(const ItemList& other);
    virtual ~ItemList();

    // ---- What concrete models give ----
    virtual MinListItem* GetItem(int row) = 0;
    // Empties the item container.
    virtual void ClearItems();
    virtual SString GetColumnTitle(int column) = 0;
    virtual int GetDefaultColumnWidth(int column) = 0;
    virtual int GetMinColumnWidth(int /*column*/) { return 0; }
    virtual bool IsColumnAvailable(int /*column*/) { return true; }
    virtual SString GetCellText(int row, int column) = 0;
    virtual bool HasCustomDrawCells() { return false; }
    virtual bool IsColumnCustomDrawn(int /*column*/) { return false; }
    // Draws a cell itself; false leaves it to the list.
    virtual bool DrawCell(plat::HDC__* dc, int row, int column, const CRectangle& rect,
                          const Color& color);
    // An extension point for texts that come with a number; empty here.
    virtual void TextHook(int /*number*/, const SString& /*text*/) {}
    // The cell's text.
    virtual SString GetToolTipText(int control, int row, int column);
    // One item per column in model order (the caller owns the menu).
    virtual std::unique_ptr<RZPopupMenu> CreateColumnMenu();
    // One item per hidden, available column (the caller owns the menu).
    virtual std::unique_ptr<RZPopupMenu> CreateHiddenColumnsMenu();
    // Sorts by the column; the direction flips first with toggle. False for a column outside
    // the model or a model without items.
    virtual bool Sort(int column, bool toggle);
    virtual SString GetName() { return name; }
    virtual void OnDoubleClick(int /*row*/) {}
    virtual void OnClick(int /*row*/) {}
    virtual void OnSelect(int /*row*/) {}
    // Calls the activation link with the list for a row of 0 or more.
    void OnActivate(int row);
    // Whether an application event asks for a refill, an insert, a redraw or an update.
    virtual bool NeedsRefill(const AppEvent& /*event*/) { return false; }
    virtual bool NeedsInsert(const AppEvent& /*event*/) { return false; }
    virtual bool NeedsRedraw(const AppEvent& /*event*/) { return false; }
    virtual bool NeedsUpdate(const AppEvent& /*event*/) { return false; }
    // Fills the items anew.
    virtual void Refill() {}
    // The row of a key; -1.
    virtual int FindRow(const SString& /*key*/) { return -1; }
    virtual bool RemoveItem(const SString& /*key*/) { return false; }
    // The pixels a cell needs: its text, a spacer and the icon of column 0.
    virtual int MeasureCellWidth(OutputDevice& device, int row, int column);
    // The column that takes the width left over; -1 none.
    virtual int GetStretchColumn() { return -1; }
    // The item container; none when the model holds no items.
    virtual RZListBase* GetItems() = 0;

    // ---- The model's own ----
    int GetColumnCount() const { return columnCount; }
    bool IsSortDescending(int column) const;
    void SetSortDescending(int column, bool descending);
    // The first row whose item is a ListItem of exactly that name; -1.
    int FindRowByName(const SString& text);
    // Every column's width from the defaults.
    void InitColumnWidths() { columnStates.InitWidths(*this); }
    ColumnStateList& GetColumnStates() { return columnStates; }
    // The number of items; 0 without a container.
    int GetItemCount();
    // Deletes the container's owned items and empties it (the owning models' destructors).
    void DeleteItems();

    // Told when a row is activated (none: nothing happens).
    std::function<void(ItemList&)> activationLink;

protected:
    // Installs the comparators of a column.
    void SetComparators(int column, ItemLess ascending, ItemLess descending);
    // Copies columns, comparators and directions from the other model.
    void CopyFrom(const ItemList& other);
    // Releases the per-column arrays.
    void FreeArrays();

    SString name;

private:
    int columnCount;
    std::vector<ItemLess> ascending;
    std::vector<ItemLess> descending;
    std::vector<bool> sortDescending;
    ColumnStateList columnStates;
};
