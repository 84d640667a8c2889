#pragma once
// ItemListControl: a report list control whose rows, columns, texts and sort order come from
// an ItemList model. The control holds only the row count and asks the model for each cell
// it draws; a header click sorts by that column, the header menu shows, hides and fits the
// columns, and the sort column and the column layout are kept in the settings.
#include "app/toolkit/lists/columnstatelist.h"
#include "app/toolkit/lists/configuredlistcontrol.h"

#include <memory>
#include <vector>

class ItemList;
class ListItem;
class RZPopupMenu;

class ItemListControl : public ConfiguredListControl {
public:
    // Commands of the header menu and the fitting shortcut.
    static constexpr unsigned long kResetColumns = 1004;
    static constexpr unsigned long kOptimalWidth = 1005;
    static constexpr unsigned long kFitColumns = 1006;
    static constexpr unsigned long kHideColumnsRight = 1007;
    static constexpr unsigned long kFitColumnsCommand = 40424;
    // Ctrl + the plus key.
    static constexpr std::uint16_t kFitKey = 1287;
    // Fitted widths are this much wider than the optimal ones.
    static constexpr double kFitFactor = 1.05;

    // A control over the model (not owned) with every width from the model's defaults.
    ItemListControl(Window* parent, ItemList& model);

    // Inserts the model's columns, binds the cell callback and shows the report view.
    virtual void Fill();
    // Builds the columns from the model's column states.
    virtual void ApplyColumns();
    // The default layout, fitted.
    virtual void ResetColumns();
    // Replaces the control's columns by the visible ones.
    virtual void BuildColumns(ColumnStateList& states);
    virtual ColumnStateList& GetColumnStates();
    // The first selected row; else 0 with items, -1 without.
    virtual int GetCurrentRow();
    // Called after every sort; nothing in the base.
    virtual void AfterSort() {}
    virtual int GetConfigVersion() { return 1; }
    // The width a column needs: its title and the cells on screen.
    virtual int GetOptimalColumnWidth(int column);
    // The header menu of the column (see the command numbers).
    virtual std::unique_ptr<RZPopupMenu> CreateHeaderMenu(int column);

    // Sorts by the column, keeping the selected items selected.
    void SortKeepingSelection(int column, bool toggle);
    // Sorts again by the sort column.
    void Resort();
    void SetSortColumn(int column) { sortColumn = column; }
    int GetSortColumn() const { return sortColumn; }
    bool IsSortDescending() const;
    void SetSortDescending(bool descending);
    // 0 with exactly one item, else the first selected row.
    int GetCommandRow();
    // The selected rows in ascending order.
    const std::vector<std::int32_t>& GetSelection();
    // Copies of the selected ListItems.
    void SaveSelection(std::vector<std::unique_ptr<ListItem>>& items);
    // Selects the rows of the items' names.
    void RestoreSelection(const std::vector<std::unique_ptr<ListItem>>& items);
    void ShowColumn(int column);
    void HideColumn(int column);
    void ToggleColumn(int column);
    void SetOptimalWidth(int column);
    // The same for the column whose header was right-clicked last.
    void SetMenuColumnOptimalWidth() { SetOptimalWidth(menuColumn); }
    // Every column at 1.05 times its need, the stretch column taking what is left.
    void FitColumns();

    // The header menu's commands.
    bool ProcessMenuCommand(unsigned long command) override;
    // Ctrl + plus fits the columns.
    bool KeyInput(const KeyEvent& event) override;
    // A header click sorts by the column (reversing a second click).
    void OnColumnClick(int column) override;
    // Writes the version, sort column and direction, column states and view style.
    void Save(RZConfig& config) override;
    // Reads them back when the version matches; the columns are applied later.
    void Load(const RZConfig& config) override;

    ItemList& GetModel() { return model; }
    int GetMenuColumn() const { return menuColumn; }

    // The cell callback: the text of a displayed cell from the model.
    long GetDispInfo(void* data);

private:
    ItemList& model;
    int sortColumn = -1;
    int menuColumn = -1;
};
