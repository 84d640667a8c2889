/*
 * Writes the staff records to a DataBuffer and reads them back field by field. No field tags are
 * written, so each reader must take the fields in its writer's order. The lock classes handle
 * their key first and leave the common fields to the base class, which also builds the text line
 * around the key.
 */
#include "app/online/staffrecords.h"

#include "app/core/data/databuffer.h"

MessageDraft TextRequest::ToMessage() const {
    MessageDraft message{messageType, userId, 1, DataBuffer()};
    message.payload.WriteString(text);
    return message;
}

void GreetingRecord::Write(DataBuffer& buffer) const {
    buffer.WriteString(first);
    buffer.WriteString(second);
}

bool GreetingRecord::Read(DataBuffer& buffer) {
    // A refused first text ends the read, leaving the second text as it was.
    return buffer.ReadString(first, kMaxText) && buffer.ReadString(second, kMaxText);
}

void TimeLockedItem::Write(DataBuffer& buffer) const {
    buffer.WriteInt(static_cast<std::int32_t>(date.GetWord()));
    buffer.WriteInt(days);
    buffer.WriteString(userName);
    buffer.WriteString(remarks);
    buffer.BeginBlock();
    buffer.WriteString(extraText);
    buffer.EndBlock();
}

bool TimeLockedItem::Read(DataBuffer& buffer) {
    date.SetWord(static_cast<std::uint32_t>(buffer.ReadInt()));
    days = buffer.ReadInt();
    if (!buffer.ReadString(userName, kMaxReadName) || !buffer.ReadString(remarks, kMaxReadRemarks))
        return false;
    buffer.EnterBlock();
    // The result is ignored on purpose: the extra text is optional, and LeaveBlock must run either
    // way so that reading continues after the block.
    buffer.ReadString(extraText, kMaxReadExtra);
    buffer.LeaveBlock();
    return true;
}

SString TimeLockedItem::DescribeWith(const SString& keyText) const {
    SString line = userName;
    line += ", ";
    line += keyText;
    line += ", ";
    line += date.ToText();
    line += ", '";
    line += remarks;
    line += "', ";
    // The number is printed as stored, so a record with kUnlock ends in "-1 days."
    line += static_cast<int>(days);
    line += " days.";
    return line;
}

void LockedGuid::Write(DataBuffer& buffer) const {
    guid_.Write(buffer);
    TimeLockedItem::Write(buffer);
}

bool LockedGuid::Read(DataBuffer& buffer) {
    if (!guid_.Read(buffer))
        return false;
    TimeLockedItem::Read(buffer);
    return true;
}

SString LockedGuid::ToText() const {
    return DescribeWith(guid_.ToString());
}

void LockedIP::Write(DataBuffer& buffer) const {
    address_.Write(buffer);
    TimeLockedItem::Write(buffer);
}

bool LockedIP::Read(DataBuffer& buffer) {
    address_.Read(buffer);
    return TimeLockedItem::Read(buffer);
}

SString LockedIP::ToText() const {
    return DescribeWith(address_.GetIpText());
}
