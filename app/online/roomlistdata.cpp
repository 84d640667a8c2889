/*
 * Reads the room list into a fresh list and appends room counts up to a capacity.
 */
#include "app/online/roomlistdata.h"

#include "app/core/data/databuffer.h"

#include <algorithm>

void RoomListData::Read(DataBuffer& payload) {
    rooms_ = std::make_unique<GroupItemList>();
    payload.Rewind();
    const std::int32_t count = std::min(payload.ReadInt(), kMaxRooms);
    firstWord = payload.ReadInt();
    secondWord = payload.ReadInt();
    // A negative count reads no rooms.
    for (std::int32_t i = 0; i < count && payload.Available() > 0; ++i) {
        auto room = std::make_unique<GroupItem>();
        if (room->Read(payload))
            rooms_->Append(room.release());
    }
}

void RoomCountList::Add(std::int32_t roomId, std::int32_t count) {
    // A capacity of zero or less takes no pair.
    if (GetCount() < capacity_)
        pairs_.emplace_back(roomId, count);
}
