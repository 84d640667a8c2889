#include "app/online/records/senderheader.h"

#include "app/online/connection/socketsmessage.h"

void SenderHeader::ApplyTo(SocketsMessage& message) const {
    message.userId = userId;
    message.value = value;
}
