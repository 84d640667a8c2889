#pragma once
// SessionObserverListKernel: the list-control kernel of a session's observer list. It ties the
// player-list pane (CurrentPlayerListWin) to the session: the list is filled from the
// session's observers, a click asks the session chat to refresh its receivers, and it makes the
// pane's WatchWinPlayerListControl, which hears the session's observers (the list emptied, an
// observer added or gone; the players' changes and departures the pane hears from the
// session's lobby manager).
#include "app/toolkit/lists/listcontrolkernel.h"

#include <cstdint>

class GameSession;
class LobbyManager;

class SessionObserverListKernel : public ListControlKernel {
public:
    // The watch event (code 1024) a click on a row sends: the session chat refreshes its
    // receivers.
    static constexpr std::int32_t kRefreshEvent = 37;

    // A kernel over the session (not owned; may be none).
    explicit SessionObserverListKernel(GameSession* session) : session_(session) {}
    SessionObserverListKernel(const SessionObserverListKernel&) = default;
    SessionObserverListKernel& operator=(const SessionObserverListKernel&) = default;

    GameSession* GetSession() const { return session_; }
    void SetSession(GameSession* session) { session_ = session; }
    // The lobby manager the session belongs to; none without a session or outside a lobby.
    static LobbyManager* GetLobbyManager(const GameSession* session);

    // ---- ListControlKernel ----
    // A kernel over the same session.
    std::unique_ptr<ListControlKernel> Clone() const override;
    // Sends the watch event 37 about the session's lobby manager; 1.
    int OnClick(MinListItem* item) override;
    // A WatchWinPlayerListControl of the session for the pane, which must be a
    // CurrentPlayerListWin; none else.
    ListControl* CreateListControl(Window* pane) override;
    // The session's observers who have not left (empty without a session).
    void Refill(ItemList& model) override;
    // The session's observer of the key read as a decimal user id; null when none.
    MinListItem* FindItem(const SString& key) override;
    // "SessionObserverList: " and the own player's name; empty without a session.
    SString GetName() const override;

private:
    GameSession* session_;
};
