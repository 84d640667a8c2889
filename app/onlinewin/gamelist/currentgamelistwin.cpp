/*
 * Keeps two copies of the room's games: heardGames_ takes each piece of news as it comes, while
 * the model in items_ holds what the list shows until the next listing. Each handler callback
 * changes the first copy and calls MarkOrBatch, which starts the short batch timer or sets
 * refreshPending_ for the long one. Both timers lead to Refresh, and Rebind carries the heard
 * games into the model.
 */
#include "app/onlinewin/gamelist/currentgamelistwin.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/clientgameitem.h"
#include "app/onlinewin/gamelist/gamelistcontrol.h"
#include "app/onlinewin/gamelist/gamelistitems.h"
#include "app/onlinewin/lobbywin/lobbywin.h"
#include "framework/base/link.h"
#include "framework/draw/bitmap.h"
#include "framework/window/commandids.h"
#include "framework/window/toolbar.h"

#include <algorithm>
#include <vector>

namespace {

// The lobby window the pane stands in, also inside a tab pane; null outside a lobby.
LobbyWin* FindLobbyWindow(Window* window) {
    // The search starts at the given window itself, and when the parents run out the cast of null
    // gives null.
    while (window && !dynamic_cast<LobbyWin*>(window))
        window = window->GetParent();
    return dynamic_cast<LobbyWin*>(window);
}

} // namespace

CurrentGameListWin::CurrentGameListWin(Window* parent, const SString& caption, int)
    : ListParentInGridWin(parent, caption), lobbyWindow_(FindLobbyWindow(parent)) {
    items_ = std::make_unique<GameListItems>();
    if (LobbyManager* manager = GetLobbyManager()) {
        gamesHandler_ = &manager->GetGamesHandler();
        heardGames_.items = gamesHandler_->GetGames().items;
        gamesHandler_->AddListener(*this);
    }
    items_->GetGames().items = heardGames_.items;
    items_->RebuildRows();
    listControl_ = std::make_unique<GameListControl>(*this, *items_);
    GetListSlot() = listControl_.get();
    GetItemsSlot() = items_.get();
    auto* bar = new ToolBar(this, 0);
    CommandIds ids;
    ids.Add(GameListControl::kCmdWatch, GetPlainMessageText(kMsgWatchButton), Bitmap(kWatchPicture),
            SString());
    bar->AddCommandIds(ids);
    SetToolBar(bar);
    listControl_->Fill();
    listControl_->ViewReport();
    listControl_->SetShowSelAlways(true);
    listControl_->SetItemCount(items_->GetItemCount());
    refreshTimer_.Start(
        Link(this, static_cast<Link::Function>(&CurrentGameListWin::OnRefreshTimer)),
        kRefreshPeriod);
}

CurrentGameListWin::~CurrentGameListWin() {
    if (gamesHandler_)
        gamesHandler_->RemoveListener(*this);
    refreshTimer_.Stop();
    batchTimer_.Stop();
    // The slots hold plain pointers, so they are cleared before the objects go. The control goes
    // before the model because its destructor still writes the model's activationLink.
    GetListSlot() = nullptr;
    GetItemsSlot() = nullptr;
    listControl_.reset();
    items_.reset();
}

LobbyManager* CurrentGameListWin::GetLobbyManager() const {
    return lobbyWindow_ ? lobbyWindow_->GetLobbyManager() : nullptr;
}

bool CurrentGameListWin::KeyInput(const KeyEvent& event) {
    return listControl_->KeyInput(event);
}

bool CurrentGameListWin::ProcessMenuCommand(unsigned long command) {
    return listControl_->OnCommand(command);
}

long CurrentGameListWin::OnRefreshTimer(void*) {
    if (refreshPending_) {
        Refresh();
        refreshPending_ = false;
    }
    refreshTimer_.Start();
    return 0;
}

