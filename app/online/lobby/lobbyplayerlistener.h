#pragma once
// LobbyPlayerListener: what the lobby manager tells a window that shows the room's players. The
// window implements it and registers with its manager (LobbyManager::AddPlayerListener); the
// manager calls it with the records themselves, each the manager's own and valid during the call.
#include <cstdint>
#include <vector>

class PlayerItem;

class LobbyPlayerListener {
public:
    virtual ~LobbyPlayerListener() = default;
    // A player came into the room; his record is already in the manager's player list.
    virtual void OnPlayerAdded(const PlayerItem& player) = 0;
    // A listed player's record changed (his status, his relation to the user, his own row).
    virtual void OnPlayerRefreshed(const PlayerItem& player) = 0;
    // The players of these user ids left the room; the manager marked their records left.
    virtual void OnPlayersLeft(const std::vector<std::int32_t>& userIds) = 0;
};
