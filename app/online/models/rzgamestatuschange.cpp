/*
 * Carries game status records between memory and message payloads, singly or as a list. Both
 * readers go through the same field helper, which tolerates records that end early by filling the
 * rest with zeros.
 */
#include "app/online/models/rzgamestatuschange.h"

namespace {

// One value of the payload; 0 when the payload has ended.
template <typename T> T ReadOr0(DataBuffer& buffer, bool& complete) {
    if (buffer.Available() < static_cast<std::int32_t>(sizeof(T))) {
        complete = false;
        // Dropping the leftover bytes makes the following fields 0 as well; otherwise a two-byte
        // field could be read from half of a four-byte one.
        buffer.Skip(buffer.Available());
        return 0;
    }
    if constexpr (sizeof(T) == 4)
        return static_cast<T>(buffer.ReadInt());
    else
        return static_cast<T>(buffer.ReadShort());
}

} // namespace

void RZGameStatusChange::Write(DataBuffer& buffer) const {
    buffer.WriteInt(value);
    buffer.WriteInt(code);
    buffer.WriteInt(userId);
    buffer.WriteInt(extra);
    buffer.WriteShort(static_cast<std::int16_t>(firstSmallValue));
    buffer.WriteShort(static_cast<std::int16_t>(secondSmallValue));
}

bool RZGameStatusChange::Read(DataBuffer& buffer) {
    bool complete = true;
    value = ReadOr0<std::int32_t>(buffer, complete);
    code = ReadOr0<std::int32_t>(buffer, complete);
    // Taken after two fields, so a 10-byte payload succeeds with the user id and the rest 0, while
    // 6 bytes fail.
    const bool named = complete;
    userId = ReadOr0<std::int32_t>(buffer, complete);
    extra = ReadOr0<std::int32_t>(buffer, complete);
    firstSmallValue = ReadOr0<std::uint16_t>(buffer, complete);
    secondSmallValue = ReadOr0<std::uint16_t>(buffer, complete);
    return named;
}

bool RZGameStatusChange::FromMessage(SocketsMessage& message) {
    return Read(message.GetReadStream());
}

SocketsMessage RZGameStatusChange::ToMessage() const {
    SocketsMessage message(RoutedType::GameStatus, userId, 1);
    Write(message.GetStream());
    return message;
}

bool RZGameStatusChangeList::FromMessage(SocketsMessage& message) {
    changes.clear();
    DataBuffer& buffer = message.GetReadStream();
    buffer.EnterBlock();
    std::uint32_t word = 0;
    buffer.ReadUInt(word);
    const auto count = static_cast<std::int32_t>(word);
    // The bound also limits memory, because records are appended even after the data has run out.
    // A word of 0xFFFFFFFF becomes -1 and is refused.
    if (count < 0 || count > RZGameStatusChange::kMaxListCount) {
        buffer.LeaveBlock();
        return false;
    }
    for (std::int32_t index = 0; index < count; ++index) {
        RZGameStatusChange change;
        // The result is not looked at: a short record stays in the list with zeros.
        change.Read(buffer);
        changes.push_back(change);
    }
    buffer.LeaveBlock();
    return true;
}
