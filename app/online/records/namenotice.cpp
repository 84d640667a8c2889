/*
 * Writes one and the same name payload into either a plain message or a routed one, each with the
 * record's header words.
 */
#include "app/online/records/namenotice.h"

SocketsMessage NameNotice::ToMessage() const {
    SocketsMessage message(kType, 1, 0);
    ApplyTo(message);
    message.GetStream().WriteString(name);
    return message;
}

SocketsMessage NameNotice::ToRoutedMessage() const {
    UserDataMessage message(kSubType);
    ApplyTo(message);
    message.GetStream().WriteString(name);
    return message;
}
