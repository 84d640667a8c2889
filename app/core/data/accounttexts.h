#pragma once
// A value and five texts in two groups, carried in the money-account data the program exchanges
// with the playing server. Each group ends with a block that this writer leaves empty and every
// reader skips, so that a later writer can add fields to a group without breaking readers.
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;

struct AccountTexts {
    // Longest texts a reader takes.
    static constexpr std::int32_t kMaxText = 50;
    static constexpr std::int32_t kMaxText5 = 30;

    // Value, text 1, text 2, an empty block, text 3 to text 5, an empty block.
    void WriteTo(DataBuffer& buffer) const;
    // Reads the two groups, skipping whatever their blocks hold; false as soon as a text is
    // refused (a refused first group leaves the second unread).
    bool ReadFrom(DataBuffer& buffer);

    std::int32_t value = 0;
    SString text1;
    SString text2;
    SString text3;
    SString text4;
    SString text5;
};
