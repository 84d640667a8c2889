#pragma once
// WatchWinPlayerListControl: the observer list of a session window: the lobby's player list
// over the session's observers, with the menu through which the chairman offers the focus to
// an observer, invites observers into the shared analysis, dismisses them or kicks them out.
#include "app/shell/frames/lobbyplayerlist.h"

#include <cstdint>
#include <memory>
#include <vector>

class GameSession;
class LobbyManager;

class WatchWinPlayerListControl : public LobbyPlayerListControl {
public:
    // Menu commands.
    static constexpr unsigned kOfferFocus = 1017;
    static constexpr unsigned kInvite = 1018;
    static constexpr unsigned kDismiss = 1019;
    static constexpr unsigned kKick = 1020;
    static constexpr unsigned kRatings = 1021;
    static constexpr unsigned kQueryPlayer = 1023;
    static constexpr unsigned kRatingDistribution = 1142;
    // Catalog texts of the entries.
    static constexpr std::int32_t kMsgOfferFocus = 2155;
    static constexpr std::int32_t kMsgInvite = 2156;
    static constexpr std::int32_t kMsgDismiss = 2157;
    static constexpr std::int32_t kMsgQueryPlayer = 502;
    static constexpr std::int32_t kMsgRatings = 1947;
    static constexpr std::int32_t kMsgPlayerMenu = 666;
    static constexpr std::int32_t kMsgRatingDistribution = 530;

    // The list over the session's observers (the session not owned; may be none).
    WatchWinPlayerListControl(Window* parent, GameSession* session);
    void SetSession(GameSession* session);
    GameSession* GetSession() const { return session_; }
    LobbyManager* GetLobbyManager() const;

    // The observer menu: the chairman's entries, then the player entries, the player's
    // submenu and the rating distribution.
    std::unique_ptr<RZPopupMenu> BuildMenu();
    std::unique_ptr<RZPopupMenu> CreateRowMenu(int column) override { return BuildMenu(); }
    // The four session commands; true for them.
    bool OnCommand(unsigned command);
    bool ProcessMenuCommand(unsigned long command) override;
    // The focus goes to the one selected observer unless it is the user himself.
    void OfferFocusToSelected();
    // The user ids of the selected rows in selection order, without the user's own.
    std::vector<std::int32_t> GetSelectedIds();

private:
    const PlayerItem* PlayerOfRow(int row);

    GameSession* session_;
};
