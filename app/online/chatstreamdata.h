#pragma once
// A chat line as it travels in a server message: the line's text.
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;

class RZChatStreamData {
public:
    // Longest text a reader takes.
    static constexpr std::int32_t kMaxText = 4096;

    // Reads the line's text, the first field of the payload; false when it is cut short or
    // longer than kMaxText.
    bool Read(DataBuffer& buffer);
    SString GetText() const { return text; }

    SString text;
};
