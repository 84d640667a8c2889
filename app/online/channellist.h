#pragma once
// The chat channels the server lists (message type 141): ChannelItem, one channel with its
// state and counts, and ChannelListRecord, the list with its kind, flags and owner.
#include "app/online/connection/messagekind.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <vector>

class DataBuffer;

class ChannelItem {
public:
    // States of a channel for the own user.
    static constexpr std::int16_t kNone = 0;
    static constexpr std::int16_t kJoined = 1;
    static constexpr std::int16_t kTalking = 2;
    // Longest channel name a reader takes.
    static constexpr std::int32_t kMaxName = 50;

    // Column 1 of the channel list: "Joined", "Talking", empty for none, "??" otherwise;
    // column 2: the member count, empty when 0.
    SString GetColumnText(int column) const;
    // The channel list's order: by state, then member count, then channel id.
    static bool SortsBefore(const ChannelItem& a, const ChannelItem& b);

    SString name;
    std::int16_t state = kNone;
    std::int32_t memberCount = 0;
    std::int32_t channelId = 0;
    std::int32_t ownerValue = 0;
    std::int16_t valueA = 0;
    std::int16_t valueB = 0;
};

class ChannelListRecord {
public:
    static constexpr std::uint16_t kMessageType = Wire(MessageType::ChannelList);
    // Most channels a list holds, whatever its count says.
    static constexpr std::int32_t kMaxChannels = 2000;

    // From the start of the payload: 32-bit count, 16-bit kind (low byte kept), 16-bit flags,
    // 32-bit owner id, then min(count, kMaxChannels) channels, each: name (string; when it
    // cannot be read the item stays empty and nothing else of it is read), 32-bit state, id,
    // owner value, member count, 16-bit values A and B, and a nested block skipped whole.
    // Reading stops where the payload ends; answers true.
    bool Read(DataBuffer& payload);

    std::uint8_t listKind = 0;
    std::uint16_t listFlags = 0;
    std::int32_t listOwnerId = 0;
    std::vector<std::unique_ptr<ChannelItem>> channels;
};

// The value triples of message type 140, handed on to the lobby's listeners.
class ValueTriplesRecord {
public:
    static constexpr std::uint16_t kMessageType = Wire(MessageType::CountListEx);
    // Counts from 1 to this one read triples.
    static constexpr std::int32_t kMaxTriples = 199;

    struct Triple {
        std::int32_t values[3] = {0, 0, 0};
    };

    // From the start: 32-bit count; for a count of 1 to kMaxTriples that many triples of
    // 32-bit values; then an 8-bit and a 32-bit value. Answers true.
    bool Read(DataBuffer& payload);

    std::int32_t count = 0;
    std::vector<Triple> triples;
    std::uint8_t byteValue = 0;
    std::int32_t lastValue = 0;
};
