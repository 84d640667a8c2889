#pragma once
// LobbyRoomListener: what the lobby's rooms handler tells a window that shows the server's rooms.
// The window implements it and registers with the handler (LobbyRoomsHandler::AddListener); the
// handler calls it with the records as the server sent them, valid during the call.
#include <cstdint>

class CountList;
class RoomListData;
class SString;

class LobbyRoomListener {
public:
    virtual ~LobbyRoomListener() = default;
    // A room list: the rooms under the folder its first word names (0: the whole tree).
    virtual void OnRoomListArrived(const RoomListData& list) = 0;
    // A count report (114): the rooms' ids with their player counts.
    virtual void OnRoomCountsArrived(const CountList& counts) = 0;
    // The welcome text of the room (116), which the room's entry shows.
    virtual void OnRoomDescriptionArrived(std::int32_t roomId, const SString& text) = 0;
};
