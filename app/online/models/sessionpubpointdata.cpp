/*
 * Rewinds the message's payload and reads the session id, flag byte and publishing point in wire
 * order.
 */
#include "app/online/models/sessionpubpointdata.h"

#include "app/core/data/databuffer.h"
#include "app/online/connection/socketsmessage.h"

SessionPubPointData::SessionPubPointData(SocketsMessage& message) {
    DataBuffer& payload = message.GetStream();
    payload.Rewind();
    sessionId = payload.ReadInt();
    flag = static_cast<std::uint8_t>(payload.ReadChar());
    pubPoint.ReadPayload(payload);
}
