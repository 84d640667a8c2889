/*
 * Packs a session action into a routed message and unpacks it again, both in the same field order.
 */
#include "app/online/models/sessionaction.h"

void SessionAction::ToMessage(SocketsMessage& out) const {
    UserDataMessage message(kSubType);
    DataBuffer& buffer = message.GetStream();
    buffer.WriteShort(static_cast<std::int16_t>(actionType));
    for (std::int32_t value : {value1, value2, value3, value4, value5})
        buffer.WriteInt(value);
    out = message;
}

bool SessionAction::Read(SocketsMessage& message) {
    DataBuffer& buffer = message.GetReadStream();
    // Tested before any field is assigned, so a failed read leaves the action as it was.
    if (buffer.Available() < 2)
        return false;
    actionType = static_cast<SessionActionType>(buffer.ReadShort());
    for (std::int32_t* value : {&value1, &value2, &value3, &value4, &value5})
        *value = buffer.ReadInt();
    return true;
}
