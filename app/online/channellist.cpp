/*
 * Unpacks two server messages into records and gives channels their column texts and order. Both
 * readers rewind the payload and drop the rows of an earlier read, so a record can be filled
 * again. They return true in every case, so a caller has to look at the rows to see what arrived.
 */
#include "app/online/channellist.h"

#include "app/core/data/databuffer.h"

#include <tuple>

SString ChannelItem::GetColumnText(int column) const {
    if (column == 1) {
        switch (state) {
        case kNone:
            return SString();
        case kJoined:
            return "Joined";
        case kTalking:
            return "Talking";
        default:
            return "??";
        }
    }
    if (column == 2)
        return memberCount != 0 ? SString(memberCount) : SString();
    // Every column other than 1 and 2 shows the name.
    return name;
}

bool ChannelItem::SortsBefore(const ChannelItem& a, const ChannelItem& b) {
    // The tuples compare from left to right: any channel with state 0 precedes one with state 1,
    // and the id decides only when state and member count are equal.
    return std::tie(a.state, a.memberCount, a.channelId) <
           std::tie(b.state, b.memberCount, b.channelId);
}

bool ChannelListRecord::Read(DataBuffer& payload) {
    payload.Rewind();
    channels.clear();
    const std::int32_t count = payload.ReadInt();
    listKind = static_cast<std::uint8_t>(payload.ReadShort());
    listFlags = static_cast<std::uint16_t>(payload.ReadShort());
    listOwnerId = payload.ReadInt();
    for (std::int32_t k = 0; k < count && k < kMaxChannels; ++k) {
        // A list whose count runs past the payload ends with it.
        if (payload.Available() <= 0)
            break;
        auto item = std::make_unique<ChannelItem>();
        if (payload.ReadString(item->name, ChannelItem::kMaxName)) {
            item->state = static_cast<std::int16_t>(payload.ReadInt());
            item->channelId = payload.ReadInt();
            item->ownerValue = payload.ReadInt();
            item->memberCount = payload.ReadInt();
            item->valueA = payload.ReadShort();
            item->valueB = payload.ReadShort();
            payload.EnterBlock();
            payload.LeaveBlock();
        } else {
            item->name = SString();
        }
        channels.push_back(std::move(item));
    }
    return true;
}

bool ValueTriplesRecord::Read(DataBuffer& payload) {
    payload.Rewind();
    triples.clear();
    count = payload.ReadInt();
    // The count is kept as sent even when it is out of range: 200 leaves triples empty, so loops
    // should go by triples.size().
    if (count >= 1 && count <= kMaxTriples) {
        triples.resize(static_cast<std::size_t>(count));
        for (Triple& triple : triples)
            for (std::int32_t& value : triple.values)
                value = payload.ReadInt();
    }
    byteValue = payload.ReadByte();
    lastValue = payload.ReadInt();
    return true;
}
