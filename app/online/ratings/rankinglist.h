#pragma once
// RankingList: a member's places in the categories' rankings, as the server sends them after
// his rating history.
#include <cstdint>
#include <vector>

class DataBuffer;

// The member's place in a category's ranking.
struct RankEntry {
    std::int32_t categoryFlags = 0;
    std::int32_t rank = 0;
    std::int32_t rankedPlayers = 0;
    bool operator==(const RankEntry&) const = default;
};

// The member's ranks, as the server sends them after his history.
class RankingList {
public:
    // A count (4 bytes), per entry the category flags (1 byte), rank and ranked players (4
    // each), then a nested block left unread. False, with the list unchanged, for a negative
    // count or entries cut short.
    bool Read(DataBuffer& buffer);
    void Write(DataBuffer& buffer) const;
    // The first entry of the category flags; null when there is none.
    const RankEntry* Find(std::int32_t categoryFlags) const;

    std::vector<RankEntry> entries;
};
