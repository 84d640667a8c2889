#pragma once
// The small records of the staff functions: a text sent as a request of a given message type,
// and a greeting of two texts.
#include "app/online/messagedraft.h"
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;

// A text sent to the server as a message of the record's type about a user.
struct TextRequest {
    TextRequest(std::uint16_t messageType, const SString& text, std::int32_t userId)
        : text(text), userId(userId), messageType(messageType) {}

    // The record's type, its user id and value 1; the payload is the text.
    MessageDraft ToMessage() const;

    SString text;
    std::int32_t userId = 0;
    std::uint16_t messageType = 0;
};

// Two texts, each of at most 1024 characters when read.
struct GreetingRecord {
    static constexpr std::int32_t kMaxText = 1024;

    void Write(DataBuffer& buffer) const;
    // False as soon as a text is refused.
    bool Read(DataBuffer& buffer);

    SString first;
    SString second;
};
