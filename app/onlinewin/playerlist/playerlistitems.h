#pragma once
// PlayerListItems: the item list of a player-list pane. It holds copies of the room's players in
// the shown order with the twelve columns of PlayerItemList (the country cell draws the flag,
// the connection cell the connection box) and a clone of the pane's list-control kernel, to
// which it hands the fill, the row clicks and the event tests.
#include "app/online/models/playeritemlist.h"
#include "app/toolkit/lists/itemlist.h"
#include "common/pointerlist.h"

#include <memory>

class ListControlKernel;
class ListItem;

class PlayerListItems : public ItemList {
public:
    static constexpr int kFlagColumn = 5;
    static constexpr int kDistanceColumn = 7;
    static constexpr int kConnectionColumn = 10;

    // An empty list with a clone of the kernel (the base kernel without one).
    explicit PlayerListItems(const ListControlKernel* kernel);
    ~PlayerListItems() override;

    PlayerItemList& GetPlayers() { return players_; }
    const PlayerItemList& GetPlayers() const { return players_; }
    ListControlKernel& GetKernel() const { return *kernel_; }
    // The player of the row; null outside the rows.
    PlayerItem* GetPlayer(int row) const { return players_.GetItem(row); }
    // Lists the rows anew after the players changed.
    void RebuildRows();

    // ---- ItemList ----
    MinListItem* GetItem(int row) override { return GetPlayer(row); }
    RZListBase* GetItems() override { return &rows_; }
    SString GetColumnTitle(int column) override { return PlayerItemList::GetColumnTitle(column); }
    int GetDefaultColumnWidth(int column) override {
        return PlayerItemList::GetColumnWidth(column);
    }
    SString GetCellText(int row, int column) override { return players_.GetCellText(row, column); }
    bool HasCustomDrawCells() override { return true; }
    bool IsColumnCustomDrawn(int column) override {
        return column == kConnectionColumn || column == kFlagColumn;
    }
    // The flag of the player's country, or his connection box.
    bool DrawCell(plat::HDC__* dc, int row, int column, const CRectangle& rect,
                  const Color& color) override;
    // The kernel fills the list.
    void Refill() override;
    // Sorts by the column's order; false for a column outside the list.
    bool Sort(int column, bool toggle) override;
    // The row's player goes to the kernel's first, second and third item operation.
    void OnDoubleClick(int row) override;
    void OnClick(int row) override;
    void OnSelect(int row) override;
    // The kernel's tests of a list reset and a change of the own state.
    bool NeedsRefill(const AppEvent& event) override;
    bool NeedsUpdate(const AppEvent& event) override;

private:
    std::unique_ptr<ListControlKernel> kernel_;
    PlayerItemList players_;
    // The players as the list control's rows (not owned).
    PointerList<ListItem> rows_{16, false};
};
