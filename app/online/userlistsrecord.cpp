/*
 * Reads three id lists with a value and a text from a message payload and writes them back in the
 * same field order, so a change to one direction needs the same change in the other.
 */
#include "app/online/userlistsrecord.h"

#include "app/core/data/databuffer.h"

namespace {

// A count and that many ids into the cleared list; false when the count is negative or more
// than the payload holds.
bool ReadIds(DataBuffer& payload, SortedLONGArr& list) {
    list = SortedLONGArr();
    std::uint32_t word = 0;
    if (!payload.ReadUInt(word))
        return false;
    const auto count = static_cast<std::int32_t>(word);
    // Four bytes make an id, so with 10 bytes left a count of 2 passes and 3 is refused before
    // Reserve sees it.
    if (count < 0 || count > payload.Available() / 4)
        return false;
    list.Reserve(count);
    for (std::int32_t k = 0; k < count; ++k)
        list.Append(payload.ReadInt());
    return true;
}

void WriteIds(DataBuffer& buffer, const SortedLONGArr& list) {
    buffer.WriteInt(list.GetCount());
    for (std::int32_t k = 0; k < list.GetCount(); ++k)
        buffer.WriteInt(*list.At(k));
}

} // namespace

bool UserListsRecord::FromMessage(DataBuffer& payload) {
    payload.Rewind();
    listA = listB = listC = SortedLONGArr();
    std::uint32_t value = 0;
    bool complete = payload.ReadUInt(value);
    listValue = static_cast<std::int32_t>(value);
    // After a failure the chain reads no further: the remaining lists stay empty and listText
    // keeps its earlier text.
    complete = complete && ReadIds(payload, listA);
    complete = complete && ReadIds(payload, listB);
    complete = complete && ReadIds(payload, listC);
    complete = complete && payload.ReadString(listText, kMaxText);
    // Runs after a failed read too; 0x00012345 becomes 0x2345.
    for (std::int32_t k = 0; k < listB.GetCount(); ++k)
        *listB.At(k) &= 0xFFFF;
    return complete;
}

void UserListsRecord::Write(DataBuffer& buffer) const {
    buffer.WriteInt(listValue);
    WriteIds(buffer, listA);
    WriteIds(buffer, listB);
    WriteIds(buffer, listC);
    buffer.WriteString(listText);
}
