#pragma once
// CurrentGameListWin: the pane of the games running in the lobby's room. It shows a copy of the
// lobby manager's game list in its list control and follows the lobby's game events: a game
// added, removed or changed updates its row while the pane shows, and every such event, like a
// game list read anew while the pane is hidden or long, marks the whole list for the next tick
// of its 30-second timer. A tool bar button watches the selected games.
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

    // ---- The pane's operations ----
    bool KeyInput(const KeyEvent& event) override;
    bool ProcessMenuCommand(unsigned long command) override;
    void OnAppEvent(AppEvent& event) override;

private:
    void MarkOrRefresh(bool now);
    void ApplyAddedGame(const void* game);
    void ApplyRemovedGame(std::int32_t gameId);
    void ApplyChangedGame(const void* game);

    LobbyWin* lobbyWindow_ = nullptr;
    std::unique_ptr<GameListItems> items_;
    std::unique_ptr<GameListControl> listControl_;
    Timer refreshTimer_;
    bool refreshPending_ = false;
};
