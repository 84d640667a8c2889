/*
 * Decodes the server's ranking list from a routed message and formats its entries as text lines.
 * TopList::FromMessage() checks the sub-type and the count, then lets TopListEntry::Read() consume
 * one nested block per entry from the shared buffer. Both readers clear their object first and
 * fill it only after full success, so a refused message leaves no partial data.
 */
#include "app/online/records/toplistentry.h"

#include "app/online/connection/socketsmessage.h"
#include "app/online/records/recordblocks.h"

namespace {

// score, extraValue and date behind the name.
constexpr std::int32_t kEntryNumberBytes = 12;
// The smallest entry a reader takes: the block's length word, the name's length word and the
// numbers.
constexpr std::int32_t kSmallestEntry = 8 + kEntryNumberBytes;

} // namespace

bool TopListEntry::Read(DataBuffer& buffer) {
    *this = TopListEntry();
    if (!EnterWholeBlock(buffer))
        return false;
    TopListEntry read;
    const bool complete =
        buffer.ReadString(read.name, kMaxName) && buffer.Available() >= kEntryNumberBytes;
    if (complete) {
        read.score = buffer.ReadInt();
        read.extraValue = buffer.ReadInt();
        read.date.SetWord(static_cast<std::uint32_t>(buffer.ReadInt()));
    }
    // Runs for an incomplete entry too, so the buffer ends up behind the block either way.
    buffer.LeaveBlock();
    if (complete)
        *this = read;
    return complete;
}

SString TopListEntry::FormatLine(std::int32_t index) const {
    SString position(static_cast<long long>(index) + 1);
    // The body runs before the test, so even a wide number gets one space: index 0 gives "   1",
    // index 9999 gives " 10000".
    do
        position = SString(" ") + position;
    while (position.Len() < kPositionWidth);
    SString shownName = name.Len() > kNameWidth ? name.Copy(0, kNameWidth) : name;
    do
        shownName += " ";
    while (shownName.Len() < kNameWidth);
    return position + ": " + shownName + " " + SString(score);
}

bool TopList::FromMessage(SocketsMessage& message) {
    *this = TopList();
    if (message.subType != TopListEntry::kSubType)
        return false;
    DataBuffer& buffer = message.GetReadStream();
    if (buffer.Available() < 8)
        return false;
    TopList read;
    read.listKind = buffer.ReadInt();
    const std::int32_t count = buffer.ReadInt();
    // Bounds the count before resize() allocates: with 50 bytes left, at most 50 / 20 = 2 entries
    // pass.
    if (count < 0 || count > buffer.Available() / kSmallestEntry)
        return false;
    read.entries.resize(static_cast<std::size_t>(count));
    for (TopListEntry& entry : read.entries)
        if (!entry.Read(buffer))
            return false;
    *this = std::move(read);
    return true;
}
