#pragma once
// LobbyGameListener: what the lobby's games handler tells a window that shows the room's games.
// The window implements it and registers with the handler (LobbyGamesHandler::AddListener); the
// handler calls it with its own records, valid during the call, after its list took the change.
#include <cstdint>

class ClientGameItem;
class GameItemList;

class LobbyGameListener {
public:
    virtual ~LobbyGameListener() = default;
    // The room's game list was read anew.
    virtual void OnGameListRead(const GameItemList& games) = 0;
    // A room was entered: its list is empty until the server sends it.
    virtual void OnGamesCleared() = 0;
    // A game was listed (in the place of the listed game of its id).
    virtual void OnGameAdded(const ClientGameItem& game) = 0;
    // The listed game of the id went.
    virtual void OnGameRemoved(std::int32_t gameId) = 0;
    // A listed game's record changed: its code, its result, its watchers or its highlight.
    virtual void OnGameChanged(const ClientGameItem& game) = 0;
    // A listed game finished or was adjourned.
    virtual void OnGameEnded(const ClientGameItem& game) = 0;
};
