#pragma once
// LobbyPlayerListKernel: the list-control kernel of the lobby's player list. It ties the list
// to the lobby manager: the list is filled from the manager's players, a double click
// challenges or watches a player, a click tells the lobby, the lobby's player events refill or
// update the list, and it makes the list's control and the tool bar above it.
#include "app/toolkit/lists/listcontrolkernel.h"

#include <cstdint>

class LobbyManager;
class PlayerItem;

class LobbyPlayerListKernel : public ListControlKernel {
public:
    // The tool bar's buttons.
    static constexpr unsigned long kCmdChallenge = 1008;
    static constexpr unsigned long kCmdWatch = 1028;
    static constexpr unsigned long kCmdQuery = 1023;
    static constexpr unsigned long kCmdRatings = 1021;
    static constexpr unsigned long kCmdMap = 1024;
    static constexpr unsigned long kCmdPing = 1025;
    // A player in one of these states is not challenged by a double click but watched or
    // followed: not available, busy, staff.
    static constexpr std::uint32_t kNotChallenged = 0x108200 | 0x25 | 0x8 | 0x8000 | 0x10000;
    // The lobby event a click on a row sends.
    static constexpr std::int32_t kRowClickedEvent = 12;

    // A kernel of the manager (not owned).
    explicit LobbyPlayerListKernel(LobbyManager* manager) : manager_(manager) {}
    LobbyPlayerListKernel(const LobbyPlayerListKernel&) = default;
    LobbyPlayerListKernel& operator=(const LobbyPlayerListKernel&) = default;

    LobbyManager* GetLobbyManager() const { return manager_; }
    // The player of the user id in the manager's list; null when none.
    PlayerItem* FindPlayer(std::int32_t userId) const;

    // ---- ListControlKernel ----
    // A kernel of the same manager, state and reserve pictures.
    std::unique_ptr<ListControlKernel> Clone() const override;
    // Challenges the player, or watches or follows him when he cannot be challenged now; 1.
    int OnDoubleClick(MinListItem* item) override;
    // Tells the lobby (event 12 about the manager); 1.
    int OnClick(MinListItem* item) override;
    // A LobbyPlayerListControl for the pane, which must be a CurrentPlayerListWin; none else.
    ListControl* CreateListControl(Window* pane) override;
    // The pane's tool bar: challenge, watch, query, ratings, map and ping, and the two reserve
    // pictures of the challenge button.
    ToolBar* CreateToolBar(Window* pane) override;
    // Copies the manager's players into the pane's list.
    void Refill(ItemList& model) override;
    // The player of the key read as a decimal user id.
    MinListItem* FindItem(const SString& key) override;
    // Lobby events 2 and 8 reset the list, 11 changes the own state. The players who come, change
    // and leave reach the pane through its manager's player listener, not through the bus.
    bool NeedsRefill(const AppEvent& event) override;
    bool NeedsUpdate(const AppEvent& event) override;
    // "LobbyPlayerList: " and the own player's description.
    SString GetName() const override;
    // Whether the lobby event's second value is the own user id.
    bool IsForOwnUser(const AppEvent& event) const override;

private:
    LobbyManager* manager_;
};
