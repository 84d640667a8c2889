#pragma once
// The ranking list that the server sends as routed sub-type 503, and its lines as the lobby
// shows them.
#include "app/core/dates/packeddate.h"
#include "app/online/connection/messagekind.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

class DataBuffer;
class SocketsMessage;

// One entry of the ranking list. On the wire a nested block holding name (text of at most 50
// characters), score, extraValue and date (32 bits each); whatever else the block holds is
// skipped.
struct TopListEntry {
    static constexpr std::uint16_t kSubType = Wire(RoutedType::TopRatings);
    static constexpr std::int32_t kMaxName = 50;
    // The widths of a ranking line: the position and the name.
    static constexpr unsigned kPositionWidth = 4;
    static constexpr unsigned kNameWidth = 24;

    std::int32_t score = 0;
    SString name;
    std::int32_t extraValue = 0;
    PackedDate date{0u};

    // Reads one entry's block; false, with the entry empty, when the block or a field in it
    // is cut short or the name is longer than allowed. The buffer is left behind the block.
    bool Read(DataBuffer& buffer);
    // The line of the entry at the list index: the position (index + 1) right-aligned in at
    // least 4 characters with at least one space in front, ": ", the name cut or padded to 24
    // characters followed by at least one space, one space, and the score.
    SString FormatLine(std::int32_t index) const;
};

// The ranking list: its kind and its entries.
struct TopList {
    std::int32_t listKind = 0;
    std::vector<TopListEntry> entries;

    // Reads a 503 payload from its start: the list kind, the count, then the entries; false,
    // with the list empty, when the message is of another sub-type, the count is negative or
    // more than the payload can hold, or an entry is refused.
    bool FromMessage(SocketsMessage& message);
};
