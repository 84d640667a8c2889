/*
 * Builds the invitation by having the base class write the chat line into a draft, then copying
 * that payload ahead of the event's terms.
 */
#include "app/online/records/eventinvitation.h"

EventInvitation::EventInvitation(const RZChatStreamData& line, std::int32_t eventValue)
    : RZChatStreamData(line), eventValue(eventValue) {}

SocketsMessage EventInvitation::ToMessage() const {
    MessageDraft line;
    RZChatStreamData::ToMessage(line);
    UserDataMessage message(kSubType);
    DataBuffer& buffer = message.GetStream();
    buffer.Write(line.payload.GetData(), line.payload.GetDataLength());
    // The order in this list is the payload order.
    for (const std::int32_t number : {inviteFlag, inviteValue, eventValue, ratingMin, ratingMax})
        buffer.WriteInt(number);
    clock.Write(buffer);
    return message;
}
