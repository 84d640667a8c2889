/*
 * Builds the two payment requests and reads the answer layout that both share.
 */
#include "app/online/records/paymentrecords.h"

SocketsMessage AccountExtensionRequest::ToMessage() const {
    UserDataMessage message(kSubType);
    DataBuffer& buffer = message.GetStream();
    buffer.WriteInt(extensionChoice);
    buffer.WriteInt(spareInt);
    buffer.WriteString(playerName);
    return message;
}

SocketsMessage VoucherRequest::ToMessage() const {
    UserDataMessage message(kSubType);
    DataBuffer& buffer = message.GetStream();
    buffer.WriteString(voucherText);
    buffer.WriteInt(spareInt);
    buffer.WriteString(playerName);
    return message;
}

bool PaymentAnswer::FromMessage(SocketsMessage& message) {
    *this = PaymentAnswer();
    // Either sub-type is accepted and the record does not keep which one came; a caller that must
    // tell them apart looks at the message.
    if (message.subType != kExtensionAnswer && message.subType != kVoucherAnswer)
        return false;
    DataBuffer& buffer = message.GetReadStream();
    // Both words must be there before either is read, so a result never stands without its detail.
    if (buffer.Available() < 8)
        return false;
    result = buffer.ReadInt();
    detail = buffer.ReadInt();
    return true;
}
