/*
 * Lower-cases names on entry, so the std::set drops repeats and ToMessage only has to walk it.
 */
#include "app/online/friendnameset.h"

#include <algorithm>

void FriendNameSet::Add(const SString& name) {
    SString lower(name);
    names_.insert(lower.ToLower());
}

MessageDraft FriendNameSet::ToMessage() const {
    MessageDraft message{kMessageType, 1, 0, DataBuffer()};
    // Bounds count and loop alike: 60 names send 50.
    const std::int32_t sent = std::min(GetCount(), kMaxSent);
    message.payload.WriteInt(sent);
    auto name = names_.begin();
    for (std::int32_t i = 0; i < sent; ++i, ++name)
        message.payload.WriteString(*name);
    return message;
}
