#pragma once
// The server's room list (two words and the rooms) and the list of per-room user counts.
#include "app/online/groupitem.h"

#include <cstdint>
#include <memory>
#include <vector>

class DataBuffer;

// The room list the server sends.
class RoomListData {
public:
    // The most rooms a list takes; further ones are not read.
    static constexpr std::int32_t kMaxRooms = 1000;

    RoomListData() : rooms_(std::make_unique<GroupItemList>()) {}

    // Reads the payload from its start into a new list: count, the two words, then the rooms.
    // A room that fails to read is dropped and reading goes on; reading stops at the end of
    // the payload.
    void Read(DataBuffer& payload);
    // The room with the id, or null.
    GroupItem* FindRoom(std::int32_t roomId) { return rooms_->FindById(roomId); }
    const GroupItem* FindRoom(std::int32_t roomId) const { return rooms_->FindById(roomId); }

    const GroupItemList& GetRooms() const { return *rooms_; }

    std::int32_t firstWord = 0;
    std::int32_t secondWord = 0;

private:
    std::unique_ptr<GroupItemList> rooms_;
};

// Pairs of room id and user count, up to a capacity fixed at construction.
class RoomCountList {
public:
    explicit RoomCountList(std::int32_t capacity) : capacity_(capacity) {
        pairs_.reserve(static_cast<std::size_t>(capacity > 0 ? capacity : 0));
    }
    // Appends the pair unless the list is full.
    void Add(std::int32_t roomId, std::int32_t count);

    std::int32_t GetCount() const { return static_cast<std::int32_t>(pairs_.size()); }
    const RoomCountPair& operator[](std::int32_t index) const { return pairs_[index]; }

private:
    std::int32_t capacity_;
    std::vector<RoomCountPair> pairs_;
};
