#pragma once
// The user's friends' names as the server is told them: one name per friend whatever its letter
// case, in ascending order.
#include "app/online/connection/messagekind.h"
#include "app/online/messagedraft.h"
#include "framework/base/sstring.h"

#include <set>

class FriendNameSet {
public:
    // The message type of the friends list and the most names it carries.
    static constexpr std::uint16_t kMessageType = Wire(MessageType::FriendsList);
    static constexpr std::int32_t kMaxSent = 50;

    // Adds the name in lower case (once).
    void Add(const SString& name);
    // Message 152 from the server's user id 1 with value 0: the number n of names sent (at most
    // 50), then the first n names in ascending order.
    MessageDraft ToMessage() const;

    std::int32_t GetCount() const { return static_cast<std::int32_t>(names_.size()); }

private:
    std::set<SString> names_;
};
