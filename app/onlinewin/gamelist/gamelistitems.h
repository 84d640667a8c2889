#pragma once
// GameListItems: the item list of the game list pane. It holds the pane's copy of the lobby's
// game list (GameItemList) and one row item per game with the game's name and picture; the
// columns, cell texts and orders are the game list's.
#include "app/core/lists/listitem.h"
#include "app/online/lobby/lobbyroommodel.h"
#include "app/toolkit/lists/itemlist.h"
#include "common/pointerlist.h"

#include <memory>
#include <vector>

// One shown game: its white player's name, its picture and its game id.
class GameListRow : public ListItem {
public:
    GameListRow(const ClientGameItem& game, std::int16_t image)
        : ListItem(game.name, image), gameId(game.gameId) {}
    std::int32_t gameId;
};

class GameListItems : public ItemList {
public:
    // Rows of the pictures, in the list's picture order.
    static constexpr int kPictures = 9;

    // An empty list whose reversed columns start reversed.
    GameListItems();
    ~GameListItems() override;

    GameItemList& GetGames() { return games_; }
    const GameItemList& GetGames() const { return games_; }
    // The game of the row; null outside the rows.
    const ClientGameItem* GetGame(int row) const;
    // The row of the game id; -1.
    int RowOfGame(std::int32_t gameId) const;
    // Lists the rows anew after the games changed.
    void RebuildRows();
    // The game's picture: 8 for word 0x1000, else 1, 2, 3 for the speed classes 0x40, 0x80,
    // 0x100, 4 for 0x4; without 0x2 0; with 0x2 6 for a hidden viewer count, 7 for a featured
    // game, else 5.
    static std::int16_t GetImageIndex(const ClientGameItem& game);

    // ---- ItemList ----
    MinListItem* GetItem(int row) override;
    RZListBase* GetItems() override { return &rows_; }
    SString GetColumnTitle(int column) override { return GameItemList::GetColumnTitle(column); }
    int GetDefaultColumnWidth(int column) override { return GameItemList::GetColumnWidth(column); }
    SString GetCellText(int row, int column) override { return games_.GetCellText(row, column); }
    SString GetName() override { return GameItemList::GetLayoutName(); }
    // Rows show no tool tip.
    SString GetToolTipText(int, int, int) override { return SString(); }
    // Sorts the games by the column's order; false for a column outside the list.
    bool Sort(int column, bool toggle) override;
    // A double click opens the row's game (the activation link).
    void OnDoubleClick(int row) override { OnActivate(row); }

private:
    GameItemList games_;
    std::vector<std::unique_ptr<GameListRow>> owned_;
    // The games' rows in the shown order (not owned).
    PointerList<ListItem> rows_{16, false};
};
