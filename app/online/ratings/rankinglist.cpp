/*
 * Reads and writes a member's ranks as a counted array of nine-byte entries followed by a nested
 * block, and looks entries up by category flags. Read fills a local vector and replaces the list
 * at the end.
 */
#include "app/online/ratings/rankinglist.h"

#include "app/core/data/databuffer.h"

namespace {

constexpr std::int32_t kEntryBytes = 1 + 4 + 4;

} // namespace

bool RankingList::Read(DataBuffer& buffer) {
    if (buffer.Available() < 4)
        return false;
    const std::int32_t count = buffer.ReadInt();
    // Checked before memory is reserved, and in 64 bits because a large count times 9 can exceed
    // 32 bits. With 18 bytes left, a count of 2 passes and 3 fails.
    if (count < 0 || static_cast<std::int64_t>(count) * kEntryBytes > buffer.Available())
        return false;
    std::vector<RankEntry> read;
    read.reserve(static_cast<std::size_t>(count));
    for (std::int32_t k = 0; k < count; ++k) {
        RankEntry entry;
        entry.categoryFlags = buffer.ReadByte();
        entry.rank = buffer.ReadInt();
        entry.rankedPlayers = buffer.ReadInt();
        read.push_back(entry);
    }
    buffer.EnterBlock();
    buffer.LeaveBlock();
    entries = std::move(read);
    return true;
}

void RankingList::Write(DataBuffer& buffer) const {
    buffer.WriteInt(static_cast<std::int32_t>(entries.size()));
    for (const RankEntry& entry : entries) {
        buffer.WriteByte(static_cast<std::uint8_t>(entry.categoryFlags));
        buffer.WriteInt(entry.rank);
        buffer.WriteInt(entry.rankedPlayers);
    }
    // The empty block keeps the layout that Read steps over.
    buffer.BeginBlock();
    buffer.EndBlock();
}

const RankEntry* RankingList::Find(std::int32_t categoryFlags) const {
    for (const RankEntry& entry : entries)
        if (entry.categoryFlags == categoryFlags)
            return &entry;
    return nullptr;
}
