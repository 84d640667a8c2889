#pragma once
// WatchWinPlayerListControl: the player list control of a session's observer list: the lobby's
// player list over the session's observers, with the menu through which the chairman offers
// the focus to an observer, invites observers into the shared analysis, dismisses them or
// kicks them out. The pane's SessionObserverListKernel makes it. It hears the session's
// observers and hands them to its pane: emptied, an observer added and an observer left.
#include "app/online/models/sessionobserverlistener.h"
#include "app/onlinewin/playerlist/playerlistcontrol.h"

#include <cstdint>
#include <memory>
#include <vector>

class GameSession;

class WatchWinPlayerListControl : public PlayerListControl, public SessionObserverListener {
public:
    // The session's commands.
    static constexpr unsigned long kCmdOfferFocus = 1017;
    static constexpr unsigned long kCmdInvite = 1018;
    static constexpr unsigned long kCmdDismiss = 1019;
    static constexpr unsigned long kCmdKick = 1020;
    // Catalog texts of the entries.
    static constexpr std::int32_t kMsgOfferFocus = 2155;
    static constexpr std::int32_t kMsgInvite = 2156;
    static constexpr std::int32_t kMsgDismiss = 2157;
    static constexpr std::int32_t kMsgQuery = 502;
    static constexpr std::int32_t kMsgRatings = 1947;
    static constexpr std::int32_t kMsgPlayerMenu = 666;
    static constexpr std::int32_t kMsgDistribution = 530;

    // The control of the pane over the session (not owned; may be none), whose observers it
    // hears until it goes or takes another session.
    WatchWinPlayerListControl(CurrentPlayerListWin& pane, GameSession* session);
    ~WatchWinPlayerListControl() override;

    void SetSession(GameSession* session);
    GameSession* GetSession() const { return session_; }
    // The session's lobby manager; none without one.
    LobbyManager* GetLobbyManager() override;

    // The observer menu: the chairman's entries, the query and the ratings, the shared player
    // menu of the current row's player and the rating distribution.
    std::unique_ptr<RZPopupMenu> BuildMenu();
    std::unique_ptr<RZPopupMenu> CreateRowMenu(int) override { return BuildMenu(); }
    // Every command first records "WatchPlayer_" and its number in the program's action trail;
    // the four session commands act on the selected observers (true for them), the others go
    // to the base.
    bool OnCommand(unsigned long command) override;
    // The focus goes to the selected row's observer unless he is the user himself.
    void OfferFocusToSelected();
    // The user ids of the selected rows in selection order, without rows outside the list,
    // rows without a player and the user's own.
    std::vector<std::int32_t> GetSelectedIds();

    // ---- SessionObserverListener: the pane shows the change ----
    // The pane is filled anew, keeping the selection.
    void OnObserversCleared() override;
    // The observer's row joins the pane (or takes the session's entry when listed).
    void OnObserverAdded(const PlayerItem& player) override;
    // The observer's row is redrawn; one who left asks for the refresh.
    void OnObserverLeft(const PlayerItem& player) override;
    // The pane's session is destroyed: the control forgets it.
    void OnSessionGone() override;

private:
    GameSession* session_;
};
