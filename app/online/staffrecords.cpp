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
    return buffer.ReadString(first, kMaxText) && buffer.ReadString(second, kMaxText);
}
