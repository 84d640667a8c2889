#pragma once
// CurrentGameListWin: the pane of the games running in the lobby's room. It shows a copy of the
// lobby manager's game list in its list control and follows the lobby's game events: while the
// pane shows, the games added, removed or changed and a short list read anew are listed
// together a quarter of a second after the first of them, however many come meanwhile; while it
// is hidden, and for a long list read anew, they mark the whole list for the next tick of its
// 30-second timer. A tool bar button watches the selected games.
#include "app/panegrid/panes/listparentingridwin.h"
#include "framework/window/timer.h"

#include <cstdint>
#include <memory>

class GameListControl;
class GameListItems;
class LobbyManager;
class LobbyWin;

class CurrentGameListWin : public ListParentInGridWin {
public:
    static constexpr unsigned long kRefreshPeriod = 30000;
    // The changes of the shown list that come within this time are listed together.
    static constexpr unsigned long kBatchDelay = 250;
    // Lobby events the pane follows.
    static constexpr std::int32_t kRoomEntered = 2;
    static constexpr std::int32_t kGamesRead = 4;
    static constexpr std::int32_t kGameAdded = 5;
    static constexpr std::int32_t kGameRemoved = 6;
    static constexpr std::int32_t kGameChanged = 7;
    static constexpr std::int32_t kGamesSent = 43;
    // A game list read anew refreshes at once only below this many rows.
    static constexpr int kQuickRefreshRows = 50;
    // The tool bar's button.
    static constexpr std::int32_t kMsgWatchButton = 1943;
    static constexpr unsigned kWatchPicture = 5091;

    // The pane titled with the caption over a copy of the lobby's games, in report view with
    // the selection always shown; the timer runs.
    CurrentGameListWin(Window* parent, const SString& caption, int paneNumber = 0);
    ~CurrentGameListWin() override;

    LobbyManager* GetLobbyManager() const;
    GameListControl& GetListControl() const { return *listControl_; }
    GameListItems& GetItems() const { return *items_; }
    bool IsRefreshPending() const { return refreshPending_; }
    bool IsRefreshTimerRunning() const { return refreshTimer_.IsActive(); }
    // Whether changes of the shown list wait to be listed together.
    bool IsBatchWaiting() const { return batchTimer_.IsActive(); }

    // Lists the lobby's games anew, keeping the selected games selected and, when it was in
    // view, the selected row in view.
    void Refresh();
    // The games tab came to the front: an empty list refreshes when the lobby has games.
    void OnShown();
    // Copies the lobby's games into the model, keeping the sort column and its direction.
    void Rebind();
    void FillItems() override { Rebind(); }
    // The timer's tick: a pending refresh runs.
    long OnRefreshTimer(void* = nullptr);
    // The changes that came since the first one are listed.
    long OnBatchTimer(void* = nullptr);

    // ---- The pane's operations ----
    bool KeyInput(const KeyEvent& event) override;
    bool ProcessMenuCommand(unsigned long command) override;
    void OnAppEvent(AppEvent& event) override;

private:
    // Lists the games soon when the pane shows (the batch), else at the timer's next tick.
    void MarkOrBatch(bool shown);

    LobbyWin* lobbyWindow_ = nullptr;
    std::unique_ptr<GameListItems> items_;
    std::unique_ptr<GameListControl> listControl_;
    Timer refreshTimer_;
    Timer batchTimer_;
    bool refreshPending_ = false;
};
