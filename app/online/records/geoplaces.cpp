/*
 * Packs one place, or a list of named ids with optional positions, into a routed message. The list
 * keeps ids, names and positions in separate vectors joined by index. Its getters return a default
 * beyond a vector's end, which lets ToMessage walk to the longer of ids and names without checking
 * each vector.
 */
#include "app/online/records/geoplaces.h"

#include <algorithm>

SocketsMessage GeoPlaceRecord::ToMessage() const {
    UserDataMessage message(kSubType);
    ApplyTo(message);
    DataBuffer& buffer = message.GetStream();
    buffer.WriteInt(placeValue);
    buffer.WriteString(placeName);
    position.Write(buffer);
    buffer.WriteString(placeText);
    return message;
}

std::int32_t GeoPlaceList::GetId(std::int32_t index) const {
    return index >= 0 && index < static_cast<std::int32_t>(ids.size())
               ? ids[static_cast<std::size_t>(index)]
               : 0;
}

SString GeoPlaceList::GetName(std::int32_t index) const {
    return index >= 0 && index < static_cast<std::int32_t>(names.size())
               ? names[static_cast<std::size_t>(index)]
               : SString();
}

GeoPosition GeoPlaceList::GetPosition(std::int32_t index) const {
    return index >= 0 && index < static_cast<std::int32_t>(positions.size())
               ? positions[static_cast<std::size_t>(index)]
               : GeoPosition();
}

std::int32_t GeoPlaceList::GetCount() const {
    // With 3 ids and 2 names the count is 3, and the last entry goes out with an empty name.
    // Positions do not raise the count.
    return static_cast<std::int32_t>(std::max(ids.size(), names.size()));
}

SocketsMessage GeoPlaceList::ToMessage() const {
    UserDataMessage message(kSubType);
    ApplyTo(message);
    DataBuffer& buffer = message.GetStream();
    buffer.WriteInt(listValue);
    const std::int32_t count = GetCount();
    buffer.WriteInt(count);
    for (std::int32_t index = 0; index < count; ++index) {
        buffer.WriteString(GetName(index));
        buffer.WriteInt(GetId(index));
    }
    buffer.BeginBlock();
    // With 2 positions for 3 entries the block holds just the number 0, so a position is never
    // paired with the wrong entry.
    const bool onePerEntry = static_cast<std::int32_t>(positions.size()) == count;
    buffer.WriteInt(onePerEntry ? count : 0);
    if (onePerEntry)
        for (const GeoPosition& position : positions)
            position.Write(buffer);
    buffer.EndBlock();
    return message;
}
