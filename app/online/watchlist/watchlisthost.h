#pragma once
// WatchListHost: what the watch list needs of the lobby that owns it: the room's listed games and
// players to tell whether a game is a watched player's, the own user id, the room data it asks
// for when its dialog opens, and the way to the server. The product lobby manager implements it.
#include <cstdint>

class ClientGameItem;
class PlayerItem;
class SocketsMessage;

class WatchListHost {
public:
    // The game of the room's game list with the id, or null.
    virtual const ClientGameItem* FindListedGame(std::int32_t gameId) const = 0;
    // The player of the room with the user id, or null.
    virtual const PlayerItem* FindRoomPlayer(std::int32_t userId) const = 0;
    // The user id the watch list's requests go out under.
    virtual std::int32_t GetWatcherId() const = 0;
    // Asks the server for the room's data (not forced).
    virtual void AskForRoomData() = 0;
    virtual void SendToServer(const SocketsMessage& message) = 0;

protected:
    ~WatchListHost() = default;
};
