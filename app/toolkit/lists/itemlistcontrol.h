#pragma once
// ItemListControl: a report list control whose rows, columns, texts and sort order come from
// an ItemList model. The control holds only the row count and asks the model for each cell
// it draws; a header click sorts by that column, the header menu shows, hides and fits the
// columns, and the sort column and the column layout are kept in the settings.
#include "app/toolkit/lists/columnstatelist.h"
#include "app/toolkit/lists/configuredlistcontrol.h"

#include <memory>
#include <vector>

class Bitmap;
class ItemList;
class ListItem;
class RZPopupMenu;

namespace plat {
class CImageList;
}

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
    // Failure number of the construction reports.
    static constexpr int kItemConstructionFailure = 12000;
    // The large picture that AddMaskedBitmap puts beside each small one.
    static constexpr unsigned kLargeMaskedPicture = 290;

    // A control over the model (not owned) with every width from the model's defaults; the
    // header marks the sort column by its model number.
    ItemListControl(Window* parent, ItemList& model);
    ~ItemListControl() override;

    // Makes the pictures, inserts the model's columns, binds the cell and header-menu
    // callbacks and shows the report view.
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
    // Hook at the start of Fill where concrete controls make their picture lists.
    virtual void CreateImages() {}
    // The picture of a row: its item's flags word; 0 past the large list's pictures.
    virtual int GetItemImage(int row);
    // The name of a row's item.
    virtual SString GetItemName(int row);
    // The menu over a row in the model column; none in the base.
    virtual std::unique_ptr<RZPopupMenu> CreateRowMenu(int column);
    // The menu beside the rows; empty (shows nothing) in the base.
    virtual std::unique_ptr<RZPopupMenu> CreateBackgroundMenu(int column);
    // The header menu of the column (see the command numbers).
    virtual std::unique_ptr<RZPopupMenu> CreateHeaderMenu(int column);
    // Called just before a row or background menu is shown; nothing in the base.
    virtual void BeforeContextMenu() {}
    // The width a column needs: its title and the cells on screen.
    virtual int GetOptimalColumnWidth(int column);

    // Makes the large (32 x 32) and small (16 x 16) picture lists, masked and transparent.
    void CreateImageLists();
    // Appends the two bitmap resources to the large and the small list, magenta transparent.
    void AddImagePair(unsigned largeId, unsigned smallId);
    void AddImagePair(const Bitmap& large, const Bitmap& small);
    // Appends picture 290 to the large list and the bitmap to the small one, keeping the two
    // lists' numbering in step.
    void AddMaskedBitmap(const Bitmap& bitmap);
    plat::CImageList* GetLargeImages() const { return largeImages.get(); }
    plat::CImageList* GetSmallImages() const { return smallImages.get(); }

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
    // Hides the columns displayed right of the menu column.
    void HideColumnsRightOf();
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
    // Clicks, double clicks and selection changes go to the model while messages are pumped.
    void OnItemClick(int item, int subItem, unsigned keyFlags, bool right) override;
    void OnItemDoubleClick(int item, unsigned keyFlags, bool right) override;
    void OnItemSelected(int item) override;
    // The row menu over a row, the background menu beside the rows, at the point.
    void OnItemRClick(int item, int subItem, unsigned keyFlags, bool right,
                      const Point& point) override;
    // Lets the row's item, or the model, draw the cell when the model draws cells.
    bool OnCustomDrawCell(plat::HDC dc, int item, int subItem, const CRectangle& rect,
                          const Color& background, bool selected) const override;
    // The model's tip for the cell under the pointer as the list last saw it.
    SString GetToolTipText(int row) override;
    // Writes the version, sort column and direction, column states and view style.
    void Save(RZConfig& config) override;
    // Reads them back when the version matches; the columns are applied later.
    void Load(const RZConfig& config) override;

    ItemList& GetModel() { return model; }
    int GetMenuColumn() const { return menuColumn; }

    // The cell callback: the text or picture of a displayed cell from the model.
    long GetDispInfo(void* data);
    // The header's right-click callback: the header menu of the clicked column.
    long OnHeaderRightClick(void* click);
    // The header's column callback: a displayed column's model column.
    long TranslateColumn(void* column);

private:
    // Shows the menu (when there is one) at the screen point with this window as owner.
    void TrackMenu(std::unique_ptr<RZPopupMenu> menu, const Point& screenPoint);

    ItemList& model;
    std::unique_ptr<plat::CImageList> largeImages;
    std::unique_ptr<plat::CImageList> smallImages;
    int sortColumn = -1;
    int menuColumn = -1;
};
