/*
 * Keeps the games and their row items in step: row k stands for games_.items[k], in the vector as
 * well as in the pointer list. Sort reorders the games themselves and rebuilds the rows; code that
 * changes the games through GetGames must call RebuildRows itself.
 */
#include "app/onlinewin/gamelist/gamelistitems.h"

GameListItems::GameListItems() : ItemList(GameItemList::kColumns) {
    name = GameItemList::GetLayoutName();
    for (int column = 0; column < GameItemList::kColumns; ++column)
        SetSortDescending(column, GameItemList::IsReversedAtStart(column));
}

GameListItems::~GameListItems() {
    rows_.RemoveAll();
}

const ClientGameItem* GameListItems::GetGame(int row) const {
    if (row < 0 || row >= static_cast<int>(games_.items.size()))
        return nullptr;
    return &games_.items[static_cast<std::size_t>(row)];
}

// Searches from the top, so the first row wins if an id occurs twice.
int GameListItems::RowOfGame(std::int32_t gameId) const {
    for (std::size_t k = 0; k < games_.items.size(); ++k)
        if (games_.items[k].gameId == gameId)
            return static_cast<int>(k);
    return -1;
}

MinListItem* GameListItems::GetItem(int row) {
    if (row < 0 || row >= static_cast<int>(owned_.size()))
        return nullptr;
    return owned_[static_cast<std::size_t>(row)].get();
}

void GameListItems::RebuildRows() {
    // The pointer list is emptied first because it only borrows the rows that owned_ then frees.
    // Row pointers taken earlier from GetItem are invalid afterwards.
    rows_.RemoveAll();
    owned_.clear();
    owned_.reserve(games_.items.size());
    for (const ClientGameItem& game : games_.items) {
        owned_.push_back(std::make_unique<GameListRow>(game, GetImageIndex(game)));
        rows_.Append(owned_.back().get());
    }
}

bool GameListItems::Sort(int column, bool toggle) {
    if (column < 0 || column >= GameItemList::kColumns)
        return false;
    // The flip comes before sorting, so toggling an ascending column sorts it descending at once.
    if (toggle)
        SetSortDescending(column, !IsSortDescending(column));
    games_.Sort(column, IsSortDescending(column));
    RebuildRows();
    return true;
}

std::int16_t GameListItems::GetImageIndex(const ClientGameItem& game) {
    return static_cast<std::int16_t>(game.GetImageIndex());
}
