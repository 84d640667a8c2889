/*
 * Reads and writes the rating request and writes the rating; WritePayload appends to a buffer that
 * the caller supplies.
 */
#include "app/online/records/ondemandrating.h"

#include "app/online/connection/socketsmessage.h"

RZRequestOnDemandRating::RZRequestOnDemandRating(SocketsMessage& message) {
    DataBuffer& buffer = message.GetReadStream();
    // A short payload leaves sessionId at 0, so only IsValid tells a failed read from a session id
    // of 0.
    valid_ = buffer.Available() >= 4;
    if (valid_)
        sessionId = buffer.ReadInt();
}

void RZRequestOnDemandRating::WritePayload(DataBuffer& buffer) const {
    buffer.WriteInt(sessionId);
}

void RZOnDemandRatingData::WritePayload(DataBuffer& buffer) const {
    buffer.WriteInt(sessionId);
    buffer.WriteByte(accepted);
    buffer.WriteInt(ratingValue);
}
