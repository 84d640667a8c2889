/*
 * Keeps a bounded list of value and code pairs and moves it to and from a buffer, holding the
 * count within the fixed array on every path.
 */
#include "app/online/models/ratedpairlist.h"

#include "app/core/data/databuffer.h"

#include <algorithm>

RatedPairList::RatedPairList() {
    Reset();
}

RatedPairList& RatedPairList::operator=(const RatedPairList& other) {
    if (this == &other)
        return *this;
    // Capping the count here keeps later loops inside the array, since the field is public and may
    // hold anything.
    count = std::clamp(other.count, 0, kMaxEntries);
    entries = other.entries;
    firstTotal = other.firstTotal;
    secondTotal = other.secondTotal;
    date = other.date;
    return *this;
}

void RatedPairList::Reset() {
    count = 0;
    entries = {};
    firstTotal = 0;
    secondTotal = 0;
    date = PackedDate(kDefaultDate);
}

void RatedPairList::Write(DataBuffer& buffer) {
    // A count of 20 is corrected to 15 in the list too, so the number written matches the entries
    // that follow.
    count = std::clamp(count, 0, kMaxEntries);
    buffer.WriteInt(count);
    for (std::int32_t k = 0; k < count; ++k) {
        buffer.WriteInt(entries[k].value);
        buffer.WriteShort(static_cast<std::int16_t>(entries[k].code));
    }
    buffer.WriteInt(firstTotal);
    buffer.WriteInt(secondTotal);
}

bool RatedPairList::Read(DataBuffer& buffer) {
    count = buffer.ReadInt();
    if (count < 0 || count > kMaxEntries) {
        count = 0;
        // Entries, totals and date keep their earlier contents here.
        return false;
    }
    for (std::int32_t k = 0; k < count; ++k) {
        entries[k].value = buffer.ReadInt();
        entries[k].code = static_cast<std::uint16_t>(buffer.ReadShort());
    }
    firstTotal = buffer.ReadInt();
    secondTotal = buffer.ReadInt();
    return true;
}
