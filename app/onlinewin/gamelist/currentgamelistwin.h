#pragma once
// CurrentGameListWin: the pane of the games running in the lobby's room. It starts with a copy of
// the lobby's game list and keeps its copy from the news the games handler tells it: while the
// pane shows, the games added, removed or changed and a short list read anew are listed
// together a quarter of a second after the first of them, however many come meanwhile; while it
// is hidden, and for a long list read anew, they mark the whole list for the next tick of its
// 30-second timer. A tool bar button watches the selected games.
#include "app/online/lobby/lobbygamelistener.h"
#include "app/online/lobby/lobbyroommodel.h"
#include "app/panegrid/panes/listparentingridwin.h"
#include "framework/window/timer.h"

#include <cstdint>
#include <memory>

class GameListControl;
class GameListItems;
class LobbyGamesHandler;
class LobbyManager;
class LobbyWin;

class CurrentGameListWin : public ListParentInGridWin, public LobbyGameListener {
public:
    static constexpr unsigned long kRefreshPeriod = 30000;
    // The changes of the shown list that come within this time are listed together.
    static constexpr unsigned long kBatchDelay = 250;
    // A game list read anew refreshes at once only below this many rows.
    static constexpr int kQuickRefreshRows = 50;
    // The tool bar's button.
    static constexpr std::int32_t kMsgWatchButton = 1943;
    static constexpr unsigned kWatchPicture = 5091;

    // The pane titled with the caption over a copy of the lobby's games, in report view with
    // the selection always shown; the timer runs and the lobby's games handler tells it of the
    // games until it goes.
    CurrentGameListWin(Window* parent, const SString& caption, int paneNumber = 0);
    ~CurrentGameListWin() override;

    LobbyManager* GetLobbyManager() const;
    GameListControl& GetListControl() const { return *listControl_; }
    GameListItems& GetItems() const { return *items_; }
    bool IsRefreshPending() const { return refreshPending_; }
    bool IsRefreshTimerRunning() const { return refreshTimer_.IsActive(); }
    // Whether changes of the shown list wait to be listed together.
    bool IsBatchWaiting() const { return batchTimer_.IsActive(); }

    // Lists the games the pane heard of anew, keeping the selected games selected and, when it was
    // in view, the selected row in view.
    void Refresh();
    // The games tab came to the front: an empty list refreshes when the pane heard of games.
    void OnShown();
    // Copies the games the pane heard of into the model, keeping the sort column and its
    // direction.
    void Rebind();
    void FillItems() override { Rebind(); }
    // The timer's tick: a pending refresh runs.
    long OnRefreshTimer(void* = nullptr);
    // The changes that came since the first one are listed.
    long OnBatchTimer(void* = nullptr);

    // ---- The pane's operations ----
    bool KeyInput(const KeyEvent& event) override;
    bool ProcessMenuCommand(unsigned long command) override;

    // ---- The games handler's news ----
    // A list read anew is listed soon only while it is short and shows; the other news soon
    // whenever the pane shows.
    void OnGameListRead(const GameItemList& games) override;
    void OnGamesCleared() override;
    void OnGameAdded(const ClientGameItem& game) override;
    void OnGameRemoved(std::int32_t gameId) override;
    void OnGameChanged(const ClientGameItem& game) override;
    void OnGameEnded(const ClientGameItem& game) override;

private:
    // Lists the games soon when the pane shows (the batch), else at the timer's next tick.
    void MarkOrBatch(bool shown);
    // The heard game of the game's id takes the game's record.
    void TakeChangedGame(const ClientGameItem& game);

    LobbyWin* lobbyWindow_ = nullptr;
    // The handler that tells the pane of the games (not owned); null outside a lobby.
    LobbyGamesHandler* gamesHandler_ = nullptr;
    // The room's games as the pane heard of them; the shown model copies them when it lists.
    GameItemList heardGames_;
    std::unique_ptr<GameListItems> items_;
    std::unique_ptr<GameListControl> listControl_;
    Timer refreshTimer_;
    Timer batchTimer_;
    bool refreshPending_ = false;
};
