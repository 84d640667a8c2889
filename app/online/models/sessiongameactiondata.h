#pragma once
// SessionGameActionData: a game action of a server session (routed 200): the session's id and
// the action's bytes, which only the session's game window reads.
#include "app/core/data/databuffer.h"

#include <cstdint>
#include <vector>

struct SessionGameActionData {
    // The most action bytes taken from one message.
    static constexpr std::int32_t kMaxBytes = 65536;

    std::int32_t sessionId = 0;
    std::vector<std::uint8_t> bytes;

    // i32 session id, i32 byte count, the bytes.
    void Write(DataBuffer& buffer) const;
    // The same order; false, and the record empty, when the payload ends early or the count is
    // negative or above kMaxBytes.
    bool Read(DataBuffer& buffer);
};
