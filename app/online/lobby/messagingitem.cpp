#include "app/online/lobby/messagingitem.h"

#include "app/core/data/databuffer.h"

bool MessagingItem::Read(DataBuffer& payload) {
    const std::int32_t start = payload.GetPosition();
    MessagingItem read;
    SString body;
    if (!payload.ReadString(read.sender, kMaxName) ||
        !payload.ReadString(read.recipient, kMaxName) ||
        !payload.ReadString(read.subject, kMaxSubject) || !payload.ReadString(body, kMaxBody) ||
        payload.Available() < 1)
        return false;
    read.receiptRequested = payload.ReadByte() != 0;
    read.isReceipt = payload.Available() > 0 && payload.ReadByte() != 0;
    const std::int32_t end = payload.GetPosition();
    read.bytes.resize(static_cast<std::size_t>(end - start));
    payload.SetPosition(start);
    payload.Read(read.bytes.data(), end - start);
    *this = std::move(read);
    return true;
}

void MessagingItem::Write(DataBuffer& payload) const {
    if (!bytes.empty())
        payload.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}
