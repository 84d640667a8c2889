#pragma once
// MessagingItem: one mail of the user's server mailbox, kept as the bytes of its payload: the
// sender, recipient and subject texts, the body, the receipt request and, on a receipt, its
// mark. What the mail store and the lobby read of it is read from those bytes; the sent mark is
// the mailbox's own.
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

class DataBuffer;

class MessagingItem {
public:
    // Text limits of the payload.
    static constexpr std::int32_t kMaxName = 100;
    static constexpr std::int32_t kMaxSubject = 200;
    static constexpr std::int32_t kMaxBody = 65536;

    // Reads the mail from the payload's position and keeps its bytes; false, and the item
    // unchanged, when a text is too long or the payload ends before the receipt request.
    bool Read(DataBuffer& payload);
    // Writes the kept bytes.
    void Write(DataBuffer& payload) const;

    SString sender;
    SString recipient;
    SString subject;
    bool receiptRequested = false;
    bool isReceipt = false;
    bool sent = false;
    std::vector<std::uint8_t> bytes;
};
