/*
 * Turns the map's request records into routed messages. The records built on SenderHeader put
 * their header words in through ApplyTo before the payload is written; RZRequestGeoData has no
 * such words and leaves them to its sender.
 */
#include "app/online/records/georequests.h"

namespace {

// The sub-type is the only difference between the two area messages, so a change to the payload
// here reaches both.
SocketsMessage AreaMessage(const GeoAreaRequest& request, std::uint16_t subType) {
    UserDataMessage message(subType);
    request.ApplyTo(message);
    DataBuffer& buffer = message.GetStream();
    buffer.WriteInt(request.areaValue);
    request.cornerA.Write(buffer);
    request.cornerB.Write(buffer);
    return message;
}

} // namespace

RZRequestGeoData::RZRequestGeoData(std::int32_t requestKind, const GeoPosition& cornerA,
                                   const GeoPosition& cornerB)
    : requestKind(requestKind), cornerA(cornerA), cornerB(cornerB) {}

SocketsMessage RZRequestGeoData::ToMessage() const {
    UserDataMessage message(kSubType);
    DataBuffer& buffer = message.GetStream();
    buffer.WriteInt(requestKind);
    cornerA.Write(buffer);
    cornerB.Write(buffer);
    buffer.WriteInt(requestValue);
    // The text goes out as a number: "42" is written as the 32-bit value 42, with no string in the
    // payload.
    buffer.WriteInt(static_cast<int>(requestText));
    return message;
}

SocketsMessage GeoAreaRequest::ToMessage() const {
    return AreaMessage(*this, kSubType);
}

SocketsMessage GeoAreaRequest::ToSecondMessage() const {
    return AreaMessage(*this, kSecondSubType);
}

SocketsMessage GeoIdRequest::ToMessage() const {
    UserDataMessage message(kSubType);
    ApplyTo(message);
    message.GetStream().WriteInt(requestedId);
    return message;
}

SocketsMessage GeoPairRequest::ToMessage() const {
    UserDataMessage message(kSubType);
    ApplyTo(message);
    DataBuffer& buffer = message.GetStream();
    buffer.WriteInt(valueA);
    buffer.WriteInt(valueB);
    return message;
}
