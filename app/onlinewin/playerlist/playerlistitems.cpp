/*
 * Keeps two views of the same list: the players, which are sorted and drawn, and the row pointers
 * handed to the list control. Refill and Sort change the players first and then rebuild the rows.
 * Code that changes the players through GetPlayers must call RebuildRows itself before the rows
 * follow.
 */
#include "app/onlinewin/playerlist/playerlistitems.h"

#include "app/core/nations/nationtable.h"
#include "app/online/connectionquality.h"
#include "app/toolkit/lists/listcontrolkernel.h"
#include "framework/draw/outputdevice.h"

PlayerListItems::PlayerListItems(const ListControlKernel* kernel)
    : ItemList(PlayerItemList::kColumns),
      kernel_(kernel ? kernel->Clone() : std::make_unique<ListControlKernel>()) {
    name = SString(PlayerItemList::GetName());
    for (int column = 0; column < PlayerItemList::kColumns; ++column)
        SetSortDescending(column, PlayerItemList::StartsDescending(column));
}

PlayerListItems::~PlayerListItems() = default;

void PlayerListItems::RebuildRows() {
    rows_.RemoveAll();
    for (std::int32_t row = 0; row < players_.GetCount(); ++row)
        rows_.Append(players_.GetItem(row));
}

bool PlayerListItems::DrawCell(plat::HDC__* dc, int row, int column, const CRectangle& rect,
                               const Color& color) {
    const PlayerItem* player = GetPlayer(row);
    // False leaves the cell to the list. Past this test the column is 5 or 10, so the else below
    // can only mean the connection column.
    if (!player || !IsColumnCustomDrawn(column))
        return false;
    OutputDevice device(dc);
    if (column == kFlagColumn)
        Nation(player->data.geoPosition.nation).DrawFlag(device, rect, color);
    else
        ConnectionWord(player->connection).Draw(device, rect);
    return true;
}

void PlayerListItems::Refill() {
    kernel_->Refill(*this);
    RebuildRows();
}

bool PlayerListItems::Sort(int column, bool toggle) {
    if (column < 0 || column >= PlayerItemList::kColumns)
        return false;
    // The flipped direction is stored before sorting, so it lasts: a descending column toggled
    // once sorts ascending, and later calls without toggle keep it ascending.
    if (toggle)
        SetSortDescending(column, !IsSortDescending(column));
    players_.Sort(column, IsSortDescending(column));
    RebuildRows();
    return true;
}

void PlayerListItems::OnDoubleClick(int row) {
    // A row outside the list yields null, and the kernel is not called.
    if (PlayerItem* player = GetPlayer(row))
        kernel_->OnDoubleClick(player);
}

void PlayerListItems::OnClick(int row) {
    if (PlayerItem* player = GetPlayer(row))
        kernel_->OnClick(player);
}

void PlayerListItems::OnSelect(int row) {
    if (PlayerItem* player = GetPlayer(row))
        kernel_->OnSelect(player);
}

bool PlayerListItems::NeedsRefill(const AppEvent& event) {
    return kernel_->NeedsRefill(event);
}

bool PlayerListItems::NeedsUpdate(const AppEvent& event) {
    return kernel_->NeedsUpdate(event);
}