// Rows can move or vanish in a new listing, so the selection is carried over by game id. If row 3
// shows game 70 and that game is then at row 5, row 5 gets selected; a game no longer listed gives
// -1 and is passed over.
void CurrentGameListWin::Refresh() {
    std::vector<std::int32_t> keys;
    for (const std::int32_t row : listControl_->GetSelection())
        if (const ClientGameItem* game = items_->GetGame(row))
            keys.push_back(game->gameId);
    const std::vector<std::int32_t>& before = listControl_->GetSelection();
    // Asked before UpdateList, while the row numbers still belong to the old listing.
    const bool wasVisible = !before.empty() && listControl_->IsItemVisible(before.front());
    UpdateList();
    listControl_->Invalidate();
    bool first = true;
    for (const std::int32_t key : keys)
        if (const int row = items_->RowOfGame(key); row >= 0) {
            listControl_->Select(row, first);
            first = false;
        }
    const std::vector<std::int32_t>& after = listControl_->GetSelection();
    if (wasVisible && !after.empty())
        listControl_->EnsureVisible(after.front());
}

void CurrentGameListWin::OnShown() {
    if (items_->GetItemCount() > 0)
        return;
    if (!heardGames_.items.empty()) {
        Refresh();
        refreshPending_ = false;
    }
}

void CurrentGameListWin::Rebind() {
    const int column = listControl_->GetSortColumn();
    // The direction is read first and written back after SetSortColumn, so it holds whatever that
    // call does to it. A negative column means no sorting and has no direction to keep.
    const bool descending = column >= 0 && items_->IsSortDescending(column);
    items_->GetGames().items = heardGames_.items;
    items_->RebuildRows();
    listControl_->SetSortColumn(column);
    if (column >= 0)
        items_->SetSortDescending(column, descending);
}

// A batch timer already running is not started again, so the delay counts from the first change:
// changes at 0, 100 and 200 ms are listed at about 250 ms. Restarting it would put the listing off
// for as long as news kept coming.
void CurrentGameListWin::MarkOrBatch(bool shown) {
    if (!shown) {
        refreshPending_ = true;
        return;
    }
    // A server that sends game after game gets one listing for them all, not one for each.
    if (!batchTimer_.IsActive())
        batchTimer_.Start(
            Link(this, static_cast<Link::Function>(&CurrentGameListWin::OnBatchTimer)),
            kBatchDelay);
}

long CurrentGameListWin::OnBatchTimer(void*) {
    // Once stopped the timer is no longer active, so the next change can start a new batch.
    batchTimer_.Stop();
    Refresh();
    refreshPending_ = false;
    return 0;
}

void CurrentGameListWin::OnGameListRead(const GameItemList& games) {
    heardGames_.items = games.items;
    // The count is of the rows shown now, not of the games just received, as the model changes
    // only in Refresh: 49 shown rows batch, 50 wait for the long timer.
    MarkOrBatch(IsVisible() && items_->GetItemCount() < kQuickRefreshRows);
}

void CurrentGameListWin::OnGamesCleared() {
    heardGames_.Clear();
    MarkOrBatch(IsVisible());
}

void CurrentGameListWin::OnGameAdded(const ClientGameItem& game) {
    heardGames_.Add(game);
    MarkOrBatch(IsVisible());
}

void CurrentGameListWin::OnGameRemoved(std::int32_t gameId) {
    heardGames_.Remove(gameId);
    MarkOrBatch(IsVisible());
}

void CurrentGameListWin::OnGameChanged(const ClientGameItem& game) {
    TakeChangedGame(game);
    MarkOrBatch(IsVisible());
}

void CurrentGameListWin::OnGameEnded(const ClientGameItem& game) {
    TakeChangedGame(game);
    MarkOrBatch(IsVisible() && items_->GetItemCount() < kQuickRefreshRows);
}

// An id the pane has not heard of is ignored, not added. An ended game also comes through here, so
// it stays listed with its last record until it is removed or the list is replaced.
void CurrentGameListWin::TakeChangedGame(const ClientGameItem& game) {
    if (ClientGameItem* heard = heardGames_.Find(game.gameId))
        *heard = game;
}
