#pragma once
// The two header words a record that the client sends puts into its message: the sender's user
// id and the value. The senders put the own user id and 1 there; a record left alone carries the
// words of a message from the server (user id 1, value 0).
#include <cstdint>

class SocketsMessage;

struct SenderHeader {
    std::int32_t userId = 1;
    std::int32_t value = 0;

    // Writes both words into the message's header.
    void ApplyTo(SocketsMessage& message) const;
};
