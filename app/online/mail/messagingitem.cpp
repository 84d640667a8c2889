/*
 * Turns one mail into its record bytes and back, in a field order that Read and Write must share
 * exactly. Read fills a separate blank item and moves it over this one after the last field, so a
 * failure leaves the item as it was. Write cuts the texts to limits that WrittenTextLength and
 * WrittenLength work out with the same minimums, so a change to a limit or a field has to reach
 * all of them.
 */
#include "app/online/mail/messagingitem.h"

#include "app/core/data/databuffer.h"

#include <algorithm>
#include <ctime>

namespace {

// The local zone's bias (minutes west of UTC) and whether daylight saving time is in effect.
void LocalZone(std::int16_t& bias, std::int16_t& daylight) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff counts seconds east of UTC, so the sign turns: one hour east is 3600 and gives
    // -60.
    bias = static_cast<std::int16_t>(-local.tm_gmtoff / 60);
    // tm_isdst is negative when the state is unknown; that counts as 0 too.
    daylight = local.tm_isdst > 0 ? 1 : 0;
}

std::int32_t Length(const SString& text) {
    return static_cast<std::int32_t>(text.Len());
}

SString Cut(const SString& text, std::int32_t limit) {
    return text.Copy(0, static_cast<unsigned>(limit));
}

} // namespace

MessagingItem::MessagingItem(Blank) : ListItem(SString(), 0) {}

MessagingItem::MessagingItem() : ListItem(SString(), 0) {
    date = PackedDate();
    time.SetNow();
    LocalZone(timeZoneBias, daylightFlag);
}

bool MessagingItem::Read(DataBuffer& payload) {
    MessagingItem item{Blank{}};
    if (!payload.ReadString(item.sender, kReadName) ||
        !payload.ReadString(item.recipient, kReadName) || !payload.ReadString(item.text, kReadText))
        return false;
    item.date.SetWord(static_cast<std::uint32_t>(payload.ReadInt()));
    item.time = PackedTime(static_cast<std::uint32_t>(payload.ReadInt()));
    item.receiptRequested = payload.ReadByte();
    item.reservedA = payload.ReadInt();
    item.userWritten = payload.ReadInt();
    item.next = payload.ReadInt();
    // A record may end before its subject: the rest reads as empty and 0.
    if (payload.Available() > 0 && !payload.ReadString(item.subject, kReadSubject))
        return false;
    item.reservedB = payload.ReadInt();
    item.outgoing = payload.ReadInt();
    item.reservedC = payload.ReadByte();
    item.timeZoneBias = payload.ReadShort();
    item.daylightFlag = payload.ReadShort();
    item.reservedD = payload.ReadByte();
    item.autoReceipt = payload.ReadByte();
    item.read = payload.ReadByte();
    // Name, picture and slot number are not in the record; without these three lines the move
    // below would reset them.
    item.name = name;
    item.imageIndex = imageIndex;
    item.id = id;
    *this = std::move(item);
    return true;
}

std::int32_t MessagingItem::WrittenTextLength() const {
    const std::int32_t names = std::min(Length(sender), kWrittenName) +
                               std::min(Length(recipient), kWrittenName) +
                               std::min(Length(subject), kWrittenSubject);
    // With full names and subject the room is 1189 - 53 - 32 - 32 - 64 = 1008, so it cannot go
    // negative; with 10 characters in them it is 1126 and the limit of 1024 decides.
    const std::int32_t room = kSlotSize - kFixedBytes - names;
    return std::min({Length(text), kWrittenText, room});
}

std::int32_t MessagingItem::WrittenLength() const {
    return kFixedBytes + std::min(Length(sender), kWrittenName) +
           std::min(Length(recipient), kWrittenName) + std::min(Length(subject), kWrittenSubject) +
           WrittenTextLength();
}

void MessagingItem::Write(DataBuffer& payload) const {
    payload.WriteString(Cut(sender, kWrittenName));
    payload.WriteString(Cut(recipient, kWrittenName));
    payload.WriteString(Cut(text, WrittenTextLength()));
    payload.WriteInt(static_cast<std::int32_t>(date.GetWord()));
    payload.WriteInt(static_cast<std::int32_t>(time.GetWord()));
    payload.WriteByte(receiptRequested);
    payload.WriteInt(reservedA);
    payload.WriteInt(userWritten);
    payload.WriteInt(next);
    payload.WriteString(Cut(subject, kWrittenSubject));
    payload.WriteInt(reservedB);
    payload.WriteInt(outgoing);
    payload.WriteByte(reservedC);
    payload.WriteShort(timeZoneBias);
    payload.WriteShort(daylightFlag);
    payload.WriteByte(reservedD);
    payload.WriteByte(autoReceipt);
    payload.WriteByte(read);
}
